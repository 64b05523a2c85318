/*
 * Joins a clickable picture, a hover area and a navigation node into one button. Pointer and
 * navigation signals both end in highlight and press, so the two inputs behave alike. The picture
 * fades its overlay through a single number, which a tween changes and _process copies to the
 * overlay each frame. A press swaps the frame and then tells the listeners.
 */
#include "game/widgets/small_button.h"

#include <array>
#include <utility>

#include "engine/anim/tween.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/texture.h"
#include "game/services.h"
#include "game/shell/navigation_interpreter.h"

namespace game {

SmallButtonSprite::SmallButtonSprite() : engine::Sprite("SmallButtonSprite") {
    set_texture(engine::Texture::load_resource(SmallButton::SHEET));
    set_hframes(SmallButton::FRAME_COUNT);
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_texture(engine::Texture::load_resource(SmallButton::HIGHLIGHT_PICTURE));
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
}

// Acts only when the state changes, so repeated calls do not restart a fade. Pointer and
// navigation share the one flag, and the latest call wins.
void SmallButtonSprite::highlight_button(bool on) {
    if (on && !being_hovered) {
        // The running fade is ended first; otherwise two tweens would write the same amount.
        if (fade_) fade_->kill();
        fade_ = engine::create_tween(*this);
        fade_->tween_property([this] { return current_hover_amount; },
                              [this](double v) { current_hover_amount = v; }, HIGHLIGHT_AMOUNT,
                              hover_tween_time);
    } else if (!on && being_hovered) {
        if (fade_) fade_->kill();
        fade_ = engine::create_tween(*this);
        // Fading out takes 0.1 * 3 = 0.3 s with the default values, against 0.1 s for fading in.
        fade_->tween_property([this] { return current_hover_amount; },
                              [this](double v) { current_hover_amount = v; }, 0.0,
                              hover_tween_time * hover_end_time_multiplier);
    }
    being_hovered = on;
}

void SmallButtonSprite::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click")) return;
    // The cast relies on the check above having let through only a mouse button event.
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (get_rect().has_point(to_local(mb.position))) sprite_clicked.emit();
}

void SmallButtonSprite::_process(double) {
    highlight_sprite->set_modulate(
        engine::Color(1, 1, 1, static_cast<float>(current_hover_amount)));
}

SmallButton::SmallButton(std::string type, std::string name)
    : engine::Node2D(std::move(name)), button_type(std::move(type)) {
    input_glyph_position_offset = {-10, -10};
    add_to_group("navigatable_node");
    sprite_ = make_child<SmallButtonSprite>();
    area_ = make_child<engine::HoverArea>("HoverArea");
    // The sprite is centred on the node, so the area runs from -8 to 8 on both axes.
    area_->add_rect(engine::Rect2(-FRAME_SIZE / 2.0, -FRAME_SIZE / 2.0, FRAME_SIZE, FRAME_SIZE));
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;

    area_->mouse_entered.connect([this] { highlight(true); }, this);
    area_->mouse_exited.connect([this] { highlight(false); }, this);
    nav->node_focused.connect([this] { highlight(true); }, this);
    nav->node_unfocused.connect([this] { highlight(false); }, this);
    nav->node_interacted_with.connect([this] { press(); }, this);
    sprite_->sprite_clicked.connect([this] { press(); }, this);
    initialise_button();
}

// Each type owns two neighbouring frames, normal at twice its index and pressed right after.
// "swap" has index 2 and gets 4 and 5; "forward" has index 7 and gets 14 and 15, the last of the
// sheet's 16.
void SmallButton::frames_of(std::string_view type, int& normal, int& pressed_frame) {
    static constexpr std::array<std::string_view, 8> TYPES = {"back", "peek", "swap", "1x",
                                                              "2x",   "3x",   "4x",   "forward"};
    normal = 0;
    pressed_frame = 1;
    for (size_t i = 0; i < TYPES.size(); ++i) {
        if (TYPES[i] == type) {
            normal = static_cast<int>(2 * i);
            pressed_frame = normal + 1;
        }
    }
}

// Must run again after button_type is changed, since the frame numbers are stored here and not
// looked up on each press.
void SmallButton::initialise_button() {
    frames_of(button_type, normal_frame, pressed_frame);
    sprite_->set_frame(normal_frame);
    currently_pressed = false;
}

// Decides by the frame now showing, not by currently_pressed; with any other frame set on the
// sprite, nothing changes.
void SmallButton::toggle_frame() {
    if (sprite_->get_frame() == pressed_frame) {
        sprite_->set_frame(normal_frame);
        currently_pressed = false;
    } else if (sprite_->get_frame() == normal_frame) {
        sprite_->set_frame(pressed_frame);
        currently_pressed = true;
    }
}

void SmallButton::highlight(bool on) {
    is_focused = on;
    sprite_->highlight_button(on);
}

// The sprite reports clicks without testing visibility, so the test is made here for both inputs.
// The toggle comes before the signal, so listeners already read the new currently_pressed.
void SmallButton::press() {
    if (!is_visible()) return;
    toggle_frame();
    pressed.emit();
}

}  // namespace game
