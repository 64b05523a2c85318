#pragma once

// The lounge's coin flip ("EventFlipACoin"): the collector lets the player stake one card of the
// run deck on a coin. Heads: two more copies of the staked card join the deck, right before it.
// Tails: the staked card burns and leaves the deck. The coin is drawn from `rewards_rng` before
// the spinning card shows it. With an empty deck there is nothing to stake: the room offers only
// its way out, so no pick is opened over nothing and nothing is drawn.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/events/simple_choice_event.h"

namespace engine {
class Sprite;
}

namespace game {

class ChoiceController;
class IDCard;
class SpinningCard;

class EventFlipACoin : public SubEvent {
  public:
    static constexpr std::string_view FLIP_NAME = "EVENT_FLIP_A_COIN_HOVER_NAME";
    static constexpr std::string_view HEADS_ID = "218";
    static constexpr std::string_view TAILS_ID = "219";
    // Where the staked card rests: left of the coin, clear of the dialogue box.
    static constexpr engine::Vector2 STAKE_CARD_POSITION{120, 135};
    // How far the staked card and its two copies fan out to the right on heads.
    static constexpr double HEADS_FAN_STEP = 12;
    // The stake's and the copies' moves take this long whatever the animation speed.
    static constexpr double STAKE_MOVE_TIME = 0.25;

    enum class Result { NONE, HEADS, TAILS };

    EventFlipACoin();

    // The coin for a draw of randf(): above one half is heads, one half itself tails.
    static Result side_of(double draw) { return draw > 0.5 ? Result::HEADS : Result::TAILS; }

    // --- state ---
    engine::Vector2 coin_place;
    int chosen_card_index_in_deck = -1;
    Result result = Result::NONE;

    // --- parts ---
    IDCard* id_card = nullptr;
    ChoiceController* choice_controller = nullptr;
    Card* stake_card = nullptr;
    engine::Sprite* static_coin = nullptr;
    SpinningCard* spinning_card = nullptr;
    Card* first_copy = nullptr;
    Card* second_copy = nullptr;

    void _ready() override;
    void _on_Card_clicked(Card* card) override;

    // Whether the deck held a card to stake when the room opened.
    bool has_stake() const { return has_stake_; }

  private:
    void on_card_picked(int deck_index);
    void flip();
    void on_spin_completed();
    void show_outcome();
    void heads();
    void tails();
    Card* lay_card(std::unique_ptr<Card> card, engine::Vector2 at);

    bool has_stake_ = false;
    bool staking_ = false;
};

}  // namespace game
