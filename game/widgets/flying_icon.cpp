/*
 * Shows one of four suit frames and flies from its current position to target_position, freeing
 * itself on arrival. Target and duration are read when the flight starts, so they must be set
 * before that call.
 */
#include "game/widgets/flying_icon.h"

#include "game/widgets/card_widget_assets.h"

namespace game {

FlyingIcon::FlyingIcon(std::string name) : engine::Sprite(std::move(name)) {
    set_texture(card_widget_assets::load(card_widget_assets::FLYING_ICON_SHEET));
    set_hframes(4);
}

void FlyingIcon::set_icon(std::string_view suit) {
    if (suit == "spades") {
        set_frame(0);
    } else if (suit == "clubs") {
        set_frame(1);
    } else if (suit == "diamonds") {
        set_frame(2);
    } else if (suit == "hearts") {
        set_frame(3);
    }
}

void FlyingIcon::start_tweening_to_target() {
    // Two flights at once would both write the position, so a restart ends the earlier one.
    if (position_tween_) position_tween_->kill();
    position_tween_ = engine::create_tween(*this);
    position_tween_->tween_property([this] { return get_position(); },
                                    [this](engine::Vector2 p) { set_position(p); }, target_position,
                                    movement_duration);
    position_tween_->finished.connect([this] { queue_free(); }, this);
}

}  // namespace game
