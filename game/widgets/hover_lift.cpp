/*
 * Moves an offset, reached through a getter and a setter, between rest and a lifted position with
 * two tweens that replace each other. The tween pointers belong to the owner and are held here by
 * reference, so they must outlive this object.
 */
#include "game/widgets/hover_lift.h"

#include <utility>

#include "engine/core/node.h"

namespace game {

HoverLift::HoverLift(engine::Node& owner, std::shared_ptr<engine::Tween>& start_hover_tween,
                     std::shared_ptr<engine::Tween>& end_hover_tween, Getter get, Setter set)
    : owner_(owner),
      start_(start_hover_tween),
      end_(end_hover_tween),
      get_(std::move(get)),
      set_(std::move(set)) {}

void HoverLift::raise(engine::Vector2 lifted_offset, double seconds) {
    if (end_) {
        // The landing handler is detached before the drop is killed, so a cancelled drop cannot
        // report a landing.
        landed_connection_.disconnect();
        end_->kill();
    }
    if (start_) start_->kill();
    start_ = engine::create_tween(owner_);
    start_->tween_property(get_, set_, lifted_offset, seconds)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
}

void HoverLift::drop(double seconds, std::function<void()> landed) {
    if (start_) start_->kill();
    if (end_) end_->kill();
    end_ = engine::create_tween(owner_);
    end_->tween_property(get_, set_, engine::Vector2(0, 0), seconds)
        .set_trans(engine::TransitionType::Bounce)
        .set_ease(engine::EaseType::Out);
    landed_connection_ =
        end_->finished.connect(std::move(landed), &owner_, engine::CONNECT_ONE_SHOT);
}

}  // namespace game
