#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {

// How a value track gives values between its keys.
enum class TrackInterpolation {
    Linear,    // blends the two keys around the time (bool tracks are always Discrete)
    Discrete,  // holds the value of the last key at or before the time
};

// A track of an animation: value keys or method calls along the timeline.
class AnimationTrack {
  public:
    virtual ~AnimationTrack() = default;
    virtual std::unique_ptr<AnimationTrack> clone() const = 0;
    // Writes the track's value at `time` (value tracks only).
    virtual void apply(double /*time*/) const {}
    // Whether the track's target still exists (a track may name an owner).
    bool target_alive() const { return !has_owner_ || is_instance_valid(owner_); }
    void set_owner(const Object* owner) {
        has_owner_ = owner != nullptr;
        owner_ = owner ? owner->get_instance_id() : ObjectId{};
    }

  private:
    ObjectId owner_;
    bool has_owner_ = false;
};

// Keys of one value written through a setter. Before the first key the first key's value
// holds, after the last key the last one's.
template <typename T>
class ValueTrack : public AnimationTrack {
    static_assert(detail::is_tween_value<T> || std::is_same_v<T, bool>,
                  "value tracks hold double, float, int, bool, Vector2 or Color");

  public:
    ValueTrack(std::function<void(T)> setter, TrackInterpolation mode)
        : setter_(std::move(setter)),
          mode_(std::is_same_v<T, bool> ? TrackInterpolation::Discrete : mode) {}

    // Adds a key; a key at a time that already has one replaces it.
    ValueTrack& add_key(double time, T value) {
        auto it = keys_.begin();
        while (it != keys_.end() && it->time < time)
            ++it;
        if (it != keys_.end() && it->time == time) {
            it->value = value;
        } else {
            keys_.insert(it, Key{time, value});
        }
        return *this;
    }
    size_t key_count() const { return keys_.size(); }

    T value_at(double time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        size_t hi = 1;
        while (keys_[hi].time <= time)
            ++hi;
        const Key& a = keys_[hi - 1];
        const Key& b = keys_[hi];
        if constexpr (std::is_same_v<T, bool>) {
            return a.value;
        } else {
            if (mode_ == TrackInterpolation::Discrete) return a.value;
            return detail::interpolate(a.value, b.value, (time - a.time) / (b.time - a.time));
        }
    }

    std::unique_ptr<AnimationTrack> clone() const override {
        return std::make_unique<ValueTrack>(*this);
    }
    void apply(double time) const override {
        if (setter_ && !keys_.empty() && target_alive()) setter_(value_at(time));
    }

  private:
    struct Key {
        double time;
        T value;
    };
    std::function<void(T)> setter_;
    TrackInterpolation mode_;
    std::vector<Key> keys_;
};

// Calls at points of the timeline. Each fires once as playback passes its time.
class MethodTrack : public AnimationTrack {
  public:
    struct Key {
        double time;
        std::function<void()> fn;
    };

    // Adds a call; calls at the same time fire in the order they were added.
    MethodTrack& add_key(double time, std::function<void()> fn);
    const std::vector<Key>& keys() const { return keys_; }
    size_t key_count() const { return keys_.size(); }

    std::unique_ptr<AnimationTrack> clone() const override {
        return std::make_unique<MethodTrack>(*this);
    }

  private:
    std::vector<Key> keys_;
};

// An animation built in code: a length, a loop flag and tracks.
//
//   Animation flip(0.3);
//   flip.add_value_track<Vector2>([&](Vector2 s) { back.scale = s; })
//       .add_key(0.0, {1, 1}).add_key(0.15, {0, 1});
//   flip.add_method_track().add_key(0.15, [&] { back.hide(); });
//
// A track's setters and calls must stay valid while the player that plays it lives; give a
// track an owner (set_owner) when its target may be freed first: the player then skips it.
class Animation {
  public:
    explicit Animation(double length = 1.0, bool loop = false);
    Animation(const Animation& other);
    Animation& operator=(const Animation& other);
    Animation(Animation&&) noexcept = default;
    Animation& operator=(Animation&&) noexcept = default;

