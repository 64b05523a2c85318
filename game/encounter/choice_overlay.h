#pragma once

// The choice overlay as the table widgets see it: the pile displays and the ID card open their
// look-only previews on it and hear when a choice on it was made. The overlay itself is
// ChoiceController (choice_controller.h); widgets include only this header, so they stay below
// the encounter engine.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace game {

class Card;

class ChoiceOverlay : public engine::Node2D {
  public:
    explicit ChoiceOverlay(std::string name = "ChoiceController")
        : engine::Node2D(std::move(name)) {}

    // After a card or action choice, with the chosen entry's index; never after a preview.
    engine::Signal<int> choice_made;

    // Opens a look-only preview of copies of the cards, from `origin`; with `hide_order` the
    // copies are shown in catalogue order. The last flag has no effect. An empty list opens
    // nothing.
    virtual void _on_Player_preview_to_view(engine::Node* origin, const std::vector<Card*>& cards,
                                            bool hide_order, bool unused_flag) = 0;
};

}  // namespace game
