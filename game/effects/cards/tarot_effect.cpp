/*
 * Runs the play, stand, click and bust-limit effects of several tarot cards on a few shared
 * mechanisms for locking, burning and forcing a stand. An enact method usually starts something
 * that takes time, such as a lock or the creation of a card, and the callback at its end calls
 * complete with the kind of effect that ran. Where a needed card or side is missing, the World,
 * the Moon and the Magician call complete at once, so the effect does not stay open. The World's
 * stack of ids and the Moon's flags live in the effect object and carry over from one call to the
 * next.
 */
#include "game/effects/cards/tarot_effect.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/turn_result.h"
#include "game/widgets/card.h"

namespace game {

namespace tarot {

// The holder is read from the node tree: it is the card's parent. A card with no parent, or whose
// parent is something other than a deck controller, gives null, so callers check the result.
DeckController* holder_of(const Card& card) {
    return dynamic_cast<DeckController*>(card.get_parent());
}

// Asks the catalogue record found by the card's id, not the card object. A missing list or an
// unknown id counts as not having the attribute.
bool record_has_attribute(const DeckController& side, const Card& card, std::string_view attr) {
    const CardList* list = side.card_services().card_list;
    const CardRecord* record = list ? list->find_card(card.card_id) : nullptr;
    if (!record) return false;
    return std::find(record->attributes.begin(), record->attributes.end(), attr) !=
           record->attributes.end();
}

// Uses the spacing stored in the side, where one_slot_right_of works it out from the size of the
// pile.
engine::Vector2 beside(const DeckController& side, const Card& card) {
    return card.get_position() + engine::Vector2(side.play_pile_card_spacing, 0);
}

void free_box_opening_sprites(Card& card) {
    for (engine::Node* overlay : card.art_overlays())
        if (overlay->is_in_group("box_opening_sprites"))
            engine::free_later(overlay->get_parent()->remove_child(overlay));
}

// A size of 5 gives an index from 0 to 4. A size of 0 gives 0 without drawing from the stream, so
// the caller must rule out an empty list before using the result as an index.
int draw_index(engine::RandomNumberGenerator& stream, size_t size) {
    if (size == 0) return 0;
    return static_cast<int>(stream.randi_range(0, static_cast<int64_t>(size) - 1));
}

}  // namespace tarot

// --- the shared mechanisms ---

void TarotEffect::lock_then(Card* card, std::function<void()> done, std::string what) {
    // The wait is set up before the lock starts; a lock that completed inside lock_card would
    // otherwise signal with nobody listening, and the effect would never end.
    once(card->lock_animation_completed, std::move(done), std::move(what));
    card->lock_card();
}

void TarotEffect::unlock_then(Card* card, std::function<void()> done, std::string what) {
    // Same order as in lock_then, for the same reason.
    once(card->unlock_animation_completed, std::move(done), std::move(what));
    card->unlock_card();
}

void TarotEffect::lock_on_play(Card* card, std::string_view kind) {
    if (!card) {
        complete(kind);
        return;
    }
    // The callback keeps only a view of the kind, so the text behind it must outlive the lock
    // animation. The effect kind constants do; a temporary string would not.
    lock_then(
        card, [this, kind] { complete(kind); }, "card " + card->card_id + ": its lock");
}

// With a limit of 21, a score of 24 gives 3 and a score of 18 gives 0, never a negative amount.
// The 21 is used when the side has no score card.
int TarotEffect::overshoot(const DeckController& side) {
    const int limit = side.score_card ? side.score_card->max_score : 21;
    return std::max(0, side.score - limit);
}

void TarotEffect::burn_set(DeckController* side, const std::vector<Card*>& cards,
                           std::function<void()> done, std::string what) {
    // With no cards there is no burn to count down, so the end has to be reported here.
    if (!side || cards.empty()) {
        if (done) done();
        return;
    }
    // Each burn ends its own call; the set is done when all of them have.
    auto left = std::make_shared<size_t>(cards.size());
    // The counter holds the full number of cards before the first burn starts, so a burn that ends
    // immediately cannot finish the set early: three cards count 3, 2, 1, 0 and only the last one
    // calls all_done. The counter is shared because the callbacks outlive this function.
    engine::Completion<> all_done(std::move(done), this, what);
    for (Card* card : cards)
        side->burn_card(card, {[left, all_done] {
                                   if (--*left == 0) all_done();
                               },
                               this, what + " (one burn)"});
}

void TarotEffect::force_stand(DeckController& side) {
    // The result is written into the field of the given side only; without a game controller there
    // is nowhere to record it and the call does nothing.
    if (!side.game_controller) return;
    (side.is_player() ? side.game_controller->player_last_turn_result
                      : side.game_controller->opponent_last_turn_result) =
        std::string(turn_result::FORCED_STAND);
}

// --- the World ---

TarotWorldEffect::TarotWorldEffect(int first_id, std::string own_id)
    : first_id_(first_id), own_id_(std::move(own_id)) {
    effects_list = {std::string(PLAY_EFFECT), std::string(STAND_EFFECT)};
}

// Builds the run of consecutive ids that starts at first_id_ and shuffles it in place, so each id
// occurs exactly once.
std::vector<std::string> TarotWorldEffect::get_random_tarot_card_array(
    engine::RandomNumberGenerator& stream) const {
    std::vector<std::string> ids;
    for (int i = 0; i < tarot::TAROT_IDS_PER_ORIENTATION; ++i)
        ids.push_back(Card::format_card_id(first_id_ + i));
    const int n = static_cast<int>(ids.size());
    for (int i = 0; i < n; ++i) {
        // The partner comes from the part not yet settled, the current position included. With n =
        // 4 and i = 1 the draw is 0 to 2, so j is 1 to 3. The last round can only swap an entry
        // with itself but still calls the stream, so changing the loop bound would change the
        // number of calls made on it.
        const int j = i + static_cast<int>(stream.randi_range(0, n - 1 - i));
        std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(j)]);
    }
    return ids;
}

