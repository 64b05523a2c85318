#pragma once

// The run screen's controller and root object, "MacroController". Only the members that the
// table widgets call are declared so far; the run controller completes the class.

#include <string>

#include "engine/render/node_2d.h"

namespace game {

class MacroController : public engine::Node2D {
  public:
    explicit MacroController(std::string name = "MacroController")
        : engine::Node2D(std::move(name)) {}

    // The index of the current room slot on the current floor.
    int encounter_count = 0;

    // Opens the pause menu when pausing is allowed, or closes it when it is open.
    virtual void pause_or_unpause() = 0;
};

}  // namespace game
