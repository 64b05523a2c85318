#pragma once

// A table side of the encounter ("Player" or "Opponent", group "deck_controller"). Only the
// members that the shell services read are declared so far; the encounter engine completes the
// class.

#include <string>
#include <vector>

#include "engine/render/node_2d.h"

namespace game {

class Card;

class DeckController : public engine::Node2D {
  public:
    explicit DeckController(std::string name) : engine::Node2D(std::move(name)) {}

    std::vector<Card*> draw_pile;     // index 0 the top
    std::vector<Card*> play_pile;     // in pile order
    std::vector<Card*> discard_pile;  // the last the top
    std::vector<Card*> sleeve_pile;   // the player's hand
    // Every card object the side owns in this encounter, in the order they were added.
    std::vector<Card*> deck_storage;
    int score = 0;
    bool moon_shroud_effect_active = false;

    // Sets moon_shroud_effect_active from the cards in play on both sides.
    virtual void check_and_update_moon_shroud_effect_status() = 0;
};

}  // namespace game
