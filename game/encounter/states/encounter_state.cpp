/*
 * Gives the turn states their view of the encounter by looking up the parent and its "Player" and
 * "Opponent" children on each call. Nothing is cached, so a state outside an encounter gets null.
 */
#include "game/encounter/states/encounter_state.h"

#include "engine/core/scene_tree.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"

namespace game {

GameController* EncounterState::game_controller() const {
    return dynamic_cast<GameController*>(get_parent());
}

// Compares names, so a state's node name must equal the string the controller keeps in
// current_state.
bool EncounterState::is_current_state() const {
    const GameController* controller = game_controller();
    return controller != nullptr && controller->current_state == get_name();
}

DeckController* EncounterState::player() const {
    return get_parent() ? get_parent()->get_node_as<DeckController>("Player") : nullptr;
}

DeckController* EncounterState::opponent() const {
    return get_parent() ? get_parent()->get_node_as<DeckController>("Opponent") : nullptr;
}

DeckController* EncounterState::other_side(const DeckController* side) const {
    if (side == nullptr) return nullptr;
    return side->is_player() ? opponent() : player();
}

void EncounterState::wait_for(double seconds, engine::Completion<> then) {
    engine::SceneTree* tree = get_tree();
    if (tree == nullptr) {
        then();
        return;
    }
    // The one-shot connection names this state as its receiver, so `then` runs at most once.
    tree->create_timer(seconds, false)
        ->timeout.connect([then] { then(); }, this, engine::CONNECT_ONE_SHOT);
}

}  // namespace game
