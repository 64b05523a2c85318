// The roulette: the pockets' cards and colours, the prices of a visit, which cards a spin
// changes, the slow-down's floor, and whole spins on the screen: the charge, the refusals, every
// plain number card turned into the pocket's card with its other values kept, a long row of
// changed cards on the canvas, the wheel coming back to the pocket at any animation speed, and a
// golden of the wheel with its result.

#include "game/events/event_roulette.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/wait_registry.h"
#include "engine/render/animated_sprite.h"
#include "game/catalogue/card_list.h"
#include "game/events/event_button.h"
#include "game/events/event_roulette_rules.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"
#include "tests/support/legibility.h"

namespace event_test {
namespace {

namespace roulette = game::roulette;
using game::EventRoulette;
using game::RunDeckCard;

// Walks all 42 pockets and checks each card against the catalogue. Every pocket's card must itself
// be changeable, so a deck turned into it can be changed again by a later spin.
TEST(RouletteRulesTest, EachPocketHoldsANumberCardOfItsColour) {
    game::Services services;
    const game::CardList& cards = services.cards;
    std::set<std::string_view> ids;
    for (int pocket = 0; pocket < roulette::POCKET_COUNT; ++pocket) {
        SCOPED_TRACE(pocket);
        const std::string_view id = roulette::pocket_card(pocket);
        ids.insert(id);
        const game::CardRecord* record = cards.find_card(id);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(roulette::is_changeable_card(id));
        const bool red_suit = record->suit == "hearts" || record->suit == "diamonds";
        // Even pockets are red and odd ones black, except the two green ones, 7 and 28, one odd
        // and one even. Parity is therefore checked only after the colour is known.
        switch (roulette::pocket_colour(pocket)) {
            case roulette::PocketColour::Green:
                EXPECT_TRUE(pocket == 7 || pocket == 28);
                EXPECT_EQ(record->value, 13);
                break;
            case roulette::PocketColour::Red:
                EXPECT_EQ(pocket % 2, 0);
                EXPECT_TRUE(red_suit);
                break;
            case roulette::PocketColour::Black:
                EXPECT_EQ(pocket % 2, 1);
                EXPECT_FALSE(red_suit);
                break;
        }
    }
    // As many different ids as pockets means that no two pockets share a card.
    EXPECT_EQ(ids.size(), 42u);
    // A few pockets by their cards.
    EXPECT_EQ(roulette::pocket_card(0), "034");
    EXPECT_EQ(roulette::pocket_card(5), "177");
    EXPECT_EQ(roulette::pocket_card(27), "176");
    EXPECT_EQ(roulette::pocket_card(41), "009");
    // One past the last pocket and one before the first both give an empty id instead of reading
    // outside the table.
    EXPECT_EQ(roulette::pocket_card(42), "");
    EXPECT_EQ(roulette::pocket_card(-1), "");
}

// The step between prices grows by 21 with each spin. After three spins the price is 21 * (1 + 3 *
// 4 / 2) = 21 * 7 = 147, which is 63 more than the 84 before it.
TEST(RouletteRulesTest, PricesRiseByTwentyOneTimesTheSpinsPlayed) {
    const int expected[] = {21, 42, 84, 147, 231, 336, 462};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(roulette::spin_price(n), expected[n]) << n;
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(roulette::spin_price(n), 21 * (1 + n * (n + 1) / 2)) << n;
    // The formula would give about 10 million million here, far beyond an int, so the price has to
    // stop at INT_MAX instead of wrapping to a negative or cheap one.
    EXPECT_EQ(roulette::spin_price(1000000), INT_MAX);
}

TEST(RouletteRulesTest, OnlyThePlainNumberCardsChange) {
    game::Services services;
    int changeable = 0;
    for (const auto& [id, record] : services.cards.card_dictionary())
        if (roulette::is_changeable_card(id)) {
            ++changeable;
            EXPECT_GE(record.value, 1) << id;
            EXPECT_LE(record.value, 13) << id;
        }
    // The exact total catches a card that slips into or out of the changeable ones without being
    // named in the lists below.
    EXPECT_EQ(changeable, 63);
    // Several of these sit right beside an accepted id, so both sides of an edge are held: 001 and
    // 002, 010 and 011, 052 and 053, 064 and 065, 175 and 176, 195 and 196, 206 and 207. The last
    // ones are unknown or malformed ids, which must be refused too.
    for (std::string_view id : {"001", "011", "012", "013", "014", "024", "052", "065", "175",
                                "195", "207", "999", "abc", "01"})
        EXPECT_FALSE(roulette::is_changeable_card(id)) << id;
    for (std::string_view id : {"176", "002", "010", "053", "064", "196", "206"})
        EXPECT_TRUE(roulette::is_changeable_card(id)) << id;
}

// The second argument is the full speed, from which the floor is scaled. After 10000 steps the
// value must rest exactly on that floor, since a speed of zero would leave the wheel standing
// before it reached its pocket.
TEST(RouletteRulesTest, TheSlowDownStopsAtItsFloorAboveZero) {
    for (double speed : {0.25, 1.0, 3.0}) {
        double v = speed;
        for (int i = 0; i < 10000; ++i)
            v = roulette::slowed_speed(v, speed);
        EXPECT_GT(v, 0);
        EXPECT_DOUBLE_EQ(v, speed * roulette::MIN_SPEED_FRACTION);
    }
    EXPECT_DOUBLE_EQ(roulette::slowed_speed(1.0, 1.0), 1.0 - roulette::SLOW_DOWN_STEP);
}

class RouletteTest : public EventTest {
  protected:
    // Replaces the whole deck, so a test can call it again for each of its cases.
    void deck_of(const std::vector<std::string>& ids) {
        std::vector<RunDeckCard> cards;
        for (const std::string& id : ids)
            cards.push_back({id});
        run_state().deck.assign_cards(cards);
    }
    // The chips are set before the room is added, so it finds them when it starts. The step lets
    // it run a frame before it is clicked.
    EventRoulette* open(int chips) {
        run_state().player_chips = chips;
        screen = add_event(std::make_unique<EventRoulette>());
        step();
        return screen;
    }
    bool spin() {
        return hitstand_test::click_event_choice(game, *screen, "EVENT_ROULETTE_SPIN_BUTTON");
    }
    EventRoulette* screen = nullptr;
};

// Of these seven cards 002, 064, 196 and 053 change, while 001, 175 and 011 stay as they are.
TEST_F(RouletteTest, ASpinTurnsEveryPlainNumberCardIntoThePocketsCardAndKeepsTheRest) {
    deck_of({"002", "001", "064", "196", "175", "011", "053"});
    auto cards = run_state().deck.cards();
    // The extra values go on the first and third cards, both changeable, so the test shows that
    // they survive a change of id.
    cards[0].x_value = 3;
    cards[2].foil = true;
    run_state().deck.assign_cards(cards);
    open(21);
    game::Services& s = services();
    // A second generator with the same state foretells the pocket. The state must be copied before
    // the click, and the prediction holds only while the pocket is the first number the room draws
    // from events_rng after that point.
    engine::RandomNumberGenerator twin;
    twin.set_state(s.rng.events_rng.get_state());
    const int pocket = static_cast<int>(twin.randi_range(0, 41));
    ASSERT_TRUE(spin());
    // The pocket is drawn before the wheel moves.
    EXPECT_EQ(screen->drawn_pocket, pocket);
    EXPECT_TRUE(screen->is_spinning());
    // 21 chips are exactly the first price, so paying leaves nothing.
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(screen->offered_choices().empty());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    EXPECT_FALSE(screen->is_spinning());

    const std::string id(roulette::pocket_card(pocket));
    const auto after = run_state().deck.cards();
    const std::vector<std::string> expected = {id, "001", id, id, "175", "011", id};
    ASSERT_EQ(run_state().deck.player_deck(), expected);
    EXPECT_EQ(after[0].x_value, 3);
    EXPECT_TRUE(after[2].foil);
    EXPECT_EQ(run->deck_shows, 1);
    EXPECT_EQ(run->deck_hides, 1);
    EXPECT_TRUE(screen->changing_cards().empty());
    // The next spin costs 42 and is offered again.
    EXPECT_EQ(screen->spin_cost, 42);
    EXPECT_EQ(screen->spin_button->chip_cost, 42);
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
              std::vector<std::string>{"EVENT_LEAVE_NAME"});
    // No frame passes between setting the chips and asking, so the offer must follow the chips as
    // they are at that moment.
    run_state().player_chips = 42;
    EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
              (std::vector<std::string>{"EVENT_ROULETTE_SPIN_BUTTON", "EVENT_LEAVE_NAME"}));
}

