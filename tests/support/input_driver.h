#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"

namespace engine {
class SceneTree;
}

namespace hitstand_test {

// Queues input into a scene tree as the player would make it, by action name or canvas position.
// Events take effect at the tree's next step.
class InputDriver {
  public:
    explicit InputDriver(engine::SceneTree& tree,
                         const engine::InputMap& map = engine::InputMap::global());

    // The action's first binding, pressed or released: a key, a pad button (pad 0), the mouse
    // button at the pointer's position, or a stick pushed all the way. Fails the test for an
    // action without bindings.
    void press_action(std::string_view action);
    void release_action(std::string_view action);
    // Press, then release.
    void tap_action(std::string_view action);

    void press_key(int keycode, bool echo = false);
    void release_key(int keycode);

    void move_pointer(engine::Vector2 canvas_position);
    void press_mouse(engine::Vector2 canvas_position,
                     engine::MouseButton button = engine::MouseButton::Left);
    void release_mouse(engine::Vector2 canvas_position,
                       engine::MouseButton button = engine::MouseButton::Left);
    // Moves there, presses and releases the left button.
    void click(engine::Vector2 canvas_position);
    engine::Vector2 pointer() const { return pointer_; }

    void pad_button(engine::PadButton button, bool pressed, int device = 0);
    void pad_axis(engine::PadAxis axis, double value, int device = 0);

  private:
    void send_binding(const engine::InputBinding& binding, bool pressed);

    engine::SceneTree& tree_;
    const engine::InputMap& map_;
    engine::Vector2 pointer_;
};

}  // namespace hitstand_test
