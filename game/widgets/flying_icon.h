#pragma once

// A suit symbol that flies between the table and a side's counters when the side heals, gains
// shield or gains or pays chips. It flies linearly in 0.6 s whatever the animation speed and
// frees itself when it lands; nothing waits for it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/tween.h"
#include "engine/render/sprite.h"

namespace game {

class FlyingIcon : public engine::Sprite {
  public:
    explicit FlyingIcon(std::string name = "FlyingIcon");

    engine::Vector2 target_position;
    double movement_duration = 0.6;

    // "spades" 0, "clubs" 1, "diamonds" 2, "hearts" 3; another name changes nothing.
    void set_icon(std::string_view suit);
    void set_target_position(engine::Vector2 position) { target_position = position; }
    void start_tweening_to_target();

    // The flight under way ("PositionTween"), or null.
    const std::shared_ptr<engine::Tween>& position_tween() const { return position_tween_; }

  private:
    std::shared_ptr<engine::Tween> position_tween_;
};

}  // namespace game
