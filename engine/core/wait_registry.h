#pragma once

// Every pending wait of the process, known by who waits and for what, so that a headless run
// that goes idle can tell a player's decision from a stall.
//
// There are two kinds. A wait is something the game itself will end: a card arriving, an effect
// completing, a signal that some other part emits. A decision point is something only the player
// ends: their turn, an open prompt or preview, a dialogue line waiting to be dismissed. A run
// with nothing scheduled that still holds a wait has stalled; one that holds only decision
// points rests at a decision.
//
// Signal::wait and Completion register their waits themselves; anything else holds a WaitToken.
// An entry is listed while its token is pending and its waiter lives (an entry without a waiter
// is listed while the token is pending). Releasing the token ends the wait. A token destroyed
// while still pending means that whatever would have ended the wait is gone (an effect freed with
// its card, a signal freed with its emitter): the wait stays listed, marked as one that can no
// longer end, for as long as its waiter lives.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

enum class WaitKind { Wait, Decision };

namespace detail {
struct WaitEntry;
}

class WaitToken {
  public:
    WaitToken() = default;
    WaitToken(const Object* waiter, std::string what, WaitKind kind = WaitKind::Wait);
    WaitToken(ObjectId waiter, std::string what, WaitKind kind = WaitKind::Wait);
    WaitToken(WaitToken&& other) noexcept;
    WaitToken& operator=(WaitToken&& other) noexcept;
    WaitToken(const WaitToken&) = delete;
    WaitToken& operator=(const WaitToken&) = delete;
    // A pending token is abandoned (see above).
    ~WaitToken();

    // The wait has ended; the entry leaves the list. Releasing twice does nothing.
    void release();
    bool is_pending() const { return entry_ != nullptr; }

  private:
    void abandon();
    std::shared_ptr<detail::WaitEntry> entry_;
};

// One listed entry.
struct PendingWait {
    // The waiter's tree path (or its type) and id, "?" without a waiter.
    std::string waiter;
    std::string what;
    WaitKind kind = WaitKind::Wait;
    // Its token was destroyed while pending: nothing can end it any more.
    bool abandoned = false;

    // "waiter: what", with "(decision)" or "(can no longer end)" after it where that applies.
    std::string describe() const;
};

// Every listed entry, in the order they were registered.
std::vector<PendingWait> pending_wait_list();
// The same, described.
std::vector<std::string> pending_waits();
// The entries that hold a run up, described: what a stall report lists. Without a decision
// point, every entry that is not one; while a decision point is pending, only the entries that
// can no longer end, since every other wait may be waiting for the player's answer (a move whose
// card's effect has asked the player to pick a card waits, through the effect, for the pick).
std::vector<std::string> stalled_waits();
// Whether a decision point is pending (one that can no longer end does not count).
bool has_decision_point();

}  // namespace engine
