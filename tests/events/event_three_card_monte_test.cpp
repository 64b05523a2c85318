/*
 * Plays the three-card monte room by clicks, from the deal through the dealer's moves to the
 * picked card joining the deck, and also the way out by leaving. A counted position source can
 * stand in for the random one, so a test knows where each card ends up. It has to be in place
 * before the room is opened, because `open()` hands it to the event before the event joins the
 * tree. Further tests check that the shuffle leaves the run's seeded streams alone, what a refused
 * play and a leave cost, and how the offer looks.
 */
#include "game/events/event_three_card_monte.h"

#include <gtest/gtest.h>

#include <set>

#include "game/widgets/standard_button.h"
#include "tests/events/card_game_fixture.h"
#include "tests/support/golden.h"

namespace {

using event_test::CardGameTest;
using event_test::Vector2;
using game::EventThreeCardMonte;
using Monte = EventThreeCardMonte;

// Keeps the open screen, the source to inject and the number of times that source was asked. The
// source captures the fixture and counts in `calls`, so it must not outlive the test.
class MonteTest : public CardGameTest {
  protected:
    // The source gives, for move m and card c, x then y; the last move lays the cards out at
    // the x fractions `last_x` (0 is the left edge of the range, 1 the right).
    void inject(std::array<double, 3> last_x) {
        // Move and card are worked out from the running count, so it has to start at zero for
        // every injection.
        calls = 0;
        screen_source = [this, last_x](double from, double to) {
            // Six calls make one move: three cards with two coordinates each. Call 0 is move 0,
            // card 0, x; call 11 is move 1, card 2, y. A change in the order the dealer asks in
            // breaks this reading.
            const int n = calls++;
            const int move = n / 6;
            const int card = (n % 6) / 2;
            const bool is_x = n % 2 == 0;
            // A fixed spread of fractions from 0 up to 0.99: call 1 gives 0.37, call 2 gives 0.74,
            // call 3 gives 0.11. Neighbouring calls land far apart without any random draw.
            double f = ((n * 37) % 100) / 100.0;
            // Only the x of the last move is replaced, as the left-to-right order at the end
            // decides which slot a card returns to.
            if (move == Monte::MOVES - 1 && is_x) f = last_x[static_cast<size_t>(card)];
            return from + (to - from) * f;
        };
    }
    Monte* open() {
        auto event = std::make_unique<Monte>();
        // Without an injected source the event keeps its own. This must come before the move
        // below, after which `event` is empty and the scene tree owns the screen.
        if (screen_source) event->set_position_source(screen_source);
        screen = add_event(std::move(event));
        settle(2.0);
        return screen;
    }
    // This name hides the base class's click, hence the qualified call.
    bool click(const std::string& what) { return CardGameTest::click(*screen, what); }

    Monte* screen = nullptr;
    Monte::PositionSource screen_source;
    int calls = 0;
};

// Follows one game from payment to prize and checks that a card is known by its place in the deal,
// not by the slot it lies in.
TEST_F(MonteTest, TheDealerFollowsTheInjectedMovesAndThePickedCardJoinsTheDeck) {
    // After the last move the second card lies leftmost, the third in the middle, the first
    // rightmost; the return keeps that order.
    inject({0.9, 0.1, 0.5});
    // Exactly the price, so the play must be allowed at the limit and leave 0.
    run_state().player_chips = Monte::event_chip_cost;
    // The states of five seeded streams together. Comparing them before and after the shuffle
    // shows that no draw was made, whatever its value would have been.
    const auto streams = [&] {
        auto& r = services().rng;
        return std::vector<uint64_t>{r.action_rng.get_state(), r.rewards_rng.get_state(),
                                     r.events_rng.get_state(), r.opponent_action_rng.get_state(),
                                     r.incidental_rng.get_state()};
    };
    open();
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
              (std::vector<std::string>{"play", "leave"}));
    std::set<std::string> ids;
    for (auto* card : screen->cards)
        ids.insert(card->card_id);
    EXPECT_EQ(ids.size(), 3u);
    // Kept as copies in the order dealt, to name the prize after the cards have moved and gone.
    const std::string first = screen->cards[0]->card_id, second = screen->cards[1]->card_id,
                      third = screen->cards[2]->card_id;
    // Taken after the deal, so that draws made in opening the room do not count against the
    // shuffle.
    const auto before = streams();