// Each case fails for one reason: 20 chips are one short of the first price, and the other two
// decks have chips enough but nothing to change.
TEST_F(RouletteTest, RefusedSpinsTakeNothingAndLeaveOnlyTheWayOut) {
    struct Case {
        const char* what;
        std::vector<std::string> deck;
        int chips;
    };
    for (const Case& c : {Case{"too few chips", {"002"}, 20},
                          Case{"no plain number card", {"001", "011", "175"}, 500},
                          Case{"an empty deck", {}, 500}}) {
        SCOPED_TRACE(c.what);
        deck_of(c.deck);
        open(c.chips);
        // The state is kept to show that a refused spin draws no number. A hidden draw would shift
        // every later result of the run.
        const uint64_t draws = services().rng.events_rng.get_state();
        // Not offered to a scripted player; a click still reaches the button.
        EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
                  std::vector<std::string>{"EVENT_LEAVE_NAME"});
        click_at(screen->spin_button->click_point());
        EXPECT_FALSE(screen->is_spinning());
        EXPECT_EQ(run_state().player_chips, c.chips);
        EXPECT_EQ(services().rng.events_rng.get_state(), draws);
        EXPECT_EQ(hitstand_test::offered_choice_names(*screen),
                  std::vector<std::string>{"EVENT_LEAVE_NAME"});
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LEAVE_NAME"));
        EXPECT_TRUE(screen->is_completed());
        screen->queue_free();
        step();
    }
    // The counter runs on through the loop: one leave for each of the three cases.
    EXPECT_EQ(completed, 3);
}

