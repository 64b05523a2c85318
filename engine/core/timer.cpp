/*
 * Counts a timer down and posts its timeout to the tree as a completion, under an order number
 * drawn at each start and each repeat.
 */
#include "engine/core/timer.h"

#include "engine/core/scene_tree.h"

namespace engine {

void Timer::start(double seconds) {
    if (seconds > 0) wait_time_ = seconds;
    time_left_ = wait_time_;
    running_ = true;
    order_ = SceneTree::next_wait_order();
}

void Timer::_ready() {
    if (autostart_ && !running_) start();
}

void Timer::_advance(double delta) {
    if (!running_) return;
    time_left_ -= delta;
    if (time_left_ > 1e-9) return;
    if (one_shot_) {
        running_ = false;
        time_left_ = 0;
    } else {
        // Carries the overshoot into the next round: 0.1 left, a delta of 0.3 and a wait of 1.0
        // leave 0.8.
        time_left_ += wait_time_;
        if (time_left_ <= 0) time_left_ = wait_time_;
    }
    if (SceneTree* tree = get_tree())
        tree->post_completion(
            order_, [this] { timeout.emit(); }, this);
    if (!one_shot_) order_ = SceneTree::next_wait_order();
}

}  // namespace engine
