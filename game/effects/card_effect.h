#pragma once

// The card effect protocol: every card owns one effect object that holds the card's rules. The
// encounter asks it to act at thirteen moments, the kinds; an effect lists the kinds it answers
// in `effects_list`, and a caller calls the operation of a kind only when it is listed. Every
// operation that takes time ends by emitting the kind's completion signal exactly once.
//
// Callers (the table sides, the turn states, other effects) never call an `enact_` operation
// themselves: they call it through `call_kind` or one of the `call_` operations below, with a
// per-call completion. That call tests `effects_list`, notes the call as pending, then calls the
// operation; when the effect emits the kind's completion signal, the latest pending call of that
// kind (for the two kinds whose signal carries a card, the latest one called for that card) ends
// and its completion fires. So an effect may complete inside its call, nested calls of one kind
// each end their own caller, and a completion emitted with no call pending (a second completion,
// or one without a call) is a development assertion naming the card and the kind.
//
// An effect replaced while calls to it are pending (its card given another id, a Glitched copy
// made afresh) is retired, not freed: it lives on until each of those calls has completed to its
// own caller, and only later calls reach the new effect (RetiredCardEffects below).
//
// An effect class overrides only the operations of the kinds it lists; the defaults do nothing
// and are never called for an unlisted kind. Effects are made by the registry
// (card_effect_registry.h), one fresh object per card. The shared patterns of the card rules
// (handy, created card, choice, foresight, no target) are protected helpers below, so that no
// effect writes them again (card_effect_patterns.cpp).
//
// Sides and cards: C is the acting side (`current_player`), O the other (`other_player`), W the
// side that holds the card (the card's parent). W is C for every kind but one: the player may
// exploit ("clicked_effect") a card in either play pile.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

namespace game {

class Card;
class ChoiceItem;
class DeckController;
class DeckControllerView;
// The entries of a prompt (game/encounter/choice_item.h, which the effects that ask include).
using ChoiceList = std::vector<ChoiceItem>;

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

    // The thirteen kinds.
    static constexpr std::array<std::string_view, 13> KINDS = {CARD_INSTANCED_EFFECT,
                                                               PLAY_EFFECT,
                                                               ANOTHER_CARD_DRAWN_EFFECT,
                                                               HIT_EFFECT,
                                                               STAND_EFFECT,
                                                               STAND_IN_HAND_EFFECT,
                                                               SLEEVE_EFFECT,
                                                               SLEEVE_CONDITIONAL_EFFECT,
                                                               CLICKED_EFFECT,
                                                               BUST_LIMIT_EXCEEDED_EFFECT,
                                                               START_OF_TURN_EFFECT,
                                                               ON_DAMAGE_TAKEN_EFFECT,
                                                               ON_HEAL_EFFECT};
    // The eleven kinds whose operation takes time and ends with a completion signal; the other
    // two (the instanced step and the hand-play condition) answer inside the call.
    static bool kind_takes_time(std::string_view kind);

