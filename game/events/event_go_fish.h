#pragma once

// Go fish "EventGoFish" (the VIP area's gambler): ten pairs of reward cards are shown face up,
// gathered into a pile, and five are dealt to each side, the player's face up at the bottom,
// the gambler's face down at the top. The player may ask for each hand card once: when the
// gambler holds its id, the player's card joins the run deck and the gambler's copy burns;
// otherwise the player's card burns and a random card of the pile joins the deck instead. The
// leave button ends the room at any time; it costs nothing and writes no run memory.
//
// A hand holds cards of different ids only; when the pairs hold fewer than five different ids,
// a hand gets as many cards as there are ids (the deal never waits for a card that cannot come).
// Leaving while the cards are still being dealt stops the deal.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_scene.h"

namespace engine {
class RandomNumberGenerator;
}

namespace game {

class Card;
class HoverController;
class IDCard;
class StandardButton;

class EventGoFish : public EventScene {
  public:
    static constexpr int num_pairs = 10;
    static constexpr int hand_size = 5;
    static constexpr double hand_gap = 35;
    static constexpr double left_margin = 100;
    static constexpr double card_width = 57;
    static constexpr double LAYOUT_STEP = (640 - 2 * left_margin - card_width) / (2 * num_pairs);
    static constexpr double LAYOUT_Y = 135;
    static constexpr engine::Vector2 PILE_POSITION{55, 150};
    // The player's hand stands apart, five cards in a row as a five-card choice, so that each
    // card's name shows; the gambler's face-down hand keeps the narrow gap.
    static constexpr double player_hand_gap = SystemParameters::STANDARD_CARD_CHOICE_SPACING;
    static constexpr engine::Vector2 PLAYER_HAND_START{292 - 2 * player_hand_gap, 360 - 40};
    static constexpr engine::Vector2 GAMBLER_HAND_START{292 - 2 * hand_gap, -89 + 40};
    static constexpr engine::Vector2 ASK_POSITION{259 + 65, 135};
    static constexpr engine::Vector2 ANSWER_POSITION{259, 135};
    // Right of the run's relic column.
    static constexpr engine::Vector2 ID_CARD_POSITION{40, 12};
    static constexpr int PORTRAIT_FRAME = 58;
    static constexpr std::string_view GAMBLER_NAME = "DIALOGUE_GAMBLER_NAME";
    static constexpr std::string_view MATCH_LINE = "EVENT_GO_FISH_MATCH_DIALOGUE";
    static constexpr std::string_view FISH_LINE = "EVENT_GO_FISH_FISH_DIALOGUE";
    static constexpr std::string_view LEAVE_KEY = "EVENT_GO_FISH_LEAVE";

    EventGoFish();

    std::vector<Card*> deck_cards;
    std::vector<Card*> player_cards;
    std::vector<Card*> opponent_cards;
    bool is_dialogue_cleared = false;

    HoverController* hover_controller = nullptr;
    IDCard* id_card = nullptr;
    StandardButton* skip_reward_button = nullptr;

    // The index of the next hand card among the pile: drawn on `events_rng` until its id is not
    // in `hand`; nullopt (and no draw) when every card of the pile has an id of the hand.
    static std::optional<size_t> draw_hand_card(engine::RandomNumberGenerator& events_rng,
                                                const std::vector<std::string>& pile,
                                                const std::vector<std::string>& hand);

    void on_Card_clicked(Card* card);
    void _on_SkipRewardButton_button_pressed();
    void on_DialogueManager_dialogue_cleared() { is_dialogue_cleared = true; }

    bool is_dealt() const { return dealt_; }
    bool is_asking() const { return asking_; }
    bool is_leaving() const { return leaving_; }
    // Where a player clicks the leave button.
    engine::Vector2 leave_button_point() const;

    void _enter_tree() override;

  protected:
    // Once the hands are dealt and no ask resolves: "ask_<n>" for each hand card not asked for
    // yet, then "leave".
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void lay_out(size_t index);
    void wait_for_start_line();
    void gather(size_t index);
    void deal_hand(bool player, int n);
    void after_hands();
    void answer(Card* asked);
    void fish(Card* asked);
    void add_to_deck(Card* card);
    void collect(std::vector<Card*> cards, size_t index);
    void say(std::string_view line);

    std::vector<engine::Vector2> layout_;
    std::vector<const Card*> asked_;
    bool entered_ = false;
    bool dealt_ = false;
    bool asking_ = false;
    bool leaving_ = false;
};

}  // namespace game
