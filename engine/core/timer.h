#pragma once

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

// A timer node. It counts down in the tree's advance phase and emits `timeout`; a repeating
// timer starts again at once. Give it PauseMode::Process to keep it running while paused.
class Timer : public Node {
  public:
    explicit Timer(std::string name = "Timer") : Node(std::move(name)) {}

    Signal<> timeout;

    void set_wait_time(double seconds) { wait_time_ = seconds; }
    double get_wait_time() const { return wait_time_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    bool is_one_shot() const { return one_shot_; }
    void set_autostart(bool autostart) { autostart_ = autostart; }
    // Marks the timer as the beat of a cosmetic loop (a foil's shine): the tree does not count
    // it as work still to do, so a headless run can rest while it runs.
    void set_ambient(bool ambient) { ambient_ = ambient; }

    // Starts (or restarts) with the given time, or the wait time when none is given.
    void start(double seconds = -1.0);
    void stop() { running_ = false; }
    bool is_stopped() const { return !running_; }
    double get_time_left() const { return running_ ? time_left_ : 0.0; }

    void _ready() override;
    void _advance(double delta) override;
    bool _has_pending_work() const override { return running_ && one_shot_ && !ambient_; }

  private:
    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = true;
    bool autostart_ = false;
    bool running_ = false;
    bool ambient_ = false;
    uint64_t order_ = 0;
};

}  // namespace engine
