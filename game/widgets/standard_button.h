#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "game/shell/navigable.h"

namespace engine {
class BitmapFont;
class HoverArea;
class InputEvent;
class Label;
class NinePatch;
}  // namespace engine

namespace game {

class InteractionState;

// A text button: a nine-slice frame around a lower-case caption that grows with its text. It
// has a normal, hovered, pressed and disabled look, and reports a press with `button_pressed`
// only while it is enabled and the interaction state lets it (by its parent's name) take a
// click. Highlighting asks no gate.
//
// Children: "NineSlice" (the frame), "Label", "ClickArea" (a 15 px square scaled over the frame)
// and "NavigationInterpreter".
class StandardButton : public engine::Node2D, public Navigable {
  public:
    enum class GrowDirections { GROW_BEGIN, GROW_END, GROW_BOTH };

    static constexpr std::string_view NORMAL_PICTURE =
        "art/standard_button/standard_button_9_slice.png";
    static constexpr std::string_view HOVERED_PICTURE =
        "art/standard_button/standard_button_9_slice_hovered.png";
    static constexpr std::string_view PRESSED_PICTURE =
        "art/standard_button/standard_button_9_slice_pressed.png";
    static constexpr std::string_view DISABLED_PICTURE =
        "art/standard_button/standard_button_9_slice_disabled.png";
    // The pictures are PATCH_PICTURE_SIZE wide and PATCH_PICTURE_HEIGHT tall, with PATCH_MARGIN
    // on the left, top and right and BOTTOM_PATCH_MARGIN (the border under a shaded row) below.
    static constexpr int PATCH_PICTURE_SIZE = 9;
    static constexpr int PATCH_PICTURE_HEIGHT = 10;
    static constexpr int PATCH_MARGIN = 3;
    static constexpr int BOTTOM_PATCH_MARGIN = 4;
    static constexpr double CLICK_AREA_SIZE = 15;
    // Where the frame sits against the caption at creation: two rows of paper above the
    // caption's tallest letters, so that the 1 px lift of the hovered look still clears the
    // border.
    static constexpr engine::Vector2 DEFAULT_NINE_SLICE_OFFSET{-3, -3};

    // `text_key` is the caption's translation key; without a font the caption draws nothing.
    StandardButton(const InteractionState& interaction_state, std::string text_key,
                   GrowDirections hor_grow_direction = GrowDirections::GROW_END,
                   std::shared_ptr<const engine::BitmapFont> font = nullptr,
                   std::string name = "StandardButton");
    // With the interaction state of the current, attached Services and their font_pixel_5_9.
    explicit StandardButton(std::string text_key,
                            GrowDirections hor_grow_direction = GrowDirections::GROW_END,
                            std::string name = "StandardButton");

    std::string text;
    GrowDirections hor_grow_direction = GrowDirections::GROW_END;
    engine::Vector2 nine_slice_offset;
    engine::Vector2 label_start_pos;
    bool is_disabled = false;

    engine::Signal<> button_pressed;

    void set_text(std::string_view new_text);
    void disable_button();
    void enable_button();

    // The handlers of the pointer and of navigation.
    void highlight();
    void unhighlight();
    void press();

    engine::NinePatch* nine_slice() const { return frame_; }
    engine::Label* label() const { return label_; }
    engine::HoverArea* click_area() const { return area_; }
    // Which picture shows: 0 normal, 1 hovered, 2 pressed, 3 disabled.
    int current_look() const { return look_; }

    void _input(const engine::InputEvent& event) override;

  private:
    void show_look(int look);
    void fit_to_label();

    const InteractionState& interaction_state_;
    engine::NinePatch* frame_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::HoverArea* area_ = nullptr;
    engine::TextureRef pictures_[4];
    engine::Vector2 label_rest_;  // the label node's own rest position
    engine::Vector2 fitted_size_{-1, -1};
    int look_ = 0;
};

}  // namespace game
