#pragma once

// The card printer "EventCardPrinter": the player must take one of two offers, both of which add
// cards to the run deck: the Misprint with three random reward cards, or the Throwing Card at a
// cost of 21 hit points. There is no way to leave without an order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_room_parts.h"
#include "game/events/event_scene.h"

namespace engine {
class AnimationPlayer;
class Timer;
}  // namespace engine

namespace game {

class Card;
class HoverController;

class EventCardPrinter : public EventScene {
  public:
    static constexpr int choice_one_number_random_cards = 3;
    static constexpr int choice_two_damage_amount = 21;
    static constexpr std::string_view MISPRINT_CARD = "259";
    static constexpr std::string_view THROWING_CARD = "262";
    static constexpr std::string_view CHOICE_ONE_NAME = "EVENT_CARD_PRINTER_CHOICE_ONE_NAME";
    static constexpr std::string_view CHOICE_TWO_NAME = "EVENT_CARD_PRINTER_CHOICE_TWO_NAME";
    static constexpr std::string_view CHOICE_ONE_DESCRIPTION =
        "EVENT_CARD_PRINTER_CHOICE_ONE_DESCRIPTION";
    static constexpr std::string_view CHOICE_TWO_DESCRIPTION =
        "EVENT_CARD_PRINTER_CHOICE_TWO_DESCRIPTION";
    static constexpr engine::Vector2 OFFER_ONE_PLACE{97, 135};
    static constexpr engine::Vector2 OFFER_TWO_PLACE{487, 135};
    static constexpr engine::Vector2 MISPRINT_PLACE{30, 135};
    static constexpr double PRINTED_SPACING = 45;
    static constexpr engine::Vector2 THROWING_CARD_PLACE{550, 135};
    static constexpr int SCATTER = 15;
    static constexpr engine::Vector2 PRINTER_POSITION{250, 90};
    // How often the running printer plays its sound.
    static constexpr double PRINTER_SOUND_PERIOD = 1.05;

    EventCardPrinter();

    HoverController* hover_controller = nullptr;
    engine::Node2D* printer_animated_sprite = nullptr;
    engine::AnimationPlayer* printer_animation = nullptr;
    Card* offer_one = nullptr;
    Card* offer_two = nullptr;
    // The cards printed for the chosen offer, in the order printed.
    std::vector<Card*> printed;

    void on_offer_clicked(Card* card);
    bool is_choosing() const { return choosing_; }

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void print_offer_one(int k);
    void add_printed_to_deck();
    Card* print(std::string_view card_id, engine::Vector2 place, std::function<void()> then);
    void play_printer_sound();

    bool entered_ = false;
    bool choosing_ = false;
    engine::Timer* sound_timer_ = nullptr;
    event_parts::DecorativeSound* printer_sound_ = nullptr;
};

}  // namespace game
