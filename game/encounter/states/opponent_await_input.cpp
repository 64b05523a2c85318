/*
 * Decides the opponent's action from the result kept in the controller, testing settled outcomes
 * before asking the AI. The result is updated before state_exited is emitted, because the next
 * state may start inside that signal.
 */
#include "game/encounter/states/opponent_await_input.h"

#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/opponent_ai.h"
#include "game/encounter/turn_result.h"

namespace game {

void OpponentAwaitInput::enter_state(DeckController* /*curr_player*/) {
    wait_for(THINKING_TIME, {[this] { decide(); }, this, "the opponent's moment of thought"});
}

void OpponentAwaitInput::decide() {
    // The encounter may have been decided meanwhile.
    if (!is_current_state()) return;
    GameController* controller = game_controller();
    DeckController* side = opponent();
    // A reference, so assignments below change the controller's own record.
    std::string& result = controller->opponent_last_turn_result;
    auto end_with = [this](std::string_view action) { state_exited.emit(std::string(action)); };
    // A forced stand is reported as "stay" once; the stored "stay" then makes the following turn
    // report "no_input_possible".
    if (result == turn_result::FORCED_STAND) {
        result = turn_result::STAY;
        end_with(turn_result::STAY);
    } else if (result == turn_result::STAY || result == turn_result::NO_INPUT_POSSIBLE) {
        end_with(turn_result::NO_INPUT_POSSIBLE);
    } else if (side->skip_next_round) {
        result = turn_result::NO_INPUT_POSSIBLE;
        side->skip_next_round = false;
        end_with(turn_result::NO_INPUT_POSSIBLE);
    } else if (side->ai != nullptr && side->ai->will_hit(true)) {
        result = turn_result::HIT;
        end_with(turn_result::HIT);
    } else {
        result = turn_result::STAY;
        end_with(turn_result::STAY);
    }
}

}  // namespace game
