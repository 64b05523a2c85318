#pragma once

// A table side of an encounter: one of exactly two objects of the encounter scene, named
// "Player" and "Opponent", in the group "deck_controller". A side owns the cards it plays with
// for one encounter, keeps them in its piles, lays them out and moves them with one operation,
// move_card_to_new_pile, which every turn state and card effect uses. Its rules branch on its
// name; whatever it does to the other side goes through `other_player`.
//
// Children, built by the constructor (their names are part of the rules):
//   IDCard                     the side's ID card, with its AdvantageCounter
//   ScoreCard                  the only place the side's score is computed
//   DeckDisplay                the draw-pile stack
//   PlayPilePosition           anchor of the play pile
//   DiscardPilePosition        anchor of the discard pile, with its DiscardDisplay
//   SleevePilePosition         anchor of the hand while advantage is held
//   SleevePileNoAdvPosition    anchor of the hand without advantage
//   RelicController            the side's relics
//   HandSprite/CigaretteSprite the player's hand, shown while it holds cards
// Taken from the children at setup when the encounter has added them: the player's choice
// overlays CardChoiceController, ActionChoiceController and PreviewChoiceController, and the
// opponent's decision rule AI. Reached through the parent (the encounter controller): the other
// side, HoverPanel (the card tooltip), PlayerAwaitInput (the player's wait, which the cards in
// play and in the hand report their clicks to) and AfterRoundPhase.
//
// Cards and the scene: a card of the play pile, the discard pile or the hand is a child of the
// side that holds that pile and is drawn in child order, after the side's non-card children; a
// card of the draw pile or the burn pile is outside the scene, held by the side (held_cards).
// Moves into the other side's piles hand the card over to that side's scene.
//
// Per-call completions. Every operation of a side that takes time returns at once and takes,
// as its last parameter, an engine::Completion that fires exactly once when that call is over
// (see engine/core/completion.h); the operation's public signal (here the card's
// card_move_to_new_pile_completed) fires as well, for listeners. A caller that must resume after
// the operation passes a completion instead of connecting to the shared signal, since two
// overlapping calls (two moves of one card, a move nested in the card's own play effect) would
// otherwise release each other's waiters. An operation that finishes inside the call fires its
// completion before returning. The steps of an operation that wait on something (a card's
// arrival, an effect's completion signal) carry the completion along, so if the thing waited on
// is freed the wait shows as one that can no longer end instead of vanishing.
//
// The side's source is split by what it does: deck_controller.cpp (setup, the draw pile, the
// shuffles, layout, the hand, the shroud), deck_controller_moves.cpp (the move and its play
// chain), deck_controller_combat.cpp (damage, reflection, healing, shield, chips, advantage),
// deck_controller_discards.cpp (discarding, burning, deck removal, swapping piles),
// deck_controller_effects.cpp (the effect chains) and deck_controller_prompts.cpp (the prompts of
// card effects).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller_view.h"
#include "game/widgets/card_services.h"

namespace engine {
class RandomNumberGenerator;
class Sprite;
}  // namespace engine

namespace game {

class AdvantageCounter;
class Card;
class ChoiceController;
class DeckDisplay;
class DiscardDisplay;
class GameController;
class GameOverCheck;
class HoverController;
class IDCard;
class MacroController;
class OpponentAI;
class PlayerAwaitInput;
class RelicController;
class ScoreCard;

class DeckController : public DeckControllerView {
  public:
    // The pile names of the move.
    static constexpr std::string_view DRAW_PILE = "draw_pile";
    static constexpr std::string_view PLAY_PILE = "play_pile";
    static constexpr std::string_view DISCARD_PILE = "discard_pile";
    static constexpr std::string_view SLEEVE_PILE = "sleeve_pile";
    static constexpr std::string_view NO_PILE_YET = "no_pile_yet";
    static constexpr std::string_view OTHER_PLAY_PILE = "other_play_pile";
    static constexpr std::string_view OTHER_DISCARD_PILE = "other_discard_pile";
    static constexpr std::string_view OTHER_DRAW_PILE = "other_draw_pile";

