#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/widgets/dialogue_manager.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"

namespace game {

IDCard* add_event_id_card(SubEvent& event, std::string_view name_key, int portrait_frame) {
    auto* id_card = event.make_child<IDCard>();
    id_card->set_position(EVENT_ID_CARD_POSITION);
    id_card->set_name(name_key);
    id_card->set_portrait_frame(portrait_frame);
    return id_card;
}

void show_dialogue_line(MacroController* run, std::string_view line_key) {
    if (run != nullptr && run->dialogue_manager != nullptr)
        run->dialogue_manager->set_dialogue_text(line_key);
}

void end_after_line(SubEvent& event, MacroController* run, std::string_view line_key,
                    std::function<void()> complete) {
    if (run == nullptr || run->dialogue_manager == nullptr) {
        complete();
        return;
    }
    run->dialogue_manager->dialogue_cleared.connect([complete = std::move(complete)] { complete(); },
                                                    &event, engine::CONNECT_ONE_SHOT);
    run->dialogue_manager->set_dialogue_text(line_key);
}

Card* lay_table_card(SubEvent& event, std::string_view card_id, engine::Vector2 from) {
    auto card = std::make_unique<Card>();
    card->set_card_id(card_id);
    return lay_table_card(event, std::move(card), from);
}

Card* lay_table_card(SubEvent& event, std::unique_ptr<Card> made, engine::Vector2 from) {
    Card* card = event.add_child(std::move(made));
    card->add_to_group("choices");
    card->set_position(from);
    if (auto* host = dynamic_cast<SimpleChoiceEvent*>(event.get_parent()))
        if (HoverController* hover = host->hover_controller) {
            card->card_hover_started.connect([hover](Card* c) { hover->_on_Card_hover_started(c); },
                                             hover);
            card->card_hover_ended.connect([hover](Card* c) { hover->_on_Card_hover_ended(c); },
                                           hover);
        }
    return card;
}

engine::Vector2 table_offset() {
    auto& rng = Services::get().rng.incidental_rng;
    const double x = static_cast<double>(rng.randi_range(-5, 5));
    const double y = static_cast<double>(rng.randi_range(-10, 10));
    return {x, y};
}

}  // namespace game
