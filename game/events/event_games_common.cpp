/*
 * Small free functions that build the widgets table-game screens share and reach the run's
 * dialogue box, the sound player and the interaction state. Widgets are made as children of the
 * screen passed in. Nothing is kept here between calls: services are looked up through
 * Services::current() when needed, and where they or the dialogue box are absent the functions use
 * a default or skip that step.
 */
#include "game/events/event_games_common.h"

#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/render/canvas_item.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game::event_games {

IDCard* make_host_id_card(engine::Node& screen, int portrait_frame, std::string_view name_key) {
    auto* card = screen.make_child<IDCard>();
    card->set_position(HOST_ID_CARD_POSITION);
    card->set_name(name_key);
    card->set_portrait_frame(portrait_frame);
    return card;
}

engine::RichLabel* make_description_label(engine::Node& screen) {
    auto* label = screen.make_child<engine::RichLabel>("EventDescriptionLabel");
    if (Services* services = Services::current()) label->set_font(services->fonts.font_pixel_5_9);
    label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    label->set_align(engine::HAlign::Center);
    label->set_position(DESCRIPTION_POSITION);
    label->set_size(DESCRIPTION_SIZE);
    return label;
}

void set_description(engine::RichLabel& label, std::string_view text) {
    label.set_text("[center]" + std::string(text) + "[/center]");
}

StandardButton* make_leave_button(engine::Node& screen, std::string name) {
    auto* button = screen.make_child<StandardButton>(
        "EVENT_LEAVE_NAME", StandardButton::GrowDirections::GROW_BEGIN, std::move(name));
    button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    return button;
}

// Adds half the click area, scaled as the area is, to its global corner: a 40 x 20 area at scale 2
// would give the corner plus (40, 20).
engine::Vector2 click_point(const StandardButton& button) {
    const engine::HoverArea* area = button.click_area();
    return area->get_global_position() +
           area->get_scale() * (StandardButton::CLICK_AREA_SIZE / 2.0);
}

void hide_after_this_input(engine::CanvasItem& item) {
    engine::SceneTree* tree = item.get_tree();
    // Outside a tree there is nothing to defer the call to, so the item is hidden at once.
    if (tree == nullptr) {
        item.hide();
        return;
    }
    engine::CanvasItem* target = &item;
    tree->call_deferred([target] { target->hide(); }, &item);
}

void show_line(MacroController* run, std::string_view key, const engine::Object* owner,
               std::function<void()> on_cleared) {
    DialogueManager* box = run != nullptr ? run->dialogue_manager : nullptr;
    if (box == nullptr) {
        if (on_cleared) on_cleared();
        return;
    }
    // Connected before the text is set, and one-shot, so later lines in the same box do not run it
    // again. An empty callback is skipped because calling an empty std::function throws.
    if (on_cleared)
        box->dialogue_cleared.connect(std::move(on_cleared), owner, engine::CONNECT_ONE_SHOT);
    box->set_dialogue_text(key);
}

double animation_speed() {
    Services* services = Services::current();
    const double speed = services != nullptr ? services->settings.animation_speed : 1.0;
    // A zero or negative setting also becomes 1, so callers can scale or divide by the result.
    return speed > 0 ? speed : 1.0;
}

void set_interaction_state(InteractionState::States state) {
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(state);
}

void set_interaction_state_deferred(engine::Node& node, InteractionState::States state) {
    engine::SceneTree* tree = node.get_tree();
    if (tree == nullptr) {
        set_interaction_state(state);
        return;
    }
    tree->call_deferred([state] { set_interaction_state(state); }, &node);
}

// The sound is chosen by pointer to member and read from the current services, so callers need not
// look them up.
void play_sound(SoundEffect::Sound SoundEffect::*sound, bool pitch_variation) {
    Services* services = Services::current();
    if (services == nullptr) return;
    if (SoundEffectPlayer* player = services->sound_player())
        player->play_card_sound(services->sounds.*sound, pitch_variation);
}

}  // namespace game::event_games