    double get_length() const { return length_; }
    void set_length(double seconds) { length_ = seconds > 0 ? seconds : 0; }
    bool has_loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }

    template <typename T>
    ValueTrack<T>& add_value_track(std::function<void(T)> setter,
                                   TrackInterpolation mode = TrackInterpolation::Linear) {
        auto track = std::make_unique<ValueTrack<T>>(std::move(setter), mode);
        ValueTrack<T>& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    MethodTrack& add_method_track();
    size_t get_track_count() const { return tracks_.size(); }
    AnimationTrack& get_track(size_t index) { return *tracks_.at(index); }

    // Writes every value track at `time`.
    void apply_values(double time) const;

    // A call due in a span of the timeline, in time order (then track order, then key order).
    struct DueCall {
        double time;
        size_t track;
        size_t key;
    };
    // Calls with from < time <= to, or from <= time <= to when include_from.
    std::vector<DueCall> calls_between(double from, double to, bool include_from) const;
    // Runs one call found by calls_between, unless its track's target is gone.
    void run_call(const DueCall& call) const;

  private:
    double length_;
    bool loop_;
    std::vector<std::unique_ptr<AnimationTrack>> tracks_;
};

// A node that plays named animations. It moves in the tree's advance phase, scaled by its speed.
//
// play(name) starts an animation from its beginning; playing the animation that is already
// playing goes on without a restart. stop() ends playback without `animation_finished` and
// leaves the values where they are. A non-looping animation that reaches its end emits
// `animation_finished` with its name, once, posted as a completion (ordered by when play() was
// called); a looping one never finishes. Method calls fire once each as time passes them, in time
// order, however large the step; a call may stop or change the playback or free the player.
class AnimationPlayer : public Node {
  public:
    explicit AnimationPlayer(std::string name = "AnimationPlayer");

    // Adds or replaces an animation. Replacing the one playing stops it.
    void add_animation(const std::string& name, Animation animation);
    void remove_animation(std::string_view name);
    bool has_animation(std::string_view name) const;
    // The stored animation, to change it; nullptr when absent.
    Animation* get_animation(std::string_view name);
    std::vector<std::string> get_animation_list() const;

    // Starts the named animation. Returns false (and changes nothing) for an unknown name.
    bool play(const std::string& name);
    void stop();
    bool is_playing() const { return playing_; }
    // The animation playing now, or "" when none is.
    std::string get_current_animation() const { return playing_ ? current_ : std::string(); }
    // The animation played last, playing or not.
    const std::string& get_assigned_animation() const { return current_; }
    double get_current_animation_position() const { return position_; }
    double get_current_animation_length() const;

    // Playback speed: 2 plays twice as fast. Negative values count as 0.
    void set_speed_scale(double scale) { speed_scale_ = scale > 0 ? scale : 0; }
    double get_speed_scale() const { return speed_scale_; }

    // Jumps to a time of the assigned animation without firing the calls in between; with
    // `update` the value tracks are written at once.
    void seek(double seconds, bool update = false);
    // Moves playback on by delta seconds (before the speed scale), as a frame does.
    void advance(double delta);

    Signal<const std::string&> animation_finished;

    void _advance(double delta) override { advance(delta); }
    bool _has_pending_work() const override;

  private:
    void finish();

    std::map<std::string, std::shared_ptr<Animation>, std::less<>> animations_;
    std::shared_ptr<Animation> playing_animation_;
    std::string current_;
    double position_ = 0;
    double speed_scale_ = 1.0;
    bool playing_ = false;
    bool at_start_ = false;  // calls at the current position are still due
    uint64_t order_ = 0;
    uint64_t generation_ = 0;  // changes whenever playback is started, stopped or moved
};

}  // namespace engine
