// The table games in a run: the bot meets each room at its place on its floor, plays one bet
// and leaves, and the run goes on to the next room offer.

#include <gtest/gtest.h>

#include "game/events/event_rooms_install.h"
#include "game/run/run_screen.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

class TableGamesRunTest : public RunScreenTest {};

TEST_F(TableGamesRunTest, TheBotMeetsEachTableGameInARunBetsOnceAndLeaves) {
    game::install_event_rooms(game.tree());
    struct Case {
        const char* type;
        // The chips after one bet from 500: exactly, or at least (-1 for the exact figure).
        int chips_at_least;
        std::vector<int> chips_exactly;
        int cards_added;
    };
    const Case cases[] = {
        // Bought for 150 and sold for what it was worth when the bot came to rest.
        {"event_crypto_bro", 350, {}, 0},
        {"event_roulette", -1, {479}, 0},
        // The stake, then a heal, a card or nothing (479), or 100 chips (579).
        {"event_crown_anchor", -1, {479, 579}, -1},
        // The box, its card taken.
        {"event_loot_box", -1, {401}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RunBot bot(game);
        ASSERT_TRUE(bot.start_at_room(c.type));
        game::RunScreen* run = bot.screen();
        ASSERT_NE(run, nullptr);
        run->state.player_chips = 500;
        const int deck = run->state.deck.size();
        ASSERT_TRUE(bot.play_room()) << bot.describe();
        ASSERT_FALSE(bot.rooms.empty());
        EXPECT_NE(bot.rooms.back().find(std::string(c.type).substr(6)), std::string::npos)
            << bot.rooms.back();
        EXPECT_EQ(bot.end(), RunBot::End::NONE) << bot.describe();
        EXPECT_TRUE(bot.at_room_offer()) << bot.describe();
        const int chips = bot.screen()->state.player_chips;
        if (c.chips_at_least >= 0) {
            EXPECT_GE(chips, c.chips_at_least);
        } else {
            EXPECT_NE(std::find(c.chips_exactly.begin(), c.chips_exactly.end(), chips),
                      c.chips_exactly.end())
                << chips;
        }
        if (c.cards_added >= 0) {
            EXPECT_EQ(bot.screen()->state.deck.size(), deck + c.cards_added);
        }
    }
    game::set_event_scene_maker({});
}

}  // namespace
}  // namespace run_screen_test
