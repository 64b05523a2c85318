#pragma once

// Factories of the effect classes of the card families (game/effects/cards/), one per card id,
// for the registration lines of the registry.

#include <memory>

#include "game/effects/card_effect.h"

namespace game {

std::unique_ptr<CardEffect> make_card_effect_070();
std::unique_ptr<CardEffect> make_card_effect_149();
std::unique_ptr<CardEffect> make_card_effect_166();
std::unique_ptr<CardEffect> make_card_effect_182();
std::unique_ptr<CardEffect> make_card_effect_217();
std::unique_ptr<CardEffect> make_card_effect_225();

}  // namespace game
