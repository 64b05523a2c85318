#pragma once

// The turn state "AfterRoundPhase", entered after every exchange: the round-end test. While a
// side is still playing, the round goes on at once. When both are done (their results "stay" or
// "no_input_possible"), the scores are compared: the Devils and reversed Devils in play are
// settled, the damage with its blackjack bonus is worked out and handed to the round result
// (DamageAnimator) as damage_determined; when the round result has played out, the game-over
// test runs and the state ends with play_should_continue false.
//
// The state also owns the encounter's one game-over test, which the table sides call after
// every damage: it decides the encounter at most once, writes the outcome into the run
// controller and tells the encounter controller who won.

#include <cstdint>
#include <string>

#include "engine/core/signal.h"
#include "game/encounter/game_over_check.h"
#include "game/encounter/states/encounter_state.h"

namespace game {

class Card;

class AfterRoundPhase : public EncounterState, public GameOverCheck {
  public:
    static constexpr std::string_view CALAMARI_ID = "164";
    static constexpr std::string_view DEVIL_ID = "137";
    static constexpr std::string_view REVERSED_DEVIL_ID = "288";
    static constexpr int CALAMARI_CHIPS = 100;

    explicit AfterRoundPhase(std::string name = "AfterRoundPhase")
        : EncounterState(std::move(name)) {}

    // The payload of state_exited: true while the round goes on, false after a comparison.
    bool play_should_continue = true;

    engine::Signal<bool> state_exited;
    // A side's counted score equals its bust limit at the comparison (side, cards in its play
    // pile, whether it won the round).
    engine::Signal<DeckController*, int, bool> blackjack_just_achieved;
    // The comparison's result for the round result: winner and loser (both null on a tie), the
    // damage with the clubs bonus, and the winner's spades, diamonds and hearts on a winning
    // blackjack (else 0).
    engine::Signal<DeckController*, DeckController*, int64_t, int, int, int> damage_determined;
    // The encounter is decided.
    engine::Signal<> player_won;
    engine::Signal<> player_lost;

    // The round-end test; the argument is not used.
    void enter_state(DeckController* curr_player) override;
    // The round result has played out: the game-over test, then state_exited (false).
    void _on_DamageAnimator_damage_animation_finished();
    void check_for_game_over() override;

  private:
    void compare();
    // Settles the devils after the damage is known, then hands the result on.
    void settle_devils(DeckController* winner, DeckController* loser, int64_t damage, int spades,
                       int diamonds, int hearts);
    // Each card of `cards` makes `side` deal (or take) `amount`, one after another.
    void devil_damage(DeckController* side, std::vector<Card*> cards, bool deal, size_t next,
                      engine::Completion<> then);
};

}  // namespace game
