#pragma once

#include <cstdint>

namespace engine {

// The time source of a scene tree. A manual clock moves only when told to (tests and headless
// runs advance it by each frame's delta); a system clock follows the monotonic wall clock.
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

    // Manual clocks only; ignored by a system clock.
    void advance(double seconds);
    void advance_usec(uint64_t usec);
    void set_usec(uint64_t usec);

  private:
    Mode mode_;
    uint64_t manual_usec_ = 0;
    uint64_t system_origin_usec_ = 0;
};

}  // namespace engine
