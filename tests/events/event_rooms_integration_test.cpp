// The event rooms opened by the run screen itself: the start of a floor, the lost-run screen
// after a lost encounter and the won-run screen at the end of the climb.

#include <gtest/gtest.h>

#include "game/events/event_end_of_run.h"
#include "game/events/event_rooms_install.h"
#include "engine/input/input.h"
#include "game/events/event_start_of_floor.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/event_player.h"

namespace run_screen_test {
namespace {

// Fixture for the run screen with the real event rooms installed. A test continues a prepared run,
// finds the room that opened, clicks its choice by name and then reads the state left behind. The
// floor start and the won-run screen are children of the run screen, while the lost-run screen
// replaces it as the tree's current scene, so the tests look for them in different places.
class EventRoomsTest : public RunScreenTest {
  protected:
    EventRoomsTest() : input(std::make_unique<engine::Input>(game.tree())) {
        game::install_event_rooms(game.tree());
    }
    // The maker is set through a free function that takes no tree, so it is emptied here rather
    // than left for the next test.
    ~EventRoomsTest() override { game::set_event_scene_maker({}); }

    // Pointer input, so that rooms are clicked as the player clicks them.
    std::unique_ptr<engine::Input> input;

    // Returns the first live room of type T in the "events" group, or null. A room queued for
    // deletion is skipped, because it stays in the tree until it is freed and would otherwise look
    // as if it were still open.
    template <typename T>
    T* event_of_run() {
        for (engine::Node* node : game.tree().get_nodes_in_group("events"))
            if (auto* event = dynamic_cast<T*>(node); event && !node->is_queued_for_deletion())
                return event;
        return nullptr;
    }
};

TEST_F(EventRoomsTest, AFloorOpensOnItsStartScreenAndOneClickEntersIt) {
    continue_run(run_at("lounge", 0));
    auto* start = event_of_run<game::EventStartOfFloor>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->current_floor_name, "lounge");
    EXPECT_EQ(start->get_parent(), screen);
    const std::vector<std::string> names = hitstand_test::offered_choice_names(*start);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *start, names[0]));
    idle();
    // The run was continued at encounter 0, so entering the floor must count exactly one step
    // forward.
    EXPECT_EQ(screen->state.encounter_count, 1);
    EXPECT_EQ(event_of_run<game::EventStartOfFloor>(), nullptr);
}

TEST_F(EventRoomsTest, ALostEncounterEndsOnTheLostRunScreenAndTryAgainStartsANewRun) {
    continue_run(run_at("tavern", 2));
    ASSERT_NE(screen->game_controller, nullptr);
    if (dialogue_showing()) dismiss_dialogue();
    idle();
    decide_encounter(false);
    idle();
    game.step();
    game.step();
    // The screen is now the current scene itself, so event_of_run is not used. The cast gives null
    // if the run screen is still there.
    auto* lost = dynamic_cast<game::EventPlayerLost*>(game.tree().get_current_scene());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->save_result, game::RunSaveResult::Loaded);
    EXPECT_EQ(lost->final_deck.size(), 10u);
    // A lost run must not be continued from its save, even before the player clicks anything.
    EXPECT_FALSE(services().run_save.probe().can_continue());
    idle();
    ASSERT_TRUE(hitstand_test::click_event_choice(
        game, *lost, "EVENT_PLAYER_LOST_TRY_AGAIN_BUTTON_NAME"));
    game.step_for(1);
    auto* next = dynamic_cast<game::RunScreen*>(game.tree().get_current_scene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->state.floor_name, "tavern");
    EXPECT_EQ(next->state.player_hitpoints, 100);
}

TEST_F(EventRoomsTest, TheEndOfTheClimbOpensTheWonRunScreenInsideTheRunScreen) {
    RunState run = run_at("upward", 0);
    run.floor_path = "up";
    run.player_starting_deck = "hearts";
    run.floor_rooms_array = services().rooms.order_array("upward");
    // The count is also the index of the current room, so the last of n rooms is n - 1. Continuing
    // there opens the room that ends the climb.
    run.encounter_count = static_cast<int>(run.floor_rooms_array.size()) - 1;
    continue_run(run);
    auto* won = event_of_run<game::EventPlayerWonRun>();
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->get_parent(), screen);
    EXPECT_EQ(won->save_result, game::RunSaveResult::Loaded);
    EXPECT_TRUE(won->up_path);
    // The win is counted under the run's own starting deck and path: "hearts" and "up", as set
    // above.
    EXPECT_EQ(services().meta.starting_decks_dict.get("hearts").as_map().get("runs_won_up").as_int(),
              1);
    EXPECT_FALSE(services().run_save.probe().can_continue());
    ASSERT_TRUE(hitstand_test::click_event_choice(
        game, *won, "EVENT_PLAYER_WON_TRY_AGAIN_BUTTON_NAME"));
    game.step_for(1);
    auto* next = dynamic_cast<game::RunScreen*>(game.tree().get_current_scene());
    ASSERT_NE(next, nullptr);
    // Only the addresses are compared. The old run screen has been replaced, so it must not be
    // read here.
    EXPECT_NE(next, screen);
}

}  // namespace
}  // namespace run_screen_test
