/*
 * Gives event rooms their shared base: what can be clicked now, the held decision point, the way
 * to the run and the single report that the room is over. Subclasses list candidates in
 * clickable_things, and offered_choices keeps those the interaction gate lets through. The run is
 * looked up through the parent at each call and not stored.
 */
#include "game/events/event_scene.h"

#include "engine/core/log.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"

namespace game {

std::vector<EventChoicePoint> EventScene::offered_choices() const {
    std::vector<EventChoicePoint> points;
    Services* services = Services::current();
    const InteractionState* gate = services != nullptr ? services->interaction_state() : nullptr;
    // With no gate, every listed thing counts as clickable.
    for (const ClickableThing& thing : clickable_things())
        if (gate == nullptr || gate->is_object_clickable(thing.node)) points.push_back(thing.point);
    return points;
}

void EventScene::complete_event() {
    if (completed_) {
        engine::development_assertion("an event completed twice: " + get_name());
        return;
    }
    // Set before the signal goes out, so a handler that calls back in meets the check above and
    // not a second emit.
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