    // Where a side's widgets and anchors stand on the 640 x 360 table. Both sides sit at the
    // origin, so these are canvas positions: the opponent holds the half above the mat's centre
    // line, the player the half below it, and the piles form a column at the right edge.
    struct Layout {
        engine::Vector2 id_card;
        engine::Vector2 score_card;
        engine::Vector2 deck_display;
        engine::Vector2 play_pile;
        engine::Vector2 discard_pile;
        engine::Vector2 sleeve_pile;
        engine::Vector2 sleeve_pile_no_advantage;
    };
    static const Layout PLAYER_LAYOUT;
    static const Layout OPPONENT_LAYOUT;
    static const Layout& layout_for(std::string_view side_name);

    // Where the hand picture stands (its centre) while the hand holds cards, with and without
    // advantage.
    static constexpr engine::Vector2 HAND_SPRITE_POSITION{180, 298};
    static constexpr engine::Vector2 HAND_SPRITE_NO_ADVANTAGE_POSITION{180, 310};
    // A card drawn into play flips this many times faster than the animation speed.
    static constexpr double DRAW_FLIP_SPEED_FACTOR = 4.0;

    // "Player" or "Opponent". The card services are those of the cards the side makes.
    explicit DeckController(std::string name,
                            CardServices card_services = CardServices::from_current());
    ~DeckController() override;

    // --- fields ---
    DeckController* other_player = nullptr;
    GameController* game_controller = nullptr;
    MacroController* macro_controller = nullptr;

    IDCard* id_card = nullptr;
    ScoreCard* score_card = nullptr;
    DeckDisplay* draw_display = nullptr;
    DiscardDisplay* discard_display = nullptr;
    AdvantageCounter* advantage_counter = nullptr;
    RelicController* relic_controller = nullptr;
    engine::Node2D* play_pile_position = nullptr;
    engine::Node2D* discard_pile_position = nullptr;
    engine::Node2D* sleeve_pile_position = nullptr;
    engine::Node2D* sleeve_pile_no_adv_position = nullptr;
    engine::Sprite* hand_sprite = nullptr;
    engine::Sprite* cigarette_sprite = nullptr;
    // The player's three choice overlays; the opponent's decision rule. Null until the
    // encounter adds them.
    ChoiceController* card_choice_controller = nullptr;
    ChoiceController* action_choice_controller = nullptr;
    ChoiceController* preview_choice_controller = nullptr;
    OpponentAI* ai = nullptr;

    engine::Vector2 play_pile_pos;
    engine::Vector2 discard_pile_pos;
    engine::Vector2 sleeve_pile_pos;
    engine::Vector2 sleeve_pile_no_adv_pos;
    // The hand's current anchor; set_advantage switches it.
    engine::Vector2 current_hand_pile_position;
    // How many of the side's children are not cards; cards are stacked after them.
    int number_non_card_children = 0;

    // Burnt cards, outside the scene until the encounter ends.
    std::vector<Card*> burn_pile;
    // Entry k is the random offset of play-pile card k; kept in step with play_pile.
    std::vector<engine::Vector2> play_pile_pos_offset_array;

    int play_pile_x_pos_max_offset = 3;
    int play_pile_y_pos_max_offset = 5;
    int discard_pile_x_pos_max_offset = 5;
    int discard_pile_y_pos_max_offset = 5;
    int sleeve_pile_fan_strength_magic_number = 21;
    // How far beside its creator a card effect places a card it creates.
    int play_pile_card_spacing = 14;

    int hitpoints = 0;
    int max_hitpoints = 0;
    int shieldpoints = 0;
    // The player's run chips; the opponent's purse (the chip reward the player wins).
    int chips = 0;
    int advantage = 0;
    int chipmunk_stored_advantage = 0;
    bool skip_next_round = false;
    std::vector<Card*> devils_in_play;
    std::vector<Card*> rev_devils_in_play;

    // The opponent taking this much damage at once, the player's shield or advantage reaching
    // this much, each marks an achievement.
    static constexpr int BIG_DAMAGE_ACHIEVEMENT_AMOUNT = 100;
    static constexpr int BIG_SHIELD_ACHIEVEMENT_AMOUNT = 100;
    static constexpr int BIG_ADVANTAGE_ACHIEVEMENT_AMOUNT = 21;
    static constexpr int MAX_ADVANTAGE = 999;
    // Flying icons: one per started ICON_STEP points; hearts leave ICON_PAUSE apart, spades and
    // diamonds start after ICON_PAUSE plus ICON_STAGGER per point. Fixed times, not scaled by
    // the animation speed.
    static constexpr int ICON_STEP = 3;
    static constexpr double ICON_PAUSE = 0.1;
    static constexpr double ICON_STAGGER = 0.03;
    // Where the unread badge of the first advantage sits on the hand picture.
    static constexpr engine::Vector2 HAND_BADGE_POSITION{75, -15};

