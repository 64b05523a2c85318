#pragma once

// What the shell services and the widgets read of a table side: its piles, its score and its
// moon shroud. The table side itself is DeckController (deck_controller.h), which only the
// encounter and the effects include; the lower layers hold a side as this view.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace game {

class Card;
class DeckController;

class DeckControllerView : public engine::Node2D {
  public:
    explicit DeckControllerView(std::string name) : engine::Node2D(std::move(name)) {}

    std::vector<Card*> draw_pile;     // index 0 the top
    std::vector<Card*> play_pile;     // in pile order
    std::vector<Card*> discard_pile;  // the last the top
    std::vector<Card*> sleeve_pile;   // the player's hand
    // Every card object the side owns in this encounter, in deck order, foils included.
    std::vector<Card*> deck_storage;
    // The side's score, written by its score card.
    int score = 0;
    bool moon_shroud_effect_active = false;

    // A card has been put into play and its play or hand effect has run: (side, other side,
    // card). Cards linked to a played card and the relics listen to it.
    engine::Signal<DeckController*, DeckController*, Card*> card_just_played;

    // Sets moon_shroud_effect_active from the cards in play on both sides.
    virtual void check_and_update_moon_shroud_effect_status() = 0;
};

}  // namespace game
