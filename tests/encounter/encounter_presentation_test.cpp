// The table's own animations inside whole duels: a lost duel ends only once the table has
// fallen, and every compared round goes through the round result with its outputs in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/encounter/damage_animator.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/widgets/id_card.h"
#include "tests/support/scripted_duel.h"

namespace hitstand_test {
namespace {

// The player has a single hit point against a sturdy opponent: the first lost round ends the
// duel. The opponent's round result deals the damage, the table falls, and game_over
// ("player_lost") comes only when the Player's ID card, the last thing to fall, lies below the
// table.
TEST(EncounterPresentationTest, ALostDuelEndsOnlyAfterTheTableHasFallen) {
    HeadlessGame game;
    ScriptedDuels duels(game, [](int index) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
        duel.player_hitpoints = 1;
        duel.opponent_hitpoints = 500;
        return duel;
    });
    game::GameController* encounter = duels.host->encounter;
    ASSERT_NE(encounter, nullptr);
    std::vector<std::string> events;
    double id_card_y = 0;
    encounter->damage_animator->round_just_won.connect(
        [&](game::DeckController* winner, game::DeckController*) {
            events.push_back("won:" + winner->get_name());
        },
        encounter);
    encounter->damage_animator->damage_animation_finished.connect(
        [&] { events.push_back("round over"); }, encounter);
    encounter->loss_animation_started.connect([&] { events.push_back("falling"); }, encounter);
    encounter->game_over.connect(
        [&](const std::string& result) {
            events.push_back(result);
            id_card_y = encounter->player->id_card->get_global_position().y;
        },
        encounter);
    ASSERT_TRUE(duels.play_to_end());
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[events.size() - 4], "won:Opponent");
    // The killing damage runs the game-over test inside the deal, so the fall starts before the
    // round result reports its end.
    EXPECT_EQ(events[events.size() - 3], "falling");
    EXPECT_EQ(events[events.size() - 2], "round over");
    EXPECT_EQ(events.back(), "player_lost");
    EXPECT_DOUBLE_EQ(id_card_y, 375);
}

}  // namespace
}  // namespace hitstand_test
