// The sofa sleeper: every click draws once from the action stream; a take that wakes him gives
// nothing and costs hit points; each take raises the chance for the next; leaving never wakes
// him; input stays shut while a dropped card leaves the deck.

#include "game/events/event_sofa_sleeper.h"

#include <gtest/gtest.h>

#include "engine/render/rich_label.h"
#include "game/widgets/id_card.h"
#include "tests/events/lounge_dungeon_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventSofaSleeper;

// A draw that wakes him whatever the chance, and one that never does.
bool wakes(double r) {
    // The chance starts at 0.1 and only rises in these tests, so a draw under 0.05 is below it at
    // any point.
    return r < 0.05;
}
bool sleeps_on(double r) {
    // The highest chance a case here reaches is 0.6, well under this bound.
    return r > 0.97;
}

class SofaSleeperTest : public PlainRoomTest {
  protected:
    // Gives null when the host holds another kind of event, which is why the table test asserts on
    // the result before using it.
    EventSofaSleeper* open() {
        open_room("EventSofaSleeper");
        return dynamic_cast<EventSofaSleeper*>(host->sub_event());
    }
    std::string description() const { return host->event_description_label->get_parsed_text(); }
};

TEST_F(SofaSleeperTest, TakesRaiseTheChanceAndAWakingTakeGivesNothingButABlow) {
    struct Click {
        std::string_view choice;
        // The condition the click's draw has to meet; next_randf readies the action stream for it.
        bool (*draw)(double);
        // Index of the card to pick once the click has opened the choice; -1 when no pick follows,
        // as when the deck is empty.
        int pick = -1;
    };
    struct Case {
        const char* what;
        int hitpoints;
        std::vector<std::string> deck;
        std::vector<Click> clicks;
        int chips_after;
        int hitpoints_after;
        std::vector<std::string> deck_after;
        double chance_after;
        bool ended;
    };
    // The chance starts at 0.1. Taking chips gives 30 and adds 0.15, so three takes make 0.55;
    // dropping a card adds 0.35, making 0.45. A drop with an empty deck adds nothing, and neither
    // does a take that wakes him. Waking costs 5 hit points but never the last one: 20 becomes 15,
    // while 3 becomes 1. In the last case 0.1 + 0.15 + 0.35 = 0.6, and a draw between 0.55 and 0.6
    // wakes him only if both raises were counted in full.
    const Case cases[] = {
        {"three times the chips",
         20,
         {"005"},
         {{EventSofaSleeper::TAKE_CHIPS, sleeps_on},
          {EventSofaSleeper::TAKE_CHIPS, sleeps_on},
          {EventSofaSleeper::TAKE_CHIPS, sleeps_on}},
         25 + 90,
         20,
         {"005"},
         0.55,
         false},
        {"a card dropped",
         20,
         {"005", "041", "023"},
         {{EventSofaSleeper::DROP_CARD, sleeps_on, 1}},
         25,
         20,
         {"005", "023"},
         0.45,
         false},
        {"nothing to drop",
         20,
         {},
         {{EventSofaSleeper::DROP_CARD, sleeps_on}},
         25,
         20,
         {},
         0.1,
         false},
        {"woken by the chips",
         20,
         {"005"},
         {{EventSofaSleeper::TAKE_CHIPS, wakes}},
         25,
         15,
         {"005"},
         0.1,
         true},
        {"woken at three hit points",
         3,
         {"005"},
         {{EventSofaSleeper::DROP_CARD, wakes}},
         25,
         1,
         {"005"},
         0.1,
         true},
        {"leaving on a waking draw",
         20,
         {"005"},
         {{EventSofaSleeper::LEAVE, wakes}},
         25,
         20,
         {"005"},
         0.1,
         true},
        {"chips, a drop, then chips that wake him",
         20,
         {"005", "041"},
         {{EventSofaSleeper::TAKE_CHIPS, sleeps_on},
          {EventSofaSleeper::DROP_CARD, sleeps_on, 0},
          {EventSofaSleeper::TAKE_CHIPS, +[](double r) { return r > 0.55 && r < 0.6; }}},
         25 + 30,
         15,
         {"041"},
         0.6,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so deck, hit points, chips and the completion count are all
        // set again, before the room opens.
        run_state().deck = game::RunDeck(&services().cards);
        give_deck_ids(c.deck);
        run_state().player_hitpoints = c.hitpoints;
        run_state().player_chips = 25;
        completed = 0;
        EventSofaSleeper* sleeper = open();
        ASSERT_NE(sleeper, nullptr);
        EXPECT_EQ(description(),
                  "A stranger snores on the sofa, his pockets wide open. Each thing "
                  "you take makes him likelier to wake. Chance he wakes now: 10%.");
        for (const Click& click : c.clicks) {
            next_randf(&game::SeededRNG::action_rng, click.draw);
            // A copy of the stream, taken after next_randf has moved it and before the click, so
            // the difference is the click's own draws. Taken any earlier, it would count the
            // search as well.
            const engine::RandomNumberGenerator before = rng(&game::SeededRNG::action_rng);
            choose(click.choice);
            EXPECT_EQ(draws_since(before, &game::SeededRNG::action_rng), 1) << click.choice;
            // The pick comes after the draw count, which therefore covers the click alone.
            if (click.pick >= 0) pick(*sleeper->choice_controller, static_cast<size_t>(click.pick));
        }
        EXPECT_EQ(run_state().player_chips, c.chips_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        EXPECT_EQ(deck_ids(), c.deck_after);
        // Compared with a tolerance because steps such as 0.15 have no exact binary form and their
        // sums drift slightly.
        EXPECT_NEAR(sleeper->chance_to_wake, c.chance_after, 1e-9);
        EXPECT_EQ(completed, c.ended ? 1 : 0);
        // He shows himself only when he wakes.
        EXPECT_EQ(sleeper->woken_sleeper->is_visible(), sleeper->is_awake());
        EXPECT_EQ(sleeper->sleeping_sleeper->is_visible(), !sleeper->is_awake());
        // Leaving ends the room too, but he sleeps on even when the draw would have woken him.
        EXPECT_EQ(sleeper->is_awake(),
                  c.ended && c.clicks.back().choice != EventSofaSleeper::LEAVE);
        if (!c.ended) {
            // Open for the next take, the chance shown in whole percent.
            EXPECT_EQ(state(), States::PLAYING);
            EXPECT_EQ(offered().size(), 4u);
            EXPECT_NE(description().find(EventSofaSleeper::percent(c.chance_after) + "%"),
                      std::string::npos)
                << description();
        }
        // The room is freed and a frame stepped so that it is gone before the next case opens its
        // own.
        host->queue_free();
        step();
    }
}

TEST_F(SofaSleeperTest, ATakenCardJoinsTheDeckAndInputOpensOnlyOnceItHasArrived) {
    give_deck_ids({"005"});
    EventSofaSleeper* sleeper = open();
    next_randf(&game::SeededRNG::action_rng, sleeps_on);
    // The card comes from the rewards stream, apart from the action stream that decides whether he
    // wakes, so each is counted by itself.
    const engine::RandomNumberGenerator rewards = rng(&game::SeededRNG::rewards_rng);
    // The short wait stops while the card is still on its way; a full settle would miss the closed
    // input checked next.
    choose(EventSofaSleeper::TAKE_CARD, 0.1);
    // The card rises from his pocket; nothing may be clicked meanwhile.
    EXPECT_TRUE(sleeper->reward_card->is_visible());
    EXPECT_NE(state(), States::PLAYING);
    settle();
    ASSERT_EQ(run_state().deck.size(), 2);
    // The new card goes behind the 005 already held, so it is at index 1.
    EXPECT_EQ(run_state().deck.card_at(1).card_id, sleeper->reward_card->card_id);
    EXPECT_EQ(draws_since(rewards, &game::SeededRNG::rewards_rng), 1);
    ASSERT_EQ(run->cards_animated.size(), 1u);
    EXPECT_EQ(state(), States::PLAYING);
    // A card raises the chance by less than chips do: 0.1 + 0.05 = 0.15.
    EXPECT_NEAR(sleeper->chance_to_wake, 0.15, 1e-9);
    EXPECT_NE(description().find("15%"), std::string::npos);
}

TEST_F(SofaSleeperTest, InputStaysShutUntilTheDroppedCardHasLeftTheDeck) {
    give_deck_ids({"005", "041"});
    EventSofaSleeper* sleeper = open();
    next_randf(&game::SeededRNG::action_rng, sleeps_on);
    choose(EventSofaSleeper::DROP_CARD);
    ASSERT_TRUE(sleeper->choice_controller->is_open());
    // Picked from the run ID card, the whole deck in deck order.
    EXPECT_EQ(sleeper->choice_controller->origin(), run->id_card);
    EXPECT_EQ(offered_ids(*sleeper->choice_controller), (std::vector<std::string>{"005", "041"}));
    click_at(middle_of(*sleeper->choice_controller->offered_cards()[0]));
    // The removal runs: the overlay has closed, yet no take may start.
    bool opened_early = false;
    // Steps frame by frame and stops 0.05 short of the animation's length, so that the removal is
    // still running at each check and an opening at its proper end is not taken for an early one.
    for (double t = 0; t < hitstand_test::FakeRunController::ANIMATION_TIME - 0.05;
         t += HeadlessGame::kFrame) {
        step();
        // Remembers an opening in any single frame, even if input has closed again by the end of
        // the loop.
        opened_early = opened_early || state() == States::PLAYING || !offered().empty();
    }
    EXPECT_FALSE(opened_early);
    settle();
    // The first offered card, 005, was clicked, so only 041 remains and all four choices are back.
    EXPECT_EQ(deck_ids(), std::vector<std::string>{"041"});
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(offered().size(), 4u);
}

TEST_F(SofaSleeperTest, GoldenTheFourChoicesBesideTheSofa) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    // A known deck, so that whatever the picture shows of it is the same on each run.
    give_deck_ids({"005"});
    open();
    expect_matches_golden(game.snapshot(), "events/sofa_sleeper");
}

}  // namespace
}  // namespace event_test
