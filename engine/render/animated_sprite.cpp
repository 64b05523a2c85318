/*
 * Plays named frame sequences as a sprite. _advance turns elapsed time into frame steps,
 * change_frame announces them, and finish reports the end of a sequence that does not loop. The
 * drawing methods look up the current texture from the same animation name and frame number.
 */
#include "engine/render/animated_sprite.h"

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/render/draw_context.h"

namespace engine {

void AnimatedSprite::set_sprite_frames(std::shared_ptr<const SpriteFrames> frames) {
    frames_ = std::move(frames);
    progress_ = 0.0;
    // Keeps the current frame where possible: frame 7 becomes 3 in a set of 4, and 0 when there
    // are none.
    change_frame(std::clamp(frame_, 0, std::max(0, frame_count() - 1)));
}

void AnimatedSprite::set_animation(const std::string& name) {
    if (name == animation_) return;
    animation_ = name;
    // Reset before change_frame, whose handlers may already act on the sprite.
    progress_ = 0.0;
    change_frame(0);
}

void AnimatedSprite::play(const std::string& name) {
    if (!name.empty()) set_animation(name);
    // A finished one-shot animation rests on its last frame, so playing it again must rewind.
    // Anywhere else, play resumes from the current frame.
    if (!loops() && frame_count() > 0 && frame_ >= frame_count() - 1) {
        progress_ = 0.0;
        change_frame(0);
    }
    // A new wait order is taken only on starting, so calling play repeatedly keeps the first.
    if (!playing_) wait_order_ = SceneTree::next_wait_order();
    playing_ = true;
}

void AnimatedSprite::stop() {
    playing_ = false;
}

void AnimatedSprite::set_frame(int frame) {
    progress_ = 0.0;
    change_frame(std::clamp(frame, 0, std::max(0, frame_count() - 1)));
}

int AnimatedSprite::frame_count() const {
    return frames_ ? frames_->get_frame_count(animation_) : 0;
}

double AnimatedSprite::frame_rate() const {
    return frames_ ? frames_->get_animation_speed(animation_) * speed_scale_ : 0.0;
}

bool AnimatedSprite::loops() const {
    return frames_ && frames_->get_animation_loop(animation_);
}

void AnimatedSprite::change_frame(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    frame_changed.emit();
}

void AnimatedSprite::finish() {
    // Cleared before the signal, so a handler may call play again.
    playing_ = false;
    progress_ = 0.0;
    if (SceneTree* tree = get_tree())
        tree->post_completion(
            wait_order_, [this] { animation_finished.emit(); }, this);
    else
        animation_finished.emit();
}

void AnimatedSprite::_advance(double delta) {
    if (!playing_) return;
    const double fps = frame_rate();
    if (frame_count() == 0 || fps <= 0.0) return;
    // At 10 frames per second, a delta of 0.25 adds 2.5: two steps now, with 0.5 carried over.
    progress_ += delta * fps;
    // Handlers of frame_changed may stop the sprite or change its animation; check every step.
    while (playing_ && progress_ >= 1.0 - 1e-9) {
        // The loop's tolerance accepts sums just under 1, which would leave a tiny negative
        // remainder without the max.
        progress_ = std::max(0.0, progress_ - 1.0);
        const int count = frame_count();
        if (count == 0) return;
        if (frame_ < count - 1) {
            change_frame(frame_ + 1);
        } else if (loops()) {
            change_frame(0);
        } else {
            finish();
            return;
        }
    }
}

bool AnimatedSprite::_has_pending_work() const {
    // A looping animation never ends, so it does not count as pending.
    return playing_ && !loops() && frame_count() > 0 && frame_rate() > 0.0;
}

TextureRef AnimatedSprite::get_current_texture() const {
    return frames_ ? frames_->get_frame(animation_, frame_) : nullptr;
}

Rect2 AnimatedSprite::get_rect() const {
    const TextureRef tex = get_current_texture();
    if (!tex) return Rect2();
    return placed_rect(tex->get_size());
}

void AnimatedSprite::_draw(DrawContext& ctx) const {
    const TextureRef tex = get_current_texture();
    if (!tex) return;
    draw_placed(ctx, *tex, Rect2(Vector2(), tex->get_size()));
}

}  // namespace engine
