#pragma once

// Small shared steps of the card rules of the effect families: where a card's amounts fly from,
// recounting both scores, and waiting once for a card's own signal.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"

namespace game::card_rules {

// Chips, shield, hearts and damage that a card causes fly from its centre.
inline engine::Vector2 centre_of(const Card* card) {
    return card ? card->get_position() + SystemParameters::CARD_CENTRE_OFFSET : engine::Vector2{};
}

// Both sides recount their scores, the Player's first (the encounter's recount when there is
// one, else each side's own score card).
inline void recount_scores(DeckController* side) {
    if (!side) return;
    if (side->game_controller) {
        side->game_controller->update_scores();
        return;
    }
    DeckController* player = side->is_player() ? side : side->other_player;
    DeckController* opponent = player ? player->other_player : nullptr;
    for (DeckController* s : {player, opponent})
        if (s && s->score_card) s->score_card->update_score();
}

// Round-up step: both scores are recounted; while the side's score is below its bust limit the
// card's value rises by one. Returns whether it rose.
inline bool round_up(DeckController* side, Card* card) {
    if (!side || !card) return false;
    recount_scores(side);
    const int limit = side->score_card ? side->score_card->max_score : 21;
    if (side->score >= limit) return false;
    card->set_card_value(card->card_value + 1);
    return true;
}

// Half the value, rounded up: 9 gives 5, 10 gives 5, -3 gives -1.
inline int half_rounded_up(int value) {
    return value >= 0 ? (value + 1) / 2 : value / 2;
}

// Runs `then` once, the next time `signal` fires; the link dies with `owner`.
template <typename... Args>
void once(engine::Signal<Args...>& signal, const engine::Object* owner,
          std::function<void()> then) {
    signal.connect([then = std::move(then)](Args...) { then(); }, owner, engine::CONNECT_ONE_SHOT);
}

// Every card of the side's draw pile, play pile, discard pile and hand, in that order.
inline std::vector<Card*> all_cards_of(const DeckController& side) {
    std::vector<Card*> cards;
    for (const std::vector<Card*>* pile :
         {&side.draw_pile, &side.play_pile, &side.discard_pile, &side.sleeve_pile})
        cards.insert(cards.end(), pile->begin(), pile->end());
    return cards;
}

// The cards of C's play pile in pile order, then those of O's play pile newest first.
inline std::vector<Card*> both_play_piles(const DeckController* c, const DeckController* o) {
    std::vector<Card*> cards;
    if (c) cards = c->play_pile;
    if (o) cards.insert(cards.end(), o->play_pile.rbegin(), o->play_pile.rend());
    return cards;
}

}  // namespace game::card_rules
