/*
 * Turns keys, mouse buttons, pointer moves and pad input into engine events and pushes each one
 * into the scene tree, which takes ownership of it. Calls by action name look up the action's
 * first binding, and the binding's type picks the device method that builds the event. The pointer
 * position is the only state kept between calls: every mouse call updates it, and actions bound to
 * a mouse button are sent at it.
 */
#include "tests/support/input_driver.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"

namespace hitstand_test {

using namespace engine;

InputDriver::InputDriver(SceneTree& tree, const InputMap& map) : tree_(tree), map_(map) {}

void InputDriver::send_binding(const InputBinding& b, bool pressed) {
    switch (b.type) {
        case InputBinding::Type::Key:
            if (pressed)
                press_key(b.keycode);
            else
                release_key(b.keycode);
            break;
        case InputBinding::Type::MouseButton:
            if (pressed)
                press_mouse(pointer_, b.mouse_button);
            else
                release_mouse(pointer_, b.mouse_button);
            break;
        case InputBinding::Type::PadButton:
            pad_button(b.pad_button, pressed);
            break;
        case InputBinding::Type::PadAxis:
            // A stick has no pressed state, so a binding with direction -1 sends -1.0 for a press
            // and 0.0, the centre, for a release.
            pad_axis(b.pad_axis, pressed ? static_cast<double>(b.axis_direction) : 0.0);
            break;
    }
}

void InputDriver::press_action(std::string_view action) {
    const auto& bindings = map_.get_bindings(action);
    // The assertion returns from this method alone: front() is not reached on an empty list, but
    // tap_action still goes on to its release and records a second failure.
    ASSERT_FALSE(bindings.empty()) << "no binding for action " << action;
    send_binding(bindings.front(), true);
}

void InputDriver::release_action(std::string_view action) {
    const auto& bindings = map_.get_bindings(action);
    ASSERT_FALSE(bindings.empty()) << "no binding for action " << action;
    send_binding(bindings.front(), false);
}

void InputDriver::tap_action(std::string_view action) {
    press_action(action);
    release_action(action);
}

void InputDriver::press_key(int keycode, bool echo) {
    auto e = std::make_unique<InputEventKey>();
    e->keycode = keycode;
    e->pressed = true;
    e->echo = echo;
    tree_.push_input(std::move(e));
}

void InputDriver::release_key(int keycode) {
    auto e = std::make_unique<InputEventKey>();
    // The pressed flag is not set here, so a release relies on the event's default being false.
    e->keycode = keycode;
    tree_.push_input(std::move(e));
}

void InputDriver::move_pointer(Vector2 p) {
    auto e = std::make_unique<InputEventMouseMotion>();
    e->position = p;
    // Must be worked out before pointer_ changes: from (10, 10) to (30, 15) it gives (20, 5),
    // while the other order would give zero.
    e->relative = p - pointer_;
    pointer_ = p;
    tree_.push_input(std::move(e));
}

void InputDriver::press_mouse(Vector2 p, MouseButton button) {
    auto e = std::make_unique<InputEventMouseButton>();
    e->button = button;
    e->pressed = true;
    e->position = p;
    pointer_ = p;
    tree_.push_input(std::move(e));
}

void InputDriver::release_mouse(Vector2 p, MouseButton button) {
    auto e = std::make_unique<InputEventMouseButton>();
    e->button = button;
    e->position = p;
    pointer_ = p;
    tree_.push_input(std::move(e));
}

void InputDriver::click(Vector2 p) {
    move_pointer(p);
    press_mouse(p);
    release_mouse(p);
}

void InputDriver::pad_button(PadButton button, bool pressed, int device) {
    auto e = std::make_unique<InputEventPadButton>();
    e->button = button;
    e->pressed = pressed;
    e->device = device;
    tree_.push_input(std::move(e));
}

void InputDriver::pad_axis(PadAxis axis, double value, int device) {
    auto e = std::make_unique<InputEventPadAxis>();
    e->axis = axis;
    e->value = value;
    e->device = device;
    tree_.push_input(std::move(e));
}

}  // namespace hitstand_test
