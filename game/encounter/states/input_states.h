#pragma once

// The four turn states that carry out a chosen move, children of the encounter controller:
// "InputHit" draws the side's top card into play, "InputStand" runs the side's stand effects,
// "InputSleeve" plays a card from the player's hand and "InputPlayPile" runs the exploit of a
// card in either play pile. Each runs the card effects of its moment one card at a time, each
// awaited, tells the relics what happened, and ends with `state_exited`; the controller then
// enters the score update for the same side. None of them changes a turn result.

#include <string>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class Card;

// The acting side and the other side of the move in progress, set at each entry.
class MoveState : public EncounterState {
  public:
    using EncounterState::EncounterState;

    DeckController* current_player = nullptr;
    DeckController* other_player = nullptr;

    engine::Signal<> state_exited;

    void enter_state(DeckController* curr_player) override;
};

class InputHit : public MoveState {
  public:
    explicit InputHit(std::string name = "InputHit") : MoveState(std::move(name)) {}

    // The Player hit with its score at its bust limit; read and cleared by the hand-over.
    bool hit_at_twenty_one = false;

    engine::Signal<DeckController*, DeckController*> has_hit;
    // The drawn card, announced after its play effect.
    engine::Signal<DeckController*, DeckController*, Card*> card_just_played;

    // The hit: its effects, the draw (shuffling the discard pile in when the draw pile is
    // empty), the move into play, the card's play effect, card_just_played, the
    // another-card-drawn effects. With no card in either pile the hit ends without a card.
    void enter_state(DeckController* curr_player) override;

  private:
    void draw();
    void play(Card* card);
};

class InputStand : public MoveState {
  public:
    explicit InputStand(std::string name = "InputStand") : MoveState(std::move(name)) {}

    engine::Signal<DeckController*, DeckController*> has_stood;

    void enter_state(DeckController* curr_player) override;
};

class InputSleeve : public MoveState {
  public:
    static constexpr std::string_view HAND_PLAY_TUTORIAL = "card_played_from_hand";

    explicit InputSleeve(std::string name = "InputSleeve") : MoveState(std::move(name)) {}

    // The hand card, announced before its sleeve or play effect. Card effects listen too.
    engine::Signal<DeckController*, DeckController*, Card*> card_just_played;

    // Prepares the move (and, the first time in a profile, clears the hand's hint).
    void enter_state(DeckController* curr_player) override;
    // Moves the hand card into play: announced, the hand laid out again, its sleeve effect if it
    // lists one, else its play effect, then the another-card-drawn effects.
    void move_into_play(Card* card);
};

class InputPlayPile : public MoveState {
  public:
    explicit InputPlayPile(std::string name = "InputPlayPile") : MoveState(std::move(name)) {}

    // Runs the clicked effect of a card in either play pile, the acting side the clicker.
    void enact_play_pile_clicked_effect(Card* card);
};

}  // namespace game
