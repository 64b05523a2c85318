#pragma once

// The collector's heal "EventCollectorHeal": the collector takes up to three cards from the end
// of the run deck, one at a time and in a fixed order (the last eligible card first), and heals
// the player 3, then 8, then 13 hit points. Each card given burns and leaves the run deck. The
// player stops whenever they like with the leave button.
//
// Input stays closed while a card burns and while the room is being left; a leave with nothing
// on the table ends at once, and the leave never waits for a card that is burning away.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/events/event_scene.h"

namespace game {

class Card;
class CardList;
class HoverController;
class IDCard;
class RunDeck;
class StandardButton;

class EventCollectorHeal : public EventScene {
  public:
    static constexpr int START_HEAL = 3;
    static constexpr int heal_increase = 5;
    static constexpr int MAX_OFFERED = 3;
    static constexpr engine::Vector2 dealer_left_pos{-64, -89};
    static constexpr engine::Vector2 CARD_PLACES[MAX_OFFERED] = {
        {227, 130}, {292, 130}, {357, 130}};
    static constexpr std::string_view HOVER = "EVENT_COLLECTOR_HEAL_HOVER";
    static constexpr std::string_view HOVER_NOT_READY = "EVENT_COLLECTOR_HEAL_HOVER_NOT_READY";
    static constexpr std::string_view LEAVE_NAME = "SkipRewardButton";

    EventCollectorHeal();

    // The deck indexes the collector asks for, in the order he takes them: the last eligible
    // cards of the deck, at most three, the last one first.
    static std::vector<int> offered_deck_indexes(const CardList& cards, const RunDeck& deck);

    int heal_amount = START_HEAL;
    std::vector<int> player_deck_card_indexes;
    Card* currently_clickable_card = nullptr;
    std::vector<Card*> future_clickable_cards;

    IDCard* id_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::Node2D* trade_cards = nullptr;
    StandardButton* skip_reward_button = nullptr;

    // The offer cards on the table, in order (Card, Card2, Card3 as far as they are dealt).
    std::vector<Card*> offer_cards() const;

    void on_Card_clicked(Card* card);
    void on_Card_burn_complete(Card* card);
    void _on_SkipRewardButton_button_pressed();

    bool is_leaving() const { return leaving_; }
    bool is_burning() const { return burning_ != nullptr; }

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void deal_from(size_t index);
    void dealt();
    std::string heal_text() const;
    void collect_from(std::vector<Card*> cards, size_t index);

    bool entered_ = false;
    bool dealt_ = false;
    bool leaving_ = false;
    Card* burning_ = nullptr;
};

}  // namespace game
