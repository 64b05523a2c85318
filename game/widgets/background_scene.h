#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace engine {
class HoverArea;
class InputEvent;
}  // namespace engine

namespace game {

class InteractionState;

// The table mat behind the cards: one picture per floor with up to three overlays printed on it
// ("FloorLogoSprite", "DamageRulesSprite", "BustRulesSprite"). The rules belong to the table: the
// run screen's mat, whose corners hold the room rows and the skip and leave buttons between
// rooms, prints the logo only. A left click on the bare mat
// (its click area "ClickArea" covers the whole canvas) while the interaction state is PLAYING
// toggles the pause menu through the run controller, when the mat lies on the run screen
// ("MacroController") or the encounter screen ("GameController"); elsewhere it does nothing.
class BackgroundScene : public engine::Sprite {
  public:
    static constexpr std::array<std::string_view, 3> OVERLAY_SUFFIXES = {"_logo", "_damage_rules",
                                                                         "_bust_rules"};
    static constexpr double MAT_WIDTH = 640;
    static constexpr double MAT_HEIGHT = 360;

    // The mat of a floor, and an overlay by its suffix ("" for the mat itself). Resource paths.
    static std::string mat_path(std::string_view floor, std::string_view suffix = "");

    BackgroundScene(const InteractionState& interaction_state, bool show_logo_and_rules = true);
    // With the interaction state of the current, attached Services.
    explicit BackgroundScene(bool show_logo_and_rules = true);

    bool show_logo_and_rules = true;
    // With show_logo_and_rules: whether the two rule overlays show with the logo.
    bool show_rules = true;

    // Shows the mat of the named floor and sets the overlays. A name that is no floor, or a
    // floor without a mat picture, changes nothing.
    void set_current_floor(std::string_view new_floor_string);

    engine::Sprite* floor_logo_sprite() const { return overlays_[0]; }
    engine::Sprite* damage_rules_sprite() const { return overlays_[1]; }
    engine::Sprite* bust_rules_sprite() const { return overlays_[2]; }
    engine::HoverArea* click_area() const { return area_; }

    void _input(const engine::InputEvent& event) override;

  private:
    const InteractionState& interaction_state_;
    std::array<engine::Sprite*, 3> overlays_{};
    engine::HoverArea* area_ = nullptr;
};

}  // namespace game
