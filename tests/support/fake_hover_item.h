#pragma once

// A hover item for the card tooltip's tests: the card's hover protocol and nothing else. It
// records its lifts and drops instead of animating them.

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigable.h"
#include "tests/support/fake_card_services.h"

namespace hitstand_test {

class FakeHoverItem : public engine::Node2D, public game::Navigable {
  public:
    explicit FakeHoverItem(std::string name = "FakeHoverItem", std::string card_name = "Item",
                           std::string description = "A plain description.");

    std::string card_name;
    std::string card_description;
    int card_value = 0;
    std::string card_suit = "spades";
    bool card_shrouded = false;
    bool card_reward_shrouded = false;
    std::string origin_card_id;
    bool show_value = true;

    engine::Signal<FakeHoverItem*> card_hover_started;
    engine::Signal<FakeHoverItem*> card_hover_ended;
    engine::Signal<> card_clicked;

    std::string get_card_name() const { return card_name; }
    std::string get_card_description() const { return card_description; }
    void highlight_card(bool to_highlight);

    // Every highlight_card argument, in order.
    std::vector<bool> highlight_calls;
    bool lifted() const { return is_focused; }

    // Report as the pointer would.
    void enter() { card_hover_started.emit(this); }
    void leave() { card_hover_ended.emit(this); }
    void click() { card_clicked.emit(); }
};

// A headless game with a card tooltip under the root: the card test bed's services (catalogue,
// translation, fonts, sounds, the interaction gate) given to a HoverController.
class TooltipTestWorld {
  public:
    TooltipTestWorld();

    CardTestBed bed;
    game::TooltipServices services;
    game::HoverController* controller = nullptr;

    game::HoverBubble& bubble() const { return *controller->hover_bubble; }
    // A fake item at `position` under `parent` (the root when null), connected to the tooltip.
    FakeHoverItem* add_item(std::string name, engine::Vector2 position,
                            engine::Node* parent = nullptr);
    // A real card bound to `id`, connected to the tooltip.
    game::Card* add_card(std::string_view id, engine::Vector2 position,
                         engine::Node* parent = nullptr);

    void step(int frames = 1);
    // Steps until the tooltip is shown (opaque and laid out); false after `max_frames`.
    bool step_until_shown(int max_frames = 60);
};

}  // namespace hitstand_test
