/*
 * Keeps a stretched frame, a click area and a caption in step while the button changes its look. A
 * new caption resizes the label, whose signal leads to fit_to_label, which places everything else
 * around it. Pointer, navigation and mouse release all pass through highlight, unhighlight and
 * press, which do nothing while the button is disabled. Each look has its own picture and a small
 * vertical shift of the caption from its rest position.
 */
#include "game/widgets/standard_button.h"

#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/texture.h"
#include "engine/text/translation.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"

namespace game {

namespace {

// The values index pictures_ and are what current_look returns, so their order must match the path
// list in the constructor.
enum Look { NORMAL = 0, HOVERED = 1, PRESSED = 2, DISABLED = 3 };

std::string lower_caption(std::string_view key) {
    return engine::to_lower(Services::translate(key));
}

engine::GrowDirection label_growth(StandardButton::GrowDirections d) {
    switch (d) {
        case StandardButton::GrowDirections::GROW_BEGIN:
            return engine::GrowDirection::Begin;
        case StandardButton::GrowDirections::GROW_BOTH:
            return engine::GrowDirection::Both;
        case StandardButton::GrowDirections::GROW_END:
            break;
    }
    return engine::GrowDirection::End;
}

}  // namespace

StandardButton::StandardButton(std::string text_key, GrowDirections grow, std::string name)
    : StandardButton(Services::attached_interaction_state(), std::move(text_key), grow,
                     Services::get().fonts.font_pixel_5_9, std::move(name)) {}

// The interaction state is held by reference and asked on each press, so it must outlive the
// button.
StandardButton::StandardButton(const InteractionState& interaction_state, std::string text_key,
                               GrowDirections grow, std::shared_ptr<const engine::BitmapFont> font,
                               std::string name)
    : engine::Node2D(std::move(name)),
      hor_grow_direction(grow),
      interaction_state_(interaction_state) {
    input_glyph_position_offset = {-8, -12};
    add_to_group("navigatable_node");
    const std::string_view paths[4] = {NORMAL_PICTURE, HOVERED_PICTURE, PRESSED_PICTURE,
                                       DISABLED_PICTURE};
    for (int i = 0; i < 4; ++i)
        pictures_[i] = engine::Texture::load_resource(paths[i]);

    frame_ = make_child<engine::NinePatch>("NineSlice");
    frame_->set_patch_margins(PATCH_MARGIN, PATCH_MARGIN, PATCH_MARGIN, BOTTOM_PATCH_MARGIN);
    frame_->set_position(DEFAULT_NINE_SLICE_OFFSET);
    label_ = make_child<engine::Label>("Label");
    label_->set_font(std::move(font));
    label_->set_font_color(engine::Color::hex_rgb(0x210b20));
    area_ = make_child<engine::HoverArea>("ClickArea");
    area_->add_rect(engine::Rect2(0, 0, CLICK_AREA_SIZE, CLICK_AREA_SIZE));
    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;

    // Creation: the caption, the frame's offset, the growth; then the first fitting.
    nine_slice_offset = frame_->get_position() - label_->get_position();
    label_rest_ = label_->get_position();
    label_->set_grow_horizontal(label_growth(hor_grow_direction));
    // Connected before the first text is set, so every later change of the caption's size refits
    // the frame. The direct call below covers a first caption that causes no resize signal.
    label_->resized.connect([this] { fit_to_label(); }, this);
    text = lower_caption(text_key);
    label_->set_text(text);
    fit_to_label();
    show_look(NORMAL);

    area_->mouse_entered.connect([this] { highlight(); }, this);
    area_->mouse_exited.connect([this] { unhighlight(); }, this);
    nav->node_focused.connect([this] { highlight(); }, this);
    nav->node_unfocused.connect([this] { unhighlight(); }, this);
    nav->node_interacted_with.connect([this] { press(); }, this);
}

// Takes a translation key, like the constructor. The frame follows through the label's resized
// signal, so no fitting is needed here.
void StandardButton::set_text(std::string_view new_text) {
    text = lower_caption(new_text);
    label_->set_text(text);
}

void StandardButton::disable_button() {
    is_disabled = true;
    show_look(DISABLED);
    label_->set_position(label_rest_);
}

void StandardButton::enable_button() {
    is_disabled = false;
    show_look(NORMAL);
    label_->set_position(label_rest_);
}

void StandardButton::highlight() {
    if (is_disabled) return;
    show_look(HOVERED);
    is_focused = true;
    label_->set_position(label_rest_ + engine::Vector2(0, -1));
}

void StandardButton::unhighlight() {
    if (is_disabled) return;
    show_look(NORMAL);
    is_focused = false;
    label_->set_position(label_rest_);
}

// The pressed look stays until another handler replaces it. The signal goes last, so a listener
// that disables the button leaves it with the disabled look.
void StandardButton::press() {
    if (is_disabled || !interaction_state_.is_object_clickable(this)) return;
    show_look(PRESSED);
    label_->set_position(label_rest_ + engine::Vector2(0, 1));
    button_pressed.emit();
}

void StandardButton::_input(const engine::InputEvent& event) {
    // Visibility is tested here for mouse releases only; navigation calls press directly.
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (area_->has_point(mb.position)) press();
}

void StandardButton::show_look(int look) {
    look_ = look;
    frame_->set_texture(pictures_[look]);
}

// With a caption box of 40 by 9 at the origin, the frame sits at -3, -3 and measures 40 + 6 + 1 =
// 47 by 9 + 4 + 1 = 14. The 15 px click area is then scaled by 47/15 and 14/15 to cover it.
void StandardButton::fit_to_label() {
    const engine::Rect2 box = label_->get_rect();
    // Only a change of size refits: the highlight's 1 px shifts move the label, not its box.
    if (box.size == fitted_size_) return;
    // The stored size starts at -1, -1, which no real box has, so the first call always fits.
    fitted_size_ = box.size;
    // Uses the rest position, not the label's current one, so a caption changed while hovered does
    // not carry the 1 px lift into the frame.
    const engine::Vector2 label_pos = label_rest_ + box.position;
    frame_->set_position(label_pos + nine_slice_offset);
    frame_->set_size({box.size.x + 2 * PATCH_MARGIN + 1, box.size.y + BOTTOM_PATCH_MARGIN + 1});
    area_->set_position(frame_->get_position());
    area_->set_scale(frame_->get_size() / CLICK_AREA_SIZE);
    label_start_pos = label_pos;
    // Replaces the x given in the constructor, keeping the glyph left of the caption; y stays -12.
    input_glyph_position_offset.x = label_start_pos.x - 16;
}

}  // namespace game
