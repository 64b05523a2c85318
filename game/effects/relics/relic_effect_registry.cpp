#include "game/effects/relics/relic_effect_registry.h"

#include <utility>

#include "game/effects/relics/relic_effect_factories.h"

namespace game {

std::unique_ptr<RelicEffect> make_difficulty_chip_relic_effect() {
    return std::make_unique<RelicEffectNoKinds>();
}

RelicEffectRegistry RelicEffectRegistry::with_game_effects() {
    RelicEffectRegistry r;
    // One line per relic id.
    r.register_effect("100", make_difficulty_chip_relic_effect);
    r.register_effect("101", make_difficulty_chip_relic_effect);
    r.register_effect("102", make_difficulty_chip_relic_effect);
    r.register_effect("103", make_difficulty_chip_relic_effect);
    r.register_effect("104", make_difficulty_chip_relic_effect);
    return r;
}

const RelicEffectRegistry& RelicEffectRegistry::game_effects() {
    static const RelicEffectRegistry registry = with_game_effects();
    return registry;
}

void RelicEffectRegistry::register_effect(std::string relic_id, Factory factory) {
    factories_[std::move(relic_id)] = std::move(factory);
}

bool RelicEffectRegistry::has_effect(std::string_view relic_id) const {
    auto it = factories_.find(relic_id);
    return it != factories_.end() && it->second;
}

std::unique_ptr<RelicEffect> RelicEffectRegistry::create(std::string_view relic_id) const {
    auto it = factories_.find(relic_id);
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace game
