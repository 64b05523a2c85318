/*
 * Plays timelines made of value setters and timed calls. A step in advance() is cut into spans at
 * the animation's end; for each span calls_between() lists the due calls, run_call() fires them,
 * and only where the step comes to rest does apply_values() write the values. Those calls can
 * re-enter the player, so play(), stop(), seek() and finish() all change generation_, and
 * advance() gives up its step once that number differs.
 */
#include "engine/anim/animation_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {

namespace {
// Frame times do not add up exactly: ten steps of 0.1 give 0.9999999999999999, which must still
// count as reaching 1.0.
constexpr double kTimeEpsilon = 1e-9;
// A looping animation wraps at most this often in one step with its calls; beyond that a huge
// step only moves the position.
constexpr int kMaxLoopsWithCalls = 1000;
}  // namespace

// --- MethodTrack ---

MethodTrack& MethodTrack::add_key(double time, std::function<void()> fn) {
    auto it = keys_.begin();
    // Passing equal times too puts a second key at 0.5 behind the first and keeps the list sorted
    // by time.
    while (it != keys_.end() && it->time <= time)
        ++it;
    keys_.insert(it, Key{time, std::move(fn)});
    return *this;
}

// --- Animation ---

Animation::Animation(double length, bool loop) : length_(length > 0 ? length : 0), loop_(loop) {}

// Tracks are uniquely owned, so each is cloned. The copied setters and calls still act on whatever
// the originals captured, and owners carry over.
Animation::Animation(const Animation& other) : length_(other.length_), loop_(other.loop_) {
    for (auto& t : other.tracks_)
        tracks_.push_back(t->clone());
}

Animation& Animation::operator=(const Animation& other) {
    if (this != &other) {
        // The copy is complete before anything here changes, so a throw while cloning leaves this
        // animation as it was.
        Animation copy(other);
        *this = std::move(copy);
    }
    return *this;
}

MethodTrack& Animation::add_method_track() {
    auto track = std::make_unique<MethodTrack>();
    // The track lives on the heap, so this reference survives growth of the vector.
    MethodTrack& ref = *track;
    tracks_.push_back(std::move(track));
    return ref;
}

void Animation::apply_values(double time) const {
    for (auto& t : tracks_)
        t->apply(time);
}

std::vector<Animation::DueCall> Animation::calls_between(double from, double to,
                                                         bool include_from) const {
    std::vector<DueCall> out;
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        auto* track = dynamic_cast<const MethodTrack*>(tracks_[ti].get());
        if (!track) continue;
        const auto& keys = track->keys();
        for (size_t ki = 0; ki < keys.size(); ++ki) {
            const double t = keys[ki].time;
            // Spans are open at the start: with steps 0 to 0.5 and 0.5 to 1.0, a key at 0.5 fires
            // in the first only. A key at 0 needs include_from.
            const bool after_from =
                include_from ? t >= from - kTimeEpsilon : t > from + kTimeEpsilon;
            if (after_from && t <= to + kTimeEpsilon) out.push_back(DueCall{t, ti, ki});
        }
    }
    // Calls were gathered by track, then key; a stable sort keeps that order among equal times.
    std::stable_sort(out.begin(), out.end(),
                     [](const DueCall& a, const DueCall& b) { return a.time < b.time; });
    return out;
}

void Animation::run_call(const DueCall& call) const {
    // Indexes and owner are checked at the moment of the call, because an earlier call of the same
    // span may have altered the tracks or freed the target.
    if (call.track >= tracks_.size()) return;
    auto* track = dynamic_cast<const MethodTrack*>(tracks_[call.track].get());
    if (!track || !track->target_alive() || call.key >= track->keys().size()) return;
    // Copy: the call may replace the animation that holds it.
    std::function<void()> fn = track->keys()[call.key].fn;
    if (fn) fn();
}

// --- AnimationPlayer ---

AnimationPlayer::AnimationPlayer(std::string name) : Node(std::move(name)) {}

void AnimationPlayer::add_animation(const std::string& name, Animation animation) {
    if (playing_ && current_ == name) stop();
    animations_[name] = std::make_shared<Animation>(std::move(animation));
}

