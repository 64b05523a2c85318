#pragma once

// Factories of the relic effect classes, for the registration lines of the registry.

#include <memory>

#include "game/effects/relics/relic_effect.h"

namespace game {

// "100" to "104": the effect that lists no kind.
std::unique_ptr<RelicEffect> make_difficulty_chip_relic_effect();

// The unique chips (relic_effects.cpp).
std::unique_ptr<RelicEffect> make_relic_effect_001();
std::unique_ptr<RelicEffect> make_relic_effect_002();
std::unique_ptr<RelicEffect> make_relic_effect_003();
std::unique_ptr<RelicEffect> make_relic_effect_004();
std::unique_ptr<RelicEffect> make_relic_effect_005();
std::unique_ptr<RelicEffect> make_relic_effect_006();
std::unique_ptr<RelicEffect> make_relic_effect_007();
std::unique_ptr<RelicEffect> make_relic_effect_009();
std::unique_ptr<RelicEffect> make_relic_effect_010();
std::unique_ptr<RelicEffect> make_relic_effect_011();
std::unique_ptr<RelicEffect> make_relic_effect_012();
std::unique_ptr<RelicEffect> make_relic_effect_013();
std::unique_ptr<RelicEffect> make_relic_effect_014();
std::unique_ptr<RelicEffect> make_relic_effect_015();
std::unique_ptr<RelicEffect> make_relic_effect_016();

}  // namespace game