    // --- signals ---
    // Every signal that ends an operation fires once per call, just before that call's own
    // completion: it is for listeners (the relics count on it), not for a caller's wait.
    engine::Signal<> shuffle_into_draw_pile_completed;
    engine::Signal<> deal_damage_completed;
    engine::Signal<> take_damage_completed;
    // The side has taken damage (side, damage after the multipliers and the cap, before the
    // shield; at least 1). Reflected damage does not send it.
    engine::Signal<DeckController*, int> damage_just_taken;
    engine::Signal<> deal_reflect_damage_completed;
    engine::Signal<> take_reflect_damage_completed;
    engine::Signal<> heal_animation_completed;
    // The advantage rose (after the new value is stored); the advantage is being lowered
    // (before the new value is stored, so a listener still reads the old one).
    engine::Signal<> advantage_gained;
    engine::Signal<> advantage_spent;
    // A burn called on this side has ended, whichever side held the card.
    engine::Signal<> burn_completed;
    engine::Signal<> swap_completed;

    // --- cards ---
    // A new card of the id, outside the scene: the caller places it, adds it to a side and moves
    // it from "no_pile_yet". A hoverable card reports its hover and clicks to the card tooltip.
    std::unique_ptr<Card> instance_new_card(std::string_view card_id, bool hoverable = true);
    // The six wear lists of a run deck, by deck index.
    struct DeckLooks {
        std::vector<int> distress_frames;
        std::vector<bool> distress_flip_h;
        std::vector<bool> distress_flip_v;
        std::vector<int> grime_frames;
        std::vector<bool> grime_flip_h;
        std::vector<bool> grime_flip_v;
    };
    // Deals the draw pile from parallel lists (entries missing from a short list count as 0,
    // not foil, frame 0 and no flip): every card joins deck_storage; the plain cards form the
    // draw pile, shuffled, and the foil cards lie below them in deck order. Without `looks` a
    // card keeps the random wear its art drew.
    void build_draw_pile_from_deck(const std::vector<std::string>& deck_to_build,
                                   const std::vector<int>& x_values,
                                   const std::vector<bool>& foil_list,
                                   const DeckLooks* looks = nullptr);

    // Whether the pile holds the card; takes the card out of the pile (false when it lacks it).
    static bool pile_holds(const std::vector<Card*>& pile, const Card* card);
    static bool take_out_of_pile(std::vector<Card*>& pile, const Card* card);

    // Takes a card out of the scene (from whichever side's scene holds it) and holds it here, as
    // draw-pile and burnt cards are held. A card outside every scene is adopted as it is.
    Card* hold_out_of_scene(Card* card);
    Card* hold_out_of_scene(std::unique_ptr<Card> card);
    // Whether this side holds the card outside the scene.
    bool holds_out_of_scene(const Card* card) const;
    // Adds a card that either side holds outside the scene to this side's scene as its last
    // child; a card already in a scene is handed over to this side's.
    Card* bring_into_scene(Card* card);

    // --- the draw pile ---
    // Inserts the card at pile_pos (0 the top, the pile's size the bottom) without moving it on
    // screen, and tells the draw display.
    void add_card_to_draw_pile_at_position(Card* card, int pile_pos);
    // The same at a random place that is never the new bottom of a non-empty pile (action_rng).
    void add_card_to_draw_pile_at_random_position(Card* card);
    // Fisher-Yates from the top on action_rng.
    void shuffle_draw_pile();
    // Moves the whole discard pile into the draw pile at random places and shuffles it; the
    // discard pile must not be empty. `on_completed` fires, after the side's
    // shuffle_into_draw_pile_completed, once the last card has arrived and the pile is shuffled.
    void shuffle_discard_pile_into_draw_pile(engine::Completion<> on_completed = {});

