// The encounter controller and its turn machine: whole duels, the routing, the waits, the
// comparison.

#include "game/encounter/game_controller.h"

#include <gtest/gtest.h>

#include "game/encounter/deck_controller.h"
#include "game/widgets/dialogue_manager.h"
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

// A line of the opponent's during a duel (the refused bust limit, the no-card line) once held
// up the next duel that has no opening line: it never started, and nothing was left waiting.
TEST(WholeDuelTest, ALineDuringADuelDoesNotHoldUpTheNextDuel) {
    HeadlessGame game;
    ScriptedDuels duels(game);
    duels.host->next_duel_delay = 0;
    ASSERT_TRUE(game.run_until_idle());
    duels.host->dialogue_type = "during_encounter";
    duels.host->dialogue_manager->set_dialogue_text("DIALOGUE_BARTENDER_START");
    ASSERT_TRUE(game.run_until_idle());
    game.input().tap_action("dismiss");
    game.step();
    ASSERT_TRUE(duels.play_to_end());
    ASSERT_TRUE(game.run_until_idle());
    ASSERT_NE(duels.host->encounter, nullptr);
    EXPECT_EQ(duels.host->encounter->current_state, "PlayerAwaitInput");
    EXPECT_TRUE(duels.play_to_end());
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
