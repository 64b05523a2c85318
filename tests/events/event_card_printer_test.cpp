// The card printer: the two orders dealt, the Misprint with three reward cards added in reverse
// order of printing, and the Throwing Card's price in hit points, which never kills.

#include "game/events/event_card_printer.h"

#include <gtest/gtest.h>

#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::EventCardPrinter;

class CardPrinterTest : public EventTest {
  protected:
    // Each call adds one "014" to whatever the deck already holds, so a test that opens the room
    // again has to empty the deck first. After the single step the offers are not yet ready, and
    // callers run settle(2) before they click.
    void open(int hitpoints = 60) {
        run_state().player_hitpoints = hitpoints;
        run_state().deck.logically_add_card_to_deck(game::RunDeckCard{"014"});
        // Input starts open, so the NO_INTERACTION seen after the first step is the room's own
        // doing.
        services().interaction_state()->set_interaction_state(States::PLAYING);
        // The pointer away from the last room's cards, so the next ones see it arrive.
        game.input().move_pointer({600, 20});
        room = add_event(std::make_unique<EventCardPrinter>());
        step();
    }
    EventCardPrinter* room = nullptr;
};

TEST_F(CardPrinterTest, TwoOrdersDealtToTheOuterPlacesThenInputOpens) {
    open();
    EXPECT_TRUE(room->offered_choices().empty());
    EXPECT_EQ(state(), States::NO_INTERACTION);
    settle(2);
    EXPECT_EQ(room->offer_one->get_position(), Vector2(97, 135));
    EXPECT_EQ(room->offer_two->get_position(), Vector2(487, 135));
    EXPECT_NE(room->offer_two->card_description.find("21"), std::string::npos);
    EXPECT_EQ(hitstand_test::offered_choice_names(*room),
              (std::vector<std::string>{"EVENT_CARD_PRINTER_CHOICE_ONE_NAME",
                                        "EVENT_CARD_PRINTER_CHOICE_TWO_NAME"}));
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST_F(CardPrinterTest, TheMisprintComesLastAfterTheRewardCardsInReverseOrder) {
    open();
    settle(2);
    ASSERT_TRUE(
        hitstand_test::click_event_choice(game, *room, "EVENT_CARD_PRINTER_CHOICE_ONE_NAME"));
    EXPECT_FALSE(room->offer_one->is_visible());
    EXPECT_TRUE(room->offer_two->is_visible());
    EXPECT_TRUE(room->offered_choices().empty());
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(room->printed.size(), 4u);
    // The reward cards reach the deck from index 3 down to 1, between the "014" of open() and the
    // Misprint "259".
    const std::vector<std::string> expected = {"014", room->printed[3]->card_id,
                                               room->printed[2]->card_id, room->printed[1]->card_id,
                                               "259"};
    EXPECT_EQ(run_state().deck.player_deck(), expected);
    // Four cards join the deck, yet the run records a single animated one.
    EXPECT_EQ(run->cards_animated.size(), 1u);
    EXPECT_EQ(run_state().player_hitpoints, 60);
    // Each printed card lies near its place.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_LE(std::abs(room->printed[k]->get_position().x - (30 + 45.0 * k)), 15);
}

TEST_F(CardPrinterTest, TheThrowingCardCostsTwentyOneHitPointsButNeverTheLast) {
    // The price is 21 with a floor of 1: 60 - 21 = 39 and 22 - 21 = 1, while 21 - 21 = 0 and 5 -
    // 21 = -16 are both raised to 1.
    for (const auto& [before, after] :
         std::vector<std::pair<int, int>>{{60, 39}, {22, 1}, {21, 1}, {5, 1}}) {
        SCOPED_TRACE(before);
        open(before);
        settle(2);
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *room, "EVENT_CARD_PRINTER_CHOICE_TWO_NAME"));
        EXPECT_TRUE(game.run_until_idle());
        EXPECT_EQ(run_state().player_hitpoints, after);
        EXPECT_EQ(run_state().deck.player_deck().back(), "262");
        // The next round needs an empty deck, as open() adds its "014" again. The step lets the
        // queued free take effect before another room is added.
        room->queue_free();
        run_state().deck = game::RunDeck(&services().cards);
        step();
    }
    // The count runs on across the loop: one completion for each of the four rows.
    EXPECT_EQ(completed, 4);
}

}  // namespace
}  // namespace event_test
