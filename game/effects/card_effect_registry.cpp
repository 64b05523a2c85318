/*
 * Maps card ids to factories and makes effect objects from them. One shared, read-only registry is
 * built on first use from the long list of registrations, while callers who want one they can
 * change build their own copy from the same list. A lookup by id runs the stored factory and hands
 * the new object to the caller, who owns it. Ids are compared as text, and an id that yields no
 * effect falls back to the passive one, so the caller need not test for null. Registrations belong
 * before the lookups that depend on them, because an effect already handed out does not change
 * when its factory is replaced.
 */
#include "game/effects/card_effect_registry.h"

#include <utility>

#include "game/effects/card_effect_factories.h"

namespace game {

// Builds a new registry on each call and returns it by value, so registering on the result does
// not touch the shared one. Two lines with the same id would not be reported: the later one would
// silently win.
CardEffectRegistry CardEffectRegistry::with_game_effects() {
    CardEffectRegistry r;
    // One line per card id with rules of its own.
    r.register_effect("069", make_card_effect_069);
    r.register_effect("070", make_card_effect_070);
    r.register_effect("071", make_card_effect_071);
    // The numbering has gaps, and an id without a line is not an error. 072 has none, for example,
    // so `create("072")` gives the passive effect. The same holds for 075, 137, 151, 160 and 219.
    r.register_effect("073", make_card_effect_073);
    r.register_effect("074", make_card_effect_074);
    r.register_effect("076", make_card_effect_076);
    r.register_effect("077", make_card_effect_077);
    r.register_effect("078", make_card_effect_078);
    r.register_effect("123", make_card_effect_123);
    r.register_effect("124", make_card_effect_124);
    r.register_effect("125", make_card_effect_125);
    r.register_effect("126", make_card_effect_126);
    r.register_effect("127", make_card_effect_127);
    r.register_effect("128", make_card_effect_128);
    r.register_effect("129", make_card_effect_129);
    r.register_effect("130", make_card_effect_130);
    r.register_effect("131", make_card_effect_131);
    r.register_effect("132", make_card_effect_132);
    r.register_effect("133", make_card_effect_133);
    r.register_effect("134", make_card_effect_134);
    r.register_effect("135", make_card_effect_135);
    r.register_effect("136", make_card_effect_136);
    r.register_effect("138", make_card_effect_138);
    r.register_effect("139", make_card_effect_139);
    r.register_effect("140", make_card_effect_140);
    r.register_effect("141", make_card_effect_141);
    r.register_effect("142", make_card_effect_142);
    r.register_effect("143", make_card_effect_143);
    r.register_effect("144", make_card_effect_144);
    r.register_effect("145", make_card_effect_145);
    r.register_effect("146", make_card_effect_146);
    r.register_effect("147", make_card_effect_147);
    r.register_effect("148", make_card_effect_148);
    r.register_effect("149", make_card_effect_149);
    r.register_effect("150", make_card_effect_150);
    r.register_effect("152", make_card_effect_152);
    r.register_effect("153", make_card_effect_153);
    r.register_effect("154", make_card_effect_154);
    r.register_effect("155", make_card_effect_155);
    r.register_effect("156", make_card_effect_156);
    r.register_effect("157", make_card_effect_157);
    r.register_effect("158", make_card_effect_158);
    r.register_effect("159", make_card_effect_159);
    r.register_effect("161", make_card_effect_161);
    r.register_effect("162", make_card_effect_162);
    r.register_effect("163", make_card_effect_163);
    r.register_effect("164", make_card_effect_164);
    r.register_effect("165", make_card_effect_165);
    r.register_effect("166", make_card_effect_166);
    r.register_effect("167", make_card_effect_167);
    r.register_effect("168", make_card_effect_168);
    r.register_effect("169", make_card_effect_169);
    r.register_effect("170", make_card_effect_170);
    r.register_effect("171", make_card_effect_171);
    r.register_effect("172", make_card_effect_172);
    r.register_effect("173", make_card_effect_173);
    r.register_effect("174", make_card_effect_174);
    // Nothing is registered from 175 to 179. The factories for 180 to 191 are defined together in
    // card_effects_collectibles.cpp; a new card there needs its factory declared in
    // card_effect_factories.h and a line here, or its rules are not reached through this registry.
    r.register_effect("180", make_card_effect_180);
    r.register_effect("181", make_card_effect_181);
    r.register_effect("182", make_card_effect_182);
    r.register_effect("183", make_card_effect_183);
    r.register_effect("184", make_card_effect_184);
    r.register_effect("185", make_card_effect_185);
    r.register_effect("186", make_card_effect_186);
    r.register_effect("187", make_card_effect_187);
    r.register_effect("188", make_card_effect_188);
    r.register_effect("189", make_card_effect_189);
    r.register_effect("190", make_card_effect_190);
    r.register_effect("191", make_card_effect_191);
    r.register_effect("192", make_card_effect_192);
    r.register_effect("193", make_card_effect_193);
    r.register_effect("194", make_card_effect_194);
    r.register_effect("195", make_card_effect_195);
    // The ids 196 to 206 have no line and are passive.
    r.register_effect("207", make_card_effect_207);
    r.register_effect("208", make_card_effect_208);
    r.register_effect("209", make_card_effect_209);
    r.register_effect("210", make_card_effect_210);
    r.register_effect("211", make_card_effect_211);
    r.register_effect("212", make_card_effect_212);
    r.register_effect("213", make_card_effect_213);
    r.register_effect("214", make_card_effect_214);
    r.register_effect("215", make_card_effect_215);
    r.register_effect("216", make_card_effect_216);
    r.register_effect("217", make_card_effect_217);
    r.register_effect("218", make_card_effect_218);
    r.register_effect("220", make_card_effect_220);
    r.register_effect("221", make_card_effect_221);
    r.register_effect("222", make_card_effect_222);
    r.register_effect("223", make_card_effect_223);
    r.register_effect("224", make_card_effect_224);
    r.register_effect("225", make_card_effect_225);
    r.register_effect("226", make_card_effect_226);
    r.register_effect("227", make_card_effect_227);
    r.register_effect("228", make_card_effect_228);
    r.register_effect("229", make_card_effect_229);
    r.register_effect("230", make_card_effect_230);
    r.register_effect("231", make_card_effect_231);
    r.register_effect("232", make_card_effect_232);
    r.register_effect("233", make_card_effect_233);
    r.register_effect("234", make_card_effect_234);
    r.register_effect("235", make_card_effect_235);
    r.register_effect("236", make_card_effect_236);
    r.register_effect("237", make_card_effect_237);
    r.register_effect("238", make_card_effect_238);
    r.register_effect("239", make_card_effect_239);
    r.register_effect("240", make_card_effect_240);
    // The list goes on at 249; 241 to 248 are passive.
    r.register_effect("249", make_card_effect_249);
    r.register_effect("250", make_card_effect_250);
    r.register_effect("251", make_card_effect_251);
    r.register_effect("252", make_card_effect_252);
    r.register_effect("253", make_card_effect_253);
    r.register_effect("254", make_card_effect_254);
    r.register_effect("255", make_card_effect_255);
    r.register_effect("256", make_card_effect_256);
    r.register_effect("257", make_card_effect_257);
    r.register_effect("258", make_card_effect_258);
    r.register_effect("259", make_card_effect_259);
    r.register_effect("260", make_card_effect_260);
    r.register_effect("261", make_card_effect_261);
    r.register_effect("262", make_card_effect_262);
    r.register_effect("263", make_card_effect_263);
    r.register_effect("264", make_card_effect_264);
    r.register_effect("265", make_card_effect_265);
    r.register_effect("266", make_card_effect_266);
    r.register_effect("267", make_card_effect_267);
    // Another gap lies before this line: 268 to 271 are passive.
    r.register_effect("272", make_card_effect_272);
    r.register_effect("273", make_card_effect_273);
    r.register_effect("274", make_card_effect_274);
    r.register_effect("275", make_card_effect_275);
    r.register_effect("276", make_card_effect_276);
    r.register_effect("277", make_card_effect_277);
    r.register_effect("278", make_card_effect_278);
    r.register_effect("279", make_card_effect_279);
    r.register_effect("280", make_card_effect_280);
    r.register_effect("281", make_card_effect_281);
    r.register_effect("282", make_card_effect_282);
    r.register_effect("283", make_card_effect_283);
    r.register_effect("284", make_card_effect_284);
    r.register_effect("285", make_card_effect_285);
    r.register_effect("286", make_card_effect_286);
    r.register_effect("287", make_card_effect_287);
    r.register_effect("288", make_card_effect_288);
    r.register_effect("289", make_card_effect_289);
    r.register_effect("290", make_card_effect_290);
    r.register_effect("291", make_card_effect_291);
    r.register_effect("292", make_card_effect_292);
    r.register_effect("293", make_card_effect_293);
    r.register_effect("294", make_card_effect_294);
    r.register_effect("295", make_card_effect_295);
    r.register_effect("296", make_card_effect_296);
    r.register_effect("297", make_card_effect_297);
    r.register_effect("298", make_card_effect_298);
    r.register_effect("299", make_card_effect_299);
    r.register_effect("300", make_card_effect_300);
    r.register_effect("301", make_card_effect_301);
    r.register_effect("302", make_card_effect_302);
    r.register_effect("303", make_card_effect_303);
    r.register_effect("304", make_card_effect_304);
    r.register_effect("305", make_card_effect_305);
    r.register_effect("306", make_card_effect_306);
    r.register_effect("307", make_card_effect_307);
    r.register_effect("308", make_card_effect_308);
    r.register_effect("309", make_card_effect_309);
    r.register_effect("310", make_card_effect_310);
    return r;
}

// Hands out a const reference, so the shared registry cannot be changed through it.
const CardEffectRegistry& CardEffectRegistry::game_effects() {
    // A function-local static is built once, at the first call, and C++ makes that safe when
    // several threads arrive together. The reference stays valid until static objects are
    // destroyed at program exit.
    static const CardEffectRegistry registry = with_game_effects();
    return registry;
}

// Takes both arguments by value and moves them into the map. An empty factory is stored as well:
// `has_effect` then answers true for the id, while `create` still gives the passive effect.
void CardEffectRegistry::register_effect(std::string card_id, Factory factory) {
    // `operator[]` adds a missing id and the assignment overwrites an existing one; `emplace`
    // would keep the old factory instead.
    factories_[std::move(card_id)] = std::move(factory);
}

// Tells whether the id has an entry, without running its factory.
bool CardEffectRegistry::has_effect(std::string_view card_id) const {
    // The map's `std::less<>` comparator lets `find` take the `string_view` directly, without
    // building a temporary string.
    return factories_.find(card_id) != factories_.end();
}

// Returns copies, so the result stays usable after the registry changes or ends.
std::vector<std::string> CardEffectRegistry::registered_ids() const {
    std::vector<std::string> ids;
    ids.reserve(factories_.size());
    // The map is sorted as text, which equals number order only while the ids have the same
    // length. With three digits "069" comes before "123", but "1000" would also come before "123".
    for (const auto& [id, factory] : factories_)
        ids.push_back(id);
    return ids;
}

// Tries the registered factory first and falls through to the passive effect in three cases: the
// id is unknown, its factory is empty, or the factory returned null. The id must match exactly, so
// "69" does not find "069".
std::unique_ptr<CardEffect> CardEffectRegistry::create(std::string_view card_id) const {
    auto it = factories_.find(card_id);
    // An empty `std::function` throws when called, hence the test of `it->second` before the call.
    if (it != factories_.end() && it->second) {
        if (auto effect = it->second()) return effect;
    }
    return std::make_unique<CardEffectPassive>();
}

}  // namespace game
