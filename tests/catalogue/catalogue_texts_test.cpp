// Every text key the catalogue and the starting decks use has an English row in the game's
// translation tables, and every card with rules of its own describes them in English.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/card_effect_registry.h"

namespace game {
namespace {

// Works on the game's own translation files instead of test data, so a failure here usually means
// a missing or misspelt row. The catalogue is built before SetUp loads the files; the tests then
// look texts up through the same translation object.
class CatalogueTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One known file is located first and its parent folder loaded whole, since the keys are
        // spread over several tables. Both checks are fatal, which keeps a missing folder from
        // showing up as hundreds of missing texts.
        const std::string cards_table = engine::resource_path("translations/cards.csv");
        ASSERT_FALSE(cards_table.empty()) << "translations/cards.csv not found";
        ASSERT_TRUE(
            translation.load_folder(std::filesystem::path(cards_table).parent_path().string()));
    }

    // The key has an English text.
    void expect_text(const std::string& key, const std::string& user) {
        // Asks for English by name, so the result does not depend on the current language. A miss
        // is recorded and the caller goes on to its next key.
        EXPECT_TRUE(translation.has_text(key, "en")) << key << " (used by " << user << ")";
    }
    // A shown text that still holds a key or a placeholder.
    static bool looks_unfilled(const std::string& text) {
        // A key without a row is shown as the key itself, so its prefix gives it away; an opening
        // brace betrays a placeholder nobody filled. Shown texts must therefore not contain these
        // pieces as ordinary wording.
        return text.find('{') != std::string::npos || text.find("KEYWORD_") != std::string::npos ||
               text.find("CARD_") != std::string::npos || text.find("SUIT_") != std::string::npos;
    }

    // The record's own placeholders with their values as text, translated, as the card object
    // fills them before the keywords.
    CardList::TextFormat own_format(const CardRecord& record) const {
        CardList::TextFormat format;
        if (!record.description_format) return format;
        // Integers are written out as digits before the lookup, so 10 becomes "10". A value
        // without a row comes back unchanged, while one that is a key turns into its text.
        for (const auto& [placeholder, value] : *record.description_format)
            format.emplace_back(placeholder,
                                translation.tr(value.is_int() ? std::to_string(value.as_int())
                                                              : value.as_string()));
        return format;
    }

    engine::Translation translation;
    SeededRNG rng;
    CardList cards{rng, translation};
    DeckList decks;
};

// Checks each key first and then the text built from it, since a row can exist and still hold a
// placeholder that nothing fills.
TEST_F(CatalogueTextsTest, EveryCardKeyHasAnEnglishRow) {
    for (const auto& [id, record] : cards.card_dictionary()) {
        SCOPED_TRACE(id);
        if (id != "175") expect_text(record.name, "name");  // the action card's name is plain text
        if (record.name_format)
            for (const auto& [placeholder, key] : *record.name_format)
                expect_text(key, "name_format");
        // An empty description is allowed: many rank and suit cards have no text of their own.
        if (!record.description.empty() && id != "175")
            expect_text(record.description, "description");
        if (record.choice_text) expect_text(*record.choice_text, "choice_text");

        const std::string name = cards.get_loc_card_name(id);
        EXPECT_FALSE(looks_unfilled(name)) << name;
        if (!record.description.empty()) {
            CardList::TextFormat format = own_format(record);
            // The coloured form expects translated text and ignores additional values, so the
            // card's own values go in beforehand. The plain form below gets the key and takes the
            // same values as its third argument.
            const std::string coloured = cards.get_keyworded_description(
                engine::format_named(translation.tr(record.description), format));
            // The plain form keeps "{keyword_foil}" unless it is given, as the keyword bubble
            // gives it whenever the text holds it.
            if (translation.tr(record.description).find("{keyword_foil}") != std::string::npos)
                format.emplace_back("keyword_foil", translation.tr("KEYWORD_FOIL"));
            const std::string plain =
                cards.get_keyworded_description(record.description, false, format);
            EXPECT_FALSE(looks_unfilled(plain)) << plain;
            EXPECT_FALSE(looks_unfilled(coloured)) << coloured;
        }
        if (record.keywords) {
            for (const std::string& token : *record.keywords) {
                const std::string bubble = cards.get_keyword_description_string(token);
                if (token.rfind("{card_", 0) == 0) {
                    // Cuts the id out of the token: "{card_187}" has 10 characters, so 10 - 7 = 3
                    // are taken from position 6, giving "187".
                    const std::string referenced = token.substr(6, token.size() - 7);
                    EXPECT_TRUE(cards.has_card(referenced)) << token;
                }
                // Also catches a keyword without a description, because the bubble then repeats
                // the token with its brace.
                EXPECT_FALSE(looks_unfilled(bubble)) << token << ": " << bubble;
            }
        }
    }
}

