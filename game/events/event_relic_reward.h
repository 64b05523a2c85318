#pragma once

// The chip relic reward "EventRelicReward": the bartender offers two different unique chips and
// the player takes one for the rest of the run. Started by being added (the run controller shows
// the room's start line meanwhile); the taken chip flies into the run's relic column, joins the
// run's relics and the meta-progression counts it, then the room is over. There is no way to
// refuse.

#include <string>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace game {

class IDCard;
class Relic;

class EventRelicReward : public EventScene {
  public:
    static constexpr engine::Vector2 ID_CARD_POSITION{260, 12};
    static constexpr int BARTENDER_PORTRAIT_FRAME = 1;
    static constexpr std::string_view BARTENDER_NAME = "DIALOGUE_BARTENDER_NAME";
    static constexpr engine::Vector2 RELIC_ONE_POSITION{236, 140};
    static constexpr engine::Vector2 RELIC_TWO_POSITION{356, 140};
    static constexpr engine::Vector2 ADVANTAGE_BADGE_POSITION{1, 18};
    // Fixed times: the animation speed does not divide them.
    static constexpr double DEAL_TIME = 0.25;
    static constexpr double FADE_TIME = 0.5;
    static constexpr double SCALE_TIME = 0.15;

    EventRelicReward();

    double relic_art_scale = 2;
    std::string relic_one_id;
    std::string relic_two_id;
    bool choice_made = false;

    IDCard* id_card = nullptr;
    Relic* relic_choice_one = nullptr;
    Relic* relic_choice_two = nullptr;

    void move_relics_into_place();
    void connect_relic_interaction_signals();
    void disconnect_relic_interaction_signals();
    void _on_RelicChoice_relic_clicked(Relic* relic, const std::string& relic_id, Relic* other);

    bool is_clickable() const { return clickable_; }

    void _enter_tree() override;

  protected:
    // Both relics once they may be clicked, named by their relic ids.
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void fly_to_relic_column(Relic* relic, std::string relic_id);
    void take(const std::string& relic_id);

    bool entered_ = false;
    bool clickable_ = false;
};

}  // namespace game
