#pragma once

// Factories of the effect classes of the card families (game/effects/cards/), one per card id,
// for the registration lines of the registry.

#include <memory>

#include "game/effects/card_effect.h"

namespace game {

std::unique_ptr<CardEffect> make_card_effect_070();
std::unique_ptr<CardEffect> make_card_effect_123();
std::unique_ptr<CardEffect> make_card_effect_124();
std::unique_ptr<CardEffect> make_card_effect_125();
std::unique_ptr<CardEffect> make_card_effect_126();
std::unique_ptr<CardEffect> make_card_effect_127();
std::unique_ptr<CardEffect> make_card_effect_128();
std::unique_ptr<CardEffect> make_card_effect_129();
std::unique_ptr<CardEffect> make_card_effect_130();
std::unique_ptr<CardEffect> make_card_effect_131();
std::unique_ptr<CardEffect> make_card_effect_132();
std::unique_ptr<CardEffect> make_card_effect_133();
std::unique_ptr<CardEffect> make_card_effect_134();
std::unique_ptr<CardEffect> make_card_effect_135();
std::unique_ptr<CardEffect> make_card_effect_136();
std::unique_ptr<CardEffect> make_card_effect_138();
std::unique_ptr<CardEffect> make_card_effect_139();
std::unique_ptr<CardEffect> make_card_effect_140();
std::unique_ptr<CardEffect> make_card_effect_141();
std::unique_ptr<CardEffect> make_card_effect_142();
std::unique_ptr<CardEffect> make_card_effect_143();
std::unique_ptr<CardEffect> make_card_effect_144();
std::unique_ptr<CardEffect> make_card_effect_149();
std::unique_ptr<CardEffect> make_card_effect_166();
std::unique_ptr<CardEffect> make_card_effect_182();
std::unique_ptr<CardEffect> make_card_effect_217();
std::unique_ptr<CardEffect> make_card_effect_225();
std::unique_ptr<CardEffect> make_card_effect_274();
std::unique_ptr<CardEffect> make_card_effect_275();
std::unique_ptr<CardEffect> make_card_effect_276();
std::unique_ptr<CardEffect> make_card_effect_277();
std::unique_ptr<CardEffect> make_card_effect_278();
std::unique_ptr<CardEffect> make_card_effect_279();
std::unique_ptr<CardEffect> make_card_effect_280();
std::unique_ptr<CardEffect> make_card_effect_281();
std::unique_ptr<CardEffect> make_card_effect_282();
std::unique_ptr<CardEffect> make_card_effect_283();
std::unique_ptr<CardEffect> make_card_effect_284();
std::unique_ptr<CardEffect> make_card_effect_285();
std::unique_ptr<CardEffect> make_card_effect_286();
std::unique_ptr<CardEffect> make_card_effect_287();
std::unique_ptr<CardEffect> make_card_effect_288();
std::unique_ptr<CardEffect> make_card_effect_289();
std::unique_ptr<CardEffect> make_card_effect_290();
std::unique_ptr<CardEffect> make_card_effect_291();
std::unique_ptr<CardEffect> make_card_effect_292();
std::unique_ptr<CardEffect> make_card_effect_293();
std::unique_ptr<CardEffect> make_card_effect_294();
std::unique_ptr<CardEffect> make_card_effect_295();

}  // namespace game
