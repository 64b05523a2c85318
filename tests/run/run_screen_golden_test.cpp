// The run screen between rooms as the player sees it, drawn with the game's art.

#include <gtest/gtest.h>

#include "tests/run/run_screen_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace run_screen_test {
namespace {

TEST_F(RunScreenTest, AnOfferOnALaterFloorWithTheRunsWidgetsGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    RunState run = run_at("vip_area", 4);
    run.floor_path = "up";
    run.player_hitpoints = 63;
    run.player_chips = 212;
    run.player_relics = {"010", "101"};
    run.floor_rooms_array = services().rooms.order_array("vip_area");
    const game::RoomList::RoomIds& easy = services().rooms.pool("vip_area_easy_random_encounters");
    run.floor_rooms_array[2] = easy[0];
    run.floor_rooms_array[3] = easy[1];
    services().rng.events_rng.set_state(5);
    continue_run(run);
    ASSERT_EQ(offered().size(), 2u);
    expect_matches_golden(game.snapshot(), "run/run_screen_vip_area_offer");
}

// The president's table on the VIP area as it is dealt, his opening line over it.
TEST_F(RunScreenTest, AnEncountersOpeningLineOnALaterFloorGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    RunState run = run_at("vip_area", 4, 12);
    run.floor_path = "up";
    run.player_hitpoints = 63;
    run.player_chips = 212;
    run.player_relics = {"010"};
    run.floor_rooms_array = services().rooms.order_array("vip_area");
    run.floor_rooms_array[4] = "vip_area_encounter_president";
    continue_run(run);
    ASSERT_EQ(offered().size(), 1u);
    click(offered().front());
    idle();
    ASSERT_NE(encounter(), nullptr);
    ASSERT_TRUE(dialogue_showing());
    EXPECT_TRUE(encounter()->current_state.empty()) << "play begins once the line is cleared";
    expect_matches_golden(game.snapshot(), "run/run_screen_vip_area_opening_line");
}

}  // namespace
}  // namespace run_screen_test
