#pragma once

// The opponent's decision rule as the table widgets see it: the intent indicator asks whether
// the opponent would hit now. The rule itself is OpponentAI (opponent_ai.h), which only the
// encounter includes.

#include <string>

#include "engine/core/node.h"

namespace game {

class OpponentAIView : public engine::Node {
  public:
    explicit OpponentAIView(std::string name = "AI") : engine::Node(std::move(name)) {}

    // Whether the opponent would hit now. With `await_input_checking` (the opponent's own turn)
    // a refusal is also explained on the table; without it (a forecast) nothing is shown.
    virtual bool will_hit(bool await_input_checking = false) = 0;
};

}  // namespace game
