#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/sprite_frames.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_base.h"

namespace engine {

// Shows the current frame of a named animation of a SpriteFrames set and steps through it in
// the tree's advance phase, at the animation's frame rate times speed_scale (read every frame,
// so it may change while playing).
//
// A looping animation wraps to frame 0 after its last frame. A non-looping one stops after its
// last frame has been shown for one frame time and then emits animation_finished, posted as a
// completion with the order taken when play() started it. frame_changed comes with every change
// of frame.
//
// Its frame is placed and mirrored as SpriteBase says.
class AnimatedSprite : public SpriteBase {
  public:
    explicit AnimatedSprite(std::string name = "AnimatedSprite") : SpriteBase(std::move(name)) {}

    const std::shared_ptr<const SpriteFrames>& get_sprite_frames() const { return frames_; }
    void set_sprite_frames(std::shared_ptr<const SpriteFrames> frames);

    const std::string& get_animation() const { return animation_; }
    // Switches to another animation at frame 0; the same name changes nothing.
    void set_animation(const std::string& name);

    // Plays the named animation (empty: the current one). A non-looping animation standing at
    // its last frame starts again from frame 0.
    void play(const std::string& name = "");
    // Stops where it is; no animation_finished follows.
    void stop();
    bool is_playing() const { return playing_; }

    int get_frame() const { return frame_; }
    // Clamped to the animation's frames; the time within the frame restarts.
    void set_frame(int frame);
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = scale; }

    // The current frame's picture (nullptr when none) and its rectangle in local coordinates.
    TextureRef get_current_texture() const;
    Rect2 get_rect() const;

    Signal<> animation_finished;
    Signal<> frame_changed;

    void _advance(double delta) override;
    bool _has_pending_work() const override;
    void _draw(DrawContext& ctx) const override;

  private:
    int frame_count() const;
    double frame_rate() const;
    bool loops() const;
    void change_frame(int frame);
    void finish();

    std::shared_ptr<const SpriteFrames> frames_;
    std::string animation_ = SpriteFrames::kDefaultAnimation;
    bool playing_ = false;
    int frame_ = 0;
    double progress_ = 0.0;  // of the current frame, in frames
    double speed_scale_ = 1.0;
    uint64_t wait_order_ = 0;
};

}  // namespace engine
