// The coin flip: one deck card staked, the coin drawn from the rewards stream alone; heads puts
// two copies with the card's own values right before it, tails burns it out of the deck; an
// empty deck offers only the way out.

#include "game/events/event_flip_a_coin.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/events/spinning_card.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "tests/events/lounge_dungeon_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventFlipACoin;
using game::RunDeckCard;

class FlipACoinTest : public PlainRoomTest {
  protected:
    EventFlipACoin* open() {
        open_room("EventFlipACoin");
        return dynamic_cast<EventFlipACoin*>(host->sub_event());
    }
};

TEST(FlipACoinSide, AboveOneHalfIsHeadsAndOneHalfItselfIsTails) {
    EXPECT_EQ(EventFlipACoin::side_of(0.5000001), EventFlipACoin::Result::HEADS);
    EXPECT_EQ(EventFlipACoin::side_of(0.5), EventFlipACoin::Result::TAILS);
    EXPECT_EQ(EventFlipACoin::side_of(0.0), EventFlipACoin::Result::TAILS);
    EXPECT_EQ(EventFlipACoin::side_of(0.999), EventFlipACoin::Result::HEADS);
}

TEST_F(FlipACoinTest, HeadsAddsTwoCopiesBeforeTheStakeAndTailsBurnsItOut) {
    // With the burn's frames, so that the burn takes its real time.
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    RunDeckCard worn = deck_card("023", true, 4);
    worn.distress_frame = 2;
    worn.distress_flip_h = true;
    worn.grime_frame = 1;
    worn.grime_flip_v = true;
    const RunDeckCard plain_a = deck_card("005"), plain_b = deck_card("041");
    struct Case {
        const char* what;
        bool heads;
        int stake;
        std::vector<RunDeckCard> after;
    };
    const Case cases[] = {
        {"heads on the first card, foil and worn", true, 0, {worn, worn, worn, plain_a, plain_b}},
        {"heads on the last card", true, 2, {worn, plain_a, plain_b, plain_b, plain_b}},
        {"tails on the middle card", false, 1, {worn, plain_b}},
        {"tails on the first card", false, 0, {plain_a, plain_b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run_state().deck = game::RunDeck(&services().cards);
        give_deck({worn, plain_a, plain_b});
        completed = 0;
        run->cards_animated.clear();
        EventFlipACoin* flip = open();
        ASSERT_NE(flip, nullptr);
        EXPECT_EQ(line(), text_of("EVENT_FLIP_A_COIN_START"));
        clear_line();
        ASSERT_EQ(offered(), std::vector<std::string>{std::string(EventFlipACoin::FLIP_NAME)});

        next_randf(
            &game::SeededRNG::rewards_rng,
            c.heads ? +[](double r) { return r > 0.5; } : +[](double r) { return r <= 0.5; });
        const engine::RandomNumberGenerator rewards = rng(&game::SeededRNG::rewards_rng);
        const engine::RandomNumberGenerator events = rng(&game::SeededRNG::events_rng);
        const engine::RandomNumberGenerator actions = rng(&game::SeededRNG::action_rng);

        // The whole deck in deck order, to pick from; no way back.
        choose(EventFlipACoin::FLIP_NAME);
        ASSERT_TRUE(flip->choice_controller->is_open());
        EXPECT_EQ(offered_ids(*flip->choice_controller),
                  (std::vector<std::string>{"023", "005", "041"}));
        // Only the pick's cards can be clicked.
        EXPECT_EQ(offered(), (std::vector<std::string>{"023", "005", "041"}));
        pick(*flip->choice_controller, static_cast<size_t>(c.stake));

        // The stake is shown with the deck card's values; the coin waits for the line.
        EXPECT_EQ(flip->chosen_card_index_in_deck, c.stake);
        ASSERT_NE(flip->stake_card, nullptr);
        EXPECT_EQ(RunDeckCard::of(*flip->stake_card), run_state().deck.card_at(c.stake));
        EXPECT_EQ(flip->stake_card->get_position(), EventFlipACoin::STAKE_CARD_POSITION);
        EXPECT_TRUE(flip->static_coin->is_visible());
        EXPECT_EQ(line(), text_of("EVENT_FLIP_A_COIN_PHASE_TWO"));
        EXPECT_EQ(run_state().deck.size(), 3);

        // The coin spins and lands; nothing changes before its line is cleared.
        clear_line();
        EXPECT_EQ(flip->result,
                  c.heads ? EventFlipACoin::Result::HEADS : EventFlipACoin::Result::TAILS);
        EXPECT_EQ(flip->spinning_card->front_frame(), c.heads ? 217 : 218);
        EXPECT_EQ(line(), text_of(c.heads ? "EVENT_FLIP_A_COIN_HEADS" : "EVENT_FLIP_A_COIN_TAILS"));
        EXPECT_EQ(run_state().deck.size(), 3);
        EXPECT_EQ(completed, 0);

        if (c.heads) {
            clear_line(0.1);
            EXPECT_FALSE(flip->spinning_card->is_visible());
            settle();
            // The rightmost card flies in first.
            ASSERT_EQ(run->cards_animated.size(), 1u);
            EXPECT_EQ(run->cards_animated.back().size(), 3u);
        } else {
            // The card leaves the deck at once, before its burn has ended.
            clear_line(0.1);
            EXPECT_EQ(run_state().deck.size(), 2);
            EXPECT_TRUE(flip->stake_card->card_art_sprite->burning);
            EXPECT_EQ(completed, 0);
            settle();
            EXPECT_FALSE(flip->stake_card->is_visible());
        }
        EXPECT_EQ(run_state().deck.cards(), c.after);
        EXPECT_EQ(completed, 1);
        // One coin from the rewards stream; the spin's faces drew nothing else.
        EXPECT_EQ(draws_since(rewards, &game::SeededRNG::rewards_rng), 1);
        EXPECT_EQ(draws_since(events, &game::SeededRNG::events_rng), 0);
        EXPECT_EQ(draws_since(actions, &game::SeededRNG::action_rng), 0);
        host->queue_free();
        step();
    }
}

TEST_F(FlipACoinTest, AnEmptyDeckOffersOnlyTheWayOutAndDrawsNothing) {
    EventFlipACoin* flip = open();
    ASSERT_NE(flip, nullptr);
    EXPECT_FALSE(flip->has_stake());
    clear_line();
    const engine::RandomNumberGenerator rewards = rng(&game::SeededRNG::rewards_rng);
    EXPECT_EQ(offered(),
              std::vector<std::string>{std::string(game::SimpleChoiceEvent::LEAVE_NAME)});
    choose(game::SimpleChoiceEvent::LEAVE_NAME);
    EXPECT_FALSE(flip->choice_controller->is_open());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(draws_since(rewards, &game::SeededRNG::rewards_rng), 0);
    EXPECT_TRUE(run_state().deck.empty());
}

TEST_F(FlipACoinTest, GoldenTheStakeBesideTheCoin) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    give_deck({deck_card("023"), deck_card("218")});
    EventFlipACoin* flip = open();
    clear_line();
    choose(EventFlipACoin::FLIP_NAME);
    pick(*flip->choice_controller, 0);
    expect_matches_golden(game.snapshot(), "events/flip_a_coin_stake");
}

}  // namespace
}  // namespace event_test