void TarotWorldEffect::enact_play_effect(DeckController*, DeckController*, Card* card) {
    lock_on_play(card);
}

void TarotWorldEffect::enact_stand_effect(DeckController* current_player, DeckController*,
                                          Card* card) {
    if (!current_player || !card) {
        complete(STAND_EFFECT);
        return;
    }
    if (current_player->game_controller) current_player->game_controller->update_scores();
    // Refilled only once it is empty, so a shuffled run is dealt to its end before an id can come
    // round again, and the stream is used only at a refill.
    if (tarot_card_id_stack.empty())
        tarot_card_id_stack = get_random_tarot_card_array(current_player->action_rng());
    const std::string next = tarot_card_id_stack.front();
    // The id leaves the stack before the creation starts, so a further stand effect takes the next
    // one.
    tarot_card_id_stack.erase(tarot_card_id_stack.begin());
    create_into_draw_pile(
        current_player, next, card->get_position(), false, own_id_, {},
        [this](Card*) { complete(STAND_EFFECT); }, "card " + own_id_ + ": its dealt tarot card");
}

// --- the Moon ---

TarotMoonEffect::TarotMoonEffect(bool reveals_own_side) : reveals_own_side_(reveals_own_side) {
    effects_list = {std::string(PLAY_EFFECT), std::string(CLICKED_EFFECT)};
    can_be_clicked = true;
}

void TarotMoonEffect::set_shroud_disabled(bool new_status) {
    shroud_disabled = new_status;
}

void TarotMoonEffect::enact_play_effect(DeckController*, DeckController*, Card* card) {
    // A click leaves the shroud disabled, so playing the card again has to switch it back on.
    shroud_disabled = false;
    lock_on_play(card);
}

void TarotMoonEffect::enact_clicked_effect(DeckController*, DeckController*, Card* card) {
    // The sides are worked out from where the card is now, and the two controllers passed in are
    // ignored.
    DeckController* holder = card ? tarot::holder_of(*card) : nullptr;
    if (!holder) {
        complete(CLICKED_EFFECT);
        return;
    }
    // Stays false until the unlock animation ends, so the card does not offer a second click while
    // the first is still being carried out.
    can_be_clicked = false;
    DeckController* shrouded = reveals_own_side_ ? holder : holder->other_player;
    if (shrouded)
        for (Card* played : shrouded->play_pile)
            played->reveal_card();
    // Set before both sides are told to check their shroud status, so a check that reads this flag
    // already finds the new value.
    shroud_disabled = true;
    // The shroud is off from now on; the score update that follows every exploit shows the
    // score again.
    for (DeckController* side : {holder, holder->other_player})
        if (side) side->check_and_update_moon_shroud_effect_status();
    unlock_then(
        card,
        [this] {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
        },
        "card " + card->card_id + ": its unlock");
}

