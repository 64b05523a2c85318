// The encounter controller and its turn machine: whole duels, the routing, the waits, the
// comparison.

#include "game/encounter/game_controller.h"

#include <gtest/gtest.h>

#include "game/encounter/deck_controller.h"
#include "tests/support/scripted_duel.h"

namespace {

using hitstand_test::HeadlessGame;
using hitstand_test::ScriptedDuels;

TEST(WholeDuelTest, AScriptedPlayerPlaysADuelToItsEnd) {
    HeadlessGame game;
    ScriptedDuels duels(game);
    ASSERT_TRUE(duels.play_to_end());
    ASSERT_EQ(duels.host->outcomes.size(), 1u);
    const game::EncounterOutcome& o = duels.host->outcomes[0];
    EXPECT_TRUE(o.player_won ? o.player_hitpoints > 0 : o.player_hitpoints <= 0);
}


TEST(WholeDuelTest, FiveHundredSeededDuelsEndWithoutAStall) {
    HeadlessGame game;
    game.services().settings.animation_speed = 3;
    game.services().system.update_time_variables(3);
    game.services().rng.action_rng.set_seed(19);
    game.services().rng.opponent_action_rng.set_seed(1919);
    ScriptedDuels duels(game, [](int index) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
        // Short duels: a round or two each.
        duel.player_hitpoints = duel.player_max_hitpoints = 3;
        duel.opponent_hitpoints = 3;
        return duel;
    });
    duels.host->next_duel_delay = 0;
    int won = 0;
    for (int n = 0; n < 500; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(duels.play_to_end());
        won += duels.host->outcomes.back().player_won ? 1 : 0;
    }
    // The scripted player both wins and loses.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 500);
}

}  // namespace
