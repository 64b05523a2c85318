#pragma once

// The parts of the ID card with behaviour of their own: the card sprite that highlights and
// reports clicks, the portrait with the player's nine layers, and the flying damage sword.

#include <array>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/label.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite.h"
#include "game/widgets/id_card_services.h"

namespace engine {
class InputEvent;
class Tween;
}  // namespace engine

namespace game {

// The card picture, "IDCardSprite", with its highlight "HighlightSprite" whose opacity is the
// hover amount. The fades are linear and not scaled by the animation speed.
class IDCardSprite : public engine::Sprite {
  public:
    static constexpr double HIGHLIGHT_AMOUNT = 0.5;
    static constexpr double HIGHLIGHT_IN_TIME = 0.1;
    static constexpr double HIGHLIGHT_OUT_TIME = 0.1 * 3.0;

    explicit IDCardSprite(IDCardServices services = IDCardServices::from_current());

    bool hovering_allowed = false;
    bool is_focused = false;
    double current_hover_amount = 0.0;
    engine::Sprite* highlight_sprite = nullptr;

    engine::Signal<> sprite_clicked;
    engine::Signal<bool> focus_changed;
    engine::Signal<> card_hovered_or_unhovered;

    void highlight_card(bool to_highlight);

    // The pointer entering and leaving the ID card's hover area, and navigation.
    void _on_HoverArea_mouse_entered();
    void _on_HoverArea_mouse_exited();
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();

    void _input(const engine::InputEvent& event) override;
    void _process(double delta) override;

  private:
    // hovering_allowed and the input gate, asked about the ID card.
    bool may_highlight() const;
    void fade_to(double amount, double seconds);

    IDCardServices services_;
    std::shared_ptr<engine::Tween> fade_;
};

// The portrait, "Portrait": the animation "player" under the player's layers, or "default" with
// one frame per opponent portrait.
class Portrait : public engine::AnimatedSprite {
  public:
    Portrait();

    engine::Node2D* customisations = nullptr;
    std::array<engine::AnimatedSprite*, 9> layers{};

    // Sets the nine layers to the frames the settings hold.
    void update_frames();

    // Reads the portrait's pictures into the cache they are drawn from, so that a screen can
    // read them ahead of the first portrait it shows.
    static void read_pictures_ahead();
};

// The damage sword, "DamageSword": a number with a sword over it that flies from the origin of
// a damage onto the health icon, tilting as it goes. Hidden while idle.
class FlyingDamageSword : public engine::Node2D {
  public:
    static constexpr double END_ANGLE_DEGREES = 30;
    // The sword's centre above the number's top edge.
    static constexpr double SWORD_RISE = 12;

    explicit FlyingDamageSword(IDCardServices services = IDCardServices::from_current());

    engine::Label* number_label = nullptr;
    engine::Sprite* sword_sprite = nullptr;
    engine::Sprite* reflect_sprite = nullptr;

    engine::Signal<> damage_sword_movement_completed;

    void move_sword_to_target(int damage_amount, engine::Vector2 origin_position,
                              engine::Vector2 target_position, bool is_reflect);

    // The shown sprite of the last flight.
    engine::Sprite* shown_sprite() const;
    double end_angle_degrees() const { return end_angle_degrees_; }

  private:
    IDCardServices services_;
    std::shared_ptr<engine::Tween> move_;
    std::shared_ptr<engine::Tween> turn_;
    double end_angle_degrees_ = END_ANGLE_DEGREES;
};

}  // namespace game