// --- the Magician ---

TarotMagicianEffect::TarotMagicianEffect(std::vector<std::string> ids, std::string own_id)
    : ids_(std::move(ids)), own_id_(std::move(own_id)) {
    effects_list = {std::string(PLAY_EFFECT)};
}

void TarotMagicianEffect::enact_play_effect(DeckController* current_player, DeckController*,
                                            Card* card) {
    // Works on a fresh copy because create_next uses the list up; ids_ stays whole for the next
    // play.
    ids_to_create = ids_;
    create_next(current_player, card);
}

// Creates one card at a time: the callback of each creation calls this method again for the next
// id. With two ids it runs three times, and the third call finds the list empty and completes the
// effect.
void TarotMagicianEffect::create_next(DeckController* side, Card* card) {
    if (ids_to_create.empty() || !side || !card) {
        complete(PLAY_EFFECT);
        return;
    }
    // Copied out rather than referenced, since the erase below would leave a reference pointing at
    // the wrong entry or at none.
    const std::string id = ids_to_create.front();
    ids_to_create.erase(ids_to_create.begin());
    create_into_draw_pile(
        side, id, tarot::beside(*side, *card), false, own_id_, {},
        [this, side, card](Card*) { create_next(side, card); },
        "card " + own_id_ + ": its created card " + id);
}

// --- the Empress ---

TarotEmpressEffect::TarotEmpressEffect(std::string created_id, std::string own_id)
    : created_id_(std::move(created_id)), own_id_(std::move(own_id)) {
    effects_list = {std::string(PLAY_EFFECT)};
}

void TarotEmpressEffect::enact_play_effect(DeckController* current_player, DeckController*, Card*) {
    CreatedCard how;
    how.origin_card_id = own_id_;
    // Completion is left to the callback, which passes it on to lock_on_play, so the play effect
    // ends only when the created card is locked. The lock goes on that new card, not on the card
    // that was played.
    create_card(current_player, created_id_, DeckController::PLAY_PILE, std::move(how),
                {[this](Card* made) {
                     DeckController* holder = made ? tarot::holder_of(*made) : nullptr;
                     // Gone from play meanwhile (its own effect moved it): nothing to lock.
                     if (!holder || !DeckController::pile_holds(holder->play_pile, made)) {
                         complete(PLAY_EFFECT);
                         return;
                     }
                     lock_on_play(made);
                 },
                 this, "card " + own_id_ + ": its created card's way into play"});
}

// --- the overshoot cards ---

TarotOvershootEffect::TarotOvershootEffect() {
    effects_list = {std::string(PLAY_EFFECT), std::string(BUST_LIMIT_EXCEEDED_EFFECT),
                    std::string(STAND_EFFECT)};
}

void TarotOvershootEffect::enact_play_effect(DeckController*, DeckController*, Card* card) {
    lock_on_play(card);
}

void TarotOvershootEffect::enact_bust_limit_exceeded_effect(DeckController* current_player,
                                                            DeckController* other_player,
                                                            Card* card) {
    // Without a current player the amount is 0. The kind goes along because the stand effect
    // shares the same give step.
    give(current_player, other_player, card, current_player ? overshoot(*current_player) : 0,
         BUST_LIMIT_EXCEEDED_EFFECT);
}

void TarotOvershootEffect::enact_stand_effect(DeckController* current_player,
                                              DeckController* other_player, Card* card) {
    // A stand can come with the score under the limit; overshoot then yields 0, and give is still
    // called with it.
    give(current_player, other_player, card, current_player ? overshoot(*current_player) : 0,
         STAND_EFFECT);
}

}  // namespace game
