#pragma once

// Factories of the relic effect classes, for the registration lines of the registry.

#include <memory>

#include "game/effects/relics/relic_effect.h"

namespace game {

// "100" to "104": the effect that lists no kind.
std::unique_ptr<RelicEffect> make_difficulty_chip_relic_effect();

}  // namespace game
