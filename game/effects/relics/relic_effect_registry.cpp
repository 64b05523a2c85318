/*
 * Fills a table from relic id to factory and answers lookups in it. The shared table is built on
 * first use and handed out as const, so callers can only read it, while with_game_effects returns
 * a separate table that its caller may extend.
 */
#include "game/effects/relics/relic_effect_registry.h"

#include <utility>

#include "game/effects/relics/relic_effect_factories.h"

namespace game {

// The result is a real object with an empty effects_list, so lists_kind is false for every kind,
// whereas an unregistered id yields nullptr.
std::unique_ptr<RelicEffect> make_difficulty_chip_relic_effect() {
    return std::make_unique<RelicEffectNoKinds>();
}

RelicEffectRegistry RelicEffectRegistry::with_game_effects() {
    RelicEffectRegistry r;
    // One line per relic id.
    r.register_effect("001", make_relic_effect_001);
    r.register_effect("002", make_relic_effect_002);
    r.register_effect("003", make_relic_effect_003);
    r.register_effect("004", make_relic_effect_004);
    r.register_effect("005", make_relic_effect_005);
    r.register_effect("006", make_relic_effect_006);
    r.register_effect("007", make_relic_effect_007);
    r.register_effect("009", make_relic_effect_009);
    r.register_effect("010", make_relic_effect_010);
    r.register_effect("011", make_relic_effect_011);
    r.register_effect("012", make_relic_effect_012);
    r.register_effect("013", make_relic_effect_013);
    r.register_effect("014", make_relic_effect_014);
    r.register_effect("015", make_relic_effect_015);
    r.register_effect("016", make_relic_effect_016);
    r.register_effect("100", make_difficulty_chip_relic_effect);
    r.register_effect("101", make_difficulty_chip_relic_effect);
    r.register_effect("102", make_difficulty_chip_relic_effect);
    r.register_effect("103", make_difficulty_chip_relic_effect);
    r.register_effect("104", make_difficulty_chip_relic_effect);
    return r;
}

const RelicEffectRegistry& RelicEffectRegistry::game_effects() {
    // A function-local static is initialised once, on the first call, and the returned reference
    // stays valid until program exit.
    static const RelicEffectRegistry registry = with_game_effects();
    return registry;
}

void RelicEffectRegistry::register_effect(std::string relic_id, Factory factory) {
    // The last registration of an id wins; an empty factory is stored too, but the lookups below
    // treat it as absent.
    factories_[std::move(relic_id)] = std::move(factory);
}

bool RelicEffectRegistry::has_effect(std::string_view relic_id) const {
    auto it = factories_.find(relic_id);
    return it != factories_.end() && it->second;
}

std::unique_ptr<RelicEffect> RelicEffectRegistry::create(std::string_view relic_id) const {
    auto it = factories_.find(relic_id);
    // Calling an empty std::function would throw, hence the second test; "008", which has no
    // registration line, stops at the first.
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second();
}

}  // namespace game
