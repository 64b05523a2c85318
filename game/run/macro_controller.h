#pragma once

// The run screen's controller and root object, "MacroController". Only the members that the
// table widgets call are declared so far; the run controller completes the class.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/node_2d.h"

namespace game {

class Card;

class MacroController : public engine::Node2D {
  public:
    explicit MacroController(std::string name = "MacroController")
        : engine::Node2D(std::move(name)) {}

    // The index of the current room slot on the current floor.
    int encounter_count = 0;

    // Opens the pause menu when pausing is allowed, or closes it when it is open.
    virtual void pause_or_unpause() = 0;

    // One new card object per run-deck entry, in deck order, outside the scene; empty when the
    // run deck is empty. The caller owns them (the ID card's deck view frees them as soon as its
    // overlay has copied them).
    virtual std::vector<std::unique_ptr<Card>> get_instanced_deck() = 0;
};

}  // namespace game