    // --- effect chains (deck_controller_effects.cpp) ---
    // A chain runs the effects of this side's cards for one moment of the duel, one card at a
    // time: the cards whose effect lists the chain's kind are gathered once, when the chain
    // starts, in pile order; each is called with this side as the acting side and other_player
    // as the other, and the next only after it has completed. A gathered card that leaves its
    // pile meanwhile is still called (one freed meanwhile is skipped); a card that joins it is
    // not. An empty chain completes before the call that starts it returns.
    //
    // The extra arguments of the kinds that take them.
    struct ChainArgs {
        // "another_card_drawn_effect": the card just played. The chain ends early should it be
        // freed.
        Card* newly_played_card = nullptr;
        // "on_heal_effect": the hit points actually gained.
        int actual_heal_amount = 0;
    };
    // The generic chain over `cards` (a pile as it stands now, or a copy taken earlier).
    void run_effect_chain(std::string_view kind, const std::vector<Card*>& cards,
                          engine::Completion<> on_completed = {});
    void run_effect_chain(std::string_view kind, const std::vector<Card*>& cards, ChainArgs args,
                          engine::Completion<> on_completed = {});
    // The play chain of a card that has come into play: its play effect, then card_just_played
    // (this side, other side, card), then the another-card-drawn chain for it. A card freed
    // meanwhile ends the chain.
    void enact_play_chain(Card* card, engine::Completion<> on_completed = {});
    // The effects of a card played from the hand, once the play has been announced: its sleeve
    // effect if it lists one, else its play effect, then the another-card-drawn chain for it.
    void enact_hand_play_effects(Card* card, engine::Completion<> on_completed = {});
    // The another-card-drawn chain: this side's play pile, the card just played included.
    void enact_another_card_drawn_effects(Card* newly_played_card,
                                          engine::Completion<> on_completed = {});
    // The stand chain: the play-pile cards that list "stand_effect", in pile order, then the
    // hand cards that list "stand_in_hand_effect", in hand order, both kinds through
    // enact_stand_effect. Ends with all_stand_effects_completed, then `on_completed`.
    void enact_all_stand_effects(engine::Completion<> on_completed = {});
    // The chains over this side's play pile for the hit, the start of its turn, a bust, damage
    // taken (after the damage is applied) and a heal that raised its hit points.
    void enact_hit_effects(engine::Completion<> on_completed = {});
    void enact_start_of_turn_effects(engine::Completion<> on_completed = {});
    void enact_bust_limit_exceeded_effects(engine::Completion<> on_completed = {});
    void enact_on_damage_taken_effects(engine::Completion<> on_completed = {});
    void enact_on_heal_effects(int actual_heal_amount, engine::Completion<> on_completed = {});

    engine::Signal<> all_stand_effects_completed;

    // --- prompts of card effects (deck_controller_prompts.cpp) ---
    // A card effect asks this side to pick or to look, on behalf of its card (the origin). The
    // Player's prompts open on its choice overlays (CardChoiceController,
    // ActionChoiceController, PreviewChoiceController) and wait for the player; the Opponent's
    // go to its decision rule (AI), which answers by itself after a fixed time. Either way the
    // answer comes back as this side's choice_made (origin card, list, index) or
    // preview_completed, and then as the prompt's own completion. The list in the answer is
    // the one the picked index refers to (an overlay that hides the order sorts it); the pick is
    // list[index]. Card and action choices share choice_made, so a listener of the signal takes
    // only the answers whose origin is its own card; a per-prompt completion gets only its own.
    //
    // A prompt is refused, and returns false having opened nothing (its completion cancelled),
    // for an empty list, when the side has no one to ask, or when that overlay is busy with
    // another prompt: nothing would ever answer it. The asking effect then takes its no-target
    // path.
    bool make_choice(Card* card, ChoiceList choices, bool hide_order = false,
                     engine::Completion<const ChoiceList&, int> on_chosen = {});
    bool make_action_choice(Card* card, ChoiceList choices,
                            engine::Completion<const ChoiceList&, int> on_chosen = {});
    bool show_preview_choice(Card* card, ChoiceList choices, bool hide_order = false,
                             engine::Completion<> on_dismissed = {});
    // The answers, re-emitted (linked at setup to the overlays or to the decision rule).
    void _on_CardChoiceController_choice_made_(engine::Node* origin, const ChoiceList& choices,
                                               int index);
    void _on_ActionChoiceController_action_choice_made(engine::Node* origin,
                                                       const ChoiceList& choices, int index);
    void _on_PreviewChoiceController_preview_dismissed();

    engine::Signal<Card*, const ChoiceList&, int> choice_made;
    engine::Signal<> preview_completed;

    // The stream of the opponent's choices.
    engine::RandomNumberGenerator& opponent_action_rng();

