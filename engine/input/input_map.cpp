/*
 * Keeps a table from action names to lists of input bindings and answers whether an input event
 * belongs to, presses or releases an action. Each map starts as a copy of one built-in table and
 * can then be edited at run time. The queries look up an action's bindings and test them one by
 * one, first for the same physical input and then, for presses, for whether that input is down. No
 * query stores anything about the event, so the answers depend on the event and the current
 * bindings alone.
 */
#include "engine/input/input_map.h"

namespace engine {

namespace {

using B = InputBinding;

struct DefaultAction {
    const char* name;
    std::vector<InputBinding> bindings;
};

// The default bindings; the table in input_map.h documents them.
const std::vector<DefaultAction>& default_actions() {
    // Built on the first call, so a map created during static initialisation still finds the table
    // ready.
    static const std::vector<DefaultAction> table = {
        {"click", {B::mouse(MouseButton::Left)}},
        {"interact",
         {B::key(key::ENTER), B::key(key::KP_ENTER), B::key(key::SPACE), B::pad(PadButton::A)}},
        {"hit", {B::key('h'), B::pad(PadButton::X)}},
        {"stand", {B::key('j'), B::pad(PadButton::Y)}},
        {"dismiss", {B::key(key::BACKSPACE), B::pad(PadButton::B)}},
        {"ui_cancel", {B::key(key::ESCAPE), B::pad(PadButton::Start)}},
        {"move_left",
         {B::key(key::LEFT), B::key('a'), B::pad(PadButton::DpadLeft),
          B::axis(PadAxis::LeftX, -1)}},
        {"move_right",
         {B::key(key::RIGHT), B::key('d'), B::pad(PadButton::DpadRight),
          B::axis(PadAxis::LeftX, 1)}},
        {"move_up",
         {B::key(key::UP), B::key('w'), B::pad(PadButton::DpadUp), B::axis(PadAxis::LeftY, -1)}},
        {"move_down",
         {B::key(key::DOWN), B::key('s'), B::pad(PadButton::DpadDown), B::axis(PadAxis::LeftY, 1)}},
        {"view_my_deck", {B::key('1'), B::pad(PadButton::Back)}},
        {"view_my_draw_pile", {B::key('2'), B::pad(PadButton::LeftShoulder)}},
        {"view_my_discard_pile", {B::key('3'), B::pad(PadButton::RightShoulder)}},
        {"view_opponent_draw_pile", {B::key('4'), B::pad(PadButton::LeftStick)}},
        {"view_opponent_discard_pile", {B::key('5'), B::pad(PadButton::RightStick)}},
        {"cheat_kill_opponent", {B::key(key::F1)}},
        {"cheat_reroll", {B::key(key::F2)}},
        {"cheat_opponent_reroll", {B::key(key::F3)}},
    };
    return table;
}

// Gives get_bindings something to refer to when the action is unknown, since it returns a
// reference.
const std::vector<InputBinding>& no_bindings() {
    static const std::vector<InputBinding> none;
    return none;
}

}  // namespace

// Compares the kind before each cast, because the cast is valid only for that event class. The
// pad's device and the axis direction are not compared: a LeftX event at 0.0 matches the bindings
// for both -1 and +1.
bool InputBinding::matches(const InputEvent& event) const {
    switch (type) {
        case Type::Key:
            return event.kind() == InputEvent::Kind::Key &&
                   static_cast<const InputEventKey&>(event).keycode == keycode;
        case Type::MouseButton:
            return event.kind() == InputEvent::Kind::MouseButton &&
                   static_cast<const InputEventMouseButton&>(event).button == mouse_button;
        case Type::PadButton:
            return event.kind() == InputEvent::Kind::PadButton &&
                   static_cast<const InputEventPadButton&>(event).button == pad_button;
        case Type::PadAxis:
            return event.kind() == InputEvent::Kind::PadAxis &&
                   static_cast<const InputEventPadAxis&>(event).axis == pad_axis;
    }
    return false;
}

bool binding_is_down(const InputBinding& binding, const InputEvent& event) {
    if (!binding.matches(event)) return false;
    if (binding.type == InputBinding::Type::PadAxis) {
        const double v = static_cast<const InputEventPadAxis&>(event).value;
        // Multiplying by the direction folds both sides into one test: -1.0 with direction -1
        // gives 1.0 and is down, -0.99 gives 0.99 and is not, and 1.0 with direction -1 gives -1.0
        // and is not.
        return v * binding.axis_direction >= PAD_AXIS_ACTION_THRESHOLD;
    }
    return event.pressed;
}

InputMap::InputMap() {
    load_defaults();
}

InputMap& InputMap::global() {
    // Shared by reference, so a binding changed here affects every user of the global map.
    static InputMap map;
    return map;
}

void InputMap::load_defaults() {
    actions_.clear();
    // Copies the binding lists, so later edits to a map leave the defaults intact.
    for (const auto& a : default_actions())
        actions_[a.name] = a.bindings;
}

void InputMap::clear() {
    actions_.clear();
}

void InputMap::add_action(const std::string& name) {
    // An action that already exists keeps its bindings.
    actions_.try_emplace(name);
}

bool InputMap::has_action(std::string_view name) const {
    return actions_.find(name) != actions_.end();
}

void InputMap::erase_action(std::string_view name) {
    auto it = actions_.find(name);
    if (it != actions_.end()) actions_.erase(it);
}

void InputMap::action_add_binding(const std::string& name, const InputBinding& binding) {
    auto& list = actions_[name];
    for (const auto& b : list)
        if (b == binding) return;
    // Growing the list can invalidate iterators and element references obtained through
    // get_bindings.
    list.push_back(binding);
}

void InputMap::action_erase_bindings(std::string_view name) {
    auto it = actions_.find(name);
    // The name stays in the map, so has_action still returns true, unlike after erase_action.
    if (it != actions_.end()) it->second.clear();
}

// The result refers into the map and must not be used after the action is erased or the map is
// cleared or reloaded. An unknown action and one without bindings both give an empty list.
const std::vector<InputBinding>& InputMap::get_bindings(std::string_view name) const {
    auto it = actions_.find(name);
    return it == actions_.end() ? no_bindings() : it->second;
}

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> out;
    out.reserve(actions_.size());
    for (const auto& [name, bindings] : actions_)
        out.push_back(name);
    return out;
}

