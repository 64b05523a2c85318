#pragma once

// The turn state "StartOfTurnActions", a child of the encounter controller. Only the members
// that the table widgets use are declared so far; the encounter engine completes the class.

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace game {

class StartOfTurnActions : public engine::Node {
  public:
    explicit StartOfTurnActions(std::string name = "StartOfTurnActions")
        : engine::Node(std::move(name)) {}

    // For either side, once the start-of-turn effects of its cards in play have completed.
    engine::Signal<> state_exited;
};

}  // namespace game