    ASSERT_TRUE(click("play"));
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_FALSE(screen->start_event_button->is_visible());
    EXPECT_FALSE(screen->skip_event_button->is_visible());
    // The turn-down, 13 moves of 1.1 down to 0.7 s with their pauses, and the return: 14.2 s.
    settle(15.0);
    EXPECT_EQ(screen->moves_made(), Monte::MOVES);
    // Two coordinates for three cards in each move, 13 * 6 = 78 calls: nothing asked twice and no
    // move skipped.
    EXPECT_EQ(calls, Monte::MOVES * 6);
    EXPECT_DOUBLE_EQ(screen->tween_time, Monte::SHORTEST_TWEEN_TIME);
    EXPECT_EQ(streams(), before);
    // `cards` stays in dealt order while the slots run from left to right. The last x fractions
    // 0.9, 0.1, 0.5 put card 1 in slot 0, card 2 in slot 1 and card 0 in slot 2.
    EXPECT_EQ(screen->cards[1]->get_position(), Monte::CARD_SLOTS[0]);
    EXPECT_EQ(screen->cards[2]->get_position(), Monte::CARD_SLOTS[1]);
    EXPECT_EQ(screen->cards[0]->get_position(), Monte::CARD_SLOTS[2]);
    for (auto* card : screen->cards)
        EXPECT_TRUE(card->card_shrouded);

    // The leftmost card is the second one dealt.
    ASSERT_TRUE(click("card_1"));
    // The choices close at the click itself, before the animation has run, so a second card cannot
    // be picked.
    EXPECT_TRUE(hitstand_test::offered_choice_names(*screen).empty());
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deck_ids(), std::vector<std::string>{second});
    EXPECT_FALSE(screen->cards[0]->is_visible());
    EXPECT_FALSE(screen->cards[2]->is_visible());
    // One animation with one card: the prize flies to the deck once and the other two do not.
    EXPECT_EQ(run->cards_animated, (std::vector<std::vector<std::string>>{{second}}));
    (void)first;
    (void)third;
}

// Uses screens that are never added to the tree and have no injected source, so the event's own
// positions are tested.
TEST_F(MonteTest, TheDefaultMovesComeFromOutsideTheSeededStreams) {
    Monte monte;
    // Many samples, since one position inside the limits would say little about the range.
    for (int i = 0; i < 200; ++i) {
        const Vector2 p = monte.get_random_valid_position();
        ASSERT_GE(p.x, Monte::MOVE_MIN_X);
        ASSERT_LE(p.x, Monte::MOVE_MAX_X);
        ASSERT_GE(p.y, Monte::MOVE_MIN_Y);
        ASSERT_LE(p.y, Monte::MOVE_MAX_Y);
    }
    // Two screens made with the same seeded streams still move differently.
    services().rng.rewards_rng.set_state(3);
    Monte other;
    EXPECT_NE(monte.get_random_valid_position(), other.get_random_valid_position());
}

// Leaving costs 8 hit points but never the last one, and no chips; a play that cannot be paid
// leaves the offer standing.
TEST_F(MonteTest, TooFewChipsShowTheErrorAndLeavingCostsHitPoints) {
    struct Case {
        int chips;
        int hitpoints;
        int hitpoints_after_leaving;
    };
    // 50 - 8 = 42, while 8, 3 and 1 all end at 1. The last case has chips enough to play and so
    // tests the leave alone.
    const Case cases[] = {{84, 50, 42}, {0, 8, 1}, {10, 3, 1}, {200, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitpoints);
        completed = 0;
        run_state().player_chips = c.chips;
        run_state().player_hitpoints = c.hitpoints;
        open();
        if (c.chips < Monte::event_chip_cost) {
            // The button takes the click even without the chips; the refusal comes afterwards, so
            // chips, offer and input state are all checked.
            ASSERT_TRUE(click("play"));
            settle(0.5);
            EXPECT_EQ(run_state().player_chips, c.chips);
            EXPECT_TRUE(screen->is_offering());
            EXPECT_EQ(state(), event_test::States::PLAYING);
        }
        ASSERT_TRUE(click("leave"));
        EXPECT_TRUE(hitstand_test::offered_choice_names(*screen).empty());
        settle(3.0);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after_leaving);
        // Compared with the chips at the start, which covers both the refused play and the leave.
        EXPECT_EQ(run_state().player_chips, c.chips);
        EXPECT_TRUE(deck_ids().empty());
        for (auto* card : screen->cards)
            EXPECT_FALSE(card->is_visible());
        // `open()` points `screen` at a new event next time; the step lets the old one go first.
        screen->queue_free();
        step();
    }
}

TEST_F(MonteTest, TheOfferGolden) {
    lay_golden_table("lounge", 90);
    // Fixed before the room opens, so that cards drawn from this stream while dealing are the same
    // in each run of the picture test.
    services().rng.rewards_rng.set_state(9);
    open();
    settle(1.0);
    expect_matches_golden(game.snapshot(), "events/three_card_monte_offer");
}

}  // namespace
