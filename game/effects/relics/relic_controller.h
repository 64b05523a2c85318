#pragma once

// A column of relic icons built from a list of relic ids, the difficulty flags that the list's
// difficulty chip switches on, and on a table side the hand-over of the encounter's moments to
// the effects of its relics.
//
// Three controllers exist, each a child named "RelicController", and their rules branch on the
// parent's name: the run screen's ("MacroController") shows the run's list for display only and
// is the one whose flags the run reads; each table side ("Player", "Opponent") has one, the
// player's filled with the run's list and its effects when the encounter is created, the
// opponent's empty.
//
// The moments. The encounter connects its signals to the handlers below, one handler per
// moment. Each handler acts only when the side it is given first is the controller's own side
// (its parent; the two score handlers also only on a new bust) and then calls the kind of that
// moment on the effect of every relic that lists it, in list order. Nothing is awaited: a
// handler returns after its last call, and an effect that needs time finishes on its own.
//
// The difficulty flags are cumulative and only ever switch on during the controller's life; a
// relic takes the hard flag that the controller has when the relic is built, so relics listed
// before the difficulty chip keep the normal numbers.

#include <string>
#include <vector>

#include "engine/render/node_2d.h"
#include "game/effects/relics/relic_services.h"

namespace game {

class Card;
class DeckController;
class Relic;

class RelicController : public engine::Node2D {
  public:
    explicit RelicController(RelicServices services = RelicServices::from_current(),
                             std::string name = "RelicController");
    ~RelicController() override;

    // --- fields ---
    // The ids shown, in order, and their icons in the same order.
    std::vector<std::string> relic_id_list;
    std::vector<Relic*> relic_array;
    // Difficulty 1 or higher: the relics' hard numbers.
    bool harder_advantage_active = false;
    // Difficulty 2 or higher: a cursed five at each encounter start.
    bool start_with_cursed_card = false;
    // Difficulty 3 or higher: the opponents' hard decks.
    bool opponent_better_decks_active = false;
    // Difficulty 4: the last floor follows.
    bool final_boss_active = false;

    // Where the k-th icon stands within the controller: (0, 0), then RELIC_SPACING, then
    // (-3, 37 k) from the third on.
    static engine::Vector2 relic_position(int k);

    // Replaces the icons by one per id of the list, in order, with their effects unless
    // `visual_only`. The controller stands at RELIC_START_POSITION.
    void initialise_relics(const std::vector<std::string>& macro_controller_relic_array,
                           bool visual_only = false);

    // --- the moments of an encounter (connected by the encounter) ---
    // The encounter has started; called once for each side, (player, opponent) first.
    void on_ThisPlayer_start_of_encounter(DeckController* this_player,
                                          DeckController* other_player);
    void on_ThisPlayer_has_hit(DeckController* this_player, DeckController* other_player);
    void on_ThisPlayer_card_just_played(DeckController* this_player, DeckController* other_player,
                                        Card* card);
    void on_ThisPlayer_has_stood(DeckController* this_player, DeckController* other_player);
    // A score card of the controller's own side counted; `this_player` is bound to the side.
    void on_ThisPlayer_score_updated(bool did_just_bust, DeckController* this_player);
    // The other side's score card counted; `this_player` is bound to the controller's side.
    void on_OtherPlayer_score_updated(bool did_just_bust, DeckController* this_player);
    void on_ThisPlayer_round_just_won(DeckController* this_player, DeckController* other_player);
    void on_ThisPlayer_blackjack_just_achieved(DeckController* this_player,
                                               int number_cards_in_play,
                                               bool is_a_winning_blackjack);
    void on_ThisPlayer_card_burned(DeckController* this_player, DeckController* other_player);
    void on_ThisPlayer_damage_just_taken(DeckController* this_player, int damage_amount);
    void on_ThisPlayer_just_spent_advantage(DeckController* this_player);

  private:
    // Whether `side` is the controller's own side (its parent).
    bool is_own_side(const DeckController* side) const;
    // The tweaks by id: groups, the stored-advantage display, nudges, difficulty flags.
    void apply_id_tweaks(Relic& relic, const std::string& relic_id);
    void show_stored_advantage();
    // Puts two random chips in place of the "012" at `k`, for this encounter.
    void replace_chip_off_the_old_block(size_t k);
    // Takes the icons out of the scene (unhighlighting a focused one) and frees them at the end
    // of the frame.
    void free_relics();

    RelicServices services_;
};

}  // namespace game
