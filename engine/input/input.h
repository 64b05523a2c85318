#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/input/input_map.h"

namespace engine {

class HoverArea;
class Image;
class Texture;
class InputEvent;
class Node;
class SceneTree;

// A connected game pad as the back end reports it.
struct PadInfo {
    int device = 0;  // the id pad events carry
    std::string name;
    bool operator==(const PadInfo&) const = default;
};

// How the pointer should look; the windowed back end applies it whenever `revision` changes.
struct PointerState {
    // The picture of the custom pointer, or none for the system arrow.
    std::shared_ptr<const Image> image;
    Vector2 hotspot;
    bool system_visible = true;
    uint64_t revision = 0;
};

// The input state of one scene tree: which actions are held, the pointer, the pads, the pointer's
// look and the hover areas. One Input per tree; nodes reach it with Input::of(node).
//
// It listens to the tree's `input_event`, so it has seen an event before any node's _input does.
// Actions are acted on at release: `action_released` fires once when the last input holding an
// action lets go of it; a release with no press before it (the key was held when the game
// started) fires nothing. Echoes (key repeats) change nothing.
//
// Hover areas (HoverArea): Input keeps the tree's areas in a list as they enter and leave it.
// After every pointer event, and at the start of a frame's process phase when something may have
// changed under the pointer (an area entered, changed its shapes or was enabled, a Node2D moved,
// the pause changed or lasts), the areas that can process are tested against the pointer; with
// no pointer and no hover there is nothing to test. All areas under the pointer are hovered,
// overlapping ones included (whoever needs the top one picks it). Every exit of a pass is
// signalled before any entry, each in tree order. A pointer event then goes to every hovered
// area's `input_event`, in tree order.
class Input : public Object {
  public:
    explicit Input(SceneTree& tree, InputMap& map = InputMap::global());
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The Input of a tree or of the tree a node is in; nullptr when there is none.
    static Input* for_tree(const SceneTree* tree);
    static Input* of(const Node* node);

    SceneTree& tree() const { return tree_; }
    InputMap& map() const { return map_; }

    // --- actions ---
    bool is_action_pressed(std::string_view action) const;
    // True during the step whose input phase pressed or released the action.
    bool is_action_just_pressed(std::string_view action) const;
    bool is_action_just_released(std::string_view action) const;
    Signal<const std::string&> action_pressed;
    Signal<const std::string&> action_released;

    // --- pointer ---
    // In canvas pixels; updated from mouse motion and button events.
    Vector2 get_pointer_position() const { return pointer_; }
    // False before the first pointer event and after the pointer left the window.
    bool is_pointer_in_window() const { return pointer_known_; }
    // The pointer left the window: hovered areas are exited.
    void pointer_left_window();

    // The picture drawn as the pointer, its hot spot in picture pixels (shown at screen size,
    // not scaled with the canvas).
    void set_custom_pointer(std::shared_ptr<const Image> image, Vector2 hotspot);
    void set_custom_pointer(std::shared_ptr<const Texture> texture, Vector2 hotspot);
    void clear_custom_pointer();
    void set_system_pointer_visible(bool visible);
    bool is_system_pointer_visible() const { return pointer_state_.system_visible; }
    const PointerState& get_pointer_state() const { return pointer_state_; }

    // --- pads ---
    const std::vector<PadInfo>& get_connected_pads() const { return pads_; }
    // Called by the back end. A pad that is connected again replaces its entry.
    void pad_connected(int device, std::string name);
    void pad_disconnected(int device);
    // (device, connected)
    Signal<int, bool> pad_connection_changed;

    // --- hover ---
    // Tests every hover area against the pointer now.
    void refresh_hover();

  private:
    friend class HoverArea;
    struct Source {
        int type;
        int device;
        int code;
        int direction;
        auto operator<=>(const Source&) const = default;
    };

    void on_event(const InputEvent& event);
    void update_actions(const InputEvent& event);
    void update_hover(const InputEvent* event);
    // Called by the areas.
    void hover_area_entered(HoverArea& area);
    void hover_area_exited(HoverArea& area);
    void hover_area_changed() { hover_due_ = true; }
    // An area stopped being hovered outside a pass.
    void hover_dropped();
    // Whether this frame's pass may find a change.
    bool hover_may_have_changed() const;
    void on_process_started();
    void hold(const std::string& action, const Source& s);
    void let_go(const std::string& action, const Source& s);

    SceneTree& tree_;
    InputMap& map_;
    Connection connection_;
    Connection process_connection_;
    std::map<std::string, std::set<Source>, std::less<>> held_;
    std::map<std::string, uint64_t, std::less<>> pressed_frame_;
    std::map<std::string, uint64_t, std::less<>> released_frame_;
    Vector2 pointer_;
    bool pointer_known_ = false;
    PointerState pointer_state_;
    std::vector<PadInfo> pads_;
    std::vector<HoverArea*> areas_;
    int hovered_count_ = 0;
    // What the last pass saw: due again after an area's change, a move, or a change of pause.
    bool hover_due_ = false;
    uint64_t transforms_seen_ = 0;
    bool paused_seen_ = false;
};

// Whether the event is a release of the left mouse button bound to `action` in the input map of
// the node's tree (the global map when the node is in no tree with an Input). Echoes never are.
bool is_left_button_release(const InputEvent& event, const Node* node, std::string_view action);

}  // namespace engine