// The words are listed by hand, so a keyword that no card uses yet is covered too. A new keyword
// has to be added here.
TEST_F(CatalogueTextsTest, EveryKeywordAndSuitTokenHasItsTexts) {
    for (const char* word :
         {"blackjack",    "burn",       "burn_upper",   "lock",          "lock_upper",
          "rounds_up",    "flexible",   "shred",        "handy",         "instant_blackjack",
          "foresight",    "create",     "create_upper", "shrouded",      "quick_damage",
          "instant_draw", "bust_limit", "exploit",      "exploit_upper", "quick_discard",
          "foil"}) {
        SCOPED_TRACE(word);
        // Inside a description the token carries the keyword_ prefix; the bubble below takes the
        // bare word in braces. Each route reads rows of its own, so both are tried.
        const std::string inline_text =
            cards.get_keyworded_description(std::string("{keyword_") + word + "}");
        EXPECT_FALSE(looks_unfilled(inline_text)) << inline_text;
        const std::string bubble =
            cards.get_keyword_description_string(std::string("{") + word + "}");
        EXPECT_FALSE(looks_unfilled(bubble)) << bubble;
    }
    for (const char* suit :
         {"spades", "clubs", "diamonds", "hearts", "special", "all_suits_at_once"}) {
        SCOPED_TRACE(suit);
        const std::string bubble =
            cards.get_keyword_description_string(std::string("{") + suit + "}");
        EXPECT_FALSE(looks_unfilled(bubble)) << bubble;
    }
    // Asked in the plain form, because the coloured form leaves this token as it is.
    EXPECT_EQ(cards.get_keyworded_description("{all_suits_at_once}", false), "All Suits");
}

// The deck's dictionary key is passed as the user, so a failure names the deck.
TEST_F(CatalogueTextsTest, EveryStartingDeckHasANameAndADescription) {
    for (const auto& [key, deck] : decks.starting_deck_dictionary()) {
        expect_text(deck.name, key);
        expect_text(deck.description, key);
    }
}

// Prices and amounts are put into these texts by placeholder name. A translation row that drops or
// renames one would show no number, so the names are fixed here.
TEST_F(CatalogueTextsTest, EventPriceTextsHoldTheirPlaceholders) {
    const std::pair<const char*, std::vector<const char*>> texts[] = {
        {"MYSTERY_REWARD_CARD_DESCRIPTION", {"reveal_price", "color"}},
        {"EVENT_HAVE_A_DRINK_CHOICE_ONE_DESCRIPTION", {"health_cost"}},
        {"EVENT_HAVE_A_DRINK_CHOICE_TWO_DESCRIPTION", {"cost", "health_cost"}},
        {"EVENT_HAVE_A_DRINK_CHOICE_THREE_DESCRIPTION", {"cost", "health_cost", "starting_stamps"}},
        {"EVENT_STAY_A_NIGHT_CHOICE_ONE_DESCRIPTION", {"cost", "heal_amount"}},
        {"EVENT_STAY_A_NIGHT_CHOICE_TWO_DESCRIPTION", {"cost", "heal_amount"}},
        {"EVENT_STAY_A_NIGHT_CHOICE_THREE_DESCRIPTION", {"heal_amount"}},
        {"EVENT_COUNTERFEITER_INCREASE_DECREASE_DESCRIPTION", {"chip_cost"}},
        {"EVENT_CRYPTO_BRO_HOVER_DESCRIPTION", {"chip_cost"}},
    };
    for (const auto& [key, placeholders] : texts) {
        SCOPED_TRACE(key);
        // Fatal, because a missing row would make the searches below run on the bare key.
        ASSERT_TRUE(translation.has_text(key, "en"));
        const std::string text = translation.tr(key);
        // Names are listed bare and searched for with their braces. That keeps "cost" from being
        // satisfied by "{health_cost}", since "{cost}" does not occur in it.
        for (const char* placeholder : placeholders)
            EXPECT_NE(text.find(std::string("{") + placeholder + "}"), std::string::npos)
                << placeholder;
    }
}

// Starts from the registered effects rather than the catalogue, so an effect tied to an unknown id
// is found as well.
TEST_F(CatalogueTextsTest, EveryCardWithRulesOfItsOwnDescribesThemInEnglish) {
    const std::vector<std::string> ruled = CardEffectRegistry::game_effects().registered_ids();
    // Without this an empty registry would let the loop run zero times and the test pass.
    ASSERT_FALSE(ruled.empty());
    for (const std::string& id : ruled) {
        SCOPED_TRACE(id);
        const CardRecord* record = cards.find_card(id);
        ASSERT_NE(record, nullptr) << "a rule for an id the catalogue does not hold";
        if (id == "175") continue;  // the action card's text is plain text
        // Stricter than the walk over the whole catalogue, where an empty description is fine: a
        // card that has an effect must also explain it.
        ASSERT_FALSE(record->description.empty());
        EXPECT_TRUE(translation.has_text(record->description, "en")) << record->description;
        if (record->choice_text) EXPECT_TRUE(translation.has_text(*record->choice_text, "en"));
    }
}

}  // namespace
}  // namespace game
