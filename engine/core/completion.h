#pragma once

// The end of one call of an operation that takes time: the caller's continuation, handed to the
// operation as its last argument and fired by the operation exactly once, when that call (and
// only that call) is over. Where several calls of one operation can overlap (two moves of one
// card, two damages to one side), each has its own completion, so no call's end releases the
// waiter of another; the operation's public signal still fires for whoever merely listens.
//
//     side.move_card_to_new_pile(card, "draw_pile", "play_pile", false, -1,
//                                {[this](Card* c) { on_card_landed(c); }, this, "the hit card"});
//
// A completion is a registered wait (wait_registry.h) of its waiter, listed until it fires. Its
// copies share one state, so an operation may pass it through as many steps as it likes: the
// first call of any copy fires it; a second call is a development assertion and is otherwise
// ignored. When the waiter has died the continuation is skipped. When the last copy is dropped
// unfired (the step that held it was freed), the wait stays listed as one that can no longer end.
//
// An operation that refuses a call outright, and says so to its caller by its return value
// (a prompt asked with nothing to offer), cancels the completion it was given instead: the wait
// ends and the continuation is dropped; firing it afterwards is a development assertion.
//
// An empty completion (the default) has nobody waiting: firing it does nothing.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/wait_registry.h"

namespace engine {

template <typename... Args>
class Completion {
  public:
    using Handler = std::function<void(Args...)>;

    Completion() = default;
    Completion(Handler fn, const Object* waiter, std::string what)
        : state_(std::make_shared<State>()) {
        state_->fn = std::move(fn);
        state_->waiter = waiter ? waiter->get_instance_id() : ObjectId{};
        state_->what = what;
        state_->token = WaitToken(state_->waiter, std::move(what));
    }

    // Ends the call (see above).
    void operator()(Args... args) const {
        if (!state_) return;
        if (state_->fired) {
            development_assertion(std::string(state_->cancelled ? "a cancelled completion fired: "
                                                                : "a completion fired twice: ") +
                                  state_->what);
            return;
        }
        state_->fired = true;
        state_->token.release();
        // Keeps the state, and so the handler, alive through the call.
        std::shared_ptr<State> keep = state_;
        Handler fn = std::move(keep->fn);
        keep->fn = nullptr;
        if (fn && (keep->waiter.is_null() || is_instance_valid(keep->waiter))) fn(args...);
    }

    // The call was refused: see above. Does nothing once fired or cancelled.
    void cancel() const {
        if (!state_ || state_->fired) return;
        state_->fired = true;
        state_->cancelled = true;
        state_->token.release();
        state_->fn = nullptr;
    }

    bool is_empty() const { return !state_; }
    // Not empty and not yet fired.
    bool is_pending() const { return state_ && !state_->fired; }
    // Who waits (null without a waiter or for an empty completion).
    ObjectId waiter() const { return state_ ? state_->waiter : ObjectId{}; }
    const std::string& what() const {
        static const std::string none;
        return state_ ? state_->what : none;
    }

  private:
    struct State {
        Handler fn;
        ObjectId waiter;
        std::string what;
        bool fired = false;
        bool cancelled = false;
        WaitToken token;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
