#pragma once

// The relic effect protocol: every relic on a table side owns one effect object that holds the
// relic's rule. The side's relic controller (relic_controller.h) tells it of twelve moments of
// the encounter, the kinds; the relic itself tells it of its click. An effect lists the kinds it
// answers in `effects_list`, and a caller calls the operation of a kind only when it is listed.
//
// Unlike card effects, relic effects have no completion signals and nobody waits for them: a
// rule that needs time (waiting for a damage to end, or for the next frame) finishes on its own
// while the encounter goes on. `this_player` is always the side that holds the relic; `relic`
// is the relic object, whose hard flag the rule reads and whose brief highlight it plays when
// it grants something.
//
// An effect class overrides only the operations of the kinds it lists. Effects are made by the
// registry (relic_effect_registry.h), one fresh object per relic; whatever an effect keeps
// therefore lasts as long as its relic, one encounter.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace game {

class Card;
class DeckController;
class Relic;

class RelicEffect : public engine::Object {
  public:
    // The kind strings, as effects list them.
    static constexpr std::string_view CLICKED_EFFECT = "clicked_effect";
    static constexpr std::string_view START_OF_ENCOUNTER_EFFECT = "start_of_encounter_effect";
    static constexpr std::string_view HIT_EFFECT = "hit_effect";
    static constexpr std::string_view CARD_JUST_PLAYED_EFFECT = "card_just_played_effect";
    static constexpr std::string_view STAND_EFFECT = "stand_effect";
    static constexpr std::string_view THIS_PLAYER_JUST_BUSTED_EFFECT =
        "this_player_just_busted_effect";
    static constexpr std::string_view OTHER_PLAYER_JUST_BUSTED_EFFECT =
        "other_player_just_busted_effect";
    static constexpr std::string_view ROUND_JUST_WON_EFFECT = "round_just_won_effect";
    static constexpr std::string_view BLACKJACK_JUST_ACHIEVED_EFFECT =
        "blackjack_just_achieved_effect";
    static constexpr std::string_view CARD_BURNED_EFFECT = "card_burned_effect";
    static constexpr std::string_view DAMAGE_JUST_TAKEN_EFFECT = "damage_just_taken_effect";
    static constexpr std::string_view JUST_SPENT_ADVANTAGE_EFFECT = "just_spent_advantage_effect";

    ~RelicEffect() override = default;

    // The kinds the effect reacts to: the only test of what it answers.
    std::vector<std::string> effects_list;

    bool lists_kind(std::string_view kind) const {
        return std::find(effects_list.begin(), effects_list.end(), kind) != effects_list.end();
    }

    // --- the kinds, with the moment each is called at ---
    // The relic was clicked or interacted with (after its relic_clicked signal).
    virtual void enact_clicked_effect(DeckController* /*current_player*/,
                                      DeckController* /*other_player*/, Relic* /*relic*/) {}
    // The encounter has started.
    virtual void enact_start_of_encounter_effect(DeckController* /*this_player*/,
                                                 DeckController* /*other_player*/,
                                                 Relic* /*relic*/) {}
    // The side hits: before its cards' hit effects and before the top card is drawn.
    virtual void enact_hit_effect(DeckController* /*this_player*/, DeckController* /*other_player*/,
                                  Relic* /*relic*/) {}
    // A card of the side has entered its play pile (after its play effect; a hand card before
    // its hand effect).
    virtual void enact_card_just_played_effect(DeckController* /*this_player*/,
                                               DeckController* /*other_player*/, Relic* /*relic*/,
                                               Card* /*card*/) {}
    // The side stands, after its cards' stand effects.
    virtual void enact_stand_effect(DeckController* /*this_player*/,
                                    DeckController* /*other_player*/, Relic* /*relic*/) {}
    // The side has just gone bust.
    virtual void enact_this_player_just_busted_effect(DeckController* /*this_player*/,
                                                      Relic* /*relic*/) {}
    // The other side has just gone bust.
    virtual void enact_other_player_just_busted_effect(DeckController* /*this_player*/,
                                                       Relic* /*relic*/) {}
    // The side has won a round, before it deals the round's damage.
    virtual void enact_round_just_won_effect(DeckController* /*this_player*/,
                                             DeckController* /*other_player*/, Relic* /*relic*/) {}
    // The side's score equals its bust limit at the round comparison.
    virtual void enact_blackjack_just_achieved_effect(DeckController* /*this_player*/,
                                                      int /*number_cards_in_play*/,
                                                      bool /*is_a_winning_blackjack*/,
                                                      Relic* /*relic*/) {}
    // A burn made through the side's burn operation has completed.
    virtual void enact_card_burned_effect(DeckController* /*this_player*/,
                                          DeckController* /*other_player*/, Relic* /*relic*/) {}
    // The side has taken damage (after its shield and hit points changed; at least 1).
    virtual void enact_damage_just_taken_effect(DeckController* /*this_player*/, Relic* /*relic*/,
                                                int /*damage_amount*/) {}
    // The side's advantage is being lowered (before the new value is stored).
    virtual void enact_just_spent_advantage_effect(DeckController* /*this_player*/,
                                                   Relic* /*relic*/) {}
};

// The effect of the difficulty chips "100" to "104": it lists no kind. What a difficulty chip
// does to a run comes from the flags its relic controller switches on.
class RelicEffectNoKinds final : public RelicEffect {};

}  // namespace game
