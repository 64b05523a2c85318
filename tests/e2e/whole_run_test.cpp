// A scripted player plays a whole run from the run screen of a new run to the end of its last
// floor, with the stall check on: it answers whatever the screen offers, wins every encounter,
// and at every room offer checks the save, leaves the run screen and continues from the save.

#include <gtest/gtest.h>

#include "game/events/event_rooms_install.h"
#include "game/run/room_scenes.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

class WholeRunTest : public RunScreenTest {
  protected:
    void play_a_whole_run() {
        RunBot::Options options;
        options.continue_at_offers = true;
        RunBot bot(game, options);
        bot.open_new_run();
        ASSERT_EQ(bot.play_to_end(), RunBot::End::WON) << bot.describe();
        ASSERT_FALSE(bot.floors.empty());
        EXPECT_EQ(bot.floors.front(), "tavern");
        EXPECT_EQ(bot.floors.size(), 5u);
        EXPECT_TRUE(bot.floors.back() == "upward" || bot.floors.back() == "downward")
            << bot.floors.back();
        EXPECT_GT(bot.continues, 20);
        EXPECT_GT(bot.encounters_won, 5);
        std::printf("%d encounters won, %d of them decided after %d moves; %d moves in all\n",
                    bot.encounters_won, bot.encounters_decided, options.moves_per_encounter,
                    bot.encounter_moves);
    }
};

// Closed rooms stand in for every event.
TEST_F(WholeRunTest, AScriptedPlayerPlaysANewRunToItsEndContinuingAtEveryOffer) {
    game::set_event_scene_maker({});
    play_a_whole_run();
}

// The events built so far run as themselves; closed rooms stand in for the rest.
TEST_F(WholeRunTest, AWholeRunWithTheEventsThatAreBuilt) {
    game::install_event_rooms(game.tree());
    play_a_whole_run();
    game::set_event_scene_maker({});
}

}  // namespace
}  // namespace run_screen_test
