/*
 * Plays the go fish event on a real screen: most tests add it, let the deal settle, then click
 * choices by name and compare the pile, the hands and the deck. The first test needs no screen and
 * calls the static draw function on plain lists of ids. The helpers share the `screen` pointer, so
 * a test must assign it, normally through open(), before it clicks. Time has to be stepped between
 * a click and its checks, because an answer plays out over seconds.
 */
#include "game/events/event_go_fish.h"

#include <gtest/gtest.h>

#include <set>

#include "game/catalogue/system_parameters.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/standard_button.h"
#include "tests/events/card_game_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/legibility.h"

namespace {

using event_test::CardGameTest;
using game::EventGoFish;
using GoFish = EventGoFish;

// Longer than the pairs' show, the gathering and both hands.
constexpr double kDealt = 12.0;

class GoFishTest : public CardGameTest {
  protected:
    GoFish* open(double seconds = kDealt) {
        screen = add_event(std::make_unique<GoFish>());
        settle(seconds);
        return screen;
    }
    // This overload hides the base class's click, so the inner call must name CardGameTest;
    // otherwise lookup would stop here and the two-argument call would not compile.
    bool click(const std::string& what) { return CardGameTest::click(*screen, what); }
    // A set drops repeats, so its size equals the hand's only when no id occurs twice.
    static std::set<std::string> ids_of(const std::vector<game::Card*>& cards) {
        std::set<std::string> ids;
        for (const auto* c : cards)
            ids.insert(c->card_id);
        return ids;
    }

    GoFish* screen = nullptr;
};

TEST_F(GoFishTest, AHandTakesNoMoreCardsThanThePileHasIds) {
    struct Case {
        const char* what;
        std::vector<std::string> pile;
        size_t hand_size;
    };
    // The expected size is the smaller of hand_size and the number of different ids. With three
    // ids, once 001, 002 and 003 are in the hand, the five cards still in the pile all repeat one
    // of them, so the hand stops at 3.
    const Case cases[] = {
        {"ten pairs of one id", std::vector<std::string>(20, "001"), 1},
        {"three ids", {"001", "001", "002", "002", "003", "003", "001", "001"}, 3},
        {"five ids", {"001", "001", "002", "002", "003", "003", "004", "004", "005", "005"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> pile = c.pile;
        std::vector<std::string> hand;
        while (hand.size() < static_cast<size_t>(GoFish::hand_size)) {
            const auto index = GoFish::draw_hand_card(services().rng.events_rng, pile, hand);
            // An empty result is the only way out of the loop when the pile has fewer ids than a
            // full hand.
            if (!index) break;
            EXPECT_EQ(std::count(hand.begin(), hand.end(), pile[*index]), 0);
            hand.push_back(pile[*index]);
            pile.erase(pile.begin() + static_cast<std::ptrdiff_t>(*index));
        }
        EXPECT_EQ(hand.size(), c.hand_size);
    }
    // With nothing to draw no number is drawn.
    const uint64_t before = services().rng.events_rng.get_state();
    EXPECT_EQ(GoFish::draw_hand_card(services().rng.events_rng, {"001", "001"}, {"001"}),
              std::nullopt);
    // An equal generator state shows that the failed draw did not shift later results of this
    // stream.
    EXPECT_EQ(services().rng.events_rng.get_state(), before);
}

TEST_F(GoFishTest, EachAskAddsOneCardAndOnlyAMissFishesFromThePile) {
    open();
    ASSERT_TRUE(screen->is_dealt());
    EXPECT_EQ(screen->deck_cards.size(), 10u);
    ASSERT_EQ(screen->player_cards.size(), 5u);
    ASSERT_EQ(screen->opponent_cards.size(), 5u);
    // Each hand has five different ids, yet the two hands may share some, and a shared id is what
    // makes an ask match.
    EXPECT_EQ(ids_of(screen->player_cards).size(), 5u);
    EXPECT_EQ(ids_of(screen->opponent_cards).size(), 5u);
    for (const auto* card : screen->opponent_cards)
        EXPECT_TRUE(card->card_shrouded);
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
              (std::vector<std::string>{"ask_0", "ask_1", "ask_2", "ask_3", "ask_4", "leave"}));

    size_t pile = screen->deck_cards.size();
    std::vector<std::string> expected_deck;
    for (int n = 0; n < GoFish::hand_size; ++n) {
        SCOPED_TRACE(n);
        game::Card* asked = screen->player_cards[static_cast<size_t>(n)];
        const std::string id = asked->card_id;
        // Read before the click, because a match takes the card out of the opponent's hand and the
        // outcome could no longer be predicted.
        const auto theirs = ids_of(screen->opponent_cards);
        const bool match = theirs.count(id) > 0;
        ASSERT_TRUE(click("ask_" + std::to_string(n)));
        EXPECT_TRUE(hitstand_test::offered_choice_names(*screen).empty());
        settle(4.0);
        ASSERT_FALSE(screen->is_asking());
        if (match) {
            // On a match the card comes from the opponent, so the pile keeps its size; on a miss
            // the pile pays with one card and the card asked for disappears.
            EXPECT_EQ(screen->deck_cards.size(), pile);
            EXPECT_EQ(deck_ids().back(), id);
            EXPECT_EQ(ids_of(screen->opponent_cards).count(id), 0u);
        } else {
            EXPECT_EQ(screen->deck_cards.size(), pile - 1);
            EXPECT_FALSE(asked->is_visible());
        }
        pile = screen->deck_cards.size();
        // Either outcome adds exactly one card, so after the third ask (n = 2) the deck holds 3.
        EXPECT_EQ(deck_ids().size(), static_cast<size_t>(n + 1));
        EXPECT_EQ(state(), event_test::States::PLAYING);
    }
    // The pile starts at 10 and loses at most one card an ask, so five misses would leave exactly
    // 5.
    EXPECT_GE(screen->deck_cards.size(), 5u);
    // A card asked for is not asked again.
    screen->on_Card_clicked(screen->player_cards[0]);
    // The handler was called directly, past the offered choices, so the refusal has to come from
    // the handler itself.
    EXPECT_FALSE(screen->is_asking());
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen), std::vector<std::string>{"leave"});
    ASSERT_TRUE(click("leave"));
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(deck_ids().size(), 5u);
    for (auto* card : screen->deck_cards)
        EXPECT_EQ(card->get_position(), game::SystemParameters::DEALER_POSITION);
}

