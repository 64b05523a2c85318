/*
 * Collects bust reports from both score cards as flags and answers them on entry in two chained
 * phases. The recount comes first, so a bust reported during it is already flagged when the phases
 * look. The second phase starts from the completion of the first, and the state ends from the
 * completion of the second; a side without a flag passes straight through.
 */
#include "game/encounter/states/score_update.h"

#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"

namespace game {

void ScoreUpdate::_ready() {
    // A second _ready would otherwise connect the handlers twice.
    if (linked_) return;
    linked_ = true;
    DeckController* sides[] = {player(), opponent()};
    for (DeckController* side : sides) {
        if (side == nullptr || side->score_card == nullptr) continue;
        const bool is_player = side->is_player();
        side->score_card->this_player_score_updated.connect(
            [this, is_player](bool did_just_bust) {
                if (!did_just_bust) return;
                (is_player ? player_bust_limit_just_exceeded : opponent_bust_limit_just_exceeded) =
                    true;
            },
            this);
    }
}

void ScoreUpdate::clear_flags() {
    player_bust_limit_just_exceeded = false;
    opponent_bust_limit_just_exceeded = false;
}

void ScoreUpdate::_on_ScoreFirstUpdate_all_opponent_bust_limit_exceeded_effects_completed() {
    clear_flags();
}

void ScoreUpdate::_on_ScoreUpdate_all_opponent_bust_limit_exceeded_effects_completed() {
    clear_flags();
}

void ScoreUpdate::enter_state(DeckController* /*curr_player*/) {
    GameController* controller = game_controller();
    if (controller) controller->update_scores();
    // The flags go by reference and are read when each phase starts, so an opponent bust reported
    // during the player's phase is still answered in this entry.
    run_phase(
        player(), player_bust_limit_just_exceeded,
        {[this] {
             all_player_bust_limit_exceeded_effects_completed.emit();
             run_phase(opponent(), opponent_bust_limit_just_exceeded,
                       {[this] {
                            // Cleared before the signals, since a listener may begin a step whose
                            // own bust reports must not be wiped.
                            clear_flags();
                            all_opponent_bust_limit_exceeded_effects_completed.emit();
                            state_exited.emit();
                        },
                        this, "the opponent's bust effects"});
         },
         this, "the player's bust effects"});
}

void ScoreUpdate::run_phase(DeckController* side, bool& flag, engine::Completion<> done) {
    if (!flag || side == nullptr) {
        done();
        return;
    }
    // Cleared before the recount and the effects: a report arriving during them sets the flag
    // anew, and it then stays set until clear_flags.
    flag = false;
    current_player = side;
    other_player = other_side(side);
    // The phase starts with fresh scores, since the other phase's effects may have changed them.
    if (GameController* controller = game_controller()) controller->update_scores();
    side->enact_bust_limit_exceeded_effects(std::move(done));
}

}  // namespace game
