#pragma once

// The encounter's one game-over test, as the table sides call it after every damage they take
// (and every reflected damage). The round-end state "AfterRoundPhase" owns it: it decides the
// encounter at most once, when a side has no hit points left, writes the result into the run
// controller and tells the encounter controller who won. A side finds it as its sibling
// "AfterRoundPhase"; an encounter without one (a table in a test) runs no test.

namespace game {

class GameOverCheck {
  public:
    virtual ~GameOverCheck() = default;

    virtual void check_for_game_over() = 0;
};

}  // namespace game
