#pragma once

// A floor card picture with its own hover and click, placed in a scene by its owner: it lights
// its highlight and shows the "HOVER_LAND_CARD" tooltip while hovered or focused, and takes one
// click (a left release of "click" over its picture, or a navigation interact) each time its
// owner sets `clickable`.

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/input/hover_area.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/shell/navigable.h"
#include "game/widgets/card_services.h"

namespace game {

class InGameLandCard : public engine::Node2D, public Navigable {
  public:
    static constexpr double HOVERED_AMOUNT = 0.5;
    static constexpr std::string_view HOVER_TEXT = "HOVER_LAND_CARD";

    explicit InGameLandCard(CardServices services = CardServices::from_current(),
                            std::string name = "InGameLandCard");

    bool clickable = false;
    double current_hover_amount = 0;
    double hover_tween_time = 0.2;

    engine::Sprite* card_sprite = nullptr;
    engine::Sprite* highlight_sprite = nullptr;
    engine::HoverArea* hover_area = nullptr;

    engine::Signal<> clicked;

    void highlight_card(bool highlight);
    void _on_HoverArea_mouse_entered();
    void _on_HoverArea_mouse_exited();
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();

    void _process(double delta) override;
    void _input(const engine::InputEvent& event) override;

  private:
    bool hoverable() const;

    CardServices services_;
    std::shared_ptr<engine::Tween> hover_tween_;
};

}  // namespace game
