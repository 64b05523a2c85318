#pragma once

// The dungeon's cultists surround the player ("EventSurrounded"): a bribe (chips, may fail, may
// be tried again), one distraction by throwing away a deck card (may fail; the Throwing card
// always works), or fighting out (hit points, always works). Every attempt is answered by a
// line; a successful one ends the room when the player clears it. The chances draw from
// `events_rng`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/events/simple_choice_event.h"

namespace engine {
class Timer;
}

namespace game {

class ChoiceController;
class IDCard;

class EventSurrounded : public SubEvent {
  public:
    static constexpr std::string_view BRIBE = "EVENT_SURROUNDED_CHOICE_ONE_NAME";
    static constexpr std::string_view DISTRACT = "EVENT_SURROUNDED_CHOICE_TWO_NAME";
    static constexpr std::string_view FIGHT = "EVENT_SURROUNDED_CHOICE_THREE_NAME";
    // The card that always distracts them.
    static constexpr std::string_view THROWING_CARD_ID = "262";
    static constexpr int CULTIST_PORTRAIT_FRAME = 52;
    // The pause while the cultists count a bribe, in seconds.
    static constexpr double DELAY_TIME = 0.5;

    EventSurrounded();

    int bribe_chip_cost = 150;
    double bribe_chance_to_end_event = 0.35;
    double distract_chance_to_end_event = 0.2;
    int fight_damage_amount = 15;
    double fight_chance_to_end_event = 1.0;
    int number_of_removal_options = 4;
    bool distract_already_chosen = false;
    std::vector<int> valid_choice_deck_indexes;
    bool event_will_end = false;

    // --- parts ---
    IDCard* id_card = nullptr;
    engine::Timer* delay_timer = nullptr;
    ChoiceController* choice_controller = nullptr;

    void _on_Card_clicked(Card* card) override;

  private:
    void bribe();
    void distract(Card* card);
    void on_distraction_picked(int offered_index);
    void fight();
    // Shows the answer; its dismissal ends the room when the attempt worked.
    void answer(std::string_view line_key);
    void on_dialogue_cleared();
};

}  // namespace game
