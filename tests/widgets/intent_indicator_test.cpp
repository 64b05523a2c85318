/*
 * Plays an opponent's turns by emitting the fake encounter's signals and checks which of two
 * resting looks the sign settles in. Green shows the stand point's number, red shows that the
 * opponent has stood. The controller's last turn result and the AI's would_hit decide the look at
 * the start of a turn, so tests set them before emitting.
 */
#include "game/widgets/intent_indicator.h"

#include <gtest/gtest.h>

#include "tests/support/fake_encounter_for_id_card.h"

namespace {

using id_card_test::FakeEncounter;
using id_card_test::IDCardWorld;

struct IntentIndicatorTest : ::testing::Test {
    IDCardWorld world;
    FakeEncounter encounter;
    game::IntentIndicator* indicator = nullptr;

    void SetUp() override {
        // The sign is added while the encounter is still detached, then the whole encounter moves
        // into the world, so it enters the tree with its surroundings complete.
        indicator = encounter.opponent->make_child<game::IntentIndicator>(world.widget_services());
        world.root()->add_child(std::move(encounter.owned));
        world.step();
    }
    // Green and red each demand a complete look, so a sign caught between the two is neither.
    bool green() const {
        return indicator->stand_point_label->is_visible() &&
               indicator->stands_on_sprite->is_visible() &&
               !indicator->has_stood_sprite->is_visible() &&
               indicator->indicator_sprite->get_animation() == "green";
    }
    bool red() const {
        return !indicator->stand_point_label->is_visible() &&
               !indicator->stands_on_sprite->is_visible() &&
               indicator->has_stood_sprite->is_visible() &&
               indicator->indicator_sprite->get_animation() == "red";
    }
    void opponent_decides(const std::string& action) {
        // The result is stored before the signal goes out, so a listener that reads the controller
        // finds the same action.
        encounter.controller->opponent_last_turn_result = action;
        encounter.await_input->state_exited.emit(action);
        world.run_for(2.0);
    }
    void start_of_turn() {
        encounter.start_of_turn->state_exited.emit();
        world.run_for(2.0);
    }
};

TEST_F(IntentIndicatorTest, NumberIsTheBustLimitLessTheStandPoint) {
    EXPECT_TRUE(green());
    const struct {
        int stand_point, limit;
        const char* shown;
    } cases[] = {{4, 21, "17"}, {19, 21, "2"}, {4, 22, "18"}};
    for (const auto& c : cases) {
        // Changing the field alone is not relied on; the signal that follows brings the new limit
        // and redraws the number, such as 21 - 4 = 17.
        indicator->stand_point = c.stand_point;
        encounter.score_card->max_score_changed.emit(c.limit);
        EXPECT_EQ(indicator->stand_point_label->get_text(), c.shown);
        EXPECT_EQ(indicator->bust_limit, c.limit);
    }
}

TEST_F(IntentIndicatorTest, RedForTheRestOfTheRoundGreenNextRoundOnlyWhenItWouldHit) {
    opponent_decides("hit");
    EXPECT_TRUE(green());
    opponent_decides("stay");
    EXPECT_EQ(indicator->current_state, "stand");
    EXPECT_TRUE(red());
    start_of_turn();  // the player's next turns of the round
    EXPECT_TRUE(red());

    // While the result is still "stay" the sign remains red; once it is empty, would_hit decides.
    encounter.controller->opponent_last_turn_result = "";  // the round was compared
    encounter.ai->would_hit = false;
    start_of_turn();
    EXPECT_TRUE(red());
    encounter.ai->would_hit = true;
    start_of_turn();
    EXPECT_EQ(indicator->current_state, "hit");
    EXPECT_TRUE(green());

    opponent_decides("no_input_possible");
    EXPECT_TRUE(red());
}

TEST_F(IntentIndicatorTest, ASwitchBackMidChainEndsInItsOwnRestingLook) {
    encounter.await_input->state_exited.emit("stay");
    // Two frames start the change to red without finishing it, so the return to green has to
    // overtake it.
    world.step();
    world.step();
    encounter.controller->opponent_last_turn_result = "";
    start_of_turn();
    EXPECT_TRUE(green());
}

}  // namespace
