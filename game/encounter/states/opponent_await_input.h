#pragma once

// The turn state "OpponentAwaitInput", a child of the encounter controller. Only the members
// that the table widgets use are declared so far; the encounter engine completes the class.

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace game {

class OpponentAwaitInput : public engine::Node {
  public:
    explicit OpponentAwaitInput(std::string name = "OpponentAwaitInput")
        : engine::Node(std::move(name)) {}

    // Once per opponent turn, with the action taken: "hit", "stay" or "no_input_possible".
    engine::Signal<const std::string&> state_exited;
};

}  // namespace game
