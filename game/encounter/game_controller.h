#pragma once

// The encounter controller, "GameController", a child of the run controller while an encounter
// runs. Only the members that the table widgets read are declared so far; the encounter engine
// completes the class.
//
// The choice overlay asks for fresh scores when it opens over a table side's card.

#include <string>

#include "engine/render/node_2d.h"

namespace game {

class MacroController;

class GameController : public engine::Node2D {
  public:
    explicit GameController(std::string name = "GameController")
        : engine::Node2D(std::move(name)) {}

    // The run controller that created the encounter.
    MacroController* macro_controller = nullptr;

    // The opponent's last turn: "hit" at the start, then "hit", "stay", "no_input_possible" or
    // "forced_stand"; "" after each round's comparison.
    std::string opponent_last_turn_result = "hit";

    // Both sides' score cards recount, the Player's first.
    virtual void update_scores() = 0;
};

}  // namespace game