    // --- layout ---
    // Play-pile spacing for n cards: floor(min(45, 153 / max(1, n - 1))).
    static int get_play_pile_spacing_with(int number_of_cards);
    // Hand spacing for n cards: floor(min(30, 123 / max(1, n))).
    static int get_sleeve_pile_spacing_with(int number_of_cards);
    // The fan drop of card k in a hand of m cards: the whole part of |m / 2 - k| / max(1, m)
    // times the fan strength (m / 2 a whole-number division), at most 3 when m is 1 and at most
    // 12 in any case.
    static int fan_drop(int sleeve_pile_size, int cards_moved, int fan_strength = 21);
    // The same with this side's fan strength.
    int get_sleeve_pile_y_offset(int sleeve_pile_size, int cards_moved) const;
    // A random offset for a play pile that will hold n cards (incidental_rng, x first).
    engine::Vector2 get_random_play_pile_offset(int number_of_cards);
    // A random discard offset (incidental_rng, x first).
    engine::Vector2 get_random_discard_pile_offset();
    // The play-pile spacing for n cards in this side's direction (leftward for the opponent).
    int directed_play_pile_spacing(int number_of_cards) const;
    // Where play-pile card k stands in a pile of n cards, with its stored offset.
    engine::Vector2 play_pile_slot(int k, int number_of_cards) const;

    // Lays the play pile out again (very fast moves; draw order kept).
    void resort_play_pile();
    // Lays the hand out again, greying it by advantage.
    void resort_sleeve_pile();
    // Shows the hand picture while the hand holds cards (the player's, once its advantage
    // counter shows) and the cigarette as the settings say.
    void update_hand_visibility();

    // --- the move ---
    // The one card move (see deck_controller_moves.cpp for its steps). Returns at once; the
    // card emits card_move_to_new_pile_completed (card), and then `on_completed` fires, when
    // the move, with its play chain if any, is complete. A card moved again before it has
    // arrived is taken over by the later move: the earlier one then completes, without its
    // play chain, when the card comes to rest.
    void move_card_to_new_pile(Card* card, std::string_view old_pile, std::string_view new_pile,
                               bool skip_effects = false, int draw_pile_pos = -1,
                               engine::Completion<Card*> on_completed = {});

    // --- the shroud ---
    void check_and_update_moon_shroud_effect_status() override;

    // --- combat (deck_controller_combat.cpp) ---
    // Damage arithmetic is 64-bit and saturates: the amount is capped at MAX_DAMAGE_AMOUNT
    // before it is multiplied and the product is capped again, so no product can overflow.
    // (The round comparison multiplies its devils' factors through this too.)
    static int64_t multiply_damage(int64_t amount, int64_t multiplier);
    // The product of the factors of this side's cards in play (resolved ids): as the dealer,
    // x3 for each "140" and "291" and x2 for each "160"; as the receiver, x2 for each "160". A
    // factor applies only while the product is below MAX_DAMAGE_MULTIPLIER.
    int64_t get_dealing_multiplier() const;
    int64_t get_receiving_multiplier() const;

