#pragma once

// The protocol of the encounter's turn states: the twelve children of the encounter controller
// (GameController) that make up its turn machine. A state is started with enter_state for a
// side and ends by emitting its own `state_exited` once, with what the controller needs to route
// to the next state (an action, a flag, or nothing; each state declares its signal). A state may
// end inside its own entry; it finishes its own bookkeeping before it signals, since the
// controller enters the next state from within that signal.
//
// Every step of a state that takes time passes a completion with the state as its waiter, so a
// state freed with its encounter drops its pending steps, and a step whose cause was freed shows
// as a wait that can no longer end.

#include <string>

#include "engine/core/completion.h"
#include "engine/core/node.h"

namespace game {

class DeckController;
class GameController;

class EncounterState : public engine::Node {
  public:
    explicit EncounterState(std::string name) : engine::Node(std::move(name)) {}

    // Starts the state for the side (the acting side; states that serve a fixed side ignore it).
    virtual void enter_state(DeckController* curr_player) = 0;

    // Whether the controller's current state is this one.
    bool is_current_state() const;

  protected:
    // The encounter controller (the parent), its sides, and the side other than `side`; null
    // outside an encounter.
    GameController* game_controller() const;
    DeckController* player() const;
    DeckController* opponent() const;
    DeckController* other_side(const DeckController* side) const;

    // Fires `then` after `seconds` of game time (a fixed time, not scaled by the animation
    // speed), or at once outside a tree.
    void wait_for(double seconds, engine::Completion<> then);
};

}  // namespace game
