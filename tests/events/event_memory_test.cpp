/*
 * Plays the memory event by clicking cards by index, and checks what a try costs and where the ids
 * on the table end up. The helpers look at the ids of the cards, so a test can force a match or a
 * mismatch whatever the shuffle. Each try is given time to settle before the next, because cards
 * turn and join the deck over several frames. The layout test alone needs no screen and calls the
 * static lay_out_pairs for many seeds.
 */
#include "game/events/event_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/catalogue/card_list.h"
#include "tests/events/card_game_fixture.h"
#include "tests/support/golden.h"

namespace {

using event_test::CardGameTest;
using game::EventMemory;

class MemoryTest : public CardGameTest {
  protected:
    EventMemory* open() {
        screen = add_event(std::make_unique<EventMemory>());
        settle(4.0);
        return screen;
    }
    // Returns false when the card is not offered, which the tests use to show that a card cannot
    // be turned.
    bool click_card(int index) { return click(*screen, "card_" + std::to_string(index)); }
    // Two face-down cards on the table with the same id (match) or with different ids.
    std::pair<int, int> two_cards(bool match) const {
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                const auto* a = screen->cards[static_cast<size_t>(i)];
                const auto* b = screen->cards[static_cast<size_t>(j)];
                // Cards already taken are hidden but stay in the vector, so indices remain stable
                // and the search has to skip them.
                if (!a->is_visible() || !b->is_visible()) continue;
                if ((a->card_id == b->card_id) == match) return {i, j};
            }
        return {-1, -1};
    }
    void try_pair(bool match) {
        const auto [i, j] = two_cards(match);
        // two_cards gives -1 when no such pair is left; stopping here keeps it from being used as
        // an index.
        ASSERT_GE(i, 0);
        ASSERT_TRUE(click_card(i));
        ASSERT_TRUE(click_card(j));
        settle(2.0);
    }

    EventMemory* screen = nullptr;
};

TEST_F(MemoryTest, TheTableHoldsFourDifferentCardsTwiceEach) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        services().rng.rewards_rng.set_state(seed);
        const auto table =
            EventMemory::lay_out_pairs(services().cards, services().rng.rewards_rng, {});
        ASSERT_EQ(table.size(), 8u);
        std::map<std::string, int> counts;
        for (const auto& id : table)
            ++counts[id];
        EXPECT_EQ(counts.size(), 4u) << seed;
        for (const auto& [id, n] : counts)
            EXPECT_EQ(n, 2) << id;
    }
}

