// The run deck's ties to the rest of the game: card objects in and out, and the
// meta-progression as its listener.
#include "game/effects/card_effect.h"
#include "game/run/run_deck.h"
#include "game/shell/meta_progression.h"
#include "game/widgets/card.h"

namespace game {

RunDeckProgress RunDeckProgress::of(MetaProgression& meta) {
    RunDeckProgress progress;
    progress.card_unlocked = [&meta](std::string_view id, bool foil, bool part_of_starting_deck) {
        meta._on_CardUnlocked(id, foil, part_of_starting_deck);
    };
    progress.card_removed = [&meta](std::string_view id) { meta._on_Card_removed_from_deck(id); };
    return progress;
}

RunDeckCard RunDeckCard::of(const Card& card) {
    RunDeckCard entry;
    entry.card_id = card.card_id;
    entry.x_value = card.x_value;
    entry.foil = card.is_foil;
    if (const CardArtSprite* art = card.card_art_sprite) {
        entry.distress_frame = art->distress_frame.value_or(SystemParameters::NO_DISTRESS_FRAME);
        entry.distress_flip_h = art->distress_flip_h.value_or(false);
        entry.distress_flip_v = art->distress_flip_v.value_or(false);
        entry.grime_frame = art->grime_frame.value_or(SystemParameters::NO_GRIME_FRAME);
        entry.grime_flip_h = art->grime_flip_h.value_or(false);
        entry.grime_flip_v = art->grime_flip_v.value_or(false);
    }
    return entry;
}

std::unique_ptr<Card> RunDeckCard::instance(const CardServices& services) const {
    auto card = std::make_unique<Card>("Card", services);
    // The stored wear first, so that binding the card draws none of its own.
    CardArtSprite& art = *card->card_art_sprite;
    art.distress_frame = distress_frame;
    art.distress_flip_h = distress_flip_h;
    art.distress_flip_v = distress_flip_v;
    art.grime_frame = grime_frame;
    art.grime_flip_h = grime_flip_h;
    art.grime_flip_v = grime_flip_v;
    card->set_card_id(card_id);
    card->set_card_x_value(x_value);
    card->set_card_foil(foil);
    // The set-up step reads the x value (the Loyalty card's stamps), so it runs again now.
    if (card->card_effect_resource &&
        card->card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
        card->card_effect_resource->enact_card_instanced_effect(*card);
    return card;
}

RunDeck::CardHandle RunDeck::logically_add_card_to_deck(const Card& card,
                                                        std::optional<int> position,
                                                        bool part_of_starting_deck) {
    return logically_add_card_to_deck(RunDeckCard::of(card), position, part_of_starting_deck);
}

std::vector<std::unique_ptr<Card>> RunDeck::get_instanced_deck(const CardServices& services) const {
    std::vector<std::unique_ptr<Card>> deck;
    deck.reserve(player_deck_.size());
    for (int i = 0; i < size(); ++i)
        deck.push_back(card_at(i).instance(services));
    return deck;
}

}  // namespace game
