#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
class SceneTree;
}  // namespace engine

namespace game {

// The single input gate of the game: which kind of interaction the screen allows now, and for
// any node whether it may react to hover or focus and to a click or "interact".
//
// Answers depend only on the current state and on the name of the node's parent (and, for the
// pointer service, the node's own name "Cursor"), so the parent names below are binding for
// every screen.
//
// A change is deferred: set_interaction_state starts a 0.001 s tree timer that also runs while
// the game is paused, and the change lands when it ends (at the next frame step at the latest).
// Until then the old state answers, with one exception: a request that closes clicks closes
// them at once for every later input event, until a later request that opens them lands. A
// screen that accepts a click asks for the state of its sequence as it does, so a second click
// queued in the same frame (a stalled frame) acts on nothing; the click that made the request
// still reaches its other listeners (a click that dismisses a speech line also presses the
// button under it). Requests land one after another in the order they were made.
//
// The pause is held by the gate: hold_pause remembers the state the gate is heading to and asks
// for PAUSED; while it is held, a request from the game under the pause (a deferred call, a
// line shown in the frame of the pause) changes nothing now and becomes the state to come back
// to; release_pause asks for it. So nothing the paused game asks for lands over the pause menu,
// and nothing it asked for is lost at the resume.
class InteractionState : public engine::Object {
  public:
    enum class States { PLAYING, PREVIEWING, CHOOSING, PEEKING, PAUSED, NO_INTERACTION };

    static constexpr double CHANGE_DELAY = 0.001;

    explicit InteractionState(engine::SceneTree& tree);

    States current_state = States::PLAYING;
    States previous_state = States::PLAYING;
    // After every real change of current_state.
    engine::Signal<> interaction_state_changed;

    void set_interaction_state(States new_state);

    // --- the pause ---
    // Remembers heading_state() and asks for PAUSED. Nothing while a pause is held.
    void hold_pause();
    // Asks for the state to come back to: the one remembered, or the last one asked for under
    // the pause. Nothing while no pause is held.
    void release_pause();
    // The paused screen goes (quit to the title): the state stays PAUSED until the next screen
    // asks for its own, and nothing is restored.
    void drop_pause();
    bool pause_held() const { return pause_held_; }
    // What release_pause will ask for.
    States state_after_pause() const { return state_after_pause_; }
    // The state the game last asked for: heading_state(), or under a held pause the one it
    // comes back to.
    States last_asked_state() const { return pause_held_ ? state_after_pause_ : heading_state(); }

    bool is_object_hoverable(const engine::Node* object) const;
    bool is_object_clickable(const engine::Node* object) const;

    // The same rules for a given state and names, as the gates apply them. `parent_name` is
    // nullptr for a node outside the scene tree.
    static bool hoverable_in(States state, const std::string* parent_name,
                             std::string_view own_name);
    static bool clickable_in(States state, const std::string* parent_name);

    // Requests made whose change has not landed yet.
    size_t pending_changes() const { return pending_.size(); }
    // The state current_state will hold once every request made so far has landed: the one to
    // store for later, since a request made this frame is not current yet.
    States heading_state() const;

  private:
    struct Request {
        States state;
        // The tree's input event count when it was made.
        uint64_t input_event;
    };
    struct Change {
        States current;
        States previous;
    };
    // What a request does to the pair (current, previous); nothing when it changes nothing.
    static std::optional<Change> change_by(States current, States previous, States requested);
    // Whether every state that the requests made before the input event being dispatched now
    // pass through lets the node be clicked: a screen that took an earlier click of this frame
    // has closed its clicks already, until its call for input again lands.
    bool clicks_stay_open_for(const std::string* parent_name) const;
    void apply_next_request();

    void request(States new_state);

    engine::SceneTree& tree_;
    std::deque<Request> pending_;
    bool pause_held_ = false;
    States state_after_pause_ = States::PLAYING;
};

const char* to_string(InteractionState::States state);

}  // namespace game
