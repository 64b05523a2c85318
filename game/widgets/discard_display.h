#pragma once

#include <memory>
#include <string>

#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"
#include "game/widgets/deck_display.h"

namespace engine {
class Sprite;
}

namespace game {

class ChoiceOverlay;

// A table side's discard display, the child "DiscardDisplay" of its "DiscardPilePosition". Its
// highlight "HighlightSprite" follows the top card of the pile; the unread badge keeps its place.
class DiscardDisplay : public engine::Node2D, public Navigable {
  public:
    static constexpr engine::Vector2 BADGE_OFFSET{56, 2};

    explicit DiscardDisplay(PileDisplayServices services = PileDisplayServices::from_current(),
                            std::string name = "DiscardDisplay");

    engine::Sprite* highlight_sprite = nullptr;

    // The offset at which the last discarded card landed; rebuilds the badge.
    void update_highlight_position(engine::Vector2 offset);

    void set_choice_controller(std::unique_ptr<ChoiceOverlay> controller);
    ChoiceOverlay* choice_controller() const;

    // The table side: the parent's parent.
    engine::Node* deck_owner() const;
    DeckDisplayClickSprite* click_sprite() const { return sprite_; }

    void _on_DeckDisplayClickSprite_sprite_clicked();

    void _ready() override;

  private:
    PileDisplayServices services_;
    bool reported_no_overlay_ = false;
    DeckDisplayClickSprite* sprite_ = nullptr;
};

}  // namespace game
