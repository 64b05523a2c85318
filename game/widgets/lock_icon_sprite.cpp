/*
 * Moves and animates the icon with one tween that carries two tracks in parallel, the frame and
 * the position. lock and unlock queue an entry in pending_, place the icon and hand their targets
 * to start_tweens, which replaces a running tween. The end of the last tween reports the whole
 * queue.
 */
#include "game/widgets/lock_icon_sprite.h"

#include <cmath>

#include "game/catalogue/system_parameters.h"
#include "game/shell/sound_effect.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

LockIconSprite::LockIconSprite(const CardServices& services, std::string name)
    : engine::Sprite(std::move(name)), services_(services) {
    set_texture(card_widget_assets::load(card_widget_assets::LOCK_ICON_SHEET));
    set_hframes(card_widget_assets::LOCK_ICON_FRAMES);
    set_frame(0);
    set_position(lock_end_position);
    hide();
    // Without system parameters the default of 0.5 stays.
    if (services_.system_parameters) tween_time = services_.system_parameters->MOVEMENT_TIME_MEDIUM;
}

void LockIconSprite::start_tweens(int frame_target, engine::Vector2 position_target) {
    if (tween_) tween_->kill();
    // Taken from the frame on show, so a lock cut off at frame 5 opens from 5 down to 0 instead of
    // jumping.
    frame_value_ = get_frame();
    tween_ = engine::create_tween(*this);
    tween_->set_parallel(true);
    tween_->tween_property([this] { return frame_value_; },
                           [this](double f) {
                               frame_value_ = f;
                               // The small addition makes up for rounding: a value of 3.9999999999
                               // that should be 4 would otherwise floor to frame 3.
                               set_frame(static_cast<int>(std::floor(f + 1e-9)));
                           },
                           static_cast<double>(frame_target), tween_time);
    tween_->tween_property([this] { return get_position(); },
                           [this](engine::Vector2 p) { set_position(p); }, position_target,
                           tween_time);
    tween_->finished.connect([this] { on_position_tween_finished(); }, this);
}

void LockIconSprite::lock(bool play_sound) {
    show();
    // A lock that takes over from an unlock keeps the icon shown.
    hide_after_tween = false;
    is_moving = true;
    locking = true;
    pending_.push_back(true);
    // Jumps to the start of the drop, from (29, 74) down to (29, 86) with the default offsets.
    set_position(lock_end_position + animation_start_offset);
    start_tweens(CLOSED_FRAME, lock_end_position);
    if (play_sound && services_.sound_player && services_.sounds)
        services_.sound_player->play_card_sound(services_.sounds->LOCK, false);
}

void LockIconSprite::unlock() {
    locking = false;
    pending_.push_back(false);
    set_position(lock_end_position);
    start_tweens(0, lock_end_position + animation_start_offset);
    // The hiding waits for the tween's end, so the opening can be seen; a lock that starts before
    // then clears this flag.
    hide_after_tween = true;
}

void LockIconSprite::on_position_tween_finished() {
    is_moving = false;
    if (hide_after_tween) {
        hide();
        hide_after_tween = false;
    }
    // The queue is emptied before signals go out, so a listener that starts a new movement adds to
    // a fresh list and not to the one being walked. A lock overtaken by an unlock leaves {true,
    // false}, which gives the lock signal and then the unlock signal.
    const std::vector<bool> done = std::move(pending_);
    pending_.clear();
    for (bool was_lock : done) {
        if (was_lock) {
            lock_animation_completed.emit();
        } else {
            unlock_animation_completed.emit();
        }
    }
}

}  // namespace game
