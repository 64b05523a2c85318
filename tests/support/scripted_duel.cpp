/*
 * Runs duels one after another on a single host node, tapping input actions and reading the
 * encounter's state to choose each one. The constructor hangs the host under the tree's root, and
 * the destructor takes it away. The play loop alternates between letting the game come to rest and
 * making one move, until the host records another outcome.
 */
#include "tests/support/scripted_duel.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/states/player_await_input.h"

namespace hitstand_test {

game::DuelStandIn::Duel ScriptedDuels::short_duel(int /*index*/) {
    game::DuelStandIn::Duel duel = game::DuelStandIn::tavern_duel();
    duel.opening_line.clear();
    duel.player_hitpoints = duel.player_max_hitpoints = 20;
    duel.opponent_hitpoints = 20;
    return duel;
}

ScriptedDuels::ScriptedDuels(HeadlessGame& game_, DuelMaker make) : game(game_) {
    // An Input is made only for a tree that has none. This object then owns it, and it outlives
    // the destructor's body, so it is still there for the last step.
    if (!engine::Input::for_tree(&game.tree()))
        input_ = std::make_unique<engine::Input>(game.tree());
    host = game.tree().get_root()->make_child<game::DuelStandIn>(std::move(make), true);
}

ScriptedDuels::~ScriptedDuels() {
    if (host) host->queue_free();
    game.step();
}

bool ScriptedDuels::play_one_move() {
    game::GameController* encounter = host->encounter;
    if (encounter == nullptr || encounter->current_state != "PlayerAwaitInput") return false;
    game::DeckController* me = encounter->player;
    const char* first = me->score < 17 ? "hit" : "stand";
    game.input().tap_action(first);
    // This step may end the encounter, so the check below compares the host's pointer with the old
    // one before reading through it.
    game.step();
    // A refused hit (nothing to draw) leaves the wait open: stand instead.
    if (host->encounter == encounter && encounter->current_state == "PlayerAwaitInput" &&
        encounter->player_await_input->is_waiting()) {
        game.input().tap_action(first[0] == 'h' ? "stand" : "hit");
        game.step();
    }
    // A refused action and its replacement count as one move.
    ++moves;
    return true;
}

bool ScriptedDuels::play_to_end(int max_moves) {
    // Outcomes pile up across calls: with two already recorded, this call waits for the third.
    const size_t ended = host->outcomes.size();
    for (int n = 0; n < max_moves; ++n) {
        if (!game.run_until_idle(120.0)) return false;
        if (host->outcomes.size() > ended) return true;
        if (!play_one_move()) {
            ADD_FAILURE() << "the game rests, but not at the player's wait (state '"
                          << (host->encounter ? host->encounter->current_state : "none") << "')";
            return false;
        }
    }
    ADD_FAILURE() << "the duel did not end within " << max_moves << " moves";
    return false;
}

}  // namespace hitstand_test
