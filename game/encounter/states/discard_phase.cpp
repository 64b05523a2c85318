/*
 * Clears the table between rounds, then walks the cards that stayed in play one at a time. Each
 * walk is a chain of calls to settle over a copied pile, where a completion starts the next call,
 * so a slow burn holds up everything behind it. The opponent's walk hangs on the end of the
 * player's, and finish hangs on the opponent's, which puts state_exited after the last rule.
 */
#include "game/encounter/states/discard_phase.h"

#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"

namespace game {

namespace {

constexpr std::string_view CHARIOT_ID = "129";
constexpr std::string_view REVERSED_CHARIOT_ID = "280";
constexpr std::string_view MOON_ID = "140";
constexpr std::string_view REVERSED_MOON_ID = "291";

}  // namespace

void DiscardPhase::enter_state(DeckController* /*curr_player*/) {
    DeckController* p = player();
    DeckController* o = opponent();
    if (p == nullptr || o == nullptr) {
        state_exited.emit();
        return;
    }
    p->discard_played_cards();
    o->discard_played_cards();
    settle(p, p->play_pile, 0,
           {[this] {
                // The opponent's pile is copied here, after the player's walk, so it reflects
                // whatever that walk changed.
                DeckController* op = opponent();
                settle(op, op->play_pile, 0, {[this] { finish(); }, this,
                                              "the opponent's cards staying in play"});
            },
            this, "the player's cards staying in play"});
}

// Takes the pile by value, so `next` still points at the right card when a burn alters play_pile.
// An empty list fires `then` at once.
void DiscardPhase::settle(DeckController* side, std::vector<Card*> cards, size_t next,
                          engine::Completion<> then) {
    if (next >= cards.size()) {
        then();
        return;
    }
    Card* card = cards[next];
    engine::Completion<> rest(
        [this, side, cards, next, then] { settle(side, cards, next + 1, then); }, this,
        side->get_name() + ": the round-end rules of cards in play");
    const std::string id = resolved_card_id(*card);
    if (id == CHARIOT_ID || id == REVERSED_CHARIOT_ID) {
        DeckController* passes = id == CHARIOT_ID ? side->other_player : side;
        if (passes) passes->skip_next_round = true;
        card->unlock_card();
        // The burn gets `rest` and the function returns, so the walk moves on once per card.
        side->burn_card(card, std::move(rest));
        return;
    }
    if (id == MOON_ID || id == REVERSED_MOON_ID) {
        if (card->card_effect_resource) card->card_effect_resource->set_shroud_disabled(false);
    } else if (id == "228" || id == "261") {
        card->unlock_card();
    }
    rest();
}

void DiscardPhase::finish() {
    for (DeckController* side : {player(), opponent()})
        if (side && side->score_card) side->score_card->this_blackjack_celebrated = false;
    state_exited.emit();
}

}  // namespace game