    // This side deals damage to the other side: times its dealing multiplier, capped, the other
    // side takes it. Positions are table points (a card's position plus CARD_CENTRE_OFFSET);
    // (0, 0) means no sword flight. A damage of 0 or less completes before the call returns
    // and changes nothing. Ends with deal_damage_completed, then `on_completed`.
    void deal_damage(int64_t damage_amount, engine::Vector2 damage_origin_pos = {},
                     engine::Completion<> on_completed = {});
    // This side takes damage: times its receiving multiplier, capped; the shield absorbs first;
    // the sword flies (and is awaited) unless the origin is (0, 0); damage_just_taken; the
    // on-damage-taken effects; the reflections of its traps ("151", the whole damage) and
    // thistles ("220", their value); the game-over test; then take_damage_completed and
    // `on_completed`. A damage of 0 or less completes before the call returns, with no signal,
    // no effects and no game-over test.
    void take_damage(int64_t damage_amount, engine::Vector2 damage_origin_pos = {},
                     engine::Completion<> on_completed = {});
    // This side reflects each amount (times its dealing multiplier, capped; 0 or less skipped)
    // at the other side in turn, each from its own origin, awaiting each. Ends with
    // deal_reflect_damage_completed, then `on_completed`.
    void deal_reflect_damage(std::vector<int64_t> damage_amounts,
                             std::vector<engine::Vector2> damage_origins,
                             engine::Completion<> on_completed = {});
    // This side takes one reflected amount: times its receiving multiplier, capped, shield
    // first; the sword shows what got past the shield; the game-over test; then
    // take_reflect_damage_completed and `on_completed`. Sends no damage_just_taken, runs no
    // effects and is never reflected again.
    void take_reflect_damage(int64_t damage_amount, engine::Vector2 damage_origin_pos,
                             engine::Completion<> on_completed = {});
    // Heals up to the maximum; hearts fly from the source, one per started 3 points asked,
    // ICON_PAUSE apart; then, when hit points actually rose, the on-heal effects with the amount
    // healed. A heal of 0 or less completes before the call returns. Ends with
    // heal_animation_completed, then `on_completed`.
    void heal(int heal_amount, engine::Vector2 heal_source_pos = {},
              engine::Completion<> on_completed = {});
    // Shows the hit points on the ID card (it does not change `hitpoints`); on the player's side
    // it also switches the floor's low-health music (on at LOW_HEALTH_MUSIC_THRESHOLD or less).
    void change_hitpoints(int new_hitpoints);
    // The player's maximum, written back to the run controller; hit points above it drop to it.
    void set_max_hitpoints(int new_max_hitpoints);
    // Sets the shield to an absolute value (never below 0); spades fly for a gain. Callers that
    // add shield pass the present shield plus the addition. Returns at once.
    void set_spade_shield(int shield_amount, engine::Vector2 shield_source_pos = {});
    // Adds a signed number of chips (the count may fall below 0; callers check what must be
    // paid); diamonds fly to the chip counter for a gain, from it for a payment. Returns at once.
    void add_chips(int chips_to_add, engine::Vector2 chip_source_pos = {});
    // The player's advantage (at most MAX_ADVANTAGE); does nothing while the side's advantage
    // counter is hidden (the opponent's always is). Emits advantage_spent before a lower value
    // is stored and advantage_gained after a higher one. Returns at once.
    void set_advantage(int new_advantage);
    void show_not_enough_chips_error();
    // The damage sword has landed: the ID card shows the side's hit points and shield.
    void _on_IDCard_damage_animation_completed();

    // --- discards, burns and swaps (deck_controller_discards.cpp) ---
    // Discards the whole play pile by the discard rules (nothing of it awaited), lays out what
    // stays in play and the hand, and sets the score to 0.
    void discard_played_cards();
    // The discard rules for each card, in list order (see deck_controller_discards.cpp): a
    // locked card stays; burning cards burn; "077" and "254" go to the other side's discard
    // pile; "161" burns and leaves the deck; any other card runs its discard effect and goes to
    // the discard pile. Every burn and move starts at once; none is awaited.
    void discard_cards(const std::vector<Card*>& cards_to_discard);
    // The discard effect of one card under its resolved id.
    void play_card_discard_effect(Card* card, std::string_view id);
    // Burns a card of either side: it leaves the first pile that holds it (this side's draw,
    // play, discard pile and hand, then the other side's draw, play and discard pile), a face-down
    // card is revealed first, the burn plays out, and the card joins its holder's burn pile,
    // outside the scene. A draw-pile card burns without animation, before the call returns. A
    // card that no searched pile holds is left alone: one error line, and the burn completes at
    // once without burn_completed (nothing burnt). Ends with burn_completed, then `on_completed`.
    void burn_card(Card* card_to_burn, engine::Completion<> on_completed = {});
    // The card leaves deck_storage, so it is not in the run deck after a won encounter.
    void remove_card_from_deck(Card* card);
    // Moves the cards of pile_1 (this side's) into the other side's pile of `pile_type`
    // ("play_pile" or "discard_pile"), then the cards of pile_2 (the other side's) into this
    // side's, effects skipped, each batch awaited. Ends with swap_completed, then `on_completed`.
    void swap_piles(std::string_view pile_type, std::vector<Card*> pile_1,
                    std::vector<Card*> pile_2, engine::Completion<> on_completed = {});

    // --- neighbours ---
    // The encounter's card tooltip, the player's wait; null when the encounter has none.
    HoverController* hover_panel() const;
    PlayerAwaitInput* player_await_input() const;
    // The encounter's game-over test (the sibling "AfterRoundPhase"); null when there is none.
    GameOverCheck* game_over_check() const;
    const CardServices& card_services() const { return services_; }
    engine::RandomNumberGenerator& action_rng();
    engine::RandomNumberGenerator& incidental_rng();

