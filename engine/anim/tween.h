#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"

namespace engine {

class Node;

// One action inside a tween step.
class Tweener {
  public:
    virtual ~Tweener() = default;
    // Moves to `elapsed` seconds after its step started (never backwards).
    virtual void update(double elapsed) = 0;
    // Seconds from the step's start to this tweener's end (delay included).
    virtual double total_time() const = 0;
};

// Moves one value from its start to a final value. The start is read from the getter when the
// tweener begins (when its step starts, after its delay), unless from() fixed it.
template <typename T>
class PropertyTweener : public Tweener {
    static_assert(detail::is_tween_value<T>, "tweens move double, float, int, Vector2 or Color");

  public:
    PropertyTweener(std::function<T()> getter, std::function<void(T)> setter, T final_value,
                    double duration, TransitionType trans, EaseType ease)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          final_(final_value),
          duration_(duration > 0 ? duration : 0),
          trans_(trans),
          ease_(ease) {}

    // Starts from this value instead of the getter's.
    PropertyTweener& from(T value) {
        from_ = value;
        return *this;
    }
    // The final value is added to the start value.
    PropertyTweener& as_relative() {
        relative_ = true;
        return *this;
    }
    PropertyTweener& set_trans(TransitionType trans) {
        trans_ = trans;
        return *this;
    }
    PropertyTweener& set_ease(EaseType ease) {
        ease_ = ease;
        return *this;
    }
    PropertyTweener& set_delay(double seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }

    void update(double elapsed) override {
        if (elapsed < delay_) return;
        if (!begun_) {
            begun_ = true;
            if (from_) {
                start_ = *from_;
            } else if (getter_) {
                start_ = getter_();
            } else {
                start_ = T{};
            }
            if (relative_) final_ = detail::add_values(start_, final_);
        }
        const double t = duration_ > 0 ? (elapsed - delay_) / duration_ : 1.0;
        if (setter_) setter_(detail::interpolate(start_, final_, engine::ease(trans_, ease_, t)));
    }
    double total_time() const override { return delay_ + duration_; }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T final_;
    T start_{};
    std::optional<T> from_;
    double duration_;
    double delay_ = 0;
    TransitionType trans_;
    EaseType ease_;
    bool relative_ = false;
    bool begun_ = false;
};

// Calls a function once, after its delay.
class CallbackTweener : public Tweener {
  public:
    explicit CallbackTweener(std::function<void()> fn) : fn_(std::move(fn)) {}
    CallbackTweener& set_delay(double seconds) {
        delay_ = seconds > 0 ? seconds : 0;
        return *this;
    }
    void update(double elapsed) override;
    double total_time() const override { return delay_; }

  private:
    std::function<void()> fn_;
    double delay_ = 0;
    bool fired_ = false;
};

// Waits.
class IntervalTweener : public Tweener {
  public:
    explicit IntervalTweener(double seconds) : duration_(seconds > 0 ? seconds : 0) {}
    void update(double) override {}
    double total_time() const override { return duration_; }

  private:
    double duration_;
};

// A sequence of steps that move values over time, bound to a node.
//
//   auto tw = create_tween(card);
//   tw->tween_property([&] { return card.offset; }, [&](Vector2 v) { card.offset = v; },
//                      Vector2(0, -10), 0.1)
//       .set_trans(TransitionType::Back).set_ease(EaseType::InOut);
//   tw->finished.connect([&] { ... }, &card);
//
// Steps run one after another; parallel() puts the next tweener into the previous step, and
// set_parallel(true) does so for every following one until chain(). A step ends when its longest
// tweener ends; time left over in a frame goes on to the next step, so durations add up exactly.
//
// The scene tree owns the tween (as a ticker) and moves it in its advance phase. The tween stops
// for good when its node is freed: no getter, setter or callback of it runs after that, and
// `finished` is not emitted. Bind a tween to the node whose values it moves. It holds while its
// node cannot process (a paused tree, unless the node processes while paused) or is outside the
// tree. A tween made for a node that is not in a tree yet starts when the node enters one; if the
// node never does, the tween is dropped with it.
//
// Several tweens may move the same value: each writes every frame, in the order they were made,
// so the last one made wins. `finished` is posted as a completion with an order number taken when
// the tween was made, so completions due in one frame fire in the order their waits started.
class Tween : public Object, public Ticker, public std::enable_shared_from_this<Tween> {
    struct Private {};

