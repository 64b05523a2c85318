#pragma once

// A table side's score card. Only the members that the shell services read are declared so far;
// the encounter engine completes the class.

#include <string>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"

namespace game {

class ScoreCard : public engine::Node2D, public Navigable {
  public:
    explicit ScoreCard(std::string name = "ScoreCard") : engine::Node2D(std::move(name)) {
        input_glyph_position_offset = {-14, -4};
    }

    // The side's bust limit.
    int max_score = 21;

    // After every request to change the bust limit (refused ones too), with the limit that holds.
    engine::Signal<int> max_score_changed;
};

}  // namespace game
