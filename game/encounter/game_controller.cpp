#include "game/encounter/game_controller.h"

#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller_view.h"
#include "game/widgets/card.h"

namespace game {

std::vector<Card*> GameController::get_jimbos_in_play(const DeckControllerView& side) const {
    std::vector<Card*> jimbos;
    for (Card* card : side.play_pile)
        if (card && resolved_card_id(*card) == JIMBO_ID) jimbos.push_back(card);
    return jimbos;
}

bool GameController::get_is_jimbo_stopping_cards_from_being_played(
    const DeckControllerView& side) const {
    return static_cast<int>(side.play_pile.size()) >= CardParameters::JIMBO_MAX_CARD_NUMBER &&
           !get_jimbos_in_play(side).empty();
}

}  // namespace game
