/*
 * Recounts the scores, then lets the acting side run its effects and exits on their completion;
 * without an acting side it exits at once, so the turn is not left waiting.
 */
#include "game/encounter/states/start_of_turn_actions.h"

#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"

namespace game {

void StartOfTurnActions::enter_state(DeckController* curr_player) {
    current_player = curr_player;
    other_player = other_side(curr_player);
    if (GameController* controller = game_controller()) controller->update_scores();
    if (current_player == nullptr) {
        state_exited.emit();
        return;
    }
    current_player->enact_start_of_turn_effects(
        {[this] { state_exited.emit(); }, this,
         current_player->get_name() + "'s start-of-turn effects"});
}

}  // namespace game
