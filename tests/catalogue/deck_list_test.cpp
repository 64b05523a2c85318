/*
 * Pins the starting deck data that a default-built DeckList holds, so a changed key, cover, deck
 * size or unlock fails here. The first test walks the dictionary beside a hand-written table in
 * the same order, the second checks card ids against CardList, and the third looks at chosen deck
 * contents and at lookups that find nothing. Decks are reached by key through find_deck, or from a
 * cover card id through key_for_cover_card, whose result is a key for find_deck.
 */
#include "game/catalogue/deck_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/seeded_rng.h"

namespace game {
namespace {

TEST(DeckListTest, HoldsTheEighteenDecksInTheirOrderWithTheirSizesAndUnlocks) {
    struct Expected {
        const char* key;
        const char* cover;
        size_t cards;
        const char* unlocked_by;  // "" when always available
    };
    const Expected expected[] = {
        {"hearts", "040", 13, ""},
        {"clubs", "014", 13, ""},
        {"spades", "001", 13, ""},
        {"diamonds", "027", 13, ""},
        {"nothings", "268", 13, ""},
        {"glitched", "166", 13, "nothings"},
        {"random", "175", 0, "glitched"},
        {"black", "012", 26, ""},
        {"red", "050", 26, ""},
        {"full", "069", 54, ""},
        {"hearts_signature", "185", 14, "full"},
        {"clubs_signature", "090", 13, "full"},
        {"spades_signature", "262", 11, "full"},
        {"diamonds_signature", "251", 13, "full"},
        {"wizard", "169", 3, "nothings"},
        {"giant_rat", "180", 10, "wizard"},
        {"fortune_teller", "143", 2, "giant_rat"},
        {"birthday", "070", 1, "fortune_teller"},
    };
    DeckList decks;
    const auto& dictionary = decks.starting_deck_dictionary();
    // The loop indexes the table with the dictionary's positions, so a longer dictionary has to
    // stop the test here.
    ASSERT_EQ(dictionary.size(), std::size(expected));
    int with_unlock = 0;
    for (size_t i = 0; i < dictionary.size(); ++i) {
        const auto& [key, deck] = dictionary[i];
        SCOPED_TRACE(key);
        EXPECT_EQ(key, expected[i].key);
        EXPECT_EQ(deck.cover_card_id, expected[i].cover);
        EXPECT_EQ(deck.deck_list.size(), expected[i].cards);
        // A missing unlock and an empty one look the same in this comparison; the count of
        // has_value() tells them apart.
        EXPECT_EQ(deck.unlocked_by.value_or(""), expected[i].unlocked_by);
        with_unlock += deck.unlocked_by.has_value();
        // An unlock has to name a deck that exists, or its deck could not be traced back to one.
        if (deck.unlocked_by) EXPECT_NE(decks.find_deck(*deck.unlocked_by), nullptr);
        // The text keys follow from the deck key: "giant_rat" gives STARTING_DECK_GIANT_RAT_NAME.
        std::string upper = key;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_EQ(deck.name, "STARTING_DECK_" + upper + "_NAME");
        EXPECT_EQ(deck.description, "STARTING_DECK_" + upper + "_DESCRIPTION");
        EXPECT_EQ(decks.key_for_cover_card(deck.cover_card_id), key);
    }
    EXPECT_EQ(with_unlock, 10);
}

TEST(DeckListTest, CoversAreDistinctAndEveryCardIsInTheCatalogue) {
    engine::Translation translation;
    SeededRNG rng;
    CardList cards(rng, translation);
    DeckList decks;
    std::set<std::string> covers;
    for (const auto& [key, deck] : decks.starting_deck_dictionary()) {
        SCOPED_TRACE(key);
        // insert() reports false for a repeated id. A shared cover would make the lookup from
        // cover to key ambiguous.
        EXPECT_TRUE(covers.insert(deck.cover_card_id).second);
        EXPECT_TRUE(cards.has_card(deck.cover_card_id));
        for (const std::string& id : deck.deck_list)
            EXPECT_TRUE(cards.has_card(id)) << id;
        // Checks both directions: "random" has no cards, and no other deck may be empty.
        EXPECT_EQ(deck.deck_list.empty(), key == "random");
    }
}

TEST(DeckListTest, DeckListsKeepTheirOrderAndRepeatedCards) {
    DeckList decks;
    const StartingDeck* random = decks.find_deck(decks.key_for_cover_card("175"));
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(random->deck_list.empty());
    EXPECT_EQ(decks.key_for_cover_card("999"), "");
    EXPECT_EQ(decks.find_deck("unknown"), nullptr);

    const auto& glitched = decks.find_deck("glitched")->deck_list;
    // Four of the thirteen entries are the same id, so the list must not be reduced to distinct
    // cards.
    EXPECT_EQ(std::count(glitched.begin(), glitched.end(), "166"), 4);
    const auto& rat = decks.find_deck("giant_rat")->deck_list;
    EXPECT_EQ(rat, (std::vector<std::string>{"180", "180", "176", "177", "178", "179", "002", "015",
                                             "028", "041"}));
    const auto& full = decks.find_deck("full")->deck_list;
    EXPECT_EQ(full.front(), "001");
    // The ids 001 and 052 bound the first 52 places; the last two of the 54 cards follow them.
    EXPECT_EQ(full[51], "052");
    EXPECT_EQ(full[52], "069");
    EXPECT_EQ(full[53], "170");
    EXPECT_EQ(decks.find_deck("hearts")->deck_list.front(), "040");
    EXPECT_EQ(decks.find_deck("hearts")->deck_list.back(), "052");
    EXPECT_EQ(decks.find_deck("red")->deck_list.front(), "027");
    // The order is not numeric: 296 stands between 003 and 260, so sorting the list would fail
    // here.
    EXPECT_EQ(decks.find_deck("spades_signature")->deck_list,
              (std::vector<std::string>{"262", "002", "003", "296", "260", "006", "259", "008",
                                        "009", "010", "215"}));
}

}  // namespace
}  // namespace game
