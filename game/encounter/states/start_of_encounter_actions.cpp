/*
 * Runs a chain of steps in which each one starts from the completion of the step before: the
 * cursed five, the player's foils, the opponent's foils, then the recount and the exit. A step
 * with nothing to do fires its completion directly, so the chain reaches its end with missing
 * sides or no foils too. The player's foils move in parallel and are counted in, while the
 * opponent's go strictly one after another.
 */
#include "game/encounter/states/start_of_encounter_actions.h"

#include <memory>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/widgets/card.h"

namespace game {

void StartOfEncounterActions::enter_state(DeckController* /*curr_player*/) {
    add_cursed_five({[this] { deal_player_foils({[this] { play_opponent_foils(); }, this,
                                                 "the player's foil cards going to the hand"}); },
                     this, "the cursed five"});
}

// The foils are listed before any is played, because playing them changes the draw pile being
// walked. A foil that joins the draw pile later is not picked up.
void StartOfEncounterActions::play_opponent_foils() {
    opponent_foils_to_play.clear();
    if (DeckController* side = opponent())
        for (Card* card : side->draw_pile)
            if (card->is_foil) opponent_foils_to_play.push_back(card);
    // Taken now, because the list is emptied as the foils are played.
    opponent_had_foils = !opponent_foils_to_play.empty();
    play_next_opponent_foil({[this] { finish(); }, this, "the opponent's foil cards"});
}

void StartOfEncounterActions::finish() {
    if (GameController* controller = game_controller()) controller->update_scores();
    state_exited.emit();
}

void StartOfEncounterActions::add_cursed_five(engine::Completion<> then) {
    DeckController* side = player();
    if (side == nullptr || side->relic_controller == nullptr ||
        !side->relic_controller->start_with_cursed_card) {
        then();
        return;
    }
    // Both ends of randi_range are included, so four entries give a pick from 0 to 3. The
    // generator is drawn from only when a card is really added.
    const int pick = side->action_rng().randi_range(0, static_cast<int>(CURSED_FIVES.size()) - 1);
    Card* card = side->add_child(side->instance_new_card(CURSED_FIVES[pick]));
    card->set_position(SystemParameters::DEALER_POSITION);
    card->set_card_origin(std::string(CURSED_ORIGIN));
    side->move_card_to_new_pile(card, DeckController::NO_PILE_YET, DeckController::DRAW_PILE, false,
                                -1,
                                {[side, then](Card* moved) {
                                     // Draw-pile cards are not on the table.
                                     if (moved) side->hold_out_of_scene(moved);
                                     // Called even when no card comes back, or the encounter would
                                     // stop here.
                                     then();
                                 },
                                 this, "the cursed five joining the draw pile"});
}

void StartOfEncounterActions::deal_player_foils(engine::Completion<> then) {
    DeckController* side = player();
    // Copied out of the draw pile first, since the moves below take cards from that same pile.
    std::vector<Card*> foils;
    if (side != nullptr)
        for (Card* card : side->draw_pile)
            if (card->is_foil) foils.push_back(card);
    // With no moves, no callback would ever count down to the completion, so it is fired here.
    if (foils.empty()) {
        then();
        return;
    }
    // Shared by all the callbacks and set to the full count before the first move, so a move that
    // completes at once cannot end the step early. With three foils it goes 3, 2, 1, 0, and only
    // the last arrival calls then.
    auto left = std::make_shared<size_t>(foils.size());
    for (Card* card : foils)
        side->move_card_to_new_pile(card, DeckController::DRAW_PILE, DeckController::SLEEVE_PILE,
                                    true, -1,
                                    {[left, then](Card*) {
                                         if (--*left == 0) then();
                                     },
                                     this, "a foil card going to the hand"});
}

void StartOfEncounterActions::play_next_opponent_foil(engine::Completion<> then) {
    DeckController* side = opponent();
    if (side == nullptr || opponent_foils_to_play.empty()) {
        then();
        return;
    }
    Card* card = opponent_foils_to_play.front();
    // Removed before the move starts, so the call made on its completion finds the next card at
    // the front.
    opponent_foils_to_play.erase(opponent_foils_to_play.begin());
    // An earlier foil's rule may have taken it already (played it, burnt it): it has been dealt
    // with, and is skipped.
    if (!DeckController::pile_holds(side->draw_pile, card)) {
        play_next_opponent_foil(std::move(then));
        return;
    }
    side->move_card_to_new_pile(card, DeckController::DRAW_PILE, DeckController::PLAY_PILE, false, -1,
                                {[this, then](Card*) { play_next_opponent_foil(then); }, this,
                                 "an opponent's foil card coming into play"});
}

}  // namespace game
