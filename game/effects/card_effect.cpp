#include "game/effects/card_effect.h"

#include "game/widgets/card.h"

namespace game {

namespace {

// Connects the completion signal to `done` before the call: one-shot, dropped with done's waiter.
template <typename... Args>
void connect_completion(engine::Signal<Args...>& completed, const engine::Completion<>& done) {
    if (done.is_empty()) return;
    completed.connect([done](Args...) { done(); }, done.waiter(), engine::CONNECT_ONE_SHOT);
}

}  // namespace

void CardEffect::call_play_effect(DeckController* current_player, DeckController* other_player,
                                  Card* card, engine::Completion<> done) {
    if (!lists_kind(PLAY_EFFECT)) {
        done();
        return;
    }
    connect_completion(play_effect_completed, done);
    enact_play_effect(current_player, other_player, card);
}

void CardEffect::call_another_card_drawn_effect(DeckController* current_player,
                                                DeckController* other_player, Card* card,
                                                Card* newly_played_card,
                                                engine::Completion<> done) {
    if (!lists_kind(ANOTHER_CARD_DRAWN_EFFECT)) {
        done();
        return;
    }
    connect_completion(another_card_drawn_effect_completed, done);
    enact_another_card_drawn_effect(current_player, other_player, card, newly_played_card);
}

void CardEffect::call_on_damage_taken_effect(DeckController* current_player,
                                             DeckController* other_player, Card* card,
                                             engine::Completion<> done) {
    if (!lists_kind(ON_DAMAGE_TAKEN_EFFECT)) {
        done();
        return;
    }
    connect_completion(on_damage_taken_effect_completed, done);
    enact_on_damage_taken_effect(current_player, other_player, card);
}

void CardEffect::call_on_heal_effect(DeckController* current_player, DeckController* other_player,
                                     Card* card, int actual_heal_amount,
                                     engine::Completion<> done) {
    if (!lists_kind(ON_HEAL_EFFECT)) {
        done();
        return;
    }
    connect_completion(on_heal_effect_completed, done);
    enact_on_heal_effect(current_player, other_player, card, actual_heal_amount);
}

std::string resolved_card_id(const Card& card) {
    if (card.card_id == "166" && card.card_effect_resource) {
        if (auto copied = card.card_effect_resource->get_copied_card_effect_id()) return *copied;
    }
    return card.card_id;
}

}  // namespace game
