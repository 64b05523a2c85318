#pragma once

// The turn state "StartOfTurnActions", entered at the start of every turn of either side: both
// scores recount, then the start-of-turn effects of the acting side's cards in play run one card
// at a time, over the pile as it stands on entry (a card that leaves it meanwhile still gets its
// turn, a card that joins it does not). The opponent's intent indicator listens to its end.

#include <string>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class StartOfTurnActions : public EncounterState {
  public:
    explicit StartOfTurnActions(std::string name = "StartOfTurnActions")
        : EncounterState(std::move(name)) {}

    // The acting side and the other side of the turn in progress.
    DeckController* current_player = nullptr;
    DeckController* other_player = nullptr;

    // For either side, once the start-of-turn effects of its cards in play have completed.
    engine::Signal<> state_exited;

    void enter_state(DeckController* curr_player) override;
};

}  // namespace game
