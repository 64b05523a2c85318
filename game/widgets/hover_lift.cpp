#include "game/widgets/hover_lift.h"

#include <utility>

#include "engine/core/node.h"

namespace game {

HoverLift::HoverLift(engine::Node& owner, Getter get, Setter set)
    : owner_(owner), get_(std::move(get)), set_(std::move(set)) {}

void HoverLift::raise(engine::Vector2 lifted_offset, double seconds) {
    if (end_hover_tween) {
        landed_connection_.disconnect();
        end_hover_tween->kill();
    }
    if (start_hover_tween) start_hover_tween->kill();
    start_hover_tween = engine::create_tween(owner_);
    start_hover_tween->tween_property(get_, set_, lifted_offset, seconds)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
}

void HoverLift::drop(double seconds, std::function<void()> landed) {
    if (start_hover_tween) start_hover_tween->kill();
    if (end_hover_tween) end_hover_tween->kill();
    end_hover_tween = engine::create_tween(owner_);
    end_hover_tween->tween_property(get_, set_, engine::Vector2(0, 0), seconds)
        .set_trans(engine::TransitionType::Bounce)
        .set_ease(engine::EaseType::Out);
    landed_connection_ =
        end_hover_tween->finished.connect(std::move(landed), &owner_, engine::CONNECT_ONE_SHOT);
}

}  // namespace game
