#pragma once

// The card-removal shop "EventShopCardRemoval", a plain-choice sub-event: three removals of a
// run-deck card for good, at 75, 150 and 300 chips, each bought once and in that order. The
// chips go when a removal card is clicked; the player then must pick the card to remove from
// the whole run deck. The next removal opens only once the card picked has left the deck, so
// that no pick is made over a deck about to change; the leave button likewise waits for a
// removal on its way before the room ends.

#include <string>
#include <string_view>

#include "game/events/simple_choice_event.h"

namespace game {

class ChoiceController;
class IDCard;
class StandardButton;

class EventShopCardRemoval : public SubEvent {
  public:
    static constexpr int removal_one_cost = 75;
    static constexpr int removal_two_cost = 150;
    static constexpr int removal_three_cost = 300;
    static constexpr std::string_view DESCRIPTION = "EVENT_REMOVAL_SHOP_DESCRIPTION";
    static constexpr std::string_view CHOICE_ONE_NAME = "EVENT_REMOVAL_SHOP_CHOICE_ONE_NAME";
    static constexpr std::string_view CHOICE_TWO_NAME = "EVENT_REMOVAL_SHOP_CHOICE_TWO_NAME";
    static constexpr std::string_view CHOICE_THREE_NAME = "EVENT_REMOVAL_SHOP_CHOICE_THREE_NAME";
    static constexpr std::string_view CHOICE_DESCRIPTION = "EVENT_REMOVAL_SHOP_CHOICE_DESCRIPTION";
    static constexpr std::string_view LEAVE_NAME = "SkipEventButton";

    EventShopCardRemoval();

    IDCard* id_card = nullptr;
    StandardButton* skip_event_button = nullptr;
    ChoiceController* choice_controller = nullptr;
    // The removal card that the removal being bought opens next ("" for none).
    std::string card_to_unlock_name;

    // The price of a removal card by its name; 0 for any other name.
    static int price_of(std::string_view card_name);
    // The removal card that buying this one opens; "" for the last one.
    static std::string_view unlocked_by(std::string_view card_name);

    void _on_Card_clicked(Card* card) override;
    void _on_event_initialised() override;
    void _on_SkipEventButton_button_pressed();

    // A removal is bought and its card has not yet left the deck.
    bool is_removal_pending() const { return removal_pending_; }
    std::vector<EventScene::ClickableThing> clickable_things() const override;

  private:
    void remove_picked(int deck_index);
    void removal_done();

    bool removal_pending_ = false;
    bool leaving_ = false;
};

}  // namespace game
