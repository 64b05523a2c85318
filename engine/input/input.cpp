/*
 * Turns a tree's input events into action states and hover signals. Each event first updates the
 * pointer, then the actions, then the hover; a further hover pass may run when the tree starts
 * processing, to catch areas that moved under a resting pointer. Actions are tracked as sets of
 * held sources, so an action ends when its last source lets go. A registry maps each tree to its
 * Input, through which hover areas report themselves, and hovered_count_ has to stay in step with
 * their hovered_ flags.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/hover_area.h"
#include "engine/input/input_event.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

std::map<const SceneTree*, Input*>& registry() {
    static std::map<const SceneTree*, Input*> r;
    return r;
}

// Ids are never reused: a live id still names the area it was taken from.
HoverArea* live_area(ObjectId id) {
    // The cast is unchecked, so only ids taken from a HoverArea may be passed. A freed area gives
    // null.
    return static_cast<HoverArea*>(object_from_id(id));
}

// The areas' ids in tree order (all inside the tree).
std::vector<ObjectId> in_tree_order(std::vector<HoverArea*>& areas) {
    // Sorts the caller's vector in place. Ids are returned because the pointers may dangle once
    // handlers start to run.
    std::stable_sort(areas.begin(), areas.end(), [](const HoverArea* a, const HoverArea* b) {
        return SceneTree::is_before_in_tree_order(a, b);
    });
    std::vector<ObjectId> ids;
    ids.reserve(areas.size());
    for (const HoverArea* a : areas)
        ids.push_back(a->get_instance_id());
    return ids;
}

// Only the latest frame of each action is stored, so nothing needs resetting between frames; an
// action without an entry gives false.
bool frame_is(const std::map<std::string, uint64_t, std::less<>>& frames, std::string_view action,
              uint64_t frame) {
    auto it = frames.find(action);
    return it != frames.end() && it->second == frame;
}

}  // namespace

Input::Input(SceneTree& tree, InputMap& map) : tree_(tree), map_(map) {
    // A later Input for the same tree replaces the earlier one here.
    registry()[&tree_] = this;
    connection_ = tree_.input_event.connect([this](const InputEvent& e) { on_event(e); }, this);
    process_connection_ = tree_.process_started.connect([this] { on_process_started(); }, this);
    // Areas already in the tree; those that come later report themselves.
    tree_.for_each_node_in_tree_order([this](Node* n) {
        if (auto* area = dynamic_cast<HoverArea*>(n)) {
            areas_.push_back(area);
            // An area may already be hovered under an earlier Input; leaving it out would make the
            // count too low when that hover ends.
            if (area->hovered_) ++hovered_count_;
        }
    });
    hover_due_ = !areas_.empty();
}

Input::~Input() {
    connection_.disconnect();
    process_connection_.disconnect();
    auto it = registry().find(&tree_);
    // Removes only its own entry, so an Input that has been replaced does not unregister its
    // successor when it dies.
    if (it != registry().end() && it->second == this) registry().erase(it);
}

Input* Input::for_tree(const SceneTree* tree) {
    if (!tree) return nullptr;
    auto it = registry().find(tree);
    return it == registry().end() ? nullptr : it->second;
}

Input* Input::of(const Node* node) {
    return node ? for_tree(node->get_tree()) : nullptr;
}

// --- actions ---

bool Input::is_action_pressed(std::string_view action) const {
    auto it = held_.find(action);
    return it != held_.end() && !it->second.empty();
}

bool Input::is_action_just_pressed(std::string_view action) const {
    return frame_is(pressed_frame_, action, tree_.get_frame());
}

bool Input::is_action_just_released(std::string_view action) const {
    return frame_is(released_frame_, action, tree_.get_frame());
}

void Input::on_event(const InputEvent& event) {
    if (event.is_pointer()) {
        // Any pointer event that is not a motion is read as a mouse button, so is_pointer() must
        // hold for these two kinds alone.
        pointer_ = event.kind() == InputEvent::Kind::MouseMotion
                       ? static_cast<const InputEventMouseMotion&>(event).position
                       : static_cast<const InputEventMouseButton&>(event).position;
        pointer_known_ = true;
    }
    // Echoes change no action, but a pointer echo still reaches the hovered areas. Actions run
    // before hover, so their listeners see the new pointer position with the old hover state.
    if (!event.echo) update_actions(event);
    if (event.is_pointer()) update_hover(&event);
}

void Input::update_actions(const InputEvent& event) {
    // Keys and mouse buttons keep device 0, the number a pad may have too; the type stored in
    // Source tells them apart.
    int device = 0;
    if (event.kind() == InputEvent::Kind::PadButton)
        device = static_cast<const InputEventPadButton&>(event).device;
    else if (event.kind() == InputEvent::Kind::PadAxis)
        device = static_cast<const InputEventPadAxis&>(event).device;

    for (const std::string& action : map_.actions_of(event)) {
        for (const InputBinding& b : map_.get_bindings(action)) {
            if (!b.matches(event)) continue;
            int code = 0;
            switch (b.type) {
                case InputBinding::Type::Key:
                    code = b.keycode;
                    break;
                case InputBinding::Type::MouseButton:
                    code = static_cast<int>(b.mouse_button);
                    break;
                case InputBinding::Type::PadButton:
                    code = static_cast<int>(b.pad_button);
                    break;
                case InputBinding::Type::PadAxis:
                    code = static_cast<int>(b.pad_axis);
                    break;
            }
            // Names one physical source. The axis direction is part of it, so both halves of a
            // stick axis can be bound and held separately.
            const Source s{static_cast<int>(b.type), device, code, b.axis_direction};
            if (binding_is_down(b, event))
                hold(action, s);
            else
                let_go(action, s);
        }
    }
}

void Input::hold(const std::string& action, const Source& s) {
    auto& sources = held_[action];
    const bool was_pressed = !sources.empty();
    // Signals only on the step from no source to one. With Space and a pad button bound to the
    // same action, pressing both signals once, and a repeated press of either is ignored.
    if (!sources.insert(s).second || was_pressed) return;
    // Recorded before the signal, so a listener asking is_action_just_pressed() gets true.
    pressed_frame_[action] = tree_.get_frame();
    action_pressed.emit(action);
}

void Input::let_go(const std::string& action, const Source& s) {
    auto it = held_.find(action);
    // Ignores a source that was not held, such as a button whose pad has already been
    // disconnected, and waits while another source still holds the action.
    if (it == held_.end() || it->second.erase(s) == 0 || !it->second.empty()) return;
    released_frame_[action] = tree_.get_frame();
    action_released.emit(action);
}

// --- pointer ---

void Input::pointer_left_window() {
    // pointer_ keeps its last position, so this flag is what makes the pass below treat no area as
    // under the pointer.
    pointer_known_ = false;
    update_hover(nullptr);
}

void Input::set_custom_pointer(std::shared_ptr<const Image> image, Vector2 hotspot) {
    pointer_state_.image = std::move(image);
    pointer_state_.hotspot = hotspot;
    // Counts as a change on every call, even with the same image; the functions below leave the
    // revision alone when nothing changes.
    ++pointer_state_.revision;
}

void Input::set_custom_pointer(std::shared_ptr<const Texture> texture, Vector2 hotspot) {
    if (!texture) {
        clear_custom_pointer();
        return;
    }
    // Shares the texture's own picture, kept alive by the texture.
    const Image* image = &texture->image();
    // The address was read beforehand because the move empties texture. This constructor points at
    // the image but owns the texture.
    set_custom_pointer(std::shared_ptr<const Image>(std::move(texture), image), hotspot);
}

void Input::clear_custom_pointer() {
    if (!pointer_state_.image) return;
    pointer_state_.image.reset();
    pointer_state_.hotspot = Vector2();
    ++pointer_state_.revision;
}

void Input::set_system_pointer_visible(bool visible) {
    if (pointer_state_.system_visible == visible) return;
    pointer_state_.system_visible = visible;
    ++pointer_state_.revision;
}

// --- pads ---

void Input::pad_connected(int device, std::string name) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [device](const PadInfo& p) { return p.device == device; });
    // A known device connecting again only gets its new name, so there is one entry per device,
    // but the signal is sent either way.
    if (it != pads_.end())
        it->name = std::move(name);
    else
        pads_.push_back(PadInfo{device, std::move(name)});
    pad_connection_changed.emit(device, true);
}

void Input::pad_disconnected(int device) {
    auto it = std::find_if(pads_.begin(), pads_.end(),
                           [device](const PadInfo& p) { return p.device == device; });
    if (it == pads_.end()) return;
    pads_.erase(it);
    // A pad that goes away lets go of whatever it held.
    for (auto& [action, sources] : held_) {
        // Released actions stay in held_ with an empty set; without this check they would be
        // signalled as released again.
        const bool was_pressed = !sources.empty();
        std::erase_if(sources, [device](const Source& s) {
            // The type test matters for device 0: without it, unplugging that pad would also let
            // go of held keys and mouse buttons.
            return s.device == device &&
                   (s.type == static_cast<int>(InputBinding::Type::PadButton) ||
                    s.type == static_cast<int>(InputBinding::Type::PadAxis));
        });
        if (was_pressed && sources.empty()) {
            released_frame_[action] = tree_.get_frame();
            action_released.emit(action);
        }
    }
    pad_connection_changed.emit(device, false);
}

// --- hover ---

void Input::refresh_hover() {
    update_hover(nullptr);
}

void Input::hover_area_entered(HoverArea& area) {
    // The constructor may have collected the area already, and a second entry would have it
    // examined twice per pass.
    if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end()) areas_.push_back(&area);
    // No hit test happens here; the area waits for the next pass.
    hover_due_ = true;
}

void Input::hover_area_exited(HoverArea& area) {
    if (area.hovered_) hover_dropped();
    std::erase(areas_, &area);
}

void Input::hover_dropped() {
    if (hovered_count_ > 0) --hovered_count_;
}

// Stays true throughout a pause and for one pass after it, when paused_seen_ still holds the old
// state.
bool Input::hover_may_have_changed() const {
    return hover_due_ || transforms_seen_ != Node2D::transform_revision() ||
           paused_seen_ != tree_.is_paused() || tree_.is_paused();
}

void Input::on_process_started() {
    // With no pointer only a hover can change (it ends); with neither there is nothing to do.
    if (!pointer_known_ && hovered_count_ == 0) return;
    if (hover_may_have_changed()) update_hover(nullptr);
}

void Input::update_hover(const InputEvent* event) {
    // Noted before any handler runs. If a handler moves an area, the revision moves past the one
    // seen here and the next frame makes another pass.
    hover_due_ = false;
    transforms_seen_ = Node2D::transform_revision();
    paused_seen_ = tree_.is_paused();

    // No handler runs while the list is read: they may add, free, move or disable areas, so
    // each area is checked again before it is signalled.
    std::vector<HoverArea*> exiting, entering;
    for (HoverArea* a : areas_) {
        if (!a->can_process()) continue;
        const bool under = pointer_known_ && a->is_enabled() && a->has_point(pointer_);
        if (a->hovered_ && !under) exiting.push_back(a);
        if (!a->hovered_ && under) entering.push_back(a);
    }
    // Exits go out before entries, so when the pointer crosses from one area to another, the first
    // has ended its hover before the second begins.
    for (ObjectId id : in_tree_order(exiting)) {
        HoverArea* a = live_area(id);
        if (!a || !a->hovered_) continue;
        // Flag and count change before the signal. A listener that disables the area then finds no
        // hover to end, and the count drops once.
        a->hovered_ = false;
        hover_dropped();
        a->mouse_exited.emit();
    }
    for (ObjectId id : in_tree_order(entering)) {
        HoverArea* a = live_area(id);
        // hovered_ can already be set if a handler caused a nested pass; entering again would
        // count the area twice.
        if (!a || a->hovered_ || !a->is_inside_tree() || !a->is_enabled() || !pointer_known_ ||
            !a->has_point(pointer_))
            continue;
        a->hovered_ = true;
        ++hovered_count_;
        a->mouse_entered.emit();
    }
    // Passes without an event only update the hover state.
    if (!event) return;
    // Collected after the signals, so an area entered by this very event receives it too. Every
    // hovered area gets it, not just the topmost.
    std::vector<HoverArea*> hovered;
    for (HoverArea* a : areas_)
        if (a->hovered_ && a->can_process()) hovered.push_back(a);
    for (ObjectId id : in_tree_order(hovered)) {
        HoverArea* a = live_area(id);
        if (!a || !a->hovered_ || !a->is_inside_tree()) continue;
        const int shape = a->shape_at(pointer_);
        // An earlier listener may have moved or disabled the area, in which case shape_at() gives
        // -1 and the event is skipped.
        if (shape >= 0) a->input_event.emit(*event, shape);
    }
}

bool is_left_button_release(const InputEvent& event, const Node* node, std::string_view action) {
    if (event.kind() != InputEvent::Kind::MouseButton) return false;
    const auto& mb = static_cast<const InputEventMouseButton&>(event);
    const Input* input = Input::of(node);
    // A null node, or one whose tree has no Input, is judged by the global map.
    const InputMap& map = input != nullptr ? input->map() : InputMap::global();
    // Both halves must agree: a left release does not count if the map does not take it as a
    // release of the action.
    return mb.button == MouseButton::Left && !mb.pressed && !mb.echo &&
           map.event_is_action_released(event, action);
}

}  // namespace engine
