#pragma once

// The score update, a turn state with two instances: "ScoreFirstUpdate" (before each side's
// wait) and "ScoreUpdate" (after each move). Both scores recount; then the bust effects of a
// side that has just gone over its limit run, the Player's first (Player phase), then the
// Opponent's (Opponent phase), one card at a time over the pile as it stands when its phase
// starts; then the state ends.
//
// Each instance listens to both score cards from its placement on: a report of a new bust sets
// the flag of that side. Both instances hear every report, so each clears both of its flags when
// the other instance's Opponent phase is done: a bust caused by a move is answered by the
// ScoreUpdate that follows the move, one caused by a start-of-turn effect by the
// ScoreFirstUpdate that follows it, and neither is answered twice. The links between the two
// instances are made by the encounter controller.

#include <string>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class ScoreUpdate : public EncounterState {
  public:
    explicit ScoreUpdate(std::string name) : EncounterState(std::move(name)) {}

    bool player_bust_limit_just_exceeded = false;
    bool opponent_bust_limit_just_exceeded = false;
    // The side whose bust effects are running and the other side.
    DeckController* current_player = nullptr;
    DeckController* other_player = nullptr;

    engine::Signal<> state_exited;
    // The end of the Player phase and of the Opponent phase, once each per entry.
    engine::Signal<> all_player_bust_limit_exceeded_effects_completed;
    engine::Signal<> all_opponent_bust_limit_exceeded_effects_completed;

    void enter_state(DeckController* curr_player) override;

    // The other instance's Opponent phase is done: both flags of this instance are cleared.
    void _on_ScoreFirstUpdate_all_opponent_bust_limit_exceeded_effects_completed();
    void _on_ScoreUpdate_all_opponent_bust_limit_exceeded_effects_completed();

    void _ready() override;

  private:
    void clear_flags();
    // Runs the bust effects of `side` when `flag` is set (clearing it, and recounting the
    // scores as the phase starts); fires `done` when the phase is over.
    void run_phase(DeckController* side, bool& flag, engine::Completion<> done);
    bool linked_ = false;
};

}  // namespace game
