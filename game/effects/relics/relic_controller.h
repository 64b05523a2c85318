#pragma once

// A table side's relics, the child "RelicController" of each side: the column of relic icons
// and their hooks on the encounter's moments. Nothing of it is built yet but the node that
// holds the relics' place among the side's children; the relics complete the class.

#include <string>

#include "engine/render/node_2d.h"

namespace game {

class RelicController : public engine::Node2D {
  public:
    explicit RelicController(std::string name = "RelicController")
        : engine::Node2D(std::move(name)) {}
};

}  // namespace game
