#pragma once

// A scripted player for the game binary's own test and the benchmark: it plays the player's
// moves by injecting the key presses of the "hit" and "stand" actions into the tree's input,
// as a person at the keyboard would (hit below 17, else stand; stand when there is nothing to draw),
// and dismisses dialogue lines with a click. Everything after the key press (the input gate,
// the buttons, the turn machine) is the game's own.

#include "engine/core/node.h"

namespace game {

class DuelStandIn;

class DuelAutoPlayer : public engine::Node {
  public:
    // How long the player "thinks" before each move, in seconds, by default.
    static constexpr double THINKING_TIME = 0.3;

    explicit DuelAutoPlayer(DuelStandIn& host, double thinking_time = THINKING_TIME);

    void _process(double delta) override;

  private:
    void press(int keycode);
    void click();

    engine::ObjectId host_;
    double thinking_time_;
    double waited_ = 0;
};

}  // namespace game
