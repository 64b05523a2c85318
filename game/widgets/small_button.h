#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/shell/navigable.h"

namespace engine {
class HoverArea;
class InputEvent;
class Tween;
}  // namespace engine

namespace game {

// The picture of a small button: one frame of the small-button sheet, with a highlight overlay
// "HighlightSprite" whose opacity is the hover amount. A release of the left button on its own
// picture emits `sprite_clicked`; it tests nothing else.
class SmallButtonSprite : public engine::Sprite {
  public:
    static constexpr double HIGHLIGHT_AMOUNT = 0.5;

    SmallButtonSprite();

    bool being_hovered = false;
    double current_hover_amount = 0.0;
    engine::Sprite* highlight_sprite = nullptr;
    // Fades are not scaled by the animation speed.
    double hover_tween_time = 0.1;
    double hover_end_time_multiplier = 3.0;

    engine::Signal<> sprite_clicked;

    void highlight_button(bool on);

    void _input(const engine::InputEvent& event) override;
    void _process(double delta) override;

  private:
    std::shared_ptr<engine::Tween> fade_;
};

// A small square icon button whose normal and pressed frames swap on every press. It reports
// `pressed` whenever it is visible, in every interaction state, so the choice overlay's back
// button works during a preview; screens hide it when it is not in use.
//
// Children: "SmallButtonSprite", "HoverArea" and "NavigationInterpreter".
class SmallButton : public engine::Node2D, public Navigable {
  public:
    static constexpr std::string_view SHEET = "art/small_button/small_button_sheet.png";
    static constexpr std::string_view HIGHLIGHT_PICTURE =
        "art/small_button/small_button_highlight.png";
    static constexpr int FRAME_SIZE = 16;
    static constexpr int FRAME_COUNT = 16;

    // `button_type` is one of "back", "peek", "swap", "1x", "2x", "3x", "4x", "forward"; any
    // other value (none) gives frames 0 and 1.
    explicit SmallButton(std::string button_type = "", std::string name = "SmallButton");

    std::string button_type;
    int normal_frame = 0;
    int pressed_frame = 1;
    bool currently_pressed = false;

    engine::Signal<> pressed;

    void initialise_button();
    void toggle_frame();

    // The handlers of the pointer and of navigation.
    void highlight(bool on);
    void press();

    // The frames of a type.
    static void frames_of(std::string_view button_type, int& normal, int& pressed);

    SmallButtonSprite* sprite() const { return sprite_; }
    engine::HoverArea* hover_area() const { return area_; }

  private:
    SmallButtonSprite* sprite_ = nullptr;
    engine::HoverArea* area_ = nullptr;
};

}  // namespace game
