#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

// An input event from the keyboard, the mouse or a game pad.
class InputEvent {
  public:
    enum class Kind { Key, MouseButton, MouseMotion, PadButton, PadAxis };

    explicit InputEvent(Kind kind) : kind_(kind) {}
    virtual ~InputEvent() = default;

    Kind kind() const { return kind_; }
    // Mouse buttons and motion: events that carry a canvas position.
    bool is_pointer() const { return kind_ == Kind::MouseButton || kind_ == Kind::MouseMotion; }
    virtual std::unique_ptr<InputEvent> clone() const = 0;

    bool pressed = false;
    // A key repeat from holding it down; never acted on.
    bool echo = false;

  private:
    Kind kind_;
};

// Key codes are SDL-independent names we choose: printable keys by their lower-case character,
// others by the constants below.
class InputEventKey : public InputEvent {
  public:
    InputEventKey() : InputEvent(Kind::Key) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventKey>(*this);
    }

    int keycode = 0;
};

namespace key {
inline constexpr int ESCAPE = 0x1000001;
inline constexpr int TAB = 0x1000002;
inline constexpr int BACKSPACE = 0x1000003;
inline constexpr int ENTER = 0x1000004;
inline constexpr int KP_ENTER = 0x1000005;
inline constexpr int LEFT = 0x1000010;
inline constexpr int UP = 0x1000011;
inline constexpr int RIGHT = 0x1000012;
inline constexpr int DOWN = 0x1000013;
inline constexpr int SPACE = ' ';
inline constexpr int F1 = 0x1000030;
inline constexpr int F2 = 0x1000031;
inline constexpr int F3 = 0x1000032;
inline constexpr int F4 = 0x1000033;
inline constexpr int F5 = 0x1000034;
inline constexpr int F6 = 0x1000035;
inline constexpr int F7 = 0x1000036;
inline constexpr int F8 = 0x1000037;
inline constexpr int F9 = 0x1000038;
inline constexpr int F10 = 0x1000039;
inline constexpr int F11 = 0x100003a;
inline constexpr int F12 = 0x100003b;
inline constexpr int DELETE = 0x1000040;
inline constexpr int HOME = 0x1000041;
inline constexpr int END = 0x1000042;
inline constexpr int PAGE_UP = 0x1000043;
inline constexpr int PAGE_DOWN = 0x1000044;
inline constexpr int SHIFT = 0x1000050;
inline constexpr int CTRL = 0x1000051;
inline constexpr int ALT = 0x1000052;
}  // namespace key

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 3, WheelUp = 4, WheelDown = 5 };

class InputEventMouseButton : public InputEvent {
  public:
    InputEventMouseButton() : InputEvent(Kind::MouseButton) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventMouseButton>(*this);
    }

    MouseButton button = MouseButton::Left;
    // In canvas pixels.
    Vector2 position;
};

class InputEventMouseMotion : public InputEvent {
  public:
    InputEventMouseMotion() : InputEvent(Kind::MouseMotion) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventMouseMotion>(*this);
    }

    Vector2 position;  // canvas pixels
    Vector2 relative;
};

// Pad buttons by their position on a standard controller.
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

class InputEventPadButton : public InputEvent {
  public:
    InputEventPadButton() : InputEvent(Kind::PadButton) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventPadButton>(*this);
    }

    int device = 0;
    PadButton button = PadButton::A;
};

enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class InputEventPadAxis : public InputEvent {
  public:
    InputEventPadAxis() : InputEvent(Kind::PadAxis) {}
    std::unique_ptr<InputEvent> clone() const override {
        return std::make_unique<InputEventPadAxis>(*this);
    }

    int device = 0;
    PadAxis axis = PadAxis::LeftX;
    // -1 .. 1 for sticks (left/up negative), 0 .. 1 for triggers. A stick pushed all the way
    // reads exactly -1.0 or 1.0.
    double value = 0.0;
};

}  // namespace engine
