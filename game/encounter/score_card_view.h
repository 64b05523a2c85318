#pragma once

// What the shell services and the widgets read of a table side's score card ("ScoreCard"): its
// bust limit and the limit's changes. The score card itself is ScoreCard (score_card.h), which
// only the encounter and the effects include.

#include <string>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"

namespace game {

class ScoreCardView : public engine::Node2D, public Navigable {
  public:
    explicit ScoreCardView(std::string name = "ScoreCard") : engine::Node2D(std::move(name)) {
        input_glyph_position_offset = {-14, -4};
    }

    // The side's bust limit: above it is bust, at it a blackjack.
    int max_score = 21;

    // After every request to change the bust limit (refused ones too), with the limit that holds.
    engine::Signal<int> max_score_changed;
};

}  // namespace game
