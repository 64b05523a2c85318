// The table side's effect chains: for one moment of the duel, the cards whose effects answer it
// are gathered once, in pile order, and called one after another, each after the previous one
// has reported its end. A gathered card that leaves the pile meanwhile is still called; a card
// that arrives meanwhile is not. An empty chain ends before the call that starts it returns.

#include "engine/core/log.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"

namespace game {

std::shared_ptr<std::vector<engine::ObjectId>> DeckController::gather_play_pile_cards(
    std::string_view kind) const {
    auto gathered = std::make_shared<std::vector<engine::ObjectId>>();
    for (const Card* card : play_pile)
        if (card->card_effect_resource && card->card_effect_resource->lists_kind(kind))
            gathered->push_back(card->get_instance_id());
    return gathered;
}

void DeckController::run_effect_chain(std::shared_ptr<std::vector<engine::ObjectId>> gathered,
                                      size_t next, std::shared_ptr<const ChainCall> call,
                                      std::string_view what, engine::Completion<> on_completed) {
    for (; next < gathered->size(); ++next) {
        Card* card = engine::object_from_id_as<Card>((*gathered)[next]);
        if (!card || !card->card_effect_resource) continue;
        engine::Completion<> done(
            [this, gathered, next, call, what = std::string(what), on_completed] {
                run_effect_chain(gathered, next + 1, call, what, on_completed);
            },
            this, get_name() + ": the " + std::string(what) + " of card " + card->card_id);
        (*call)(card, done);
        return;
    }
    on_completed();
}

void DeckController::enact_on_damage_taken_effects(engine::Completion<> on_completed) {
    auto call = std::make_shared<const ChainCall>([this](Card* card, engine::Completion<> done) {
        card->card_effect_resource->call_on_damage_taken_effect(this, other_player, card, done);
    });
    run_effect_chain(gather_play_pile_cards(CardEffect::ON_DAMAGE_TAKEN_EFFECT), 0, call,
                     "on-damage-taken effect", std::move(on_completed));
}

void DeckController::enact_on_heal_effects(int actual_heal_amount,
                                           engine::Completion<> on_completed) {
    auto call = std::make_shared<const ChainCall>(
        [this, actual_heal_amount](Card* card, engine::Completion<> done) {
            card->card_effect_resource->call_on_heal_effect(this, other_player, card,
                                                            actual_heal_amount, done);
        });
    run_effect_chain(gather_play_pile_cards(CardEffect::ON_HEAL_EFFECT), 0, call, "on-heal effect",
                     std::move(on_completed));
}

}  // namespace game
