/*
 * Carries out a move that has already been chosen. Entry stores the two sides in current_player
 * and other_player, and the later callbacks read them from there instead of capturing them, so
 * they must stay unchanged until state_exited. A hit or a stand runs to its end from enter_state
 * alone, while a hand play or an exploit needs a second call that names the card. Every early way
 * out still emits state_exited, because the turn machine waits for it.
 */
#include "game/encounter/states/input_states.h"

#include "engine/core/log.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/unread_badge.h"

namespace game {

void MoveState::enter_state(DeckController* curr_player) {
    current_player = curr_player;
    other_player = other_side(curr_player);
}

// --- the hit ---

void InputHit::enter_state(DeckController* curr_player) {
    MoveState::enter_state(curr_player);
    DeckController* c = current_player;
    if (c == nullptr) {
        state_exited.emit();
        return;
    }
    // Worked out before the hit effects run, since they could change the score. With a max_score
    // of 21, a Player hitting on 21 gives true and one on 20 gives false; an Opponent's hit gives
    // false at any score.
    hit_at_twenty_one =
        c->is_player() && c->score_card != nullptr && c->score == c->score_card->max_score;
    has_hit.emit(c, other_player);
    c->enact_hit_effects({[this] { draw(); }, this, c->get_name() + "'s hit effects"});
}

// Runs after the hit effects, so it sees the piles as those left them.
void InputHit::draw() {
    DeckController* c = current_player;
    if (!c->draw_pile.empty()) {
        play(c->draw_pile.front());
        return;
    }
    if (c->discard_pile.empty()) {
        // Nothing to draw from: the hit ends without a card rather than wait for one.
        engine::print_error(c->get_name() + ": a hit found no card to draw");
        state_exited.emit();
        return;
    }
    c->shuffle_discard_pile_into_draw_pile(
        {[this] {
             DeckController* side = current_player;
             // The draw pile is tested again after the shuffle, because front() on an empty pile
             // would be undefined behaviour.
             if (side->draw_pile.empty()) {
                 state_exited.emit();
                 return;
             }
             play(side->draw_pile.front());
         },
         this, c->get_name() + "'s discard pile shuffled in for a hit"});
}

// Chains the move, the play effect and the reactions, each step started by the completion of the
// one before. A move that yields no card ends the hit without effects.
void InputHit::play(Card* card) {
    DeckController* c = current_player;
    c->move_card_to_new_pile(
        card, DeckController::DRAW_PILE, DeckController::PLAY_PILE, true, -1,
        {[this](Card* drawn) {
             DeckController* side = current_player;
             if (drawn == nullptr) {
                 state_exited.emit();
                 return;
             }
             // Keeps the id rather than the pointer, since the play effect may free the card. If
             // it did, the lookup gives null, the announcement is skipped, and the reactions still
             // run with a null card so that the state can end.
             const engine::ObjectId id = drawn->get_instance_id();
             side->run_effect_chain(
                 CardEffect::PLAY_EFFECT, {drawn},
                 {[this, id] {
                      DeckController* s = current_player;
                      Card* played = engine::object_from_id_as<Card>(id);
                      if (played) card_just_played.emit(s, other_player, played);
                      s->enact_another_card_drawn_effects(
                          engine::object_from_id_as<Card>(id),
                          {[this] { state_exited.emit(); }, this,
                           s->get_name() + ": the reactions to a drawn card"});
                  },
                  this, side->get_name() + ": the play effect of a drawn card"});
         },
         this, c->get_name() + "'s drawn card coming into play"});
}

// --- the stand ---

void InputStand::enter_state(DeckController* curr_player) {
    MoveState::enter_state(curr_player);
    DeckController* c = current_player;
    if (c == nullptr) {
        state_exited.emit();
        return;
    }
    c->enact_all_stand_effects({[this] {
                                    // Announced after the stand effects, so listeners see their
                                    // results.
                                    has_stood.emit(current_player, other_player);
                                    state_exited.emit();
                                },
                                this, c->get_name() + "'s stand effects"});
}

// --- the hand play ---

void InputSleeve::enter_state(DeckController* curr_player) {
    MoveState::enter_state(curr_player);
    Services* services = Services::current();
    // Applies to the Player's hand plays while the hint is still uncleared; clearing it first
    // means later entries skip this block.
    if (current_player != nullptr && current_player->is_player() && services != nullptr &&
        !services->meta.is_tutorialisation_cleared(HAND_PLAY_TUTORIAL)) {
        services->meta.clear_tutorialisation(HAND_PLAY_TUTORIAL);
        if (current_player->hand_sprite) remove_unread_badges(*current_player->hand_sprite);
    }
}

// Second half of the hand play, to be called after enter_state has set the sides.
void InputSleeve::move_into_play(Card* card) {
    DeckController* c = current_player;
    if (c == nullptr || card == nullptr) {
        state_exited.emit();
        return;
    }
    c->move_card_to_new_pile(
        card, DeckController::SLEEVE_PILE, DeckController::PLAY_PILE, true, -1,
        {[this](Card* played) {
             DeckController* side = current_player;
             // Comes before the null test, so the hand display is refreshed even when no card
             // arrived.
             side->update_hand_visibility();
             if (played == nullptr) {
                 state_exited.emit();
                 return;
             }
             card_just_played.emit(side, other_player, played);
             side->resort_sleeve_pile();
             side->enact_hand_play_effects(played, {[this] { state_exited.emit(); }, this,
                                                    side->get_name() + ": a hand card's effects"});
         },
         this, c->get_name() + "'s hand card coming into play"});
}

// --- the exploit ---

void InputPlayPile::enact_play_pile_clicked_effect(Card* card) {
    DeckController* c = current_player;
    if (c == nullptr || card == nullptr) {
        state_exited.emit();
        return;
    }
    c->run_effect_chain(CardEffect::CLICKED_EFFECT, {card},
                        {[this] { state_exited.emit(); }, this, "the exploit of a card in play"});
}

}  // namespace game
