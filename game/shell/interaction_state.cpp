/*
 * Answers whether a node may be hovered or clicked, and queues the changes of the state those
 * answers rest on. Each request adds one entry to pending_ and starts one timer, and each timeout
 * takes one entry from the front, so entries and timers match one to one. change_by alone decides
 * what a request does; landing, the forecast in heading_state and the click check all use it and
 * therefore agree. While a pause is held, new states are only remembered, and release_pause queues
 * the last of them.
 */
#include "game/shell/interaction_state.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace game {

namespace {

using States = InteractionState::States;

// A null name, from a node without a parent in the tree, matches no list, so such a node passes
// only in states that allow everything.
bool name_in(const std::string* name, std::initializer_list<std::string_view> names) {
    if (name == nullptr) return false;
    return std::find(names.begin(), names.end(), std::string_view(*name)) != names.end();
}

// Holders of the settings panel's rows and arrows, and its reversion banner: they work in every
// state, so the settings stay usable over any screen.
bool is_settings_row(const std::string* parent_name) {
    return name_in(parent_name,
                   {"MusicSettingChanger", "SoundSettingChanger", "FullScreenSettingChanger",
                    "WindowedSettingsNodes", "SettingsNodes", "SettingsReversionBanner",
                    "ControlLeft", "ControlRight"});
}

bool hover_by_state(States state, const std::string* parent) {
    switch (state) {
        case States::PLAYING:
            return true;
        case States::PREVIEWING:
            return name_in(parent, {"ChoiceController", "IDCardChoiceController",
                                    "PreviewChoiceController", "ButtonZIndexNode2D"});
        case States::CHOOSING:
            return name_in(parent, {"ChoiceController", "CardChoiceController",
                                    "ActionChoiceController", "ButtonZIndexNode2D"});
        case States::PEEKING:
            return name_in(parent, {"Player", "Opponent", "DeckDisplay", "DiscardDisplay",
                                    "DiscardPilePosition", "ButtonZIndexNode2D"});
        case States::PAUSED:
            return name_in(parent,
                           {"PauseMenu", "SettingsPopOver", "CollectionScene", "CardLayer"});
        case States::NO_INTERACTION:
            return false;
    }
    return false;
}

// Differs from the hover table on purpose-built points: PREVIEWING lets choices hover but not be
// clicked, and PEEKING takes clicks under "IDCard" but hovers under "Player" and "Opponent".
bool click_by_state(States state, const std::string* parent) {
    switch (state) {
        case States::PLAYING:
            return true;
        case States::PREVIEWING:
            return false;
        case States::CHOOSING:
            return name_in(parent,
                           {"ChoiceController", "PreviewChoiceController", "CardChoiceController",
                            "ActionChoiceController", "ButtonZIndexNode2D"});
        case States::PEEKING:
            return name_in(parent, {"IDCard", "DeckDisplay", "DiscardDisplay",
                                    "DiscardPilePosition", "ButtonZIndexNode2D"});
        case States::PAUSED:
            return name_in(parent,
                           {"PauseMenu", "SettingsPopOver", "CollectionScene", "CardLayer"});
        case States::NO_INTERACTION:
            return false;
    }
    return false;
}

// The result points at the parent's own name, so use it at once and do not store it beyond the
// parent's life.
const std::string* parent_name_of(const engine::Node* object) {
    if (object == nullptr || !object->is_inside_tree() || object->get_parent() == nullptr)
        return nullptr;
    return &object->get_parent()->get_name();
}

}  // namespace

InteractionState::InteractionState(engine::SceneTree& tree) : tree_(tree) {}

void InteractionState::set_interaction_state(States new_state) {
    // Each call overwrites the last: CHOOSING and then PLAYING under a pause resumes to PLAYING.
    if (pause_held_) {
        state_after_pause_ = new_state;
        return;
    }
    request(new_state);
}

void InteractionState::hold_pause() {
    // A second hold would otherwise remember PAUSED as the state to come back to.
    if (pause_held_) return;
    // Read before PAUSED is queued, since heading_state counts pending requests. With PLAYING
    // current and CHOOSING pending, CHOOSING is remembered.
    state_after_pause_ = heading_state();
    request(States::PAUSED);
    pause_held_ = true;
}

void InteractionState::release_pause() {
    if (!pause_held_) return;
    pause_held_ = false;
    request(state_after_pause_);
}

