#pragma once

// The turn state "PlayerAwaitInput", a child of the encounter controller: the player's wait for
// a move. Only the members that the table sides use are declared so far; the turn machine
// completes the class.

#include <string>

#include "engine/core/node.h"

namespace game {

class Card;

class PlayerAwaitInput : public engine::Node {
  public:
    explicit PlayerAwaitInput(std::string name = "PlayerAwaitInput")
        : engine::Node(std::move(name)) {}

    // A card in the player's hand was clicked. The player's side links every card that enters
    // the hand to it, owned by this state, and drops the link when the card leaves.
    virtual void _on_SleevePile_Card_clicked(Card* card) = 0;
    // A card in either play pile was clicked. Either side links every card that enters a play
    // pile to it, owned by this state, and drops the link when the card leaves.
    virtual void _on_PlayPile_Card_clicked(Card* card) = 0;
};

}  // namespace game
