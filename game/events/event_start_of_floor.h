#pragma once

// The start of a floor "EventStartOfFloor": the floor's lore paragraph and one card that enters
// the floor. It restarts the floor's music from its opening unless the music already plays this
// floor (and not its success or failure section). Started by initialise_event with the floor
// name; one click on the card fades the screen out, then the room is over.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace engine {
class RichLabel;
}

namespace game {

class Card;
class HoverController;

class EventStartOfFloor : public EventScene {
  public:
    static constexpr engine::Vector2 DESCRIPTION_POSITION{90, 60};
    static constexpr engine::Vector2 DESCRIPTION_SIZE{460, 100};
    // The done card's place in the layout, before its small random offset.
    static constexpr engine::Vector2 DONE_CARD_POSITION{292, 190};
    static constexpr int DONE_CARD_JITTER = 5;
    // Fixed: the animation speed does not divide it.
    static constexpr double FADE_TIME = 0.5;
    static constexpr std::string_view ENTER_NAME = "LORE_ENTER_BUTTON_NAME";
    static constexpr std::string_view ENTER_DESCRIPTION = "LORE_ENTER_BUTTON_DESCRIPTION";

    EventStartOfFloor();

    std::string current_floor_name;
    // Floor name to its lore paragraph's key.
    std::map<std::string, std::string, std::less<>> description_text_dict;

    HoverController* hover_controller = nullptr;
    engine::RichLabel* description_label = nullptr;
    Card* done_card = nullptr;

    // The description's fade-out has ended.
    engine::Signal<> opacity_tween_done;

    bool is_started_by_name() const override { return true; }
    void initialise_event(std::string_view event_name) override;
    void _on_Card_card_clicked();

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up_done_card();
    void restart_music_if_needed();
    void finish_when_still();

    bool card_moving_ = false;
    bool fading_ = false;
};

}  // namespace game
