#pragma once

// The turn state "DiscardPhase", entered after every compared round that leaves both sides
// alive: both sides discard their played cards (the Player first); then the locked cards that
// stay in play get their round-end rules, the Player's pile first: a Chariot makes the other
// side pass the next round and burns, a reversed Chariot makes its own side pass and burns, a
// Moon's shroud works again, "228" and "261" are unlocked. Each burn is awaited by its own
// completion before the next card is looked at. Both score cards may celebrate a blackjack
// again, and the state ends.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class Card;

class DiscardPhase : public EncounterState {
  public:
    explicit DiscardPhase(std::string name = "DiscardPhase") : EncounterState(std::move(name)) {}

    engine::Signal<> state_exited;

    void enter_state(DeckController* curr_player) override;

  private:
    // The round-end rule of card `next` of `cards`, held by `side`; then the following cards.
    void settle(DeckController* side, std::vector<Card*> cards, size_t next,
                engine::Completion<> then);
    void finish();
};

}  // namespace game
