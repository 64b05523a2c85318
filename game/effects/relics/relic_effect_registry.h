#pragma once

// From relic id to the factory of its effect. Every relic that a table side holds takes a fresh
// effect object from here, so no two relics share effect state. There is no fallback: an id
// without a registration has no effect (its relic then shows and hovers but acts on nothing).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "game/effects/relics/relic_effect.h"

namespace game {

class RelicEffectRegistry {
  public:
    using Factory = std::function<std::unique_ptr<RelicEffect>()>;

    // An empty registry: no id has an effect.
    RelicEffectRegistry() = default;

    // The registry of the game's relic effects (every registration line of
    // relic_effect_registry.cpp).
    static const RelicEffectRegistry& game_effects();
    static RelicEffectRegistry with_game_effects();

    // Adds or replaces the factory of an id.
    void register_effect(std::string relic_id, Factory factory);
    bool has_effect(std::string_view relic_id) const;
    // A fresh effect for the id; nullptr when the id has none.
    std::unique_ptr<RelicEffect> create(std::string_view relic_id) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace game
