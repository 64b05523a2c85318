// The scripted player meets each plain-choice event in a run, started at that room, plays it by
// its policy line to its end and goes on to the next room offer; a run switched by the change of
// direction plays on along the other path.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/events/event_rooms_install.h"
#include "game/events/simple_choice_event.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

struct PlainChoiceRoom {
    const char* room_id;
    const char* sub_event;
    // The floor the run is on once the room has ended.
    const char* floor_after;
    // How many cards the deck gains (loses) in the room by the policy's choices, with chips
    // enough for every paid choice but the tax; none: it depends on the deck.
    std::optional<int> deck_change;
};

constexpr int kChips = 500;

class PlainChoiceRoomTest : public RunScreenTest,
                            public ::testing::WithParamInterface<PlainChoiceRoom> {};

TEST_P(PlainChoiceRoomTest, TheBotMeetsTheEventAndEndsIt) {
    const PlainChoiceRoom& room = GetParam();
    game::install_event_rooms(game.tree());
    RunBot bot(game);
    ASSERT_TRUE(bot.start_at_room(room.room_id)) << bot.describe();
    bot.screen()->state.player_chips = kChips;
    const int deck_before = bot.screen()->state.deck.size();
    // The room's own sub-event, not the stand-in of a missing one.
    ASSERT_TRUE(bot.play_until([&] {
        auto* host = dynamic_cast<game::SimpleChoiceEvent*>(bot.open_event());
        return host != nullptr && host->sub_event() != nullptr &&
               host->sub_event()->get_name() == room.sub_event;
    })) << bot.describe();
    // Played to its end: the next room offer.
    ASSERT_TRUE(bot.play_until([&] { return bot.at_room_offer(); })) << bot.describe();
    EXPECT_EQ(bot.open_event(), nullptr) << bot.describe();
    ASSERT_NE(bot.screen(), nullptr);
    EXPECT_EQ(bot.screen()->state.floor_name, room.floor_after);
    if (room.deck_change) {
        EXPECT_EQ(bot.screen()->state.deck.size() - deck_before, *room.deck_change);
    }
    EXPECT_LE(bot.screen()->state.player_chips, kChips);
    game::set_event_scene_maker({});
}

// Switching floors in the middle of the VIP area: the run plays on through the underground
// casino and down the lower path to the won-run screen.
class ChangeOfDirectionRunTest : public RunScreenTest {};

TEST_F(ChangeOfDirectionRunTest, AfterAChangeOfDirectionTheRunGoesOnDownTheOtherPathAndIsWon) {
    game::install_event_rooms(game.tree());
    RunBot bot(game);
    ASSERT_TRUE(bot.start_at_room("vip_area_event_change_direction")) << bot.describe();
    ASSERT_TRUE(bot.play_until([&] {
        return bot.click_event_choice("EVENT_CHANGE_DIRECTION_CHOICE_ONE_NAME");
    })) << bot.describe();
    EXPECT_EQ(bot.play_to_end(), RunBot::End::WON) << bot.describe();
    EXPECT_EQ(bot.floors, (std::vector<std::string>{"tavern", "vip_area", "underground_casino",
                                                    "dungeon", "downward"}));
    game::set_event_scene_maker({});
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoom, PlainChoiceRoomTest,
    ::testing::Values(
        PlainChoiceRoom{"vip_area_event_change_direction", "EventChangeDirection", "vip_area", 0},
        PlainChoiceRoom{"dungeon_event_collector_specific", "EventCollectorSpecific", "dungeon",
                        -1},
        PlainChoiceRoom{"dungeon_event_counterfeiter", "EventCounterfeiterCursed", "dungeon", 2},
        PlainChoiceRoom{"tavern_event_counterfeiter_increase_decrease",
                        "EventCounterfeiterIncreaseDecrease", "tavern", 0},
        // The cocktail's Loyalty card comes in, one card goes.
        PlainChoiceRoom{"tavern_event_have_a_drink", "EventHaveADrink", "tavern", 0},
        PlainChoiceRoom{"head_office_event_layoffs", "EventLayoffs", "head_office", std::nullopt},
        PlainChoiceRoom{"tavern_event_stay_a_night", "EventStayANight", "tavern", 0},
        PlainChoiceRoom{"head_office_event_taxes", "EventTaxes", "head_office", 0},
        PlainChoiceRoom{"dungeon_event_trolley_problem", "EventTrolleyProblem", "dungeon", 0}),
    [](const ::testing::TestParamInfo<PlainChoiceRoom>& info) {
        return std::string(info.param.sub_event);
    });

}  // namespace
}  // namespace run_screen_test