    // Whether this side counts as the player ("Player").
    bool is_player() const { return get_name() == "Player"; }

    void _ready() override;

  private:
    struct MoveState;
    struct DamageState;
    struct BurnState;

    void build_children();
    void setup();
    // Draw order: the card at position k after the non-card children.
    void restack(Card* card, int k);
    // The three hover links to the tooltip, each made once.
    void link_to_hover_panel(Card* card);
    void drop_hover_start_link(Card* card);
    void end_hover(Card* card);
    void link_play_pile_click(Card* card);
    void link_sleeve_pile_click(Card* card);
    void drop_await_input_clicks(Card* card);
    // Lays the cards of `side`'s play pile out for one more card and returns the new card's
    // target (the move's "play_pile" and "other_play_pile" entries).
    engine::Vector2 enter_play_pile(DeckController& side, Card* card, bool restack_others);
    engine::Vector2 enter_discard_pile(DeckController& side, Card* card);
    engine::Vector2 enter_draw_pile(DeckController& side, Card* card, int draw_pile_pos);
    engine::Vector2 enter_sleeve_pile(Card* card);
    // Hand card k of m at `base` with spacing s; a foil card keeps to the advantage anchor's row.
    engine::Vector2 sleeve_pile_target(const Card& card, engine::Vector2 base, int spacing, int m,
                                       int k) const;
    void leave_old_pile(Card* card, std::string_view old_pile);
    // Takes the card and its stored offset out of the play pile; false when the pile lacks it.
    bool remove_from_play_pile(Card* card);
    void continue_move(const std::shared_ptr<MoveState>& move);
    void on_move_arrived(const std::shared_ptr<MoveState>& move);
    void run_play_chain(const std::shared_ptr<MoveState>& move);
    void finish_move(const std::shared_ptr<MoveState>& move);
    bool is_latest_move(const MoveState& move) const;

    // Ends one call of an operation: its public signal for listeners, then the call's own
    // completion.
    static void end_call(const engine::Signal<>& signal, const engine::Completion<>& on_completed) {
        signal.emit();
        on_completed();
    }

    // Combat steps.
    // The shield absorbs what it can of the damage, the hit points lose the rest; returns what
    // got past the shield.
    int absorb_damage(int damage);
    void run_game_over_check();
    // Waits for the ID card's damage sword to land. The one sword restarts from each new
    // damage, so every wait pending when it lands ends then.
    void await_damage_sword(engine::Completion<> landed);
    void after_damage_sword(const std::shared_ptr<DamageState>& damage);
    void send_hearts(int hearts_left, engine::Vector2 source, engine::Completion<> sent);
    // The node the flying icons fly in: the encounter, above both sides, else this side.
    engine::Node2D& icon_layer();
    // A suit icon flying between two canvas points, starting after `delay` seconds; it lies at
    // its start point from now on when `place_at_once`, else it appears when it starts.
    void fly_icon(std::string_view suit, engine::Vector2 from, engine::Vector2 to, double delay,
                  bool place_at_once);

    // Burn steps.
    // Takes the card out of the first pile that holds it (the burn's search order); returns the
    // side that held it, or null.
    DeckController* take_out_for_burn(Card* card);
    void start_burn(const std::shared_ptr<BurnState>& burn);
    void finish_burn(const std::shared_ptr<BurnState>& burn);
    // Moves the cards from `from` to `to` on `side`, effects skipped, and completes once every
    // one has arrived (at once when there are none).
    void move_batch(DeckController& side, const std::vector<Card*>& cards, std::string_view from,
                    std::string_view to, engine::Completion<> all_arrived);

    CardServices services_;
    std::vector<std::unique_ptr<Card>> held_cards_;
    bool set_up_ = false;

    // Effect chains.
    struct EffectChain;
    void continue_effect_chain(const std::shared_ptr<EffectChain>& chain);
    // Prompts: the answers' links, and the completion of the prompt open on each overlay.
    void link_prompt_answers();
    engine::Completion<const ChoiceList&, int> open_card_choice_;
    engine::Completion<const ChoiceList&, int> open_action_choice_;
    engine::Completion<> open_preview_;
};

}  // namespace game
