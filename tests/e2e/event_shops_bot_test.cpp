// The scripted player meets each of the shop, trade and collector rooms in a run, started at the
// room, plays it by its policy line and leaves it; the run then goes on to its next room offer.
// What the policy did shows in the run deck and the collector's cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/events/event_rooms_install.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

struct BotRoom {
    const char* room;
    // What the room's policy line does to the run deck's size and the collector's cards.
    int deck_change;
    size_t collector_cards;
};

class ShopRoomsBotTest : public RunScreenTest, public ::testing::WithParamInterface<BotRoom> {};

TEST_P(ShopRoomsBotTest, TheBotMeetsTheRoomAndLeavesIt) {
    const BotRoom& row = GetParam();
    game::install_event_rooms(game.tree());
    RunBot bot(game);
    ASSERT_TRUE(bot.start_at_room(row.room));
    ASSERT_NE(bot.screen(), nullptr);
    const int deck_before = bot.screen()->state.deck.size();
    ASSERT_TRUE(bot.play_room()) << bot.describe();
    EXPECT_NE(std::find(bot.rooms.begin(), bot.rooms.end(), row.room), bot.rooms.end())
        << bot.describe();
    EXPECT_NE(bot.end(), RunBot::End::FAILED) << bot.describe();
    EXPECT_EQ(bot.open_event(), nullptr) << bot.describe();
    ASSERT_NE(bot.screen(), nullptr);
    EXPECT_EQ(bot.screen()->state.deck.size(), deck_before + row.deck_change);
    EXPECT_EQ(bot.screen()->state.collector_extra_cards.size(), row.collector_cards);
    game::set_event_scene_maker({});
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ShopRoomsBotTest,
    ::testing::Values(BotRoom{"shop_card_removal", 0, 0}, BotRoom{"shop_rerollable", 0, 0},
                      BotRoom{"shop_special_only", 0, 0}, BotRoom{"shop_unchosen", 0, 0},
                      // The Misprint and three reward cards.
                      BotRoom{"head_office_event_card_printer", 4, 0},
                      // Three cards given.
                      BotRoom{"vip_area_event_collector_heal", -3, 0},
                      // Three pairs swapped: the deck keeps its size.
                      BotRoom{"basement_event_trade_offer", 0, 3}),
    [](const ::testing::TestParamInfo<BotRoom>& info) { return std::string(info.param.room); });

}  // namespace
}  // namespace run_screen_test
