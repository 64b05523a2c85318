#pragma once

// The lock icon of a card ("ShroudLiftOnHover/LockIconSprite"): twelve frames from the open
// lock (0) to the closed one (11). A lock drops it from 12 pixels above its rest while it closes;
// an unlock lifts it while it opens, and hides it at the end. Its duration is taken when the
// icon is made, from the scaled times then in force.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/render/sprite.h"
#include "game/widgets/card_services.h"

namespace game {

class LockIconSprite : public engine::Sprite {
  public:
    static constexpr int CLOSED_FRAME = 11;

    explicit LockIconSprite(const CardServices& services, std::string name = "LockIconSprite");

    engine::Vector2 lock_end_position{29, 86};
    engine::Vector2 animation_start_offset{0, -12};
    double tween_time = 0.5;
    std::optional<bool> locking;
    bool is_moving = false;
    bool hide_after_tween = false;

    engine::Signal<> lock_animation_completed;
    engine::Signal<> unlock_animation_completed;

    void lock(bool play_sound = true);
    void unlock();

  private:
    void start_tweens(int frame_target, engine::Vector2 position_target);
    void on_position_tween_finished();

    CardServices services_;
    std::shared_ptr<engine::Tween> tween_;
    // The frame as a real number, so the linear tween passes every frame in turn.
    double frame_value_ = 0;
    // Movements not yet reported, oldest first (true: a lock). A movement that starts while
    // another runs takes over; both are reported when it ends, each with its own signal.
    std::vector<bool> pending_;
};

}  // namespace game
