// The coin flip, the sofa sleeper and the cultists met in a run by the scripted player, each
// started at its own slot, played to its end, and the run going on to the next room offer.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/events/event_rooms_install.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

using Changed = bool (*)(const game::RunState& before, const game::RunState& after);

class LoungeDungeonRoomsTest : public RunScreenTest {
  protected:
    LoungeDungeonRoomsTest() { game::install_event_rooms(game.tree()); }
    ~LoungeDungeonRoomsTest() override { game::set_event_scene_maker({}); }

    // A new run started at the room: the bot plays it to its end as the room itself, `changed`
    // holds for the run's numbers, and the run is back at a room offer.
    void meet(const char* room, Changed changed) {
        RunBot bot(game);
        ASSERT_TRUE(bot.start_at_room(room)) << bot.describe();
        const size_t rooms_before = bot.rooms.size();
        const game::RunState before = bot.screen()->state;
        ASSERT_TRUE(bot.play_room()) << bot.describe();
        ASSERT_GT(bot.rooms.size(), rooms_before);
        game::RunScreen* screen = bot.screen();
        ASSERT_NE(screen, nullptr);
        const auto met =
            std::find_if(bot.rooms.begin(), bot.rooms.end(), [&](const std::string& id) {
                const game::RoomRecord* record = services().rooms.find_room(id);
                return record != nullptr && record->name == room;
            });
        EXPECT_NE(met, bot.rooms.end()) << bot.describe();
        EXPECT_EQ(bot.end(), RunBot::End::NONE) << bot.describe();
        EXPECT_TRUE(bot.at_room_offer()) << bot.describe();
        EXPECT_EQ(bot.open_event(), nullptr);
        EXPECT_TRUE(changed(before, screen->state)) << bot.describe();
    }
};

// The coin adds two cards or burns one.
TEST_F(LoungeDungeonRoomsTest, TheBotStakesACardOnTheCoin) {
    meet("EventFlipACoin", [](const game::RunState& b, const game::RunState& a) {
        return a.deck.size() == b.deck.size() + 2 || a.deck.size() == b.deck.size() - 1;
    });
}

// Chips until he wakes and hits.
TEST_F(LoungeDungeonRoomsTest, TheBotRobsTheSleeperUntilHeWakes) {
    meet("EventSofaSleeper", [](const game::RunState& b, const game::RunState& a) {
        return a.player_chips > b.player_chips && a.player_hitpoints < b.player_hitpoints;
    });
}

// The fight costs 15 hit points.
TEST_F(LoungeDungeonRoomsTest, TheBotFightsItsWayPastTheCultists) {
    meet("EventSurrounded", [](const game::RunState& b, const game::RunState& a) {
        return a.player_hitpoints == std::max(1, b.player_hitpoints - 15);
    });
}

}  // namespace
}  // namespace run_screen_test
