#pragma once

// The shield of an ID card: a shield icon with its number, hidden while there is no shield. It
// shows itself on a gain and hides itself when a loss animation ends with no shield left.

#include <string>

#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "game/widgets/id_card_counter_parts.h"
#include "game/widgets/id_card_services.h"

namespace engine {
class HoverArea;
}

namespace game {

class ShieldCounter : public engine::Node2D {
  public:
    static constexpr engine::Vector2 POSITION{44, 29};
    static constexpr engine::Vector2 LABEL_POSITION{13, 1};

    explicit ShieldCounter(IDCardServices services = IDCardServices::from_current());

    int shield = 0;
    std::string owner_type_string = "player";
    engine::Vector2 shield_change_label_pos{33, 1};
    engine::Vector2 shield_change_label_spacing{8, 0};

    engine::Label* shield_label = nullptr;
    engine::AnimatedSprite* shield_sprite = nullptr;
    engine::AnimatedSprite* gain_shield_sprite = nullptr;
    engine::Node2D* shield_target = nullptr;
    CounterSoundPlayer* audio = nullptr;
    engine::HoverArea* hover_area = nullptr;

    void set_is_player(bool is_player) { owner_type_string = is_player ? "player" : "opponent"; }
    void set_shield(int new_shield);

  private:
    void on_shield_animation_finished();
    void on_gain_animation_finished();

    IDCardServices services_;
};

}  // namespace game
