#pragma once

// The turn state "PlayerAwaitInput", a child of the encounter controller: the player's wait for
// a move. On entry it first honours what earlier turns fixed (a forced stand, a stand already
// made, a round to sit out) and passes at once; otherwise it enables and pulses the hit and
// stand buttons to show what may be done and waits, as a decision point, for the player: a hit
// or a stand (the buttons, or the actions "hit" and "stand"), a card played from the hand
// (free for a foil card, else 1 advantage), or an exploit of a card in either play pile
// (1 advantage). What the rules refuse is explained (an error text, the card's or the
// counter's error) and the wait goes on. The chosen action ends the state.
//
// Every handler acts only while this is the current state, once per entry, and not in the frame
// the wait began (the input that ended the step before it, such as the release that dismissed
// a dialogue line, is not taken as a move).
//
// Besides the Part's rules, the stand is also accepted whenever neither a hit nor a hand play
// could be (nothing to draw and no playable hand card), so that no position leaves the player
// without a move.

#include <string>

#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "game/encounter/states/encounter_state.h"

namespace engine {
class InputEvent;
}

namespace game {

class Card;
class HitOrStandButton;

class PlayerAwaitInput : public EncounterState {
  public:
    // The actions the state ends with.
    static constexpr std::string_view HIT = "hit";
    static constexpr std::string_view STAY = "stay";
    static constexpr std::string_view NO_INPUT_POSSIBLE = "no_input_possible";
    static constexpr std::string_view SLEEVE = "sleeve";
    static constexpr std::string_view PLAYPILE_CLICKED = "playpile_clicked";
    static constexpr std::string_view NO_CARDS_ERROR = "NO_CARDS_TO_PLAY_ERROR_MESSAGE";

    // "hit", "stay" or "no_input_possible" without a card; "sleeve" or "playpile_clicked" with
    // the card played or clicked.
    struct Action {
        std::string name;
        Card* card = nullptr;
    };

    explicit PlayerAwaitInput(std::string name = "PlayerAwaitInput")
        : EncounterState(std::move(name)) {}

    // Set by the Strength card's exploit while the player is bust: the player may hit although
    // bust. Cleared by the player's hit, stand, or a forced stand carried out.
    bool strength_just_exploited = false;

    engine::Signal<const Action&> state_exited;

    // The argument is ignored: the state always serves the Player.
    void enter_state(DeckController* curr_player) override;

    void _on_HitButton_pressed();
    void _on_StayButton_pressed();
    // A card in the player's hand was clicked. The player's side links every card that enters
    // the hand to it, owned by this state, and drops the link when the card leaves.
    virtual void _on_SleevePile_Card_clicked(Card* card);
    // A card in either play pile was clicked. Either side links every card that enters a play
    // pile to it, owned by this state, and drops the link when the card leaves.
    virtual void _on_PlayPile_Card_clicked(Card* card);

    void change_hit_button_clickability(bool clickable);
    void change_stay_button_clickability(bool clickable);
    void change_button_pulsing(HitOrStandButton* button, bool should_pulse);

    // Whether the player may stand now: a card in play, all four piles empty, or no other move.
    bool can_stand() const;
    // Whether the wait is on (entered, waiting for the player, and not yet ended).
    bool is_waiting() const { return waiting_.is_pending(); }

    // The release of "hit" or "stand" presses that button as keyboard navigation would, when
    // the interaction state lets it be clicked (the button itself refuses while disabled).
    void _input(const engine::InputEvent& event) override;

  private:
    // Whether a handler may act now (see the header comment).
    bool accepts_moves() const;
    void update_exploit_clickability();
    void wait_for_player();
    void stop_pulses();
    void end_with(Action action);
    bool blocked_by_jester();
    // Whether some card of the hand could be played now (foil or paid, and its condition met).
    bool has_playable_hand_card() const;
    HitOrStandButton* hit_button() const;
    HitOrStandButton* stand_button() const;

    engine::WaitToken waiting_;
    bool ended_ = true;
    uint64_t entered_frame_ = 0;
};

}  // namespace game
