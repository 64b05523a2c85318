/*
 * Lets code that builds card effects obtain one without seeing its concrete class. Each function
 * takes no arguments and hands over sole ownership of an object typed as the `CardEffect` base,
 * whose virtual destructor lets the caller free it correctly through that pointer. The card is not
 * known at this point; it reaches the effect later, as an argument of the kind operations. After
 * creation the caller works through the base interface alone: `effects_list` tells what the effect
 * answers, and `call_kind` or the `call_` operations run it.
 */
#pragma once

// Factories of the effect classes of the card families (game/effects/cards/), one per card id,
// for the registration lines of the registry.

#include <memory>

#include "game/effects/card_effect.h"

namespace game {

// One object must not serve two cards, because the pending calls, `effects_list` and
// `can_be_clicked` live in the instance. If cards A and B shared one and both had a hit effect
// pending, A's completion signal would end B's call, the latest of that kind.
std::unique_ptr<CardEffect> make_card_effect_069();
std::unique_ptr<CardEffect> make_card_effect_070();
std::unique_ptr<CardEffect> make_card_effect_071();
std::unique_ptr<CardEffect> make_card_effect_073();
std::unique_ptr<CardEffect> make_card_effect_074();
std::unique_ptr<CardEffect> make_card_effect_076();
std::unique_ptr<CardEffect> make_card_effect_077();
std::unique_ptr<CardEffect> make_card_effect_078();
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
// The numbers are not continuous (136 is followed by 138), so a loop or a table index over the id
// range cannot stand in for naming each function.
std::unique_ptr<CardEffect> make_card_effect_138();
std::unique_ptr<CardEffect> make_card_effect_139();
// Callers hold only the base type, so the shroud state of "140" is reached through the virtual
// `get_shroud_disabled` and `set_shroud_disabled`; the same goes for "291" below.
std::unique_ptr<CardEffect> make_card_effect_140();
std::unique_ptr<CardEffect> make_card_effect_141();
std::unique_ptr<CardEffect> make_card_effect_142();
std::unique_ptr<CardEffect> make_card_effect_143();
std::unique_ptr<CardEffect> make_card_effect_144();
std::unique_ptr<CardEffect> make_card_effect_145();
std::unique_ptr<CardEffect> make_card_effect_146();
std::unique_ptr<CardEffect> make_card_effect_147();
std::unique_ptr<CardEffect> make_card_effect_148();
std::unique_ptr<CardEffect> make_card_effect_149();
std::unique_ptr<CardEffect> make_card_effect_150();
std::unique_ptr<CardEffect> make_card_effect_152();
std::unique_ptr<CardEffect> make_card_effect_153();
std::unique_ptr<CardEffect> make_card_effect_154();
std::unique_ptr<CardEffect> make_card_effect_155();
std::unique_ptr<CardEffect> make_card_effect_156();
std::unique_ptr<CardEffect> make_card_effect_157();
std::unique_ptr<CardEffect> make_card_effect_158();
std::unique_ptr<CardEffect> make_card_effect_159();
std::unique_ptr<CardEffect> make_card_effect_161();
std::unique_ptr<CardEffect> make_card_effect_162();
std::unique_ptr<CardEffect> make_card_effect_163();
std::unique_ptr<CardEffect> make_card_effect_164();
std::unique_ptr<CardEffect> make_card_effect_165();
// Id rules should test a card with `resolved_card_id`, not its plain id: once "166" has copied
// "140", for example, that function gives "140", and before any copy it gives "166".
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
std::unique_ptr<CardEffect> make_card_effect_296();
std::unique_ptr<CardEffect> make_card_effect_297();
std::unique_ptr<CardEffect> make_card_effect_298();
std::unique_ptr<CardEffect> make_card_effect_299();
std::unique_ptr<CardEffect> make_card_effect_300();
std::unique_ptr<CardEffect> make_card_effect_301();
std::unique_ptr<CardEffect> make_card_effect_302();
std::unique_ptr<CardEffect> make_card_effect_303();
std::unique_ptr<CardEffect> make_card_effect_304();
std::unique_ptr<CardEffect> make_card_effect_305();
std::unique_ptr<CardEffect> make_card_effect_306();
std::unique_ptr<CardEffect> make_card_effect_307();
std::unique_ptr<CardEffect> make_card_effect_308();
std::unique_ptr<CardEffect> make_card_effect_309();
// A further id with rules needs a declaration here, a definition and a registration line. An id
// without rules needs none of them: `CardEffectPassive` lists no kind, so `call_kind` fires `done`
// at once.
std::unique_ptr<CardEffect> make_card_effect_310();

}  // namespace game
