/*
 * Collects pointers to the global services into one plain value and answers reads through them,
 * with a fixed default where a pointer is null. The settings are looked up on each call, so a
 * changed setting shows at the next read. The pointers themselves are a snapshot taken by
 * from_current.
 */
#include "game/widgets/card_services.h"

#include <cmath>

#include "engine/random/random_number_generator.h"
#include "engine/text/translation.h"
#include "game/catalogue/seeded_rng.h"
#include "game/effects/card_effect_registry.h"
#include "game/services.h"
#include "game/shell/player_settings.h"

namespace game {

// Without current Services every pointer stays null. The effects pointer is not filled in either
// case, so effect_registry() then gives the game's own effects.
CardServices CardServices::from_current() {
    CardServices s;
    if (Services* g = Services::current()) {
        s.card_list = &g->cards;
        s.rng = &g->rng;
        s.system_parameters = &g->system;
        s.settings = &g->settings;
        s.translation = &g->translation;
        s.fonts = &g->fonts;
        s.sounds = &g->sounds;
        s.interaction_state = g->interaction_state();
        s.sound_player = g->sound_player();
        s.card_art = g->card_art();
        s.cursor = g->cursor();
        s.navigation_glyphs = g->navigation_glyphs();
    }
    return s;
}

// A speed of zero, below zero, infinite or NaN counts as 1, so callers can divide by the result.
double CardServices::animation_speed() const {
    if (settings && std::isfinite(settings->animation_speed) && settings->animation_speed > 0)
        return settings->animation_speed;
    return 1.0;
}

int CardServices::glitched_intensity() const {
    return settings ? settings->glitched_intensity : 1;
}

bool CardServices::play_hover_clicks() const {
    return settings ? settings->play_hover_clicks : true;
}

int CardServices::card_back_index() const {
    return settings ? settings->card_back_index : 0;
}

std::string CardServices::tr(std::string_view key) const {
    return translation ? translation->tr(key) : std::string(key);
}

// The fallback has a fixed seed and is shared by every caller without streams, so each draw moves
// the sequence on for the others.
engine::RandomNumberGenerator& CardServices::incidental_rng() const {
    static engine::RandomNumberGenerator fallback(0x5eed);
    return rng ? rng->incidental_rng : fallback;
}

const CardEffectRegistry& CardServices::effect_registry() const {
    return effects ? *effects : CardEffectRegistry::game_effects();
}

}  // namespace game