// Checks the row first as plain arithmetic and then on a real spin with 40 cards.
TEST_F(RouletteTest, ALongRowOfChangedCardsStaysOnTheCanvas) {
    for (int count : {1, 16, 40}) {
        for (int n = 0; n < count; ++n) {
            const Vector2 p = EventRoulette::row_position(n, count);
            // Each card takes 57 pixels with 5 to spare on both sides, so its x must lie between 5
            // and 578 on a canvas 640 wide.
            EXPECT_GE(p.x - 5, 0);
            EXPECT_LE(p.x + 5 + 57, 640);
        }
    }
    EXPECT_EQ(EventRoulette::row_position(3, 10), Vector2(70 + 3 * 35, 220));
    std::vector<std::string> ids(40, "005");
    deck_of(ids);
    open(21);
    ASSERT_TRUE(spin());
    bool seen_all = false;
    // The bound ends the loop even if the row never spreads, and seen_all then fails the test.
    // Waiting for the last card to pass x 100 makes sure that the cards are checked on their way
    // into the row and not only before they move.
    for (int i = 0; i < 2000 && screen->is_spinning(); ++i) {
        step();
        const auto& cards = screen->changing_cards();
        if (cards.size() == 40 && cards.back()->get_position().x > 100) {
            seen_all = true;
            for (const Card* card : cards) {
                EXPECT_GE(card->get_position().x, 0);
                EXPECT_LE(card->get_position().x + 57, 640);
            }
            break;
        }
    }
    EXPECT_TRUE(seen_all);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(
        run_state().deck.player_deck(),
        std::vector<std::string>(40, std::string(roulette::pocket_card(screen->drawn_pocket))));
}

