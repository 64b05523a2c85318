#pragma once

// The card effect protocol: every card owns one effect object that holds the card's rules. The
// encounter asks it to act at thirteen moments, the kinds; an effect lists the kinds it answers
// in `effects_list`, and a caller calls the operation of a kind only when it is listed. Every
// operation that takes time ends by emitting the kind's completion signal exactly once; callers
// connect to it before they call, since an effect may complete inside the call.
//
// An effect class overrides only the operations of the kinds it lists; the defaults do nothing
// and are never called for an unlisted kind. Effects are made by the registry
// (card_effect_registry.h), one fresh object per card.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/signal.h"

namespace game {

class Card;
class DeckController;
class DeckControllerView;

class CardEffect : public engine::Object {
  public:
    // The kind strings, as effects list them.
    static constexpr std::string_view CARD_INSTANCED_EFFECT = "card_instanced_effect";
    static constexpr std::string_view PLAY_EFFECT = "play_effect";
    static constexpr std::string_view ANOTHER_CARD_DRAWN_EFFECT = "another_card_drawn_effect";
    static constexpr std::string_view HIT_EFFECT = "hit_effect";
    static constexpr std::string_view STAND_EFFECT = "stand_effect";
    static constexpr std::string_view STAND_IN_HAND_EFFECT = "stand_in_hand_effect";
    static constexpr std::string_view SLEEVE_EFFECT = "sleeve_effect";
    static constexpr std::string_view SLEEVE_CONDITIONAL_EFFECT = "sleeve_conditional_effect";
    static constexpr std::string_view CLICKED_EFFECT = "clicked_effect";
    static constexpr std::string_view BUST_LIMIT_EXCEEDED_EFFECT = "bust_limit_exceeded_effect";
    static constexpr std::string_view START_OF_TURN_EFFECT = "start_of_turn_effect";
    static constexpr std::string_view ON_DAMAGE_TAKEN_EFFECT = "on_damage_taken_effect";
    static constexpr std::string_view ON_HEAL_EFFECT = "on_heal_effect";

    ~CardEffect() override = default;

    // The kinds the effect reacts to: the only test of what it answers.
    std::vector<std::string> effects_list;
    // Effects that list "clicked_effect": whether the exploit may be used now.
    bool can_be_clicked = false;

    bool lists_kind(std::string_view kind) const {
        return std::find(effects_list.begin(), effects_list.end(), kind) != effects_list.end();
    }

    // --- the kinds ---
    // Sets the card's state from its own fields; returns when done (no completion signal).
    virtual void enact_card_instanced_effect(Card& /*card*/) {}
    virtual void enact_play_effect(DeckController* /*current_player*/,
                                   DeckController* /*other_player*/, Card* /*card*/) {}
    virtual void enact_another_card_drawn_effect(DeckController* /*current_player*/,
                                                 DeckController* /*other_player*/, Card* /*card*/,
                                                 Card* /*newly_played_card*/) {}
    virtual void enact_hit_effect(DeckController* /*current_player*/,
                                  DeckController* /*other_player*/, Card* /*card*/) {}
    // Both "stand_effect" and "stand_in_hand_effect".
    virtual void enact_stand_effect(DeckController* /*current_player*/,
                                    DeckController* /*other_player*/, Card* /*card*/) {}
    virtual void enact_sleeve_played_effect(DeckController* /*current_player*/,
                                            DeckController* /*other_player*/, Card* /*card*/) {}
    // A question, answered at once: false refuses the play from the hand.
    virtual bool check_if_sleeve_effect_condition_met(DeckController* /*current_player*/) {
        return true;
    }
    virtual void enact_clicked_effect(DeckController* /*current_player*/,
                                      DeckController* /*other_player*/, Card* /*card*/) {}
    virtual void enact_bust_limit_exceeded_effect(DeckController* /*current_player*/,
                                                  DeckController* /*other_player*/,
                                                  Card* /*card*/) {}
    virtual void enact_start_of_turn_effect(DeckController* /*current_player*/,
                                            DeckController* /*other_player*/, Card* /*card*/) {}
    virtual void enact_on_damage_taken_effect(DeckController* /*current_player*/,
                                              DeckController* /*other_player*/, Card* /*card*/) {}
    virtual void enact_on_heal_effect(DeckController* /*current_player*/,
                                      DeckController* /*other_player*/, Card* /*card*/,
                                      int /*actual_heal_amount*/) {}

    // --- calling a kind ---
    // The calling rules for the kinds that take time: when the effect does not list the kind,
    // `done` fires at once; otherwise the kind's completion signal is connected first (one-shot,
    // owned by done's waiter, so it may fire inside the call), then the operation is called, and
    // `done` fires when the signal does. Freeing the effect before it completes leaves `done`
    // listed as a wait that can no longer end.
    void call_play_effect(DeckController* current_player, DeckController* other_player, Card* card,
                          engine::Completion<> done);
    void call_another_card_drawn_effect(DeckController* current_player,
                                        DeckController* other_player, Card* card,
                                        Card* newly_played_card, engine::Completion<> done);
    void call_on_damage_taken_effect(DeckController* current_player, DeckController* other_player,
                                     Card* card, engine::Completion<> done);
    void call_on_heal_effect(DeckController* current_player, DeckController* other_player,
                             Card* card, int actual_heal_amount, engine::Completion<> done);

    // --- completions ---
    engine::Signal<> play_effect_completed;
    engine::Signal<Card*> another_card_drawn_effect_completed;  // the newly played card
    engine::Signal<> hit_effect_completed;
    engine::Signal<Card*> stand_effect_completed;  // the card itself
    engine::Signal<> sleeve_effect_completed;
    engine::Signal<> clicked_effect_completed;
    engine::Signal<> bust_limit_exceeded_effect_completed;
    engine::Signal<> start_of_turn_effect_completed;
    engine::Signal<> on_damage_taken_effect_completed;
    engine::Signal<> on_heal_effect_completed;

    // --- id-specific extras; other effects keep these defaults ---
    // The Moon cards ("140", "291"): whether the card's shroud is switched off for now.
    virtual bool get_shroud_disabled() const { return false; }
    // The Glitched card ("166"): the id it copied at its last play and its copy of that effect;
    // unset until it has been played.
    virtual std::optional<std::string> get_copied_card_effect_id() const { return std::nullopt; }
    virtual CardEffect* get_copied_card_effect_resource() const { return nullptr; }
    // The wild card ("249"): the value of the top card of the side's discard pile, 0 when empty.
    virtual int get_discard_top_card_value(const DeckControllerView& /*side*/) const { return 0; }
    // Loyalty ("149"): shows the face for the card's stamps (its x value); the table side calls
    // it when it discards the card.
    virtual void set_stamps(Card& /*card*/) {}
    // King of the hill ("235"): the face cards the side holds, the card itself not counted.
    virtual int get_number_faces(const DeckControllerView& /*side*/, const Card& /*card*/) const {
        return 0;
    }
};

// The id that the id rules of the table, the turn states and the descriptions test: the card's
// id, or for the Glitched card ("166") the id it copied at its last play (its own id before it
// has copied one).
std::string resolved_card_id(const Card& card);

// The effect of every id without rules of its own: it lists no kind.
class CardEffectPassive final : public CardEffect {};

}  // namespace game
