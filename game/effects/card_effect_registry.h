#pragma once

// From card id to the factory of its effect. Every card takes a fresh effect object from here
// when its id is set, so no two cards share effect state; an id without rules gets the passive
// effect, which lists no kind.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects/card_effect.h"

namespace game {

class CardEffectRegistry {
  public:
    using Factory = std::function<std::unique_ptr<CardEffect>()>;

    // An empty registry: every id is passive.
    CardEffectRegistry() = default;

    // The registry of the game's effects (every registration line of card_effect_registry.cpp).
    static const CardEffectRegistry& game_effects();
    static CardEffectRegistry with_game_effects();

    // Adds or replaces the factory of an id.
    void register_effect(std::string card_id, Factory factory);
    bool has_effect(std::string_view card_id) const;
    // Every id with a factory, in id order.
    std::vector<std::string> registered_ids() const;
    // A fresh effect for the id: its own class, or the passive effect.
    std::unique_ptr<CardEffect> create(std::string_view card_id) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace game
