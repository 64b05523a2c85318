#pragma once

// Whole duels played headless: the duel stand-in hosts the encounter, and a scripted player
// plays its turns through the real input path (the "hit" and "stand" actions, so the buttons
// and the input gate decide): it hits below 17 and stands otherwise, and stands when a hit is
// refused. Between its moves the game runs until it rests, with the fixture's stall check on.

#include <functional>
#include <memory>

#include "engine/input/input.h"
#include "game/run/duel_stand_in.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

class ScriptedDuels {
  public:
    // The duel of `index`; the default is a short tavern duel with no opening line.
    using DuelMaker = std::function<game::DuelStandIn::Duel(int)>;
    static game::DuelStandIn::Duel short_duel(int index);

    explicit ScriptedDuels(HeadlessGame& game, DuelMaker make = short_duel);
    ~ScriptedDuels();

    HeadlessGame& game;
    game::DuelStandIn* host = nullptr;

    // Plays the current duel to its end. False (the test failed with the waits) when the game
    // stalled, or when the duel took more than `max_moves` player moves.
    bool play_to_end(int max_moves = 400);
    // The scripted player's moves so far.
    int moves = 0;

  private:
    bool play_one_move();
    std::unique_ptr<engine::Input> input_;
};

}  // namespace hitstand_test