void InteractionState::drop_pause() {
    pause_held_ = false;
}

void InteractionState::request(States new_state) {
    // The event count lets clicks_stay_open_for tell requests of the current input event from
    // older ones.
    pending_.push_back({new_state, tree_.get_input_event_count()});
    auto timer = tree_.create_timer(CHANGE_DELAY, /*process_while_paused=*/true);
    timer->timeout.connect([this] { apply_next_request(); }, this);
}

std::optional<InteractionState::Change> InteractionState::change_by(States current, States previous,
                                                                    States requested) {
    // Returning early also protects the previous state: a repeated PREVIEWING would otherwise
    // replace PEEKING as previous, and closing the preview would no longer lead back to it.
    if (requested == current) return std::nullopt;
    // A preview opened while peeking returns to peeking when it closes.
    if (current == States::PREVIEWING && previous == States::PEEKING &&
        requested == States::PLAYING)
        requested = States::PEEKING;
    return Change{requested, current};
}

// Replays the queue on copies instead of taking its last entry, because change_by may redirect a
// request: from PLAYING, pending PEEKING, PREVIEWING, PLAYING end in PEEKING.
States InteractionState::heading_state() const {
    States current = current_state;
    States previous = previous_state;
    for (const Request& request : pending_)
        if (auto change = change_by(current, previous, request.state)) {
            current = change->current;
            previous = change->previous;
        }
    return current;
}

bool InteractionState::clicks_stay_open_for(const std::string* parent_name) const {
    const uint64_t this_event = tree_.get_input_event_count();
    States current = current_state;
    States previous = previous_state;
    // Starts from the current state, which is_object_clickable checks itself, and tests each state
    // after it. If event 7 asked for NO_INTERACTION and then PLAYING, a click in event 8 is
    // refused although the last state would allow it.
    for (const Request& request : pending_) {
        // The event being handled still reaches its other listeners by the old state.
        if (request.input_event == this_event) break;
        if (auto change = change_by(current, previous, request.state)) {
            current = change->current;
            previous = change->previous;
            if (!clickable_in(current, parent_name)) return false;
        }
    }
    return true;
}

void InteractionState::apply_next_request() {
    if (pending_.empty()) return;
    const States requested = pending_.front().state;
    pending_.pop_front();
    // Worked out against the state at landing, not at the time of the request, as earlier requests
    // may have landed in between.
    const auto change = change_by(current_state, previous_state, requested);
    if (!change) return;
    // Both fields are set and the entry is already popped before the signal, so listeners that
    // query the gate or make new requests see the finished change.
    previous_state = change->previous;
    current_state = change->current;
    interaction_state_changed.emit();
}

bool InteractionState::hoverable_in(States state, const std::string* parent_name,
                                    std::string_view own_name) {
    if (hover_by_state(state, parent_name)) return true;
    if (is_settings_row(parent_name)) return true;
    // The bounds 0 to 5 span PLAYING to NO_INTERACTION, so a state added after these would refuse
    // the cursor until the upper bound grows.
    return own_name == "Cursor" && state != States::CHOOSING && state != States::PREVIEWING &&
           static_cast<int>(state) >= 0 && static_cast<int>(state) <= 5;
}

bool InteractionState::clickable_in(States state, const std::string* parent_name) {
    return click_by_state(state, parent_name) || is_settings_row(parent_name);
}

// Looks at the current state alone; unlike clicks, hovers stay open until a pending change lands.
bool InteractionState::is_object_hoverable(const engine::Node* object) const {
    if (object == nullptr) return false;
    return hoverable_in(current_state, parent_name_of(object), object->get_name());
}

bool InteractionState::is_object_clickable(const engine::Node* object) const {
    if (object == nullptr) return false;
    const std::string* parent = parent_name_of(object);
    return clickable_in(current_state, parent) && clicks_stay_open_for(parent);
}

const char* to_string(InteractionState::States state) {
    switch (state) {
        case States::PLAYING:
            return "PLAYING";
        case States::PREVIEWING:
            return "PREVIEWING";
        case States::CHOOSING:
            return "CHOOSING";
        case States::PEEKING:
            return "PEEKING";
        case States::PAUSED:
            return "PAUSED";
        case States::NO_INTERACTION:
            return "NO_INTERACTION";
    }
    // Reached only by a value outside the enum.
    return "UNKNOWN";
}

}  // namespace game
