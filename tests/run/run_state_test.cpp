/*
 * Adds seven ids to a fresh run and checks which ones become relics, in what order, and how much
 * is logged.
 */
#include "game/run/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {
namespace {

TEST(RunStateTest, OnlyRelicIdsJoinTheRelicsInTheOrderGained) {
    RunState run;
    std::vector<std::string> lines;
    engine::LogCapture capture([&](std::string_view line, bool) { lines.emplace_back(line); });
    for (std::string_view id : {"104", "010", "008", "017", "099", "", "001"})
        run.add_new_player_relic(id);
    EXPECT_EQ(run.player_relics, (std::vector<std::string>{"104", "010", "001"}));
    // Seven ids less the three kept leaves four.
    EXPECT_EQ(lines.size(), 4u);
}

}  // namespace
}  // namespace game
