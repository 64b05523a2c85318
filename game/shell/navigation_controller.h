#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class InputEvent;
}

namespace game {

class Cursor;
class InteractionState;
class NavigationInterpreter;

enum class NavigationModes { MOUSE, KEYBOARD };

// Keyboard and game-pad navigation: at most one focused thing, moved by the four direction
// actions or a stick pushed all the way, acted on with "interact"; six actions act directly on
// the members of the group of the same name. Every action counts at its release.
//
// Navigable things are the members of the group "navigatable_node" (see Navigable); candidates
// are those whose own visibility flag is on and that the interaction state lets hover. In track
// layout the canvas has three tracks split at top_track_limit and bottom_track_limit; in grid
// layout the candidates form one grid walked with wrap-around. Things at the same position keep
// the order in which they joined the group.
//
// The node keeps running while the game is paused (the pause menu is navigated with it). On
// every change of the interaction state it drops its focus, which also hides the text tooltip.
class NavigationController : public engine::Node {
  public:
    static constexpr std::string_view NAVIGABLE_GROUP = "navigatable_node";

    NavigationController(InteractionState& interaction_state, Cursor& cursor);
    ~NavigationController() override;

    engine::ObjectId currently_focused_node;
    NavigationModes current_navigation_mode = NavigationModes::MOUSE;
    bool in_encounter = false;
    bool grid_mode = false;
    double top_track_limit = 100;
    double bottom_track_limit = 300;

    // At every entry into keyboard mode, also when it already holds.
    engine::Signal<> navigation_mode_set_to_keyboard;

    void set_current_navigation_mode(NavigationModes mode);
    void clear_currently_focused_node();
    void set_grid_mode(bool on) { grid_mode = on; }
    void on_MacroController_encounter_started() { in_encounter = true; }
    void on_MacroController_encounter_ended() { in_encounter = false; }

    std::string get_current_track() const;
    std::string get_current_auto_track() const;
    std::string get_current_auto_track_of_node(const engine::Node* node) const;
    // Column order: x ascending, then y. Reading order: y ascending, then x.
    static bool position_x_custom_sort(const engine::Node* a, const engine::Node* b);
    static bool position_y_custom_sort(const engine::Node* a, const engine::Node* b);

    void _on_InteractionState_interaction_state_changed() { clear_currently_focused_node(); }

    // The focused node while it exists, else nullptr.
    engine::Node* get_focused_node() const;

    void _ready() override;
    void _input(const engine::InputEvent& event) override;

    // The steps the input drives, also for tests and screens.
    void horizontal_step(int direction);
    void vertical_step(int direction);
    void group_action(std::string_view group);

  private:
    bool is_live_candidate(const engine::Node* node) const;
    bool belongs_to_track(const engine::Node* node, std::string_view track) const;
    std::optional<std::string> step_track(bool horizontal) const;
    // The candidates of a step, and the hit and stand buttons among visible, hoverable nodes.
    std::vector<engine::Node*> collect_candidates(const std::optional<std::string>& track,
                                                  engine::Node** hit_button,
                                                  engine::Node** stand_button) const;
    // The last node of the group among all navigable nodes, visible and hoverable or not.
    engine::Node* last_navigable_in_group(std::string_view group) const;
    void move_focus(engine::Node* node);
    bool released(const engine::InputEvent& event, std::string_view action) const;

    // The pointer service while it exists (it may be freed first when the tree goes).
    Cursor* cursor() const;

    InteractionState& interaction_state_;
    engine::ObjectId cursor_id_;
};

// The adapter of a navigable node: its Navigable member, else its child "NavigationInterpreter".
NavigationInterpreter* navigation_interpreter_of(const engine::Node* node);

}  // namespace game
