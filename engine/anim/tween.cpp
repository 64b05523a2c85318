#include "engine/anim/tween.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

namespace {
// Times within this of a step's end count as reaching it (frame deltas add up with rounding).
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void CallbackTweener::update(double elapsed) {
    if (fired_ || elapsed < delay_ - kTimeEpsilon) return;
    fired_ = true;
    if (fn_) fn_();
}

Tween::Tween(Private, Node& node)
    : node_(node.get_instance_id()), order_(SceneTree::next_wait_order()) {}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::create(Node& node) {
    auto tween = std::make_shared<Tween>(Private{}, node);
    if (SceneTree* tree = node.get_tree()) {
        tween->tree_ = tree;
        tree->add_ticker(tween);
    } else {
        // Held by the node's signal until it enters a tree; dropped with the node otherwise.
        node.tree_entered.connect(
            [tween, id = node.get_instance_id()] {
                Node* n = object_from_id_as<Node>(id);
                if (!n || !n->get_tree() || tween->tree_) return;
                tween->tree_ = n->get_tree();
                tween->tree_->add_ticker(tween);
            },
            &node, CONNECT_ONE_SHOT);
    }
    return tween;
}

Node* Tween::live_node() const {
    return object_from_id_as<Node>(node_);
}

bool Tween::is_valid() const {
    return valid_ && !done_ && is_instance_valid(node_);
}

Tweener& Tween::append(std::unique_ptr<Tweener> tweener) {
    Tweener& ref = *tweener;
    const bool join = !steps_.empty() && !chain_next_ && (parallel_all_ || parallel_next_) &&
                      current_ < steps_.size();
    if (join) {
        steps_.back().tweeners.push_back(std::move(tweener));
    } else {
        steps_.emplace_back();
        steps_.back().tweeners.push_back(std::move(tweener));
    }
    parallel_next_ = false;
    chain_next_ = false;
    return ref;
}

CallbackTweener& Tween::tween_callback(std::function<void()> fn) {
    return static_cast<CallbackTweener&>(append(std::make_unique<CallbackTweener>(std::move(fn))));
}

IntervalTweener& Tween::tween_interval(double seconds) {
    return static_cast<IntervalTweener&>(append(std::make_unique<IntervalTweener>(seconds)));
}

Tween& Tween::set_parallel(bool parallel) {
    parallel_all_ = parallel;
    return *this;
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    chain_next_ = false;
    return *this;
}

Tween& Tween::chain() {
    chain_next_ = true;
    parallel_next_ = false;
    return *this;
}

Tween& Tween::set_trans(TransitionType trans) {
    trans_ = trans;
    return *this;
}

Tween& Tween::set_ease(EaseType ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::set_speed_scale(double scale) {
    speed_scale_ = scale > 0 ? scale : 0;
    return *this;
}

void Tween::kill() {
    valid_ = false;
    // It will never emit again: dropping the handlers also frees any that hold this tween.
    finished.disconnect_all();
}

bool Tween::is_held() const {
    const Node* node = live_node();
    return valid_ && !done_ && node && !node->is_inside_tree();
}

bool Tween::processes_while_paused() const {
    const Node* node = live_node();
    // A tween whose node is gone is ticked, so that it is dropped.
    return node == nullptr || !node->is_inside_tree() || node->can_process();
}

bool Tween::tick(double delta) {
    if (!valid_ || done_) return false;
    Node* node = live_node();
    if (!node) {
        kill();
        return false;
    }
    if (paused_ || !node->is_inside_tree() || !node->can_process()) return true;

    double remaining = std::max(0.0, delta) * speed_scale_;
    total_elapsed_ += remaining;
    // A step or callback may kill the tween, free its node outright or add steps: check after
    // every call and walk by index.
    while (current_ < steps_.size()) {
        Step& step = steps_[current_];
        step.elapsed += remaining;
        double total = 0;
        for (auto& t : step.tweeners)
            total = std::max(total, t->total_time());
        const bool ends = step.elapsed >= total - kTimeEpsilon;
        const double at = ends ? std::max(step.elapsed, total) : step.elapsed;
        for (size_t i = 0; i < steps_[current_].tweeners.size(); ++i) {
            steps_[current_].tweeners[i]->update(at);
            if (!valid_ || !is_instance_valid(node_)) {
                kill();
                return false;
            }
        }
        if (!ends) return true;
        // Tweeners added to this step by its own callbacks may make it longer.
        double total_now = 0;
        for (auto& t : steps_[current_].tweeners)
            total_now = std::max(total_now, t->total_time());
        if (steps_[current_].elapsed < total_now - kTimeEpsilon) return true;
        remaining = std::max(0.0, steps_[current_].elapsed - total_now);
        ++current_;
    }

    done_ = true;
    if (tree_) {
        tree_->post_completion(
            order_,
            [self = shared_from_this()] {
                if (is_instance_valid(self->node_)) self->finished.emit();
                self->finished.disconnect_all();
            },
            this);
    }
    return false;
}

}  // namespace engine
