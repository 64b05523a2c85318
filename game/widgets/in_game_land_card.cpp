/*
 * Both ways of pointing at the card, mouse and navigation, end in highlight_card, which acts on a
 * change of is_focused and starts a tween on current_hover_amount. The tween does not touch the
 * picture: _process copies the amount into the highlight's opacity on the next frame. Clicks also
 * come by two ways, _input and the navigation handler, and share the clickable flag, which is
 * cleared before the signal goes out. The services for the cursor and the interaction state may be
 * null, and the card then works without them.
 */
#include "game/widgets/in_game_land_card.h"

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

InGameLandCard::InGameLandCard(CardServices services, std::string name)
    : engine::Node2D(std::move(name)), services_(std::move(services)) {
    input_glyph_position_offset = {-8, -6};
    card_sprite = make_child<engine::Sprite>("CardSprite");
    card_sprite->set_centered(false);
    card_sprite->set_texture(card_widget_assets::load(card_widget_assets::LAND_CARD_PICTURE));
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    // Shifted up and left by the margin, so that the highlight's border shows around the card
    // picture instead of starting at its corner.
    highlight_sprite->set_position({-double(card_widget_assets::HIGHLIGHT_MARGIN),
                                    -double(card_widget_assets::HIGHLIGHT_MARGIN)});
    highlight_sprite->set_texture(
        card_widget_assets::load(card_widget_assets::LAND_CARD_HIGHLIGHT));
    // Transparent at first, in step with current_hover_amount, which starts at 0.
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
    hover_area = make_child<engine::HoverArea>("HoverArea");
    hover_area->add_rect({0, 0, SystemParameters::LAND_CARD_WIDTH, SystemParameters::CARD_SIZE.y});
    hover_area->mouse_entered.connect([this] { _on_HoverArea_mouse_entered(); }, this);
    hover_area->mouse_exited.connect([this] { _on_HoverArea_mouse_exited(); }, this);
    auto* nav = make_child<NavigationInterpreter>(services_.navigation_glyphs);
    navigation_interpreter = nav;
    forward_navigation(*nav, *this, this);
}

bool InGameLandCard::hoverable() const {
    // With no interaction state there is nothing to forbid hovering, so the answer is yes.
    return !services_.interaction_state || services_.interaction_state->is_object_hoverable(this);
}

void InGameLandCard::highlight_card(bool highlight) {
    // A repeated request, such as navigation focus on a card the mouse already lit, matches
    // neither branch and leaves the running tween alone.
    if (highlight && !is_focused) {
        // The old tween has to stop first, or two would write current_hover_amount at once. The
        // new one reads its start through the getter, so a fade-out caught at 0.2 rises from 0.2
        // to 0.5 without a jump.
        if (hover_tween_) hover_tween_->kill();
        hover_tween_ = engine::create_tween(*this);
        hover_tween_->tween_property([this] { return current_hover_amount; },
                                     [this](double v) { current_hover_amount = v; }, HOVERED_AMOUNT,
                                     hover_tween_time);
        if (services_.cursor) {
            services_.cursor->activate_hover_with_text(
                HOVER_TEXT, highlight_sprite->get_global_position() +
                                SystemParameters::FULL_CARD_TOOLTIP_OFFSET);
        }
    } else if (!highlight && is_focused) {
        if (hover_tween_) hover_tween_->kill();
        hover_tween_ = engine::create_tween(*this);
        hover_tween_->tween_property([this] { return current_hover_amount; },
                                     [this](double v) { current_hover_amount = v; }, 0.0,
                                     hover_tween_time);
        if (services_.cursor) services_.cursor->hide_hover_nodes();
    }
    // Set last, because both branches above compare the request with the previous state.
    is_focused = highlight;
}

void InGameLandCard::_on_HoverArea_mouse_entered() {
    if (hoverable()) highlight_card(true);
}

// Not gated by hoverable(), unlike entering: a card that stops being hoverable while lit must
// still fade and hide its tooltip.
void InGameLandCard::_on_HoverArea_mouse_exited() {
    highlight_card(false);
}

void InGameLandCard::_on_NavigationInterpreter_node_focused() {
    if (hoverable()) highlight_card(true);
}

void InGameLandCard::_on_NavigationInterpreter_node_unfocused() {
    highlight_card(false);
}

void InGameLandCard::_on_NavigationInterpreter_node_interacted_with() {
    if (!clickable) return;
    // Cleared before the signal, so a listener that sets clickable again for a further click is
    // not overruled on return.
    clickable = false;
    clicked.emit();
}

void InGameLandCard::_process(double /*delta*/) {
    highlight_sprite->set_modulate(
        engine::Color(1, 1, 1, static_cast<float>(current_hover_amount)));
}

void InGameLandCard::_input(const engine::InputEvent& event) {
    // The cast below depends on this check having let through nothing but mouse button events.
    // Focus is not asked for: clickable and the position decide.
    if (!clickable || !engine::is_left_button_release(event, this, "click")) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    // The hit test runs in the sprite's own space, so it follows the card wherever its owner
    // places it.
    const engine::Vector2 local = card_sprite->to_local(mb.position);
    if (!card_sprite->get_rect().has_point(local)) return;
    clickable = false;
    clicked.emit();
}

}  // namespace game
