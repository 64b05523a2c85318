/*
 * Acts at most once per thinking time: it clicks when a dialogue line can be cleared, otherwise it
 * sends a hit or stand key while the encounter waits for the player. The host is kept as an object
 * id and looked up each frame, so nothing happens once it is gone. Waiting time keeps adding up
 * while there is nothing to do, so the next opening after a long pause is taken at once.
 */
#include "game/run/duel_auto_player.h"

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/states/player_await_input.h"
#include "game/run/duel_stand_in.h"
#include "game/widgets/dialogue_manager.h"

namespace game {

namespace {

// The first key bound to the action.
int key_of(const engine::InputMap& map, std::string_view action) {
    // Bindings of other types are passed over. An action without a key gives 0, which press()
    // ignores.
    for (const engine::InputBinding& binding : map.get_bindings(action))
        if (binding.type == engine::InputBinding::Type::Key) return binding.keycode;
    return 0;
}

}  // namespace

DuelAutoPlayer::DuelAutoPlayer(DuelStandIn& host, double thinking_time)
    : engine::Node("DuelAutoPlayer"), host_(host.get_instance_id()), thinking_time_(thinking_time) {
    set_process(true);
}

void DuelAutoPlayer::press(int keycode) {
    if (keycode == 0 || get_tree() == nullptr) return;
    // The release follows in the same call, so no key stays held into the next move.
    for (bool pressed : {true, false}) {
        auto e = std::make_unique<engine::InputEventKey>();
        e->keycode = keycode;
        e->pressed = pressed;
        get_tree()->push_input(std::move(e));
    }
}

void DuelAutoPlayer::click() {
    if (get_tree() == nullptr) return;
    for (bool pressed : {true, false}) {
        auto e = std::make_unique<engine::InputEventMouseButton>();
        e->button = engine::MouseButton::Left;
        e->pressed = pressed;
        e->position = {320, 180};
        get_tree()->push_input(std::move(e));
    }
}

void DuelAutoPlayer::_process(double delta) {
    auto* host = engine::object_from_id_as<DuelStandIn>(host_);
    if (host == nullptr) return;
    waited_ += delta;
    if (waited_ < thinking_time_) return;
    DialogueManager* dialogue = host->dialogue_manager;
    if (dialogue != nullptr && dialogue->showing_dialogue && dialogue->can_clear_dialogue) {
        waited_ = 0;
        click();
        return;
    }
    GameController* encounter = host->encounter;
    if (encounter == nullptr || encounter->player_await_input == nullptr ||
        encounter->current_state != "PlayerAwaitInput" ||
        !encounter->player_await_input->is_waiting())
        return;
    waited_ = 0;
    const engine::Input* input = engine::Input::of(this);
    // The tree's own bindings come first; the global map serves only when there is no input
    // object.
    const engine::InputMap& map = input ? input->map() : engine::InputMap::global();
    const DeckController& me = *encounter->player;
    // With nothing left to draw a hit would be refused: stand.
    const bool hit =
        me.score < 17 && !(me.draw_pile.empty() && me.discard_pile.empty());
    // A score of 16 hits and 17 stands. At 16 with an empty draw pile, a filled discard pile still
    // allows the hit.
    press(key_of(map, hit ? "hit" : "stand"));
}

}  // namespace game
