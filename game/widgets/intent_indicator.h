#pragma once

// The opponent's intent indicator, "IntentIndicator", a child of the side "Opponent" under the
// encounter controller. Green, it shows the score at which the opponent stops hitting; red, that
// the opponent has stood. It only listens: to the opponent's decisions, to every start of a turn
// and to the opponent's score card; it never changes the game.

#include <string>

#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/widgets/id_card_services.h"

namespace game {

class IntentIndicator : public engine::Node2D {
  public:
    static constexpr engine::Vector2 LABEL_CENTRE{17, 17};

    explicit IntentIndicator(IDCardServices services = IDCardServices::from_current());

    int stand_point = 4;
    int bust_limit = 21;
    std::string current_state = "hit";

    engine::AnimatedSprite* indicator_sprite = nullptr;
    engine::Sprite* stands_on_sprite = nullptr;
    engine::Sprite* has_stood_sprite = nullptr;
    engine::Label* stand_point_label = nullptr;

    void on_OpponentAwaitInput_state_exited(const std::string& action_taken);
    void on_StartOfTurnActions_state_exited();
    void on_OpponentScoreCard_max_score_changed(int new_max);

    // Shows a number centred on the sign.
    void set_stand_point_text(const std::string& text);

    // Connects to the encounter found from the grandparent.
    void _ready() override;

  private:
    void on_sprite_animation_finished();
    void play(const std::string& animation);
    void show_number(bool shown);

    IDCardServices services_;
};

}  // namespace game