bool InputMap::event_is_action(const InputEvent& event, std::string_view name) const {
    for (const auto& b : get_bindings(name))
        if (b.matches(event)) return true;
    return false;
}

bool InputMap::event_is_action_pressed(const InputEvent& event, std::string_view name) const {
    if (event.echo) return false;
    for (const auto& b : get_bindings(name))
        if (binding_is_down(b, event)) return true;
    return false;
}

bool InputMap::event_is_action_released(const InputEvent& event, std::string_view name) const {
    // Axis events are ruled out because their `pressed` flag says nothing about deflection; left
    // at false, it would make a stick at 0.5 look like a release.
    if (event.echo || event.pressed || event.kind() == InputEvent::Kind::PadAxis) return false;
    return event_is_action(event, name);
}

std::vector<std::string> InputMap::actions_of(const InputEvent& event) const {
    std::vector<std::string> out;
    for (const auto& [name, bindings] : actions_)
        for (const auto& b : bindings)
            if (b.matches(event)) {
                out.push_back(name);
                // One match is enough, so an action with several matching bindings is listed once.
                // With the defaults, a LeftX event yields move_left and move_right, whatever its
                // value.
                break;
            }
    return out;
}

// These helpers consult the global map even if the node's Input was built with another one.
bool event_is_action(const InputEvent& event, std::string_view name) {
    return InputMap::global().event_is_action(event, name);
}
bool event_is_action_pressed(const InputEvent& event, std::string_view name) {
    return InputMap::global().event_is_action_pressed(event, name);
}
bool event_is_action_released(const InputEvent& event, std::string_view name) {
    return InputMap::global().event_is_action_released(event, name);
}

}  // namespace engine
