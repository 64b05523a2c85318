#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// A stick axis counts for an action only at full deflection: keyboard-free navigation steps once
// per push of the stick all the way, so 0.99 is not enough and exactly 1.0 is.
inline constexpr double PAD_AXIS_ACTION_THRESHOLD = 1.0;

// One input that produces an action.
struct InputBinding {
    enum class Type { Key, MouseButton, PadButton, PadAxis };

    Type type = Type::Key;
    int keycode = 0;                               // Type::Key
    MouseButton mouse_button = MouseButton::Left;  // Type::MouseButton
    PadButton pad_button = PadButton::A;           // Type::PadButton
    PadAxis pad_axis = PadAxis::LeftX;             // Type::PadAxis
    int axis_direction = 1;                        // Type::PadAxis: +1 or -1

    static InputBinding key(int code) { return {Type::Key, code}; }
    static InputBinding mouse(MouseButton b) {
        InputBinding x;
        x.type = Type::MouseButton;
        x.mouse_button = b;
        return x;
    }
    static InputBinding pad(PadButton b) {
        InputBinding x;
        x.type = Type::PadButton;
        x.pad_button = b;
        return x;
    }
    static InputBinding axis(PadAxis a, int direction) {
        InputBinding x;
        x.type = Type::PadAxis;
        x.pad_axis = a;
        x.axis_direction = direction < 0 ? -1 : 1;
        return x;
    }

    // Whether the event comes from this input (pressed or not).
    bool matches(const InputEvent& event) const;
    bool operator==(const InputBinding&) const = default;
};

// The named actions and the inputs that produce them. Pad bindings hold for every pad.
//
// Default bindings (the one table, in input_map.cpp):
//   action                        keyboard              mouse    pad
//   click                         -                     left     -
//   interact                      Enter, keypad Enter,  -        A
//                                 Space
//   hit                           H                     -        X
//   stand                         J                     -        Y
//   dismiss                       Backspace             -        B
//   ui_cancel                     Escape                -        Start
//   move_left / move_right        Left / Right, A / D   -        d-pad, left stick x at -1 / +1
//   move_up / move_down           Up / Down, W / S      -        d-pad, left stick y at -1 / +1
//   view_my_deck                  1                     -        Back
//   view_my_draw_pile             2                     -        left shoulder
//   view_my_discard_pile          3                     -        right shoulder
//   view_opponent_draw_pile       4                     -        left stick press
//   view_opponent_discard_pile    5                     -        right stick press
//   cheat_kill_opponent           F1                    -        -
//   cheat_reroll                  F2                    -        -
//   cheat_opponent_reroll         F3                    -        -
// The cheat actions are always mapped; the game honours them only in development and test
// builds.
class InputMap {
  public:
    // A map holding the default actions and bindings.
    InputMap();

    // The process-wide map every Input and helper uses unless told otherwise.
    static InputMap& global();

    // Back to the default table (drops added actions and bindings).
    void load_defaults();
    void clear();

    void add_action(const std::string& name);
    bool has_action(std::string_view name) const;
    void erase_action(std::string_view name);
    // Adds the action if needed; a binding already there is not added twice.
    void action_add_binding(const std::string& name, const InputBinding& binding);
    void action_erase_bindings(std::string_view name);
    const std::vector<InputBinding>& get_bindings(std::string_view name) const;
    std::vector<std::string> get_actions() const;

    // Whether the event comes from an input bound to the action, pressed or not. False for an
    // unknown action.
    bool event_is_action(const InputEvent& event, std::string_view name) const;
    // The event presses the action now: a press (or a stick at full deflection), not an echo.
    bool event_is_action_pressed(const InputEvent& event, std::string_view name) const;
    // The event releases the action: a release of a key or button, not an echo. An axis motion
    // is never a release by itself; Input tracks when a stick lets go of an action.
    bool event_is_action_released(const InputEvent& event, std::string_view name) const;
    // The actions this event belongs to, in name order.
    std::vector<std::string> actions_of(const InputEvent& event) const;

  private:
    std::map<std::string, std::vector<InputBinding>, std::less<>> actions_;
};

// Whether the event holds its input down: a pressed key or button, or a stick past the axis
// threshold in the binding's direction.
bool binding_is_down(const InputBinding& binding, const InputEvent& event);

// Shorthands on the global map for nodes' _input.
bool event_is_action(const InputEvent& event, std::string_view name);
bool event_is_action_pressed(const InputEvent& event, std::string_view name);
bool event_is_action_released(const InputEvent& event, std::string_view name);

}  // namespace engine
