/*
 * Brings the pointer and the navigation adapter together in one set of handlers, so an arrow
 * behaves alike for both. Hover and focus start the animation, while a click in the area and the
 * adapter's interact both end in press(), the one place that emits. What the arrow changes is left
 * to whoever connects to the signal.
 */
#include "game/front_end/menu_arrow.h"

#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "game/front_end/front_end_assets.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"

namespace game {

namespace fe = front_end_assets;

MenuArrow::MenuArrow(std::string name, bool points_left, engine::Vector2 glyph_offset)
    : engine::AnimatedSprite(std::move(name)) {
    set_sprite_frames(id_card_assets::load_frames(fe::MENU_ARROW, fe::ARROW_ANIMATIONS,
                                                  fe::ARROW_SIZE, fe::ARROW_SIZE));
    set_animation("default");
    set_flip_h(points_left);
    input_glyph_position_offset = glyph_offset;
    add_to_group("navigatable_node");

    area_ = make_child<engine::HoverArea>("ArrowArea2D");
    area_->add_rect(
        engine::Rect2(-AREA_HALF_SIZE, -AREA_HALF_SIZE, 2 * AREA_HALF_SIZE, 2 * AREA_HALF_SIZE));
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;

    area_->mouse_entered.connect([this] { hover_started(); }, this);
    area_->mouse_exited.connect([this] { hover_ended(); }, this);
    nav->node_focused.connect([this] { hover_started(); }, this);
    nav->node_unfocused.connect([this] { hover_ended(); }, this);
    nav->node_interacted_with.connect([this] { press(); }, this);
}

void MenuArrow::set_look(std::string_view look) {
    // Read before the animation is changed, so that a hovered arrow goes on playing in its new
    // look while an idle one shows that look's frame 0.
    const bool was_playing = is_playing();
    set_animation(std::string(look));
    if (was_playing)
        play();
    else
        set_frame(0);
}

void MenuArrow::hover_started() {
    Services* s = Services::current();
    if (s && s->interaction_state() && !s->interaction_state()->is_object_hoverable(this)) return;
    is_focused = true;
    play();
}

// Unlike hover_started() this asks no gate, so an arrow that stops being hoverable while it plays
// still comes to rest.
void MenuArrow::hover_ended() {
    is_focused = false;
    stop();
    set_frame(0);
}

void MenuArrow::press() {
    Services* s = Services::current();
    // Without services or an interaction state there is no gate, and the press goes through.
    if (s && s->interaction_state() && !s->interaction_state()->is_object_clickable(this)) return;
    arrow_pressed.emit();
}

void MenuArrow::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (area_->has_point(mb.position)) press();
}

}  // namespace game
