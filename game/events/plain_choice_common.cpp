/*
 * Builds the pieces that plain-choice events share: cards on the table, a pick over the whole
 * deck, an ID card and a leave button. The nodes are made as children of the sub-event passed in,
 * so the pointers returned are not the caller's to delete. Hover reports go through the host above
 * the sub-event, while input changes go through event_rules.
 */
#include "engine/core/scene_tree.h"
#include "engine/render/nine_patch.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_cards.h"
#include "game/events/event_rules.h"
#include "game/events/plain_choice_events.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

IDCard* add_event_id_card(SubEvent& event, std::string_view name_key, int portrait_frame) {
    auto* id_card = event.make_child<IDCard>();
    id_card->set_position(EVENT_ID_CARD_POSITION);
    id_card->set_name(name_key);
    id_card->set_portrait_frame(portrait_frame);
    return id_card;
}

Card* lay_table_card(SubEvent& event, std::string_view card_id, engine::Vector2 from) {
    auto card = std::make_unique<Card>();
    card->set_card_id(card_id);
    return lay_table_card(event, std::move(card), from);
}

// The card joins "choices" but is a child of the sub-event. The host's action_cards looks only at
// its own direct children, so it neither collects this card nor forwards its clicks.
Card* lay_table_card(SubEvent& event, std::unique_ptr<Card> made, engine::Vector2 from) {
    Card* card = event.add_child(std::move(made));
    card->add_to_group("choices");
    card->set_position(from);
    // A sub-event without a host above it, as during its constructor, gets a card that reports no
    // hover.
    if (auto* host = dynamic_cast<SimpleChoiceEvent*>(event.get_parent()))
        if (HoverController* hover = host->hover_controller) {
            card->card_hover_started.connect([hover](Card* c) { hover->_on_Card_hover_started(c); },
                                             hover);
            card->card_hover_ended.connect([hover](Card* c) { hover->_on_Card_hover_ended(c); },
                                           hover);
        }
    return card;
}

ChoiceController* add_card_pick(SubEvent& event) {
    return event.make_child<ChoiceController>(ChoiceControllerServices::from_current(),
                                              "ChoiceController");
}

bool open_deck_pick(SubEvent& event, MacroController& run, ChoiceController& overlay, Card* origin,
                    std::string_view action_text, std::function<void(int)> on_picked,
                    std::function<void()> on_nothing_to_pick) {
    // The overlay shows copies: the cards built for it may go once it has opened.
    std::vector<std::unique_ptr<Card>> deck = run.get_instanced_deck();
    // These are borrowed pointers into the local deck, whose cards are destroyed when this
    // function returns; nothing may keep them beyond the call.
    std::vector<Card*> cards;
    for (const auto& card : deck)
        cards.push_back(card.get());
    return event_rules::open_card_pick(overlay, origin, choice_list_of(cards), action_text, &event,
                                       std::move(on_picked), std::move(on_nothing_to_pick));
}

void close_input_after_pick(SubEvent& event) {
    // Setting the state directly would come too early, as the overlay's PLAYING would then replace
    // it. Outside a tree nothing is scheduled.
    if (engine::SceneTree* tree = event.get_tree())
        tree->call_deferred(
            [] { event_rules::set_interaction_state(InteractionState::States::NO_INTERACTION); },
            &event);
}

StandardButton* add_leave_button(SubEvent& event, std::function<void()> leave) {
    auto* button = event.make_child<StandardButton>(std::string(LEAVE_BUTTON_NAME),
                                                    StandardButton::GrowDirections::GROW_BEGIN,
                                                    "SkipEventButton");
    button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    button->button_pressed.connect(
        [button, leave = std::move(leave)] {
            // Disabled before leave runs, so whatever leave does already finds the button out of
            // use.
            button->disable_button();
            leave();
        },
        &event, engine::CONNECT_ONE_SHOT);
    return button;
}

void add_leave_clickable(const StandardButton* button, std::vector<SubEvent::OwnClickable>& out) {
    // A null button is accepted, so an event can pass its pointer before the button has been made.
    if (button == nullptr || button->is_disabled || !button->is_visible_in_tree()) return;
    const engine::NinePatch* frame = button->nine_slice();
    // The click point is the middle of the frame: a frame at (100, 50) of size (40, 20) gives
    // (120, 60).
    out.push_back(
        {{std::string(LEAVE_BUTTON_NAME), frame->get_global_position() + frame->get_size() / 2.0},
         button});
}

engine::Vector2 table_offset() {
    auto& rng = Services::get().rng.incidental_rng;
    // Separate statements fix the order of the two draws; as arguments of an ordinary function
    // call their order would be unspecified.
    const double x = static_cast<double>(rng.randi_range(-5, 5));
    const double y = static_cast<double>(rng.randi_range(-10, 10));
    return {x, y};
}

}  // namespace game