// While the row of changed cards is shown face up, every text of the room is read: the row lies
// above the description.
TEST_F(RouletteTest, TheRowOfChangedCardsLeavesEveryTextToBeRead) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    deck_of(std::vector<std::string>(12, "005"));
    open(21);
    ASSERT_TRUE(spin());
    bool shown = false;
    // The moment is found by the text of the room's pending wait. If that text is reworded in the
    // room, this loop finds nothing and the check on shown fails.
    for (int i = 0; i < 4000 && screen->is_spinning() && !shown; ++i) {
        step();
        for (const std::string& wait : engine::pending_waits())
            shown = shown || wait.find("roulette: the new cards are shown") != std::string::npos;
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(hitstand_test::texts_are_legible(*game.tree().get_root()));
}

// Runs a whole spin slowly, at normal speed and fast, because the slow-down scales with the speed
// and must still end on the drawn pocket.
TEST_F(RouletteTest, TheWheelComesBackToThePocketAtEveryAnimationSpeed) {
    for (double speed : {0.1, 1.0, 3.0}) {
        SCOPED_TRACE(speed);
        // Both the setting and the time variables take the new speed, and they must do so before
        // the room opens.
        services().settings.animation_speed = speed;
        services().system.update_time_variables(speed);
        deck_of({"002", "003"});
        open(100);
        ASSERT_TRUE(spin());
        double lowest = speed;
        // Runs up to the moment the result shows. The frame limit turns a spin that never gets
        // there into a failure instead of a hang.
        while (screen->is_spinning() && !screen->result_shown()) {
            step();
            ASSERT_LT(game.tree().get_frame(), 1000000u);
        }
        // From here to the stop, the slowest scale of wheel and ball is recorded. It starts at the
        // full speed, so it can only go down.
        while (screen->is_spinning() && screen->wheel->is_playing()) {
            lowest = std::min(
                {lowest, screen->wheel->get_speed_scale(), screen->ball->get_speed_scale()});
            step();
        }
        EXPECT_GT(lowest, 0);
        // The small allowance covers rounding. At speed 3 the floor is three times the one at
        // speed 1.
        EXPECT_GE(lowest, speed * roulette::MIN_SPEED_FRACTION - 1e-9);
        // The wheel stopped on the drawn pocket.
        EXPECT_EQ(screen->wheel->get_frame(), screen->drawn_pocket);
        ASSERT_TRUE(game.run_until_idle(600));
        EXPECT_FALSE(screen->is_spinning());
        screen->queue_free();
        step();
    }
}

TEST_F(RouletteTest, TheWheelGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("underground_casino");
    run->id_card->initialise_id_card("PLAYER", 0, 40, 85, 100, false, true);
    deck_of({"002", "003", "001", "020", "045"});
    // Both generators are fixed, so the pocket and the incidental draws are the same in every run
    // and the picture can be compared.
    services().rng.events_rng.set_state(5);
    services().rng.incidental_rng.set_state(5);
    open(40);
    ASSERT_TRUE(spin());
    // The result is shown and the changed cards lie in their row, face up.
    const std::string pocket_id(roulette::pocket_card(screen->drawn_pocket));
    // True once the row holds the four changed cards (001 stays out), each already bears the
    // pocket's id and the last one's flip has ended. The id alone is not enough, since a card may
    // still be turning when it has its new id.
    auto all_turned = [&] {
        const auto& cards = screen->changing_cards();
        if (cards.size() != 4) return false;
        for (const Card* card : cards)
            if (card->card_id != pocket_id) return false;
        return !cards.back()->flip_animation_player->is_playing();
    };
    // The loop also ends if the spin finishes first, so the check after it tells a caught moment
    // from a missed one.
    while (screen->is_spinning() && !all_turned())
        step();
    ASSERT_TRUE(screen->is_spinning());
    EXPECT_TRUE(screen->result_viewer->is_visible());
    expect_matches_golden(game.snapshot(), "events/roulette_wheel");
}

}  // namespace
}  // namespace event_test
