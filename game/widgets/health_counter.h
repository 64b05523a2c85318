#pragma once

// The hit points of an ID card with their maximum: "12/30" beside a health icon. A change plays
// the icons' animation, a sound and a floating change label; a redraw turns both numbers red
// at 0 or below. The counter stands at the ID card's origin; its parts sit where the card
// shows them.

#include <memory>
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

class ColourChangeMaterial;

class HealthCounter : public engine::Node2D {
  public:
    static constexpr engine::Vector2 ICON_POSITION{44, 16};
    static constexpr engine::Vector2 HIT_POINT_LABEL_POSITION{57, 17};
    // The maximum stands right of the hit points, on their base line.
    static constexpr double MAX_LABEL_DROP = 4;
    // The card's ink, the colour of the maximum while the numbers are not red.
    static constexpr engine::Color INK = engine::Color::hex_rgb(0x210b20);

    explicit HealthCounter(IDCardServices services = IDCardServices::from_current());

    int health = 0;
    int max_health = 0;
    engine::Vector2 hp_change_label_pos{54, 7};
    engine::Vector2 hp_change_label_spacing{8, 0};

    engine::Label* hit_point_label = nullptr;
    engine::Label* max_label = nullptr;
    engine::AnimatedSprite* player_health_icon_animated_sprite = nullptr;
    engine::AnimatedSprite* opponent_health_icon_animated_sprite = nullptr;
    engine::Node2D* heal_target = nullptr;
    CounterSoundPlayer* audio = nullptr;
    engine::HoverArea* hover_area = nullptr;

    void set_is_player(bool is_player);
    // Plays the change from the drawn value; the number is redrawn by the next call below.
    void set_health(int new_health);
    void set_health_without_animations(int new_health);
    void set_max_health(int new_max) { max_health = new_max; }

    // Whether the numbers show their red look.
    bool numbers_red() const;

  private:
    void play_icons(const std::string& animation);

    IDCardServices services_;
    std::shared_ptr<ColourChangeMaterial> hit_point_material_;
    std::shared_ptr<ColourChangeMaterial> max_material_;
};

}  // namespace game
