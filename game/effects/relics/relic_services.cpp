/*
 * Fills the set of service pointers from the current global services and supplies the fallback
 * wherever a pointer is null.
 */
#include "game/effects/relics/relic_services.h"

#include "engine/text/translation.h"
#include "game/effects/relics/relic_effect_registry.h"
#include "game/services.h"
#include "game/shell/player_settings.h"

namespace game {

// Without current services every pointer stays null. `effects` is not filled in either case, so
// effect_registry() then falls back to the game's own registry.
RelicServices RelicServices::from_current() {
    RelicServices s;
    if (Services* g = Services::current()) {
        s.relic_list = &g->relics;
        s.interaction_state = g->interaction_state();
        s.cursor = g->cursor();
        s.settings = &g->settings;
        s.translation = &g->translation;
        s.navigation_glyphs = g->navigation_glyphs();
    }
    return s;
}

bool RelicServices::play_hover_clicks() const {
    return settings ? settings->play_hover_clicks : true;
}

// Without a translation the key itself is returned.
std::string RelicServices::tr(std::string_view key) const {
    return translation ? translation->tr(key) : std::string(key);
}

const RelicEffectRegistry& RelicServices::effect_registry() const {
    return effects ? *effects : RelicEffectRegistry::game_effects();
}

}  // namespace game