    CardEffect();
    ~CardEffect() override;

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
    // What a caller passes to a kind's operation; the last two only to the kinds that take them.
    struct KindCall {
        DeckController* current_player = nullptr;
        DeckController* other_player = nullptr;
        Card* card = nullptr;
        Card* newly_played_card = nullptr;  // "another_card_drawn_effect"
        int actual_heal_amount = 0;         // "on_heal_effect"
    };
    // Calls the kind's operation by the calling rules (see the top of this file): when the
    // effect does not list the kind, `done` fires at once; otherwise `done` fires when the
    // effect completes that call, which may be inside this call. The instanced step runs and
    // `done` fires; the hand-play condition is a question (check_if_sleeve_effect_condition_met)
    // and `done` fires at once. Freeing the effect before it completes leaves `done` listed as a
    // wait that can no longer end.
    void call_kind(std::string_view kind, const KindCall& call, engine::Completion<> done);
    // The same, one operation per kind.
    void call_play_effect(DeckController* current_player, DeckController* other_player, Card* card,
                          engine::Completion<> done);
    void call_another_card_drawn_effect(DeckController* current_player,
                                        DeckController* other_player, Card* card,
                                        Card* newly_played_card, engine::Completion<> done);
    void call_hit_effect(DeckController* current_player, DeckController* other_player, Card* card,
                         engine::Completion<> done);
    // The stand kind of a play-pile card; `in_hand` calls "stand_in_hand_effect" instead (the
    // same operation, for a hand card).
    void call_stand_effect(DeckController* current_player, DeckController* other_player, Card* card,
                           engine::Completion<> done, bool in_hand = false);
    void call_sleeve_played_effect(DeckController* current_player, DeckController* other_player,
                                   Card* card, engine::Completion<> done);
    void call_clicked_effect(DeckController* current_player, DeckController* other_player,
                             Card* card, engine::Completion<> done);
    void call_bust_limit_exceeded_effect(DeckController* current_player,
                                         DeckController* other_player, Card* card,
                                         engine::Completion<> done);
    void call_start_of_turn_effect(DeckController* current_player, DeckController* other_player,
                                   Card* card, engine::Completion<> done);
    void call_on_damage_taken_effect(DeckController* current_player, DeckController* other_player,
                                     Card* card, engine::Completion<> done);
    void call_on_heal_effect(DeckController* current_player, DeckController* other_player,
                             Card* card, int actual_heal_amount, engine::Completion<> done);
    // How many calls of the kind (or of the kind sharing its signal) have not completed yet.
    size_t pending_calls(std::string_view kind) const;
    // Whether any call, of any kind, has not completed yet.
    bool has_pending_calls() const;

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
    // The discard phase switches the shroud of a Moon that stays in play back on (false).
    virtual void set_shroud_disabled(bool /*new_status*/) {}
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
    // Jester ("300"): the card shows why its side may not hit or play from the hand now.
    virtual void show_cannot_play_cards_error(Card& /*card*/) {}

  protected:
    // --- completing ---
    // Completes the latest pending call of the kind: emits the kind's completion signal, with
    // the card that call carries for the two kinds whose signal carries one. Emitting the signal
    // itself does the same; this spares the effect remembering the card.
    void complete(std::string_view kind);

    // --- the shared patterns (card_effect_patterns.cpp) ---
    // No target: the card shows "CARD_NO_VALID_TARGET_ERROR_MESSAGE" with the error sound and
    // the kind completes at once, inside the call; nothing else changes.
    void no_valid_target(Card* card, std::string_view kind);

    // Handy (cards with the keyword "{handy}"), the whole play effect: the Player's card goes
    // from C's play pile into C's hand (no effect runs on that move) and the play effect
    // completes when it has arrived; the Opponent's card stays in play and runs its own sleeve
    // effect at once, and the play effect completes when that has. The card's real rule is its
    // sleeve effect, run when the player plays it from the hand.
    void play_handy(DeckController* current_player, DeckController* other_player, Card* card);

    // Created card: how the new card is placed before its move.
    struct CreatedCard {
        // Where it starts; unset, the move from "no_pile_yet" starts it at the dealer position.
        std::optional<engine::Vector2> position;
        // The creator's id for its origin icon ("150"; "triple_down"); empty for none.
        std::string origin_card_id;
        // Anything else the card rule sets before the move (a burn flag, a y value).
        std::function<void(Card&)> prepare;
        // Whether the card reports its hover and clicks to the card tooltip while it flies.
        bool hoverable = true;
    };
    // Created card: `holder` makes a new card of the id, places it, adds it to its scene, sets
    // its origin and moves it from "no_pile_yet" to `pile` without skipping effects (into a play
    // pile its own play chain runs first; the Opponent's "sleeve_pile" is its play pile);
    // `on_completed` fires with the card when that move completes. Returns the card; an id the
    // catalogue does not hold makes no card: one error line, and `on_completed` fires at once
    // with null. The card does not join the side's deck storage.
    Card* create_card(DeckController* holder, std::string_view card_id, std::string_view pile,
                      CreatedCard how, engine::Completion<Card*> on_completed);
    // Created card into the draw pile: `side` creates a card of `card_id` (hoverable or not),
    // starting at `start` (unset: the dealer position), which flies into its draw pile at a
    // random place; once it has arrived its origin is set to `origin` (unless `prepare` has set
    // one) and it leaves the scene, as draw-pile cards do; then `done` runs with it (null when
    // nothing was made).
    void create_into_draw_pile(DeckController* side, std::string_view card_id,
                               std::optional<engine::Vector2> start, bool hoverable,
                               std::string origin, std::function<void(Card&)> prepare,
                               std::function<void(Card*)> done, std::string what);

