/*
 * Checks which starting decks are open and shown for a given meta progression, what text a locked
 * deck carries, how far the difficulty chips open, and how a random deck is drawn. The fixture
 * runs a headless game with a fresh progression file; tests write runs and wins into it and then
 * build StartingDeckRules on it. The random deck test needs only the card list and the random
 * streams, and sets the stream state itself before each draw.
 */
#include "game/run/starting_deck_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/catalogue/deck_list.h"
#include "game/services.h"
#include "tests/run/choice_ui_fixture.h"
#include "tests/support/headless_game.h"

namespace {

using game::StartingDeckOffer;
using game::StartingDeckRules;
using hitstand_test::HeadlessGame;

class StartingDeckRulesTest : public ::testing::Test {
  public:
    StartingDeckRulesTest() { meta().create_meta_progression_file(); }

    game::MetaProgression& meta() { return game.services().meta; }
    void set_field(const std::string& deck, const std::string& field, int value) {
        choice_ui_test::set_deck_field(meta(), deck, field, value);
    }
    void won(const std::string& deck, int difficulty = 0) {
        choice_ui_test::deck_won(meta(), deck, difficulty);
    }

    StartingDeckRules rules(bool unlock_all = false) {
        return StartingDeckRules(game.services().decks, meta(), unlock_all);
    }
    // A set, so that comparing with an expected row ignores the order of the offers; shown_keys
    // keeps that order for the check of the first six.
    static std::set<std::string> open_keys(const StartingDeckRules& r) {
        std::set<std::string> keys;
        for (const StartingDeckOffer& offer : r.offers())
            if (offer.open) keys.insert(offer.key);
        return keys;
    }
    static std::vector<std::string> shown_keys(const StartingDeckRules& r) {
        std::vector<std::string> keys;
        for (const StartingDeckOffer& offer : r.offers())
            if (offer.shown) keys.push_back(offer.key);
        return keys;
    }

    HeadlessGame game;
};

const std::vector<std::string> kFirstSix = {"hearts",   "clubs",    "spades",
                                            "diamonds", "nothings", "glitched"};

TEST_F(StartingDeckRulesTest, WhatEachProgressOpensAndShows) {
    struct Case {
        const char* name;
        std::function<void(StartingDeckRulesTest&)> progress;
        std::set<std::string> open;
        size_t shown;
    };
    // A win opens other decks, not the won one: with clubs won, clubs stays closed without a
    // hearts run. In all rows but the one with 18, shown is the first six plus the open decks
    // beyond them; the wizard line has three of those, which makes 9. The hearts and nothings row
    // shows all 18 with only seven open.
    const std::vector<Case> cases = {
        {"first start", [](auto&) {}, {"hearts"}, 6},
        {"a hearts run started",
         [](auto& t) { t.set_field("hearts", "runs_started", 1); },
         {"hearts", "clubs", "spades", "diamonds"},
         6},
        {"clubs won", [](auto& t) { t.won("clubs"); }, {"hearts", "nothings"}, 6},
        {"nothings won: glitched and wizard",
         [](auto& t) {
             t.won("hearts");
             t.won("nothings");
         },
         {"hearts", "clubs", "spades", "diamonds", "nothings", "glitched", "wizard"},
         18},
        {"clubs and spades won: black",
         [](auto& t) {
             t.won("clubs");
             t.won("spades");
         },
         {"hearts", "nothings", "black"},
         7},
        {"black and red won: full",
         [](auto& t) {
             t.won("black");
             t.won("red");
         },
         {"hearts", "full"},
         7},
        {"full won: the signatures",
         [](auto& t) { t.won("full"); },
         {"hearts", "hearts_signature", "clubs_signature", "spades_signature",
          "diamonds_signature"},
         10},
        {"the wizard line",
         [](auto& t) {
             t.won("wizard");
             t.won("giant_rat");
             t.won("fortune_teller");
         },
         {"hearts", "giant_rat", "fortune_teller", "birthday"},
         9},
        {"glitched won: random", [](auto& t) { t.won("glitched"); }, {"hearts", "random"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row from empty progress; otherwise the hearts run of the second row would
        // leave clubs open in the third, which expects it closed.
        meta().create_meta_progression_file();
        c.progress(*this);
        const StartingDeckRules r = rules();
        EXPECT_EQ(open_keys(r), c.open);
        EXPECT_EQ(shown_keys(r).size(), c.shown);
        EXPECT_EQ(r.open_count(), static_cast<int>(c.open.size()));
        const std::vector<std::string> shown = shown_keys(r);
        // The first six always stand first, whatever is open.
        EXPECT_TRUE(std::equal(kFirstSix.begin(), kFirstSix.end(), shown.begin()));
    }
}

TEST_F(StartingDeckRulesTest, UnlockAllOpensEveryDeck) {
    const StartingDeckRules r = rules(true);
    EXPECT_EQ(r.open_count(), 18);
    EXPECT_EQ(shown_keys(r).size(), 18u);
    EXPECT_TRUE(r.difficulty_chips_open());
}

TEST_F(StartingDeckRulesTest, LockedDecksSayWhatOpensThem) {
    const StartingDeckRules r = rules();
    // Returns a copy and needs a key the rules know, as the result of find is dereferenced without
    // a check.
    auto offer = [&r](const char* key) { return *r.find(key); };
    EXPECT_EQ(offer("hearts").description, "STARTING_DECK_HEARTS_DESCRIPTION");
    EXPECT_TRUE(offer("hearts").description_format.empty());

    // Clubs is closed until hearts has been started, so its text names the hearts deck and gets
    // two colours to fill in.
    const StartingDeckOffer clubs = offer("clubs");
    EXPECT_EQ(clubs.description, StartingDeckRules::LOCKED_THREE_SUITS);
    EXPECT_EQ(clubs.description_format.get("deck_name").as_string(), "STARTING_DECK_HEARTS_NAME");
    EXPECT_EQ(clubs.description_format.get("color").as_string(), "#950048");
    EXPECT_EQ(clubs.description_format.get("color_2").as_string(), "#343483");

    EXPECT_EQ(offer("nothings").description, StartingDeckRules::LOCKED_NOTHINGS);

    // Black needs two wins, so its text takes two deck names, clubs and then spades.
    const StartingDeckOffer black = offer("black");
    EXPECT_EQ(black.description, StartingDeckRules::LOCKED_GENERIC_TWO);
    EXPECT_EQ(black.description_format.get("deck_one_name").as_string(),
              "STARTING_DECK_CLUBS_NAME");
    EXPECT_EQ(black.description_format.get("deck_two_name").as_string(),
              "STARTING_DECK_SPADES_NAME");
    EXPECT_EQ(offer("full").description_format.get("deck_one_name").as_string(),
              "STARTING_DECK_BLACK_NAME");

    const StartingDeckOffer rat = offer("giant_rat");
    EXPECT_EQ(rat.description, StartingDeckRules::LOCKED_GENERIC);
    EXPECT_EQ(rat.description_format.get("deck_name").as_string(), "STARTING_DECK_WIZARD_NAME");
    EXPECT_EQ(offer("glitched").description_format.get("deck_name").as_string(),
              "STARTING_DECK_NOTHINGS_NAME");
}

TEST_F(StartingDeckRulesTest, DifficultyChipsOpenWithTheDifficultyADeckWonWith) {
    // With no deck won at all the chips stay closed; the rows below win clubs first, so that the
    // chips are open even where hearts has no win.
    EXPECT_FALSE(rules().difficulty_chips_open());
    struct Case {
        int won_with;  // -1: the hearts deck never won (another deck did)
        int highest_chip;
    };
    // The highest chip is one above the difficulty hearts was won with, up to 4: a win at 1 gives
    // 2, and wins at 3 and 4 both give 4. Without a hearts win it is 1, the same as after a win at
    // 0.
    for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 4}}) {
        SCOPED_TRACE(c.won_with);
        meta().create_meta_progression_file();
        won("clubs", 0);
        if (c.won_with >= 0) won("hearts", c.won_with);
        const StartingDeckRules r = rules();
        EXPECT_TRUE(r.difficulty_chips_open());
        EXPECT_EQ(r.highest_open_difficulty_chip("hearts"), c.highest_chip);
        EXPECT_EQ(rules(true).highest_open_difficulty_chip("hearts"), 4);
    }
}

