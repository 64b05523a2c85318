#pragma once

// The opponent's decision rule, the node "AI" of the side "Opponent". Only the members that the
// table widgets call are declared so far; the encounter engine completes the class.

#include <string>

#include "engine/core/node.h"

namespace game {

class OpponentAI : public engine::Node {
  public:
    explicit OpponentAI(std::string name = "AI") : engine::Node(std::move(name)) {}

    // Whether the opponent would hit now: its score below its bust limit minus its stand
    // point, a card left to draw, and no card in play blocking its hits. With
    // `await_input_checking` the blocking card's error or the no-cards dialogue is shown too.
    virtual bool will_hit(bool await_input_checking = false) = 0;
};

}  // namespace game