TEST_F(MemoryTest, EveryTryCostsOneAndWhatIsLeftGoesToTheGambler) {
    struct Case {
        const char* what;
        int pairs_found;
        bool one_id_already_remembered;
    };
    const Case cases[] = {
        {"four pairs in four tries", 4, false},
        {"three pairs", 3, false},
        {"no pair", 0, false},
        {"no pair, one id remembered before", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the count, the animated cards, the deck, the remembered
        // ids and the achievement marks are reset, or one case would leak into the next.
        completed = 0;
        run->cards_animated.clear();
        run_state().deck = game::RunDeck(&services().cards);
        run_state().memory_extra_cards = {"001"};
        for (auto& [id, marked] : services().storefront.achievement_dict)
            marked = false;
        open();
        EXPECT_EQ(state(), event_test::States::PLAYING);
        std::vector<std::string> table;
        for (auto* card : screen->cards)
            table.push_back(card->card_id);
        // Added only once the table is known, so the id is sure to lie on it. The final count of 1
        // then shows that an id remembered earlier is not added twice.
        if (c.one_id_already_remembered) run_state().memory_extra_cards.push_back(table[0]);
        const auto remembered_before = run_state().memory_extra_cards;

        for (int attempt = 0; attempt < EventMemory::ATTEMPTS; ++attempt) {
            EXPECT_EQ(completed, 0);
            // Misses come first and matches last. With three pairs only attempt 0 misses, as 4 - 3
            // = 1. The other order would fail: after three matches just one pair is left, and no
            // two cards differ.
            try_pair(attempt >= EventMemory::ATTEMPTS - c.pairs_found);
            EXPECT_EQ(screen->attempts, EventMemory::ATTEMPTS - attempt - 1);
        }
        settle();
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(deck_ids().size(), static_cast<size_t>(c.pairs_found));
        EXPECT_EQ(run->cards_animated.size(), static_cast<size_t>(c.pairs_found));

        // Every id of the table is either in the deck or remembered once.
        const auto& extra = run_state().memory_extra_cards;
        const auto deck = deck_ids();
        std::vector<std::string> left;
        for (const auto& id : table)
            if (std::count(deck.begin(), deck.end(), id) == 0 &&
                std::find(left.begin(), left.end(), id) == left.end())
                left.push_back(id);
        EXPECT_EQ(left.size(), static_cast<size_t>(EventMemory::PAIRS - c.pairs_found));
        for (const auto& id : left)
            EXPECT_EQ(std::count(extra.begin(), extra.end(), id), 1) << id;
        EXPECT_EQ(extra.front(), "001");
        // The ids remembered earlier keep their places at the front; new ones may only follow
        // them.
        EXPECT_TRUE(std::equal(remembered_before.begin(), remembered_before.end(), extra.begin()));
        // Three pairs are not enough: the achievement is marked only when all of them are found.
        EXPECT_EQ(services().storefront.is_achievement_marked(EventMemory::PERFECT_ACHIEVEMENT),
                  c.pairs_found == EventMemory::PAIRS);
        screen->queue_free();
        step();
    }
}

TEST_F(MemoryTest, TheFirstCardOfATryAndCardsTakenCannotBeTurned) {
    open();
    const auto [i, j] = two_cards(true);
    ASSERT_TRUE(click_card(i));
    EXPECT_FALSE(click_card(i));
    // Calls the handler directly, so the refusal does not rest only on the card no longer being
    // offered.
    screen->_on_Card_clicked(screen->cards[static_cast<size_t>(i)]);
    EXPECT_EQ(screen->attempts, EventMemory::ATTEMPTS);
    ASSERT_TRUE(click_card(j));
    settle(2.0);
    EXPECT_FALSE(screen->cards[static_cast<size_t>(i)]->is_visible());
    EXPECT_FALSE(screen->cards[static_cast<size_t>(j)]->is_visible());
    EXPECT_FALSE(click_card(j));
    // A try costs one for its two cards together, and the refused clicks on the first card cost
    // nothing.
    EXPECT_EQ(screen->attempts, EventMemory::ATTEMPTS - 1);
    // A mismatch turns both back, and the first may be turned again.
    const auto [k, l] = two_cards(false);
    ASSERT_TRUE(click_card(k));
    ASSERT_TRUE(click_card(l));
    settle(2.0);
    EXPECT_TRUE(screen->cards[static_cast<size_t>(k)]->card_shrouded);
    EXPECT_TRUE(screen->cards[static_cast<size_t>(l)]->card_shrouded);
    EXPECT_TRUE(click_card(k));
}

TEST_F(MemoryTest, AMatchOnTheLastTryEndsAfterTheCardHasJoinedTheDeck) {
    open();
    for (int attempt = 0; attempt < 3; ++attempt)
        try_pair(false);
    const auto [i, j] = two_cards(true);
    ASSERT_TRUE(click_card(i));
    ASSERT_TRUE(click_card(j));
    // Turns the flip's length into frames at sixty a second and adds five, to stop just after the
    // second card has turned.
    step(int(game::Card::FLIP_ANIMATION_LENGTH * 60) + 5);
    EXPECT_EQ(completed, 0);  // the add animation still runs
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deck_ids().size(), 1u);
}

TEST_F(MemoryTest, ATryHalfwayGolden) {
    lay_golden_table("lounge", 40);
    services().rng.rewards_rng.set_state(5);
    open();
    try_pair(true);
    const auto [i, j] = two_cards(false);
    ASSERT_TRUE(click_card(i));
    // Lets the first card finish turning; with no second card chosen the try stays open, and that
    // is the moment the picture holds.
    settle(1.0);
    expect_matches_golden(game.snapshot(), "events/memory_first_card_turned");
}

}  // namespace
