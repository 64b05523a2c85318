/*
 * Checks the built card catalogue as data: which ids it holds, how many records carry each
 * optional field, and what selected records contain. The tests walk the whole dictionary for
 * totals and for rules that hold across cards, then look up single ids for exact values. Totals
 * catch a field lost or added anywhere, while the single records show which value belongs where,
 * so a change to one card may need both updated. Records hold text keys rather than finished
 * texts, which is why most tests load no translations.
 */
#include "game/catalogue/card_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "catalogue_test_helpers.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/seeded_rng.h"

namespace game {
namespace {

using game::testing::ids;

// No table is loaded here, so a text that is translated while the catalogue is built, such as the
// action card's description, keeps its source wording.
class CardTableTest : public ::testing::Test {
  protected:
    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
    // Meant for ids that must exist. For an absent id use find_card, which answers with nullptr,
    // as the check on "311" shows.
    const CardRecord& card(const std::string& id) { return cards.card_dictionary().at(id); }
};

TEST_F(CardTableTest, Holds308IdsInAscendingOrderWithout072And219) {
    std::vector<std::string> walked;
    for (const auto& [id, record] : cards.card_dictionary())
        walked.push_back(id);
    // Compares content and order in one step. The three inclusive ranges give 71 + 146 + 91 = 308
    // ids.
    EXPECT_EQ(walked, ids({{1, 71}, {73, 218}, {220, 310}}));
    EXPECT_EQ(walked.size(), 308u);
    EXPECT_FALSE(cards.has_card("072"));
    EXPECT_FALSE(cards.has_card("219"));
    EXPECT_EQ(cards.find_card("311"), nullptr);
    // The table itself is in ascending order too.
    const std::vector<CardTableEntry> table = card_table();
    // Ids are compared as text, which matches number order because they are padded to three
    // digits: "099" sorts before "100", while "99" would not. Equal neighbours would pass here.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const auto& a, const auto& b) { return a.id < b.id; }));
}

// These totals cover the whole catalogue, so adding a card or changing one optional field moves at
// least one of them. The checks inside the loop hold for each record and report its id through the
// trace.
TEST_F(CardTableTest, FieldAndAttributeCountsMatchTheCatalogue) {
    std::map<std::string, int> attributes;
    int name_format = 0, flexible = 0, empty_attributes = 0, description_format = 0, keywords = 0,
        choice_text = 0, burns = 0, collectable = 0;
    // Starting both at 0 is enough because the values lie on both sides of it, from -11 to 25.
    int lowest = 0, highest = 0;
    for (const auto& [id, record] : cards.card_dictionary()) {
        SCOPED_TRACE(id);
        for (const std::string& a : record.attributes)
            ++attributes[a];
        name_format += record.name_format.has_value();
        // A range is stored just for flexible cards: when present, its own flag must be set and
        // its low end must lie strictly below its high end.
        if (record.flexible) {
            ++flexible;
            EXPECT_TRUE(record.flexible->flexible);
            EXPECT_LT(record.flexible->low, record.flexible->high);
        }
        empty_attributes += record.attributes.empty();
        description_format += record.description_format.has_value();
        keywords += record.keywords.has_value();
        choice_text += record.choice_text.has_value();
        // Burning is recorded by presence: the field is either absent or true. A stored false
        // would raise the count and fail the check below.
        if (record.burns) {
            ++burns;
            EXPECT_TRUE(*record.burns);
        }
        collectable += record.collection_order.has_value();
        lowest = std::min(lowest, record.value);
        highest = std::max(highest, record.value);
        // The four face attributes exclude one another. With that, the totals 12 + 13 + 12 + 1
        // below mean 38 different face cards; aces are not among them.
        int face_kinds = 0;
        for (std::string_view kind :
             {CardList::JACK, CardList::QUEEN, CardList::KING, CardList::FACE})
            face_kinds += record.has_attribute(kind);
        EXPECT_LE(face_kinds, 1);
        // Closed set of suit words. A new suit has to be added here as well, and "none" is the one
        // the action card uses.
        EXPECT_TRUE(record.suit == "spades" || record.suit == "clubs" ||
                    record.suit == "diamonds" || record.suit == "hearts" ||
                    record.suit == "special" || record.suit == "all_suits_at_once" ||
                    record.suit == "none");
    }
    // Whole maps are compared, so a misspelt or new attribute fails as an extra key even when the
    // listed counts still match.
    const std::map<std::string, int> expected_attributes = {
        {"unobtainable", 1}, {"reward", 230}, {"standard", 76}, {"negative_standard", 48},
        {"tarot", 44},       {"ace", 12},     {"jack", 12},     {"queen", 13},
        {"king", 12},        {"face", 1},
    };
    EXPECT_EQ(attributes, expected_attributes);
    EXPECT_EQ(name_format, 148);
    EXPECT_EQ(flexible, 12);
    EXPECT_EQ(empty_attributes, 17);
    EXPECT_EQ(description_format, 38);
    EXPECT_EQ(keywords, 115);
    EXPECT_EQ(choice_text, 36);
    EXPECT_EQ(burns, 21);
    // One less than the 308 cards, since the action card "175" has no collection order.
    EXPECT_EQ(collectable, 307);
    EXPECT_EQ(lowest, -11);
    EXPECT_EQ(highest, 25);
}

// The action card is a record like the others but must stay out of everything a player can draw,
// win or collect. Its name and description are plain text rather than keys.
TEST_F(CardTableTest, TheActionCardIsInNoPoolAndNotCollectable) {
    const CardRecord& action = card("175");
    EXPECT_EQ(action.name, "Action Card");
    EXPECT_EQ(action.suit, "none");
    EXPECT_EQ(action.value, 0);
    EXPECT_EQ(action.attributes, std::vector<std::string>{"unobtainable"});
    EXPECT_FALSE(action.burns.has_value());
    EXPECT_FALSE(action.collection_order.has_value());
    EXPECT_EQ(action.description,
              "This card is used for action choices and therefore isn't collectable or "
              "unlockable.");
    // Pools are listed by address, which avoids copying them and lets one loop cover them all. A
    // new pool is not checked until it is added here.
    for (const CardList::Pool* pool :
         {&cards.all_obtainable(), &cards.reward_cards(), &cards.special_reward_cards(),
          &cards.burns(), &cards.collectable_card_ids(), &cards.faces(),
          &cards.standard_and_negative_standard_cards()}) {
        EXPECT_EQ(std::count(pool->begin(), pool->end(), "175"), 0);
    }
}

// The whole English sentence serves as the key. The text is loaded before this second CardList is
// constructed, because the description is looked up during construction; the fixture's own
// catalogue was built without it and still holds the sentence.
TEST_F(CardTableTest, ActionCardTextIsTranslatedOnceWhenTheCatalogueIsBuilt) {
    engine::Translation french;
    ASSERT_TRUE(french.load_csv_text(
        "keys,en\n\"This card is used for action choices and therefore isn't collectable or "
        "unlockable.\",Only for actions.\n"));
    CardList translated(rng, french);
    EXPECT_EQ(translated.card_dictionary().at("175").description, "Only for actions.");
}

// Samples the cards whose name is a rank prefix combined with a suit key, with members from
// several blocks so that a shift in ids, order numbers or attributes shows up.
TEST_F(CardTableTest, RegularBlocksFollowTheirRules) {
    struct Case {
        const char* id;
        const char* name;
        const char* suit_key;
        const char* suit;
        int value;
        std::vector<std::string> attributes;
        const char* description;
        int order;
    };
    // The first block runs through spades, clubs, diamonds and hearts with 13 ranks each: 49 = 3 *
    // 13 + 10, so "049" is the tenth rank of the fourth suit, the ten of hearts, and its order is
    // 49 * 10 = 490. Later blocks have numbering of their own. Values are whole numbers, so Pi is
    // held as 3 and a half as 0.
    const Case cases[] = {
        {"001",
         "CARD_NAME_PREFIX_ACE_OF",
         "SUIT_SPADES",
         "spades",
         11,
         {"reward", "standard", "ace"},
         "CARD_EFFECT_ACE",
         10},
        {"024",
         "CARD_NAME_PREFIX_JACK_OF",
         "SUIT_CLUBS",
         "clubs",
         10,
         {"reward", "standard", "jack"},
         "",
         240},
        {"039",
         "CARD_NAME_PREFIX_KING_OF",
         "SUIT_DIAMONDS",
         "diamonds",
         10,
         {"reward", "standard", "king"},
         "",
         390},
        {"049",
         "CARD_NAME_PREFIX_TEN_OF",
         "SUIT_HEARTS",
         "hearts",
         10,
         {"reward", "standard"},
         "",
         490},
        {"058",
         "CARD_NAME_PREFIX_THIRTEEN_OF",
         "SUIT_CLUBS",
         "clubs",
         13,
         {"reward", "standard"},
         "",
         580},
        {"068",
         "CARD_NAME_PREFIX_TWENTY_ONE_OF",
         "SUIT_HEARTS",
         "hearts",
         21,
         {"reward", "standard"},
         "",
         680},
        {"079",
         "CARD_NAME_PREFIX_NEGATIVE_ACE_OF",
         "SUIT_SPADES",
         "spades",
         -1,
         {"reward", "negative_standard", "ace"},
         "CARD_EFFECT_NEGATIVE_ACE",
         3010},
        {"099",
         "CARD_NAME_PREFIX_NEGATIVE_TEN_OF",
         "SUIT_CLUBS",
         "clubs",
         -10,
         {"reward", "negative_standard"},
         "",
         3210},
        {"122",
         "CARD_NAME_PREFIX_NEGATIVE_ELEVEN_OF",
         "SUIT_HEARTS",
         "hearts",
         -11,
         {"negative_standard"},
         "",
         3440},
        {"178",
         "CARD_NAME_PREFIX_ONE_OF",
         "SUIT_DIAMONDS",
         "diamonds",
         1,
         {"reward", "standard"},
         "",
         1130},
        {"193",
         "CARD_NAME_PREFIX_PI_OF",
         "SUIT_CLUBS",
         "clubs",
         3,
         {"reward"},
         "CARD_EFFECT_PI",
         1320},
        {"206", "CARD_NAME_PREFIX_ELEVEN_OF", "SUIT_NOTHINGS", "special", 11, {}, "", 5084},
        {"205", "CARD_NAME_PREFIX_TEN_OF", "SUIT_NOTHINGS", "special", 10, {}, "", 5080},
        {"210",
         "CARD_NAME_PREFIX_HALF_OF",
         "SUIT_HEARTS",
         "hearts",
         0,
         {"reward"},
         "CARD_EFFECT_HALF",
         1090},
        {"241", "CARD_NAME_PREFIX_ZERO_OF", "SUIT_SPADES", "spades", 0, {"standard"}, "", 1010},
        {"246",
         "CARD_NAME_PREFIX_NEGATIVE_ONE_OF",
         "SUIT_CLUBS",
         "clubs",
         -1,
         {"negative_standard"},
         "",
         3125},
        {"268",
         "CARD_NAME_PREFIX_ACE_OF",
         "SUIT_NOTHINGS",
         "special",
         11,
         {"ace"},
         "CARD_EFFECT_ACE",
         5070},
        {"271", "CARD_NAME_PREFIX_KING_OF", "SUIT_NOTHINGS", "special", 10, {"king"}, "", 5083},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CardRecord& r = card(c.id);
        EXPECT_EQ(r.name, c.name);
        // Must be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(r.name_format.has_value());
        EXPECT_EQ(*r.name_format, (NameFormat{{"suit_name", c.suit_key}}));
        EXPECT_EQ(r.suit, c.suit);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.attributes, c.attributes);
        EXPECT_EQ(r.description, c.description);
        // Comparing the optional with a number also fails when the card has no order at all.
        EXPECT_EQ(r.collection_order, c.order);
        EXPECT_FALSE(r.burns.has_value());
        EXPECT_FALSE(r.choice_text.has_value());
        EXPECT_FALSE(r.description_format.has_value());
    }
    // Low end first, also below zero: the ace's 11 is the high end of 1 to 11, while the negative
    // range runs from -11 up to -1.
    EXPECT_EQ(card("001").flexible, (FlexibleValue{true, 1, 11}));
    EXPECT_EQ(card("112").flexible, (FlexibleValue{true, -11, -1}));
    // Keywords are stored with their braces, the same form get_keyword_description_string takes.
    EXPECT_EQ(card("268").keywords, std::vector<std::string>{"{flexible}"});
    EXPECT_EQ(card("207").keywords, std::vector<std::string>{"{rounds_up}"});
    EXPECT_FALSE(card("002").keywords.has_value());
}

// Covers cards with texts, flags or numbers of their own. Numbers shown to the player sit in
// description_format under the placeholder's name and are read back with the accessor for their
// type.
TEST_F(CardTableTest, CardsWithRulesCarryTheirKeysFlagsAndValues) {
    const CardRecord& soon = card("076");
    EXPECT_EQ(soon.name, "CARD_GET_WELL_SOON_NAME");
    EXPECT_EQ(soon.description, "CARD_GET_WELL_SOON_DESCRIPTION");
    ASSERT_TRUE(soon.description_format.has_value());
    EXPECT_EQ(soon.description_format->keys(),
              (std::vector<std::string>{"color", "damage_count", "heal_amount"}));
    EXPECT_EQ(soon.description_format->get("color").as_string(), "#950048");
    // Compared with the named constant, so the text follows the rule's own number when that is
    // tuned.
    EXPECT_EQ(soon.description_format->get("damage_count").as_int(),
              CardParameters::GET_WELL_SOON_DAMAGE_COUNT);
    EXPECT_EQ(soon.description_format->get("heal_amount").as_int(), 10);
    EXPECT_EQ(soon.keywords, (std::vector<std::string>{"{lock}", "{burn}"}));

    const CardRecord& jack = card("075");
    EXPECT_EQ(jack.description, "");
    // This jack has a text key of its own for the name and still needs the suit word filled in, an
    // exception the loop at the end allows for.
    EXPECT_EQ(jack.name_format, (NameFormat{{"suit_name", "SUIT_ALL_AT_ONCE"}}));
    EXPECT_EQ(jack.suit, "all_suits_at_once");

    const CardRecord& death = card("135");
    EXPECT_EQ(death.value, 13);
    // Equality with true demands a value that is present and true; an empty optional does not
    // compare equal.
    EXPECT_EQ(death.burns, true);
    EXPECT_EQ(death.choice_text, "CARD_DEATH_CHOICE_TEXT");
    EXPECT_EQ(death.attributes, std::vector<std::string>{"tarot"});

    EXPECT_EQ(card("159").description_format->get("damage_amount").as_int(), 3);
    EXPECT_EQ(card("217").description_format->get("chip_cost").as_int(), 5);
    EXPECT_EQ(card("251").flexible, (FlexibleValue{true, -1, 1}));
    EXPECT_EQ(card("301").flexible, (FlexibleValue{true, 2, 12}));
    EXPECT_EQ(card("218").value, 25);
    EXPECT_EQ(card("070").keywords,
              (std::vector<std::string>{"{rounds_up}", "{burn}", "{card_187}"}));
    EXPECT_EQ(card("261").keywords,
              (std::vector<std::string>{"{handy}", "{rounds_up}", "{exploit}", "{lock}"}));
    EXPECT_EQ(card("273").attributes, (std::vector<std::string>{"reward", "face"}));
    EXPECT_EQ(card("183").attributes, std::vector<std::string>{});
    // Keys come back in the order they were entered, not sorted: damage_amount stands before
    // chip_count.
    EXPECT_EQ(card("287").description_format->keys(),
              (std::vector<std::string>{"damage_amount", "chip_count"}));
    EXPECT_EQ(card("287").description_format->get("chip_count").as_int(), 140);
    EXPECT_EQ(card("306").description_format->keys(),
              (std::vector<std::string>{"shield_amount", "damage_count", "color"}));
    // Equal collection orders.
    EXPECT_EQ(card("236").collection_order, 6230);
    EXPECT_EQ(card("237").collection_order, 6230);
    // Orders may repeat, so collection_order cannot serve as a unique key for a card.
    EXPECT_EQ(card("305").collection_order, card("306").collection_order);

    // Every card with its own stem: keys follow the stem.
    for (const auto& [id, record] : cards.card_dictionary()) {
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. It skips the rank and suit cards, which share their name keys.
        if (record.name.rfind("CARD_NAME_PREFIX_", 0) == 0 || id == "175") continue;
        SCOPED_TRACE(id);
        // The suffix is 5 characters long, and cutting it off leaves the stem: CARD_DEATH_NAME
        // gives CARD_DEATH, from which CARD_DEATH_CHOICE_TEXT must follow. The check is fatal
        // because without the suffix the stem would be meaningless.
        ASSERT_EQ(record.name.substr(record.name.size() - 5), "_NAME");
        const std::string stem = record.name.substr(0, record.name.size() - 5);
        // Card "075" has an empty description, so there is no key to derive.
        if (id != "075") EXPECT_EQ(record.description, stem + "_DESCRIPTION");
        if (record.choice_text) EXPECT_EQ(*record.choice_text, stem + "_CHOICE_TEXT");
        EXPECT_EQ(record.name_format.has_value(), id == "075");
    }
}

}  // namespace
}  // namespace game