void AnimationPlayer::remove_animation(std::string_view name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    if (playing_ && current_ == name) stop();
    animations_.erase(it);
}

bool AnimationPlayer::has_animation(std::string_view name) const {
    return animations_.find(name) != animations_.end();
}

Animation* AnimationPlayer::get_animation(std::string_view name) {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> out;
    for (auto& [name, anim] : animations_)
        out.push_back(name);
    return out;
}

double AnimationPlayer::get_current_animation_length() const {
    return playing_animation_ ? playing_animation_->get_length() : 0.0;
}

bool AnimationPlayer::play(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) {
        print_error("AnimationPlayer '" + get_name() + "': no animation named '" + name + "'");
        return false;
    }
    if (playing_ && current_ == name && playing_animation_ == it->second) return true;
    playing_animation_ = it->second;
    current_ = name;
    position_ = 0;
    // Makes the first advance() include keys at time 0. No value is written until then.
    at_start_ = true;
    playing_ = true;
    order_ = SceneTree::next_wait_order();
    ++generation_;
    return true;
}

void AnimationPlayer::stop() {
    playing_ = false;
    position_ = 0;
    at_start_ = false;
    ++generation_;
}

void AnimationPlayer::seek(double seconds, bool update) {
    auto it = animations_.find(current_);
    if (it == animations_.end()) return;
    if (playing_animation_ != it->second) playing_animation_ = it->second;
    const double length = playing_animation_->get_length();
    position_ = std::clamp(seconds, 0.0, length);
    // A call lying exactly at the sought time will not fire on the next advance.
    at_start_ = false;
    ++generation_;
    if (update) playing_animation_->apply_values(position_);
}

bool AnimationPlayer::_has_pending_work() const {
    // A looping animation would otherwise count as pending forever.
    return playing_ && playing_animation_ && !playing_animation_->has_loop();
}

void AnimationPlayer::advance(double delta) {
    if (!playing_ || !playing_animation_) return;
    // Held here: a call may replace the animation in the map or free this player outright.
    std::shared_ptr<Animation> anim = playing_animation_;
    const ObjectId self = get_instance_id();
    const uint64_t generation = generation_;
    const double length = anim->get_length();
    double remaining = std::max(0.0, delta) * speed_scale_;

    // Runs the calls of one span; false when a call changed the playback or freed the player.
    auto run_calls = [&](double from, double to, bool include_from) {
        for (const auto& call : anim->calls_between(from, to, include_from)) {
            anim->run_call(call);
            // Validity is tested first, since generation_ and playing_ are members of a player
            // that may be gone.
            if (!is_instance_valid(self) || generation_ != generation || !playing_) return false;
        }
        return true;
    };

    int loops = 0;
    while (true) {
        const double end = position_ + remaining;
        if (end < length - kTimeEpsilon) {
            if (!run_calls(position_, end, at_start_)) return;
            position_ = end;
            at_start_ = false;
            anim->apply_values(position_);
            return;
        }
        // The end is reached in this step.
        if (!run_calls(position_, length, at_start_)) return;
        // Zero length ends here even when looping, as wrapping would use up no time.
        if (!anim->has_loop() || length <= 0) {
            position_ = length;
            at_start_ = false;
            anim->apply_values(position_);
            finish();
            return;
        }
        // With length 1.0, position 0.9 and 0.3 remaining, the calls up to 1.0 run, then 0.2 is
        // played from 0, keys at 0 included.
        remaining = std::max(0.0, end - length);
        position_ = 0;
        at_start_ = true;
        if (++loops >= kMaxLoopsWithCalls) {
            // Drops the remaining whole loops: 15.004 left at length 0.01 lands at about 0.004.
            position_ = std::fmod(remaining, length);
            at_start_ = false;
            anim->apply_values(position_);
            return;
        }
    }
}

void AnimationPlayer::finish() {
    // Playback is already over when the signal goes out, so a handler can play the same name again
    // from the start.
    playing_ = false;
    ++generation_;
    std::string name = current_;
    if (SceneTree* tree = get_tree()) {
        tree->post_completion(
            order_, [this, name] { animation_finished.emit(name); }, this);
    } else {
        animation_finished.emit(name);
    }
}

}  // namespace engine
