#pragma once

// The turn state "OpponentAwaitInput", a child of the encounter controller: the opponent's
// turn. After a short fixed wait it honours what earlier turns fixed (a forced stand, a stand
// already made, a round to sit out) or asks the opponent's decision rule whether to hit, and
// ends with the action taken. The opponent's intent indicator listens to its end.

#include <string>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class OpponentAwaitInput : public EncounterState {
  public:
    // The opponent's moment of thought, in seconds (not scaled by the animation speed).
    static constexpr double THINKING_TIME = 0.08;

    explicit OpponentAwaitInput(std::string name = "OpponentAwaitInput")
        : EncounterState(std::move(name)) {}

    // Once per opponent turn, with the action taken: "hit", "stay" or "no_input_possible".
    engine::Signal<const std::string&> state_exited;

    // The argument is ignored: the state always serves the Opponent.
    void enter_state(DeckController* curr_player) override;

  private:
    void decide();
};

}  // namespace game