// The deck's order is fixed: the ace at index 0, standard cards at 1 to 9, special cards at 10 to
// 12. Many seeds are tried because the limit on negative cards matters only in draws that meet two
// of them.
TEST_F(StartingDeckRulesTest, TheRandomDeckIsAnAceNineStandardCardsAndThreeSpecialCards) {
    game::CardList& cards = game.services().cards;
    const std::vector<std::string>& aces = cards.aces();
    const std::vector<std::string>& standard = cards.standard_and_negative_standard_cards();
    const std::vector<std::string>& special = cards.special_reward_cards();
    auto in = [](const std::vector<std::string>& pool, const std::string& id) {
        return std::find(pool.begin(), pool.end(), id) != pool.end();
    };
    auto& rng = game.services().rng;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        rng.rewards_rng.set_state(seed * 7919);
        const uint64_t action_before = rng.action_rng.get_state();
        const std::vector<std::string> deck = StartingDeckRules::draw_random_deck(cards);
        ASSERT_EQ(deck.size(), 13u);
        EXPECT_TRUE(in(aces, deck[0])) << deck[0];
        int negatives = 0;
        for (size_t i = 1; i <= 9; ++i) {
            EXPECT_TRUE(in(standard, deck[i])) << deck[i];
            const bool negative = cards.find_card(deck[i])->value < 0;
            // After the second negative card no negative card and no ace comes any more.
            if (negatives >= 2) {
                // The count covers the cards before this one, so the second negative itself still
                // passes. With negatives at 3 and 6, card 6 is checked against a count of 1 and
                // cards 7 to 9 fall under the ban.
                EXPECT_FALSE(negative) << "seed " << seed << " card " << i;
                EXPECT_FALSE(cards.find_card(deck[i])->has_attribute("ace"));
            }
            if (negative) ++negatives;
        }
        EXPECT_LE(negatives, 2);
        for (size_t i = 10; i < 13; ++i)
            EXPECT_TRUE(in(special, deck[i])) << deck[i];
        // All from the rewards stream, the same numbers for the same state.
        EXPECT_EQ(rng.action_rng.get_state(), action_before);
        // The first draw moved the stream on, so the state has to be put back before a second draw
        // can match.
        rng.rewards_rng.set_state(seed * 7919);
        EXPECT_EQ(StartingDeckRules::draw_random_deck(cards), deck);
    }
}

}  // namespace
