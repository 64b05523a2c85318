/*
 * Moves a focus among the nodes of one group by keyboard and game pad, and switches between mouse
 * and keyboard mode. A directional input becomes a step: it enters keyboard mode first, picks a
 * track, collects the live nodes on it, sorts them by position and hands the chosen one to
 * move_focus. Focusing and interacting go through a node's NavigationInterpreter, which may be
 * absent. The focus and the cursor are stored as object ids, so looking them up can give null.
 * Interaction state, in_encounter and grid_mode together decide which nodes a step may reach.
 */
#include "game/shell/navigation_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "engine/render/node_2d.h"
#include "game/encounter/deck_controller_view.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigable.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"

namespace game {

namespace {

using States = InteractionState::States;

// The three track names are also node groups: get_current_track and belongs_to_track pass them
// straight to is_in_group, so a changed name must change in the scenes too.
constexpr std::string_view TOP = "top_track";
constexpr std::string_view MIDDLE = "middle_track";
constexpr std::string_view BOTTOM = "bottom_track";

// The actions that interact with every member of the group of the same name, tested in order.
constexpr std::array<std::string_view, 6> GROUP_ACTIONS = {"view_my_deck",
                                                           "view_my_draw_pile",
                                                           "view_my_discard_pile",
                                                           "view_opponent_discard_pile",
                                                           "view_opponent_draw_pile",
                                                           "dismiss"};

// Nearer than any real distance on the canvas.
constexpr double NO_DISTANCE_YET = 9999;

// A node that is not a Node2D has no position and gets the default vector, so it still sorts and
// still falls on some track.
engine::Vector2 canvas_position(const engine::Node* node) {
    const auto* n2d = dynamic_cast<const engine::Node2D*>(node);
    return n2d ? n2d->get_global_position() : engine::Vector2();
}

// A node that is not a canvas item has no visibility of its own and counts as visible.
bool own_visible(const engine::Node* node) {
    const auto* item = dynamic_cast<const engine::CanvasItem*>(node);
    return item == nullptr || item->is_visible();
}

// A card of a table side, and that side.
const DeckControllerView* side_of_card(const engine::Node* node) {
    // The card must be a direct child of the side. A card held anywhere else gives null here, and
    // belongs_to_track then places it by its position.
    if (dynamic_cast<const Card*>(node) == nullptr) return nullptr;
    return dynamic_cast<const DeckControllerView*>(node->get_parent());
}

bool pile_holds(const std::vector<Card*>& pile, const engine::Node* node) {
    return std::find(pile.begin(), pile.end(), node) != pile.end();
}

// The sleeve pile is the hand; a card in the play pile of the same side is not in hand.
bool in_hand(const engine::Node* node) {
    const DeckControllerView* side = side_of_card(node);
    return side != nullptr && pile_holds(side->sleeve_pile, node);
}

// Moves one track down for a positive direction and one up otherwise, stopping at the ends: bottom
// with 1 stays bottom, middle with -1 becomes top. An unknown name comes back unchanged.
std::string shifted(const std::string& track, int direction) {
    if (direction > 0) {
        if (track == TOP) return std::string(MIDDLE);
        if (track == MIDDLE) return std::string(BOTTOM);
    } else {
        if (track == BOTTOM) return std::string(MIDDLE);
        if (track == MIDDLE) return std::string(TOP);
    }
    return track;
}

}  // namespace

// The thing's own pointer wins over the child looked up by name. The result is null when neither
// exists, so callers test it before use.
NavigationInterpreter* navigation_interpreter_of(const engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (const auto* thing = dynamic_cast<const Navigable*>(node);
        thing != nullptr && thing->navigation_interpreter != nullptr)
        return thing->navigation_interpreter;
    return dynamic_cast<NavigationInterpreter*>(node->find_child("NavigationInterpreter", false));
}

// The interaction state is kept by reference and must outlive this node, while the cursor is kept
// by id and may go first.
NavigationController::NavigationController(InteractionState& interaction_state, Cursor& cursor)
    : engine::Node("NavigationController"),
      interaction_state_(interaction_state),
      cursor_id_(cursor.get_instance_id()) {
    // The steps have branches for the PAUSED state, so this node has to go on receiving input
    // while the game is paused.
    set_pause_mode(engine::PauseMode::Process);
}

NavigationController::~NavigationController() {
    // The cursor was given a plain pointer to this controller in _ready; it is taken back here so
    // that it does not dangle.
    if (Cursor* c = cursor()) c->set_navigation_controller(nullptr);
}

Cursor* NavigationController::cursor() const {
    return engine::object_from_id_as<Cursor>(cursor_id_);
}

void NavigationController::_ready() {
    set_current_navigation_mode(NavigationModes::MOUSE);
    interaction_state_.interaction_state_changed.connect(
        [this] { _on_InteractionState_interaction_state_changed(); }, this);
    if (Cursor* c = cursor()) {
        // The lambda keeps a raw pointer to the cursor, so the connection must not outlast the
        // cursor, which is passed as the receiver.
        navigation_mode_set_to_keyboard.connect(
            [c] { c->_on_NavigationController_navigation_mode_set_to_keyboard(); }, c);
        c->set_navigation_controller(this);
    }
}

engine::Node* NavigationController::get_focused_node() const {
    return engine::object_from_id_as<engine::Node>(currently_focused_node);
}

// --- tracks and orders ---

std::string NavigationController::get_current_auto_track_of_node(const engine::Node* node) const {
    const States state = interaction_state_.current_state;
    // While choosing or previewing, position does not matter: whatever the node, even null, the
    // answer is the top track, so that things placed by position can all be reached in one row.
    if (state == States::CHOOSING || state == States::PREVIEWING) return std::string(TOP);
    if (node == nullptr) return std::string(MIDDLE);
    const double y = canvas_position(node).y;
    // Both limits are exclusive: a node exactly at top_track_limit or bottom_track_limit is on the
    // middle track.
    if (y < top_track_limit) return std::string(TOP);
    if (y > bottom_track_limit) return std::string(BOTTOM);
    return std::string(MIDDLE);
}

std::string NavigationController::get_current_auto_track() const {
    return get_current_auto_track_of_node(get_focused_node());
}

std::string NavigationController::get_current_track() const {
    const engine::Node* focused = get_focused_node();
    // With no focus the middle is the starting point, so a first step up in an encounter looks at
    // the top track and a first step down at the bottom.
    if (focused == nullptr) return std::string(MIDDLE);
    if (const DeckControllerView* side = side_of_card(focused)) {
        // A side's card is placed by pile, not by position or group: the hand is the bottom track
        // and any other card of a side is the middle.
        if (pile_holds(side->sleeve_pile, focused)) return std::string(BOTTOM);
        return std::string(MIDDLE);
    }
    std::string track(MIDDLE);
    // The tests run on without stopping, so the last match wins: a node in both the top and bottom
    // groups is on the bottom track.
    if (focused->is_in_group(TOP)) track = TOP;
    if (focused->is_in_group(MIDDLE)) track = MIDDLE;
    if (focused->is_in_group(BOTTOM)) track = BOTTOM;
    return track;
}

// Left to right, then top to bottom on equal x: (10, 50) comes before (10, 80), and both before
// (20, 5).
bool NavigationController::position_x_custom_sort(const engine::Node* a, const engine::Node* b) {
    const engine::Vector2 pa = canvas_position(a), pb = canvas_position(b);
    if (pa.x != pb.x) return pa.x < pb.x;
    return pa.y < pb.y;
}

// Reading order. Rows are told apart by exact y, so (90, 40) comes before (10, 41).
bool NavigationController::position_y_custom_sort(const engine::Node* a, const engine::Node* b) {
    const engine::Vector2 pa = canvas_position(a), pb = canvas_position(b);
    if (pa.y != pb.y) return pa.y < pb.y;
    return pa.x < pb.x;
}

bool NavigationController::belongs_to_track(const engine::Node* node,
                                            std::string_view track) const {
    if (const DeckControllerView* side = side_of_card(node)) {
        // A side's card in neither of these piles belongs to no track and drops out of a search by
        // track.
        return (track == MIDDLE && pile_holds(side->play_pile, node)) ||
               (track == BOTTOM && pile_holds(side->sleeve_pile, node));
    }
    if (dynamic_cast<const Card*>(node) != nullptr)
        return get_current_auto_track_of_node(node) == track;
    // One match is enough, so a node in a track's group can also be found on the track where its y
    // lies. A "settings_node" is on all tracks.
    return node->is_in_group(track) || node->is_in_group("settings_node") ||
           get_current_auto_track_of_node(node) == track;
}

// No value means that nothing is filtered by track, which is the case for a grid outside
// encounters.
std::optional<std::string> NavigationController::step_track(bool horizontal) const {
    const States state = interaction_state_.current_state;
    if (in_encounter) {
        if (horizontal && (state == States::CHOOSING || state == States::PREVIEWING))
            return std::string(TOP);
        return get_current_track();
    }
    if (!grid_mode) return get_current_auto_track();
    return std::nullopt;
}

bool NavigationController::is_live_candidate(const engine::Node* node) const {
    return own_visible(node) && interaction_state_.is_object_hoverable(node);
}

std::vector<engine::Node*> NavigationController::collect_candidates(
    const std::optional<std::string>& track, engine::Node** hit_button,
    engine::Node** stand_button) const {
    std::vector<engine::Node*> out;
    if (get_tree() == nullptr) return out;
    const States state = interaction_state_.current_state;
    // When this is false the list holds all live nodes whatever their track, and the two button
    // outputs keep the values the caller gave them.
    const bool by_track = state != States::PAUSED && (in_encounter || !grid_mode) && track;
    for (engine::Node* node : get_tree()->get_nodes_in_group(NAVIGABLE_GROUP)) {
        if (!is_live_candidate(node)) continue;
        if (by_track) {
            if (node->is_in_group("hit_button")) {
                // Noted before the track test, so a button can be reported without being in the
                // list. horizontal_step therefore checks for membership, while vertical_step uses
                // the button even from another track.
                if (hit_button) *hit_button = node;
            } else if (node->is_in_group("stand_button")) {
                if (stand_button) *stand_button = node;
            }
            if (!belongs_to_track(node, *track)) continue;
        }
        out.push_back(node);
    }
    return out;
}

// With several members the last in group order is returned, with none null. Track, visibility and
// hoverability play no part.
engine::Node* NavigationController::last_navigable_in_group(std::string_view group) const {
    engine::Node* found = nullptr;
    if (get_tree() == nullptr) return found;
    for (engine::Node* node : get_tree()->get_nodes_in_group(NAVIGABLE_GROUP))
        if (node->is_in_group(group)) found = node;
    return found;
}

// --- steps ---

void NavigationController::horizontal_step(int direction) {
    // Must come before the focus is read: leaving mouse mode clears the focus, so the first step
    // after using the mouse starts from nothing.
    set_current_navigation_mode(NavigationModes::KEYBOARD);
    const States state = interaction_state_.current_state;
    const std::optional<std::string> track = step_track(true);
    engine::Node* hit_button = nullptr;
    std::vector<engine::Node*> candidates = collect_candidates(track, &hit_button, nullptr);

    // In reading order a step right runs along a row and on into the next. With nodes at (0, 0),
    // (50, 0), (0, 40) and (50, 40), right from (50, 0) goes to (0, 40). Otherwise x alone leads
    // and y breaks ties.
    const bool reading = (grid_mode && state != States::CHOOSING && state != States::PREVIEWING) ||
                         (in_encounter && state == States::PAUSED);
    std::stable_sort(candidates.begin(), candidates.end(),
                     reading ? position_y_custom_sort : position_x_custom_sort);
    if (candidates.empty()) return;

    // The step from nothing: the hit button when it is a candidate, else the first or last.
    const auto from_nothing = [&]() -> engine::Node* {
        if (candidates.empty()) return nullptr;
        if (hit_button != nullptr &&
            std::find(candidates.begin(), candidates.end(), hit_button) != candidates.end())
            return hit_button;
        return direction > 0 ? candidates.front() : candidates.back();
    };
    engine::Node* focused = get_focused_node();
    engine::Node* next = nullptr;
    if (focused == nullptr ||
        std::find(candidates.begin(), candidates.end(), focused) == candidates.end()) {
        next = from_nothing();
    } else {
        // The hit and stand buttons are never each other's neighbours.
        std::string_view other;
        if (focused->is_in_group("hit_button"))
            other = "stand_button";
        else if (focused->is_in_group("stand_button"))
            other = "hit_button";
        if (!other.empty())
            std::erase_if(candidates, [&](engine::Node* n) { return n->is_in_group(other); });
        // Searched only after the erase, because removing nodes can shift the focused one to
        // another index.
        auto at = std::find(candidates.begin(), candidates.end(), focused);
        if (at == candidates.end()) {
            // A node in both groups has just left the list with the others: there is no index
            // to step from.
            next = from_nothing();
        } else {
            const int count = static_cast<int>(candidates.size());
            const int index = static_cast<int>(at - candidates.begin());
            // Wraps round at both ends. C++ remainders keep the sign, hence the added count: index
            // 0 of 5 with direction -1 gives -1, then 4, the last node. A lone candidate leads
            // back to itself, which move_focus ignores.
            next = candidates[static_cast<size_t>(((index + direction) % count + count) % count)];
        }
    }
    if (next != nullptr) move_focus(next);
}

void NavigationController::vertical_step(int direction) {
    set_current_navigation_mode(NavigationModes::KEYBOARD);
    const States state = interaction_state_.current_state;
    std::optional<std::string> track = step_track(false);
    // The candidates come from the track the step leads to, not from the one it leaves.
    if (track) track = shifted(*track, direction);
    engine::Node* hit_button = nullptr;
    engine::Node* stand_button = nullptr;
    std::vector<engine::Node*> candidates = collect_candidates(track, &hit_button, &stand_button);

    // Sorted by column, a grid step down goes through one column and then to the head of the next:
    // with nodes at (0, 0), (50, 0), (0, 40) and (50, 40), down from (0, 40) goes to (50, 0).
    const bool column = grid_mode || (in_encounter && state == States::PAUSED);
    std::stable_sort(candidates.begin(), candidates.end(),
                     column ? position_x_custom_sort : position_y_custom_sort);
    if (candidates.empty()) return;

    engine::Node* focused = get_focused_node();
    engine::Node* next = nullptr;
    if (focused == nullptr || !focused->is_in_group(NAVIGABLE_GROUP) ||
        !focused->is_inside_tree()) {
        // From nothing, up prefers the hit button and down the stand button; either is null if the
        // search did not note one, and the first candidate is used.
        engine::Node* remembered = direction < 0 ? hit_button : stand_button;
        next = remembered != nullptr ? remembered : candidates.front();
    } else if (in_hand(focused)) {
        // Both up and down lead from the hand to the stand button. If there is none, next stays
        // null and the focus does not move.
        next = last_navigable_in_group("stand_button");
    } else if (focused->is_in_group("stand_button") && direction < 0) {
        next = last_navigable_in_group("hit_button");
    } else if (focused->is_in_group("hit_button") && direction > 0) {
        next = last_navigable_in_group("stand_button");
    } else if (!grid_mode) {
        const double x = canvas_position(focused).x;
        // Picks the candidate nearest in x and ignores height. The comparison is strict, so a tie
        // goes to the earlier in sort order: from x 100, candidates at 70 and 130 are both 30 away
        // and the first listed wins.
        double best = NO_DISTANCE_YET;
        for (engine::Node* candidate : candidates) {
            // At an end track the shift changes nothing and the focused node can be in the list
            // itself. At distance 0 it would win and the step would go nowhere.
            if (candidate == focused) continue;
            const double distance = std::abs(canvas_position(candidate).x - x);
            if (distance < best) {
                best = distance;
                next = candidate;
            }
        }
    } else {
        auto at = std::find(candidates.begin(), candidates.end(), focused);
        if (at == candidates.end()) {
            next = candidates.front();
        } else {
            const int count = static_cast<int>(candidates.size());
            const int index = static_cast<int>(at - candidates.begin());
            next = candidates[static_cast<size_t>(((index + direction) % count + count) % count)];
        }
    }
    if (next != nullptr) move_focus(next);
}

// The node must not be null. The old node is unfocused before the new one is focused, and the id
// changes last, so during both calls get_focused_node still gives the old node. A node without an
// adapter still takes the focus.
void NavigationController::move_focus(engine::Node* node) {
    engine::Node* old = get_focused_node();
    if (node == old) return;
    if (old != nullptr)
        if (NavigationInterpreter* adapter = navigation_interpreter_of(old))
            adapter->unfocus_node();
    if (NavigationInterpreter* adapter = navigation_interpreter_of(node)) adapter->focus_node();
    currently_focused_node = node->get_instance_id();
}

void NavigationController::group_action(std::string_view group) {
    set_current_navigation_mode(NavigationModes::KEYBOARD);
    if (get_tree() == nullptr) return;
    // By id: an answer may take other members away.
    std::vector<engine::ObjectId> members;
    for (engine::Node* node : get_tree()->get_nodes_in_group(group))
        members.push_back(node->get_instance_id());
    for (engine::ObjectId id : members) {
        engine::Node* node = engine::object_from_id_as<engine::Node>(id);
        // Tested again just before each interaction, since an earlier one may have freed, hidden
        // or regrouped this member after the ids were gathered.
        if (node == nullptr || !node->is_in_group(group) || !is_live_candidate(node)) continue;
        if (NavigationInterpreter* adapter = navigation_interpreter_of(node))
            adapter->interact_with_node();
    }
}

// --- modes and focus ---

void NavigationController::set_current_navigation_mode(NavigationModes mode) {
    // Outside a tree there are no nodes to update, so the mode is merely recorded: no signal, no
    // glyphs, and the focus stays.
    if (get_tree() == nullptr) {
        current_navigation_mode = mode;
        return;
    }
    if (mode == NavigationModes::KEYBOARD) {
        // Only the change from mouse mode drops the focus. The steps call this each time, and
        // clearing it in keyboard mode too would make them all start from nothing.
        if (current_navigation_mode == NavigationModes::MOUSE) clear_currently_focused_node();
        // Emitted on repeated calls as well, and before the mode field changes, so listeners must
        // cope with repeats and may still read the old mode.
        navigation_mode_set_to_keyboard.emit();
        current_navigation_mode = mode;
        for (engine::Node* node : get_tree()->get_nodes_in_group(NAVIGABLE_GROUP)) {
            NavigationInterpreter* adapter = navigation_interpreter_of(node);
            if (adapter == nullptr) continue;
            // Glyphs are refreshed even if the mode was already keyboard, which catches nodes that
            // became live or stopped being so since the last input.
            if (is_live_candidate(node))
                adapter->show_input_glyph();
            else
                adapter->hide_input_glyph();
        }
    } else {
        clear_currently_focused_node();
        current_navigation_mode = mode;
        for (engine::Node* node : get_tree()->get_nodes_in_group(NAVIGABLE_GROUP))
            if (NavigationInterpreter* adapter = navigation_interpreter_of(node))
                adapter->hide_input_glyph();
    }
}

void NavigationController::clear_currently_focused_node() {
    if (engine::Node* focused = get_focused_node()) {
        const auto* thing = dynamic_cast<const Navigable*>(focused);
        // The adapter is called only if the thing itself says it is focused, so one that has
        // already lost its highlight is not unfocused twice.
        if (thing != nullptr && thing->is_focused)
            if (NavigationInterpreter* adapter = navigation_interpreter_of(focused))
                adapter->unfocus_node();
    }
    // Reset even when the node no longer exists, so that no stale id remains.
    currently_focused_node = engine::ObjectId{};
    if (Cursor* c = cursor()) c->hide_hover_nodes();
}

// --- input ---

bool NavigationController::released(const engine::InputEvent& event,
                                    std::string_view action) const {
    // With two keys on one action, letting go of the first gives false while the second is down;
    // letting go of the second gives true. This needs the pressed state to include the present
    // event already.
    const engine::Input* input = engine::Input::of(this);
    const engine::InputMap& map = input ? input->map() : engine::InputMap::global();
    if (!map.event_is_action_released(event, action)) return false;
    // Another key or button still holding the action keeps it from being released.
    return input == nullptr || !input->is_action_pressed(action);
}

// One event leads to at most one action: the first match returns, so the order of the tests
// decides when a key is bound to several.
void NavigationController::_input(const engine::InputEvent& event) {
    if (event.is_pointer()) return;
    if (released(event, "move_right")) return horizontal_step(1);
    if (released(event, "move_left")) return horizontal_step(-1);
    if (released(event, "move_down")) return vertical_step(1);
    if (released(event, "move_up")) return vertical_step(-1);
    if (released(event, "interact")) {
        // Coming from mouse mode this clears the focus, so the first press just changes mode and
        // interacts with nothing.
        set_current_navigation_mode(NavigationModes::KEYBOARD);
        if (engine::Node* focused = get_focused_node())
            if (NavigationInterpreter* adapter = navigation_interpreter_of(focused))
                adapter->interact_with_node();
        return;
    }
    // These two are not passed to any node here; they just enter keyboard mode and drop the focus.
    if (released(event, "hit") || released(event, "stand")) {
        set_current_navigation_mode(NavigationModes::KEYBOARD);
        clear_currently_focused_node();
        return;
    }
    for (std::string_view action : GROUP_ACTIONS)
        if (released(event, action)) return group_action(action);
    // Reached only when no action above matched, so a stick movement that is also bound to an
    // action does not step twice. The kind test is what makes the cast below valid.
    if (event.kind() != engine::InputEvent::Kind::PadAxis) return;
    const auto& motion = static_cast<const engine::InputEventPadAxis&>(event);
    // Only the left stick at full deflection steps; there is no dead zone and no repeat.
    if (motion.value != 1.0 && motion.value != -1.0) return;
    // Positive means right or down, as in the steps: LeftY at -1.0 calls vertical_step(-1), the
    // same as "move_up".
    const int direction = motion.value > 0 ? 1 : -1;
    if (motion.axis == engine::PadAxis::LeftX)
        horizontal_step(direction);
    else if (motion.axis == engine::PadAxis::LeftY)
        vertical_step(direction);
}

}  // namespace game
