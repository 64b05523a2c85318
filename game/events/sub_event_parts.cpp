/*
 * Small helpers that let sub-events speak through the run's dialogue box, write to their host's
 * description and pass card hovers on, most of them doing nothing when the target is absent.
 */
#include "game/events/sub_event_parts.h"

#include "engine/render/rich_label.h"
#include "engine/text/translation.h"
#include "game/events/simple_choice_event.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"

namespace game {

void say_line(MacroController* run, std::string_view line_key) {
    if (run != nullptr && run->dialogue_manager != nullptr)
        run->dialogue_manager->set_dialogue_text(line_key);
}

void after_line(const engine::Object& owner, MacroController* run, std::string_view line_key,
                std::function<void()> then) {
    // An empty `then` is allowed on both paths.
    if (run == nullptr || run->dialogue_manager == nullptr) {
        if (then) then();
        return;
    }
    // Connected before the line is set, so a clearing that follows can't be missed. One-shot, or
    // every later line the player dismissed would run `then` again.
    run->dialogue_manager->dialogue_cleared.connect(
        [then = std::move(then)] {
            if (then) then();
        },
        &owner, engine::CONNECT_ONE_SHOT);
    run->dialogue_manager->set_dialogue_text(line_key);
}

std::string filled_text(std::string_view key,
                        const std::vector<std::pair<std::string, std::string>>& values) {
    return engine::format_named(Services::translate(key), values);
}

void show_description(const SubEvent& event, std::string_view text) {
    // The cast yields null for a missing parent as well as for one of another type.
    if (auto* host = dynamic_cast<SimpleChoiceEvent*>(event.get_parent()))
        host->event_description_label->set_text("[center]" + std::string(text) + "[/center]");
}

void report_hover(HoverController& hover, Card& card) {
    // The lambdas capture this pointer by value, and the controller is also passed as the object
    // each connection belongs to.
    HoverController* h = &hover;
    card.card_hover_started.connect([h](Card* c) { h->_on_Card_hover_started(c); }, h);
    card.card_hover_ended.connect([h](Card* c) { h->_on_Card_hover_ended(c); }, h);
}

}  // namespace game
