#pragma once

#include <functional>
#include <memory>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
}

namespace game {

// The lift of a hovered card-like thing: up to its lifted offset on a back curve, down to rest on
// a bounce. A drop that runs to its end calls its landing handler; a lift that starts during a
// drop cancels the drop, landing handler and all.
class HoverLift {
  public:
    using Getter = std::function<engine::Vector2()>;
    using Setter = std::function<void(engine::Vector2)>;

    // The tweens run on `owner` and are kept in the owner's `start_hover_tween` and
    // `end_hover_tween`; `get` and `set` read and write the current offset.
    HoverLift(engine::Node& owner, std::shared_ptr<engine::Tween>& start_hover_tween,
              std::shared_ptr<engine::Tween>& end_hover_tween, Getter get, Setter set);

    void raise(engine::Vector2 lifted_offset, double seconds);
    void drop(double seconds, std::function<void()> landed);

  private:
    engine::Node& owner_;
    std::shared_ptr<engine::Tween>& start_;
    std::shared_ptr<engine::Tween>& end_;
    Getter get_;
    Setter set_;
    engine::Connection landed_connection_;
};

}  // namespace game
