#include "game/events/event_scene.h"

#include "engine/core/log.h"
#include "game/run/macro_controller.h"

namespace game {

void EventScene::complete_event() {
    if (completed_) {
        engine::development_assertion("an event completed twice: " + get_name());
        return;
    }
    completed_ = true;
    release_decision();
    event_completed.emit();
}

MacroController* EventScene::run_controller() const {
    auto* controller = dynamic_cast<MacroController*>(get_parent());
    if (controller == nullptr)
        engine::print_error(get_name() + ": its parent is no run controller; the run is left as it is");
    return controller;
}

RunState* EventScene::run() const {
    MacroController* controller = run_controller();
    return controller != nullptr ? &controller->run_state() : nullptr;
}

void EventScene::await_player(std::string what) {
    decision_ = engine::WaitToken(this, std::move(what), engine::WaitKind::Decision);
}

}  // namespace game