    // Choice: asks `asked` (C unless a card rule says otherwise) to pick one of `options` (card
    // objects or card ids) on behalf of the card, which is the prompt's origin (the overlay shows
    // its record's choice text). `on_pick` gets the picked item: the object for a card object,
    // the id for a card id. An empty list, or a side that cannot be asked, takes the no-target
    // path of `kind` instead and asks nothing. The answer is this prompt's own: another prompt's
    // answer never reaches `on_pick`.
    void choose(DeckController* asked, Card* card, ChoiceList options, std::string_view kind,
                std::function<void(const ChoiceItem& pick)> on_pick, bool hide_order = false);
    // The same for an action choice (words or numbers shown as labelled action cards).
    void choose_action(DeckController* asked, Card* card, ChoiceList actions, std::string_view kind,
                       std::function<void(const ChoiceItem& pick)> on_pick);

    // Foresight: shows `side` the first min(count, its draw pile's size) cards of its draw pile,
    // the top first, for looking only; `on_seen` runs when the player has closed the preview
    // (the Opponent's ends after its fixed answer time). With no card to show, the no-target
    // path of `kind` instead.
    void foresee(DeckController* side, Card* card, int count, std::string_view kind,
                 std::function<void()> on_seen);

  private:
    friend class RetiredCardEffects;
    struct PendingCall;
    // The signals, one per completion; the two stand kinds share one.
    enum Channel : int {
        PLAY,
        ANOTHER_CARD_DRAWN,
        HIT,
        STAND,
        SLEEVE,
        CLICKED,
        BUST_LIMIT_EXCEEDED,
        START_OF_TURN,
        ON_DAMAGE_TAKEN,
        ON_HEAL,
        CHANNEL_COUNT,
    };
    static int channel_of(std::string_view kind);
    static std::string_view channel_kind(int channel);
    // Ends the matching pending call of the channel, after its signal (carrying `carried`).
    void on_completion_signal(int channel, const Card* carried);
    // "card <id>: <what>", for the waits the patterns register.
    std::string describe(std::string_view what) const;

    std::array<std::vector<PendingCall>, CHANNEL_COUNT> pending_;
    // The id of the card of the latest call, for messages.
    std::string card_id_ = "?";
    // Set once the effect is retired: told when its last pending call has ended (before that
    // call's continuation runs, which may free its holder).
    std::function<void()> on_settled_;
};

// Effects that their owner has replaced while calls to them may still be pending: a card given
// another id (Card::set_card_effect), a Glitched card copying afresh. The steps such an effect
// waits for hold it as their waiter, so it must stay alive for them to go on: each retired effect
// is kept here until every call already made to it has completed to its own caller, then freed in
// the frame's deferred phase, when none of its code can be on the stack. What is still held when
// the holder dies (the card leaving the encounter) dies with it.
class RetiredCardEffects {
  public:
    RetiredCardEffects();
    ~RetiredCardEffects();
    RetiredCardEffects(const RetiredCardEffects&) = delete;
    RetiredCardEffects& operator=(const RetiredCardEffects&) = delete;

    // Takes the replaced effect of `card`, whose tree frees it. A card out of the tree keeps a
    // settled effect until it retires another one in a tree, or until the holder's end.
    void retire(std::unique_ptr<CardEffect> effect, const Card& card);

  private:
    struct State;
    static void free_settled_later(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

// The id that the id rules of the table, the turn states and the descriptions test: the card's
// id, or for the Glitched card ("166") the id it copied at its last play (its own id before it
// has copied one).
std::string resolved_card_id(const Card& card);

// The effect of every id without rules of its own: it lists no kind.
class CardEffectPassive final : public CardEffect {};

}  // namespace game