  public:
    Tween(Private, Node& node);
    ~Tween() override;

    static std::shared_ptr<Tween> create(Node& node);

    // --- steps ---
    // Moves a value read by `getter` and written by `setter` to `final_value` in `duration`.
    template <typename Getter, typename Setter>
    auto& tween_property(Getter getter, Setter setter,
                         std::decay_t<std::invoke_result_t<Getter>> final_value, double duration) {
        using T = std::decay_t<std::invoke_result_t<Getter>>;
        auto tw = std::make_unique<PropertyTweener<T>>(std::function<T()>(std::move(getter)),
                                                       std::function<void(T)>(std::move(setter)),
                                                       final_value, duration, trans_, ease_);
        return static_cast<PropertyTweener<T>&>(append(std::move(tw)));
    }
    // Calls `setter` with values from `from` to `to` in `duration` (no getter).
    template <typename T>
    PropertyTweener<T>& tween_method(std::function<void(T)> setter, std::type_identity_t<T> from,
                                     std::type_identity_t<T> to, double duration) {
        auto tw = std::make_unique<PropertyTweener<T>>(nullptr, std::move(setter), to, duration,
                                                       trans_, ease_);
        tw->from(from);
        return static_cast<PropertyTweener<T>&>(append(std::move(tw)));
    }
    CallbackTweener& tween_callback(std::function<void()> fn);
    IntervalTweener& tween_interval(double seconds);

    // --- composition ---
    // From now on every tweener joins the previous one's step (true) or starts a new step.
    Tween& set_parallel(bool parallel = true);
    // The next tweener joins the previous one's step.
    Tween& parallel();
    // The next tweener starts a new step, even under set_parallel(true).
    Tween& chain();
    // Defaults for the property tweeners added after this call.
    Tween& set_trans(TransitionType trans);
    Tween& set_ease(EaseType ease);
    // Multiplies the time that passes (2 runs twice as fast). Negative values count as 0.
    Tween& set_speed_scale(double scale);
    // Marks the tween as one step of a cosmetic loop (see Ticker::is_ambient): the tree does not
    // wait for it to go idle.
    Tween& set_ambient(bool ambient = true) {
        ambient_ = ambient;
        return *this;
    }
    double get_speed_scale() const { return speed_scale_; }

    // --- state ---
    // Stops at once where it is for good; `finished` will not be emitted.
    void kill();
    // Holds the tween where it is, and lets it go on.
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    // Valid and not paused.
    bool is_running() const { return is_valid() && !paused_; }
    // False once finished or killed; the death of its node kills it.
    bool is_valid() const;
    // Seconds the tween has run (scaled by its speed).
    double get_total_elapsed_time() const { return total_elapsed_; }

    Signal<> finished;

    // Ticker
    bool tick(double delta) override;
    // It follows its node: under the pause it moves while its node processes.
    bool processes_while_paused() const override;
    bool is_ambient() const override { return ambient_; }
    // Its node is outside the tree: it waits for the node to enter.
    bool is_held() const override;

  private:
    struct Step {
        std::vector<std::unique_ptr<Tweener>> tweeners;
        double elapsed = 0;
    };

    Tweener& append(std::unique_ptr<Tweener> tweener);
    Node* live_node() const;

    ObjectId node_;
    SceneTree* tree_ = nullptr;
    std::vector<Step> steps_;
    size_t current_ = 0;
    bool parallel_all_ = false;
    bool parallel_next_ = false;
    bool chain_next_ = false;
    TransitionType trans_ = TransitionType::Linear;
    EaseType ease_ = EaseType::InOut;
    double speed_scale_ = 1.0;
    double total_elapsed_ = 0;
    uint64_t order_;
    bool valid_ = true;
    bool done_ = false;
    bool paused_ = false;
    bool ambient_ = false;
};

// Makes a tween bound to `node`; see Tween.
inline std::shared_ptr<Tween> create_tween(Node& node) {
    return Tween::create(node);
}

}  // namespace engine
