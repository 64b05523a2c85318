#pragma once

// The turn state "StartOfEncounterActions", entered once, before the Player's first turn: at a
// difficulty of chip "102" or higher a cursed five joins the Player's draw pile; the Player's
// foil cards go to the hand, all at once; the Opponent's foil cards go into its play pile one at
// a time, each with its play effect and the other cards' reactions (one that an earlier foil has
// taken out of the draw pile is skipped); then both scores recount and the state ends.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class Card;

class StartOfEncounterActions : public EncounterState {
  public:
    // The four minor-arcana fives, one of which a cursed start adds; its origin mark.
    static constexpr std::array<std::string_view, 4> CURSED_FIVES = {"296", "297", "298", "299"};
    static constexpr std::string_view CURSED_ORIGIN = "triple_down";

    explicit StartOfEncounterActions(std::string name = "StartOfEncounterActions")
        : EncounterState(std::move(name)) {}

    // The Opponent's foil cards still to be played, and whether it had any.
    std::vector<Card*> opponent_foils_to_play;
    bool opponent_had_foils = false;

    engine::Signal<> state_exited;

    void enter_state(DeckController* curr_player) override;

  private:
    void add_cursed_five(engine::Completion<> then);
    void deal_player_foils(engine::Completion<> then);
    void play_opponent_foils();
    void play_next_opponent_foil(engine::Completion<> then);
    void finish();
};

}  // namespace game
