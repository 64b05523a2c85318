/*
 * Checks the table of default input actions and how a single event is matched against it, with no
 * scene tree or Input involved. Each test builds its own InputMap, so rebinding in one cannot
 * reach another. Events are made by the two factories or built in place, then handed to the map's
 * queries together with an action name.
 */
#include "engine/input/input_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

std::unique_ptr<InputEventKey> key_event(int code, bool pressed, bool echo = false) {
    auto e = std::make_unique<InputEventKey>();
    e->keycode = code;
    e->pressed = pressed;
    e->echo = echo;
    return e;
}

std::unique_ptr<InputEventPadAxis> axis_event(PadAxis axis, double value) {
    auto e = std::make_unique<InputEventPadAxis>();
    e->axis = axis;
    e->value = value;
    return e;
}

TEST(InputMapTest, EveryNamedActionHasADefaultBinding) {
    const InputMap map;
    for (const char* name :
         {"click", "interact", "hit", "stand", "dismiss", "ui_cancel", "move_left", "move_right",
          "move_up", "move_down", "view_my_deck", "view_my_draw_pile", "view_my_discard_pile",
          "view_opponent_draw_pile", "view_opponent_discard_pile", "cheat_kill_opponent",
          "cheat_reroll", "cheat_opponent_reroll"}) {
        EXPECT_TRUE(map.has_action(name)) << name;
        EXPECT_FALSE(map.get_bindings(name).empty()) << name;
    }
    // The list above has 18 names, so this closes the other direction: a default action added
    // without being listed here fails.
    EXPECT_EQ(map.get_actions().size(), 18u);
}

TEST(InputMapTest, NoKeyOrButtonTriggersTwoActions) {
    // One input, one action: a key shared by two actions would act twice on one release.
    const InputMap map;
    for (const std::string& a : map.get_actions())
        for (const std::string& b : map.get_actions()) {
            // Compares each pair once ("hit" with "stand", not again "stand" with "hit") and skips
            // an action against itself, whose bindings would of course be equal.
            if (a >= b) continue;
            for (const auto& x : map.get_bindings(a))
                for (const auto& y : map.get_bindings(b))
                    EXPECT_FALSE(x == y) << a << " " << b;
        }
}

TEST(InputMapTest, ClickIsTheLeftMouseButtonOnly) {
    const InputMap map;
    InputEventMouseButton left, right;
    right.button = MouseButton::Right;
    EXPECT_TRUE(map.event_is_action(left, "click"));
    EXPECT_FALSE(map.event_is_action(right, "click"));
}

TEST(InputMapTest, ReleaseAndPressOfAnEvent) {
    const InputMap map;
    struct Case {
        bool pressed, echo;
        bool is_pressed, is_released;
    };
    // An echo counts as neither a press nor a release, whichever way `pressed` points, yet the
    // event still matches its action.
    for (const Case c : {Case{true, false, true, false}, Case{true, true, false, false},
                         Case{false, false, false, true}, Case{false, true, false, false}}) {
        auto e = key_event(key::ENTER, c.pressed, c.echo);
        EXPECT_TRUE(map.event_is_action(*e, "interact"));
        EXPECT_EQ(map.event_is_action_pressed(*e, "interact"), c.is_pressed) << c.pressed << c.echo;
        EXPECT_EQ(map.event_is_action_released(*e, "interact"), c.is_released)
            << c.pressed << c.echo;
        EXPECT_FALSE(map.event_is_action_released(*e, "hit"));
    }
    auto e = key_event(key::ENTER, false);
    // An unknown action name answers false; a caller need not check has_action first.
    EXPECT_FALSE(map.event_is_action_released(*e, "no_such_action"));
}

TEST(InputMapTest, StickCountsOnlyAtFullDeflection) {
    const InputMap map;
    struct Case {
        PadAxis axis;
        double value;
        const char* pressed_action;  // nullptr: no move action
    };
    // The sign picks the direction, with -1.0 on LeftY meaning up. A value of 0.99 is still no
    // press, and the right stick moves nothing.
    for (const Case c :
         {Case{PadAxis::LeftX, 1.0, "move_right"}, Case{PadAxis::LeftX, -1.0, "move_left"},
          Case{PadAxis::LeftY, -1.0, "move_up"}, Case{PadAxis::LeftY, 1.0, "move_down"},
          Case{PadAxis::LeftX, 0.99, nullptr}, Case{PadAxis::LeftX, -0.99, nullptr},
          Case{PadAxis::LeftY, 0.5, nullptr}, Case{PadAxis::RightX, 1.0, nullptr}}) {
        auto e = axis_event(c.axis, c.value);
        for (const char* move : {"move_left", "move_right", "move_up", "move_down"}) {
            // The null check must come first, because comparing a std::string with a null pointer
            // is undefined.
            const bool expected = c.pressed_action && std::string(move) == c.pressed_action;
            EXPECT_EQ(map.event_is_action_pressed(*e, move), expected) << move << " " << c.value;
            // A motion is never a release by itself.
            EXPECT_FALSE(map.event_is_action_released(*e, move));
        }
    }
}

TEST(InputMapTest, BindingsCanBeChangedAndRestored) {
    InputMap map;
    map.action_erase_bindings("hit");
    auto h = key_event('h', false);
    EXPECT_FALSE(map.event_is_action_released(*h, "hit"));
    map.action_add_binding("hit", InputBinding::key('q'));
    // Adding the same binding twice keeps one entry, so the size below is 1.
    map.action_add_binding("hit", InputBinding::key('q'));
    EXPECT_EQ(map.get_bindings("hit").size(), 1u);
    auto q = key_event('q', false);
    EXPECT_TRUE(map.event_is_action_released(*q, "hit"));
    EXPECT_EQ(map.actions_of(*q), std::vector<std::string>{"hit"});
    // Restoring replaces the bindings instead of merging them: 'h' works again and the added 'q'
    // is gone.
    map.load_defaults();
    EXPECT_TRUE(map.event_is_action_released(*h, "hit"));
    EXPECT_FALSE(map.event_is_action_released(*q, "hit"));
}

}  // namespace
}  // namespace engine
