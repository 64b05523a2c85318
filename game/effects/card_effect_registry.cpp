#include "game/effects/card_effect_registry.h"

#include <utility>

#include "game/effects/card_effect_factories.h"

namespace game {

CardEffectRegistry CardEffectRegistry::with_game_effects() {
    CardEffectRegistry r;
    // One line per card id with rules of its own.
    r.register_effect("070", make_card_effect_070);
    r.register_effect("149", make_card_effect_149);
    r.register_effect("166", make_card_effect_166);
    r.register_effect("182", make_card_effect_182);
    r.register_effect("217", make_card_effect_217);
    r.register_effect("225", make_card_effect_225);
    return r;
}

const CardEffectRegistry& CardEffectRegistry::game_effects() {
    static const CardEffectRegistry registry = with_game_effects();
    return registry;
}

void CardEffectRegistry::register_effect(std::string card_id, Factory factory) {
    factories_[std::move(card_id)] = std::move(factory);
}

bool CardEffectRegistry::has_effect(std::string_view card_id) const {
    return factories_.find(card_id) != factories_.end();
}

std::vector<std::string> CardEffectRegistry::registered_ids() const {
    std::vector<std::string> ids;
    ids.reserve(factories_.size());
    for (const auto& [id, factory] : factories_)
        ids.push_back(id);
    return ids;
}

std::unique_ptr<CardEffect> CardEffectRegistry::create(std::string_view card_id) const {
    auto it = factories_.find(card_id);
    if (it != factories_.end() && it->second) {
        if (auto effect = it->second()) return effect;
    }
    return std::make_unique<CardEffectPassive>();
}

}  // namespace game