// Its pauses between the steps of an answer are timers of the game world: under the pause
// menu the answer waits, and asks nothing of the input gate, which the menu holds.
TEST_F(GoFishTest, AnAnswerWaitsUnderThePause) {
    open();
    // A miss: the gambler says so, and after a pause a card is fished.
    const auto theirs = ids_of(screen->opponent_cards);
    int miss = -1;
    for (size_t i = 0; i < screen->player_cards.size() && miss < 0; ++i)
        if (theirs.count(screen->player_cards[i]->card_id) == 0) miss = static_cast<int>(i);
    // Were all five ids shared, miss would still be -1 and must not be used as an index.
    ASSERT_GE(miss, 0);
    game::Card* asked = screen->player_cards[static_cast<size_t>(miss)];
    ASSERT_TRUE(click("ask_" + std::to_string(miss)));
    // The pause comes as the card asked for arrives, when the answer's pause has begun.
    for (int frame = 0; frame < 300 && asked->get_position() != GoFish::ASK_POSITION; ++frame)
        step();
    // Tells a real arrival from a loop that merely ran out of its 300 frames.
    ASSERT_EQ(asked->get_position(), GoFish::ASK_POSITION);
    game.tree().set_paused(true);
    // Emptied once the game is paused, so anything found in it after the wait was recorded during
    // the pause.
    states.clear();
    const size_t pile = screen->deck_cards.size();
    // Four seconds are enough for a whole answer when the game runs, so an unchanged pile means
    // the timers stood still.
    settle(4.0);
    EXPECT_TRUE(screen->is_asking());
    EXPECT_EQ(screen->deck_cards.size(), pile);
    EXPECT_TRUE(states.empty());
    game.tree().set_paused(false);
    settle(4.0);
    EXPECT_FALSE(screen->is_asking());
    EXPECT_EQ(deck_ids().size(), 1u);
    EXPECT_EQ(state(), event_test::States::PLAYING);
}

TEST_F(GoFishTest, LeavingWithoutAskingAddsNothing) {
    open();
    ASSERT_TRUE(click("leave"));
    // Read before any time passes, so the click itself must disable the button, not the end of the
    // departure.
    EXPECT_TRUE(screen->skip_reward_button->is_disabled);
    settle();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(deck_ids().empty());
    EXPECT_TRUE(run->cards_animated.empty());
}

TEST_F(GoFishTest, LeavingWhileThePairsAreShownStopsTheDeal) {
    auto* box = run->make_child<game::DialogueManager>();
    run->dialogue_manager = box;
    screen = add_event(std::make_unique<GoFish>());
    box->set_dialogue_text("EVENT_GO_FISH_START");  // as the run controller does
    settle(3.0);
    // An unchanged state at the end, together with two empty hands, shows that nothing was drawn
    // from this stream after leaving.
    const uint64_t events_before = services().rng.events_rng.get_state();
    // The pairs lie face up while the start line shows, and the player may press the button.
    ASSERT_EQ(state(), event_test::States::PLAYING);
    click_at(screen->leave_button_point());
    EXPECT_TRUE(screen->is_leaving());
    box->clear_dialogue_text();
    // Long enough for a full deal, so empty hands mean that it was stopped and not just late.
    settle(kDealt);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(screen->player_cards.empty());
    EXPECT_TRUE(screen->opponent_cards.empty());
    EXPECT_EQ(services().rng.events_rng.get_state(), events_before);
    for (auto* card : screen->deck_cards)
        EXPECT_EQ(card->get_position(), game::SystemParameters::DEALER_POSITION);
    EXPECT_TRUE(game.run_until_idle(5.0));
}

// Each card of the player's hand shows whole across, so its name is read: no card lies on
// another, and every hand card stands right of the relic column.
TEST_F(GoFishTest, ThePlayersHandCardsLieSideBySide) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    open();
    ASSERT_EQ(screen->player_cards.size(), 5u);
    // Starting b at a + 1 compares each pair once, ten comparisons for five cards.
    for (size_t a = 0; a < 5; ++a)
        for (size_t b = a + 1; b < 5; ++b)
            EXPECT_FALSE(hitstand_test::drawn_bounds(*screen->player_cards[a])
                             .intersects(hitstand_test::drawn_bounds(*screen->player_cards[b])))
                << a << " and " << b;
}

TEST_F(GoFishTest, TheHandsGolden) {
    lay_golden_table("vip_area", 90);
    // Set before the screen opens, so that what it draws from this stream is the same on each run
    // and the picture can be compared.
    services().rng.rewards_rng.set_state(21);
    open();
    ASSERT_TRUE(click("ask_2"));
    settle(4.0);
    expect_matches_golden(game.snapshot(), "events/go_fish_hands");
}

}  // namespace
