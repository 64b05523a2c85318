#pragma once

// The arrow of the menus' rows (settings rows, customisers, the album's pages): an animated
// sprite that points right, or left when mirrored, with a click area and a navigation adapter.
// Its look is "default" (usable) or "grey"; the pointer over it or navigation focus plays the
// look's animation, leaving stops it on frame 0. A release of the left button on its area
// (the "click" action, never an echo) and the navigation's interact emit `arrow_pressed`, each
// only while the interaction state lets the arrow's parent take a click.
//
// Children: "ArrowArea2D" (the click area) and "NavigationInterpreter".

#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/animated_sprite.h"
#include "game/shell/navigable.h"

namespace engine {
class HoverArea;
class InputEvent;
}  // namespace engine

namespace game {

class MenuArrow : public engine::AnimatedSprite, public Navigable {
  public:
    // Half the side of the click area, a little larger than the picture.
    static constexpr double AREA_HALF_SIZE = 8;

    MenuArrow(std::string name, bool points_left,
              engine::Vector2 glyph_offset = engine::Vector2(-10, -10));

    engine::Signal<> arrow_pressed;

    // "default" or "grey"; keeps playing when it was.
    void set_look(std::string_view look);
    const std::string& look() const { return get_animation(); }

    // The handlers of the pointer and of navigation.
    void hover_started();
    void hover_ended();
    void press();

    engine::HoverArea* area() const { return area_; }

    void _input(const engine::InputEvent& event) override;

  private:
    engine::HoverArea* area_ = nullptr;
};

}  // namespace game
