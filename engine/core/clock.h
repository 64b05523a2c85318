#pragma once

#include <cstdint>

namespace engine {

// The time source of a scene tree, and the source of its fresh random seeds. A manual clock
// moves only when told to (tests and headless runs advance it by each frame's delta) and knows
// nothing of the world outside; a system clock follows the monotonic wall clock.
//
// Time moves in whole frames, so several waits often fall due in the same frame (a whole pile
// of cards that started moving together lands together). Their completions are delivered in the
// order their waits started (SceneTree::next_wait_order, taken by every timer, tween, animation
// and sound when it starts), never in the order the tree happens to visit them. So of moves that
// start together and take equally long, the one started last reports last: waiting for the last
// card of a batch waits for the whole batch.
class Clock {
  public:
    enum class Mode { Manual, System };

    explicit Clock(Mode mode = Mode::Manual);

    Mode mode() const { return mode_; }
    uint64_t ticks_usec() const;
    uint64_t ticks_msec() const { return ticks_usec() / 1000; }
    double seconds() const { return static_cast<double>(ticks_usec()) / 1e6; }

    // A seed for a random stream that should differ from one game to the next (a new run's
    // streams, the pitch of card sounds). A system clock takes it from the system's entropy and
    // the time; a manual clock gives the next number of a fixed sequence that starts anew with
    // every clock, so a stepped game is a function of its seeds and inputs alone.
    uint64_t fresh_seed();

    // Manual clocks only; ignored by a system clock.
    void advance(double seconds);
    void advance_usec(uint64_t usec);
    void set_usec(uint64_t usec);

  private:
    Mode mode_;
    uint64_t manual_usec_ = 0;
    uint64_t system_origin_usec_ = 0;
    // How many seeds a manual clock has given.
    uint64_t manual_seeds_given_ = 0;
};

}  // namespace engine
