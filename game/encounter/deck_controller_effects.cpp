// The table side's effect chains: for one moment of the duel, the cards whose effects answer it
// are gathered once, in pile order, and called one after another, each after the previous one
// has reported its end (see deck_controller.h). Every chain of the side and of the turn states
// is this one chain with its own gathering.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"

namespace game {

// One run of effects in flight. The completion handed to each effect shares ownership of it, so
// the state lasts while an effect is pending. Cards are held by id because an effect may free a
// card that is still waiting its turn.
struct DeckController::EffectChain {
    struct Entry {
        engine::ObjectId card;
        std::string kind;
    };
    std::vector<Entry> entries;
    size_t next = 0;
    // Carries a raw pointer to the newly played card; the id below tells whether that pointer may
    // still be passed on.
    ChainArgs args;
    // The card just played, for the chain that reacts to it.
    engine::ObjectId newly_played;
    engine::Completion<> on_completed;
};

void DeckController::run_effect_chain(std::string_view kind, const std::vector<Card*>& cards,
                                      engine::Completion<> on_completed) {
    run_effect_chain(kind, cards, ChainArgs{}, std::move(on_completed));
}

// Null cards and cards that don't list the kind are left out here. The entries are copied before
// the first effect runs, so effects may change the pile behind the cards reference; a card that
// joins it later is not called. With no entries, on_completed runs before this returns.
void DeckController::run_effect_chain(std::string_view kind, const std::vector<Card*>& cards,
                                      ChainArgs args, engine::Completion<> on_completed) {
    auto chain = std::make_shared<EffectChain>();
    for (const Card* card : cards)
        if (card && card->card_effect_resource && card->card_effect_resource->lists_kind(kind))
            chain->entries.push_back({card->get_instance_id(), std::string(kind)});
    chain->args = args;
    if (args.newly_played_card) chain->newly_played = args.newly_played_card->get_instance_id();
    chain->on_completed = std::move(on_completed);
    continue_effect_chain(chain);
}

// Calls one effect and returns; that effect's completion enters here again. With three entries, if
// the first effect frees the second card, next goes from 1 past the dead entry to 3 as the third
// is called, and the following entry ends the chain.
void DeckController::continue_effect_chain(const std::shared_ptr<EffectChain>& chain) {
    while (chain->next < chain->entries.size()) {
        // Once the newly played card is gone there is nothing to react to, so the remaining
        // entries are dropped; breaking instead of returning still reports the end to the caller.
        if (!chain->newly_played.is_null() && !engine::is_instance_valid(chain->newly_played))
            break;
        // The index moves on before the call, since an effect that completes at once re-enters
        // this function and must find the next entry.
        const EffectChain::Entry entry = chain->entries[chain->next++];
        // Only existence is checked: a card that has left its pile since the gathering is still
        // called.
        Card* card = engine::object_from_id_as<Card>(entry.card);
        if (!card || !card->card_effect_resource) continue;
        engine::Completion<> done([this, chain] { continue_effect_chain(chain); }, this,
                                  get_name() + ": the " + entry.kind + " of card " + card->card_id);
        CardEffect::KindCall call{this, other_player, card, chain->args.newly_played_card,
                                  chain->args.actual_heal_amount};
        card->card_effect_resource->call_kind(entry.kind, call, std::move(done));
        return;
    }
    chain->on_completed();
}

// --- the families ---

void DeckController::enact_play_chain(Card* card, engine::Completion<> on_completed) {
    if (!card) {
        on_completed();
        return;
    }
    const engine::ObjectId id = card->get_instance_id();
    engine::Completion<> played(
        [this, id, on_completed] {
            Card* card = engine::object_from_id_as<Card>(id);
            if (!card) {
                on_completed();
                return;
            }
            // Sent after the card's own effect and before the others react, even when the card
            // lists no play effect.
            card_just_played.emit(this, other_player, card);
            // Looked up again because a listener of the signal may have freed the card; a null
            // card simply ends the chain.
            enact_another_card_drawn_effects(engine::object_from_id_as<Card>(id), on_completed);
        },
        this, get_name() + ": the play effect of card " + card->card_id);
    run_effect_chain(CardEffect::PLAY_EFFECT, {card}, std::move(played));
}

void DeckController::enact_hand_play_effects(Card* card, engine::Completion<> on_completed) {
    if (!card) {
        on_completed();
        return;
    }
    // A card that lists both kinds runs only its sleeve effect. Unlike the play chain, this path
    // emits no card_just_played.
    const bool sleeve = card->card_effect_resource &&
                        card->card_effect_resource->lists_kind(CardEffect::SLEEVE_EFFECT);
    const engine::ObjectId id = card->get_instance_id();
    engine::Completion<> played(
        [this, id, on_completed] {
            enact_another_card_drawn_effects(engine::object_from_id_as<Card>(id), on_completed);
        },
        this, get_name() + ": the hand play of card " + card->card_id);
    run_effect_chain(sleeve ? CardEffect::SLEEVE_EFFECT : CardEffect::PLAY_EFFECT, {card},
                     std::move(played));
}

void DeckController::enact_another_card_drawn_effects(Card* newly_played_card,
                                                      engine::Completion<> on_completed) {
    if (!newly_played_card) {
        on_completed();
        return;
    }
    // Gathers from this side's play pile, even when the new card was moved to the other side's.
    run_effect_chain(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, play_pile,
                     ChainArgs{newly_played_card, 0}, std::move(on_completed));
}

// Two piles with different kinds share one chain, so it is built by hand: play pile entries come
// first, then the hand's. Neither pile may hold a null card.
void DeckController::enact_all_stand_effects(engine::Completion<> on_completed) {
    auto chain = std::make_shared<EffectChain>();
    auto add = [&chain](const std::vector<Card*>& pile, std::string_view kind) {
        for (const Card* card : pile)
            if (card->card_effect_resource && card->card_effect_resource->lists_kind(kind))
                chain->entries.push_back({card->get_instance_id(), std::string(kind)});
    };
    add(play_pile, CardEffect::STAND_EFFECT);
    add(sleeve_pile, CardEffect::STAND_IN_HAND_EFFECT);
    chain->on_completed = engine::Completion<>(
        [this, on_completed] {
            // Emitted before the caller continues, also when no card had a stand effect.
            all_stand_effects_completed.emit();
            on_completed();
        },
        this, get_name() + ": the stand effects");
    continue_effect_chain(chain);
}

void DeckController::enact_hit_effects(engine::Completion<> on_completed) {
    run_effect_chain(CardEffect::HIT_EFFECT, play_pile, std::move(on_completed));
}

void DeckController::enact_start_of_turn_effects(engine::Completion<> on_completed) {
    run_effect_chain(CardEffect::START_OF_TURN_EFFECT, play_pile, std::move(on_completed));
}

void DeckController::enact_bust_limit_exceeded_effects(engine::Completion<> on_completed) {
    run_effect_chain(CardEffect::BUST_LIMIT_EXCEEDED_EFFECT, play_pile, std::move(on_completed));
}

void DeckController::enact_on_damage_taken_effects(engine::Completion<> on_completed) {
    run_effect_chain(CardEffect::ON_DAMAGE_TAKEN_EFFECT, play_pile, std::move(on_completed));
}

void DeckController::enact_on_heal_effects(int actual_heal_amount,
                                           engine::Completion<> on_completed) {
    // The amount reaches each effect unchanged, zero included; the null card leaves the newly
    // played check off.
    run_effect_chain(CardEffect::ON_HEAL_EFFECT, play_pile, ChainArgs{nullptr, actual_heal_amount},
                     std::move(on_completed));
}

}  // namespace game
