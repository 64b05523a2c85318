#pragma once

// The animated push buttons of the table games: the crown-and-anchor roll button, the coin
// market's sell button and the roulette's spin button. One family: a button is created disabled,
// takes one press per `enable_button` (the press disables it again, hides the tooltip, starts
// the press animation and emits `button_pressed` during the input itself), asks the interaction
// state before acting on hover or press, and tests nothing else: the owner checks chips and the
// like after the signal. A disabled button has no look of its own; it just ignores presses and
// hover.
//
// Children: "AnimatedSprite", "InputArea" (the pickable area) and "NavigationInterpreter".

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"

namespace engine {
class AnimatedSprite;
class HoverArea;
class InputEvent;
}  // namespace engine

namespace game {

class EventButton : public engine::Node2D, public Navigable {
  public:
    enum class Kind { Roll, Sell, Spin };

    explicit EventButton(Kind kind);

    const Kind kind;
    bool can_be_pressed = false;
    // Roll and spin: the press animation is running.
    bool animation_playing = false;
    // Where the tooltip shows, from the button's global position.
    engine::Vector2 hover_position_offset;
    // Spin only: the price its tooltip shows; the owner keeps it current.
    int chip_cost = 21;

    engine::Signal<> button_pressed;

    void enable_button() { can_be_pressed = true; }
    void disable_button() { can_be_pressed = false; }
    void interact_with_button();
    void hover_button();
    void unhover_button();

    // The tooltip text as it would show now.
    std::string tooltip_text() const;
    // A canvas point well inside the button.
    engine::Vector2 click_point() const;

    engine::AnimatedSprite* sprite() const { return sprite_; }
    engine::HoverArea* input_area() const { return area_; }

    void _input(const engine::InputEvent& event) override;

  private:
    bool hover_blocked_by_animation() const { return kind != Kind::Sell && animation_playing; }
    bool gate_allows() const;
    void on_animation_finished();

    engine::AnimatedSprite* sprite_ = nullptr;
    engine::HoverArea* area_ = nullptr;
};

// The three members, with the names their screens give them.
class EventCrownAnchorRollButton : public EventButton {
  public:
    EventCrownAnchorRollButton() : EventButton(Kind::Roll) {}
};
class EventCryptoBroSellAnimButton : public EventButton {
  public:
    EventCryptoBroSellAnimButton() : EventButton(Kind::Sell) {}
};
class EventRouletteSpinButton : public EventButton {
  public:
    EventRouletteSpinButton() : EventButton(Kind::Spin) {}
};

}  // namespace game
