#pragma once

// The choice overlay. Only the members that the table widgets call are declared so far; the
// encounter engine completes the class.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace game {

class Card;

class ChoiceController : public engine::Node2D {
  public:
    explicit ChoiceController(std::string name = "ChoiceController")
        : engine::Node2D(std::move(name)) {}

    // After a card or action choice, with the chosen entry's index; never after a preview.
    engine::Signal<int> choice_made;

    // Opens a look-only preview of copies of the cards, from `origin`; with `hide_order` the
    // copies are shown in catalogue order. The last flag has no effect.
    virtual void _on_Player_preview_to_view(engine::Node* origin, const std::vector<Card*>& cards,
                                            bool hide_order, bool unused_flag) = 0;
};

}  // namespace game
