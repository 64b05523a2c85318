#pragma once

// One relic icon: the picture of its id, a tooltip while it is hovered or focused, a click, and
// on a table side its own copy of the relic's effect. Relics are made and laid out by their
// RelicController (relic_controller.h), whose child they are; the interaction gate knows them
// by that parent's name, "RelicController", and lets them be hovered only while the player may
// act.
//
// Hover and focus. The pointer over the relic's area, or navigation focus, highlights it (the
// "hover" look and the tooltip) if the gate allows hover at that moment; leaving or losing focus
// ends it. Both do nothing while `is_hoverable` is off. A relic hidden on screen does not react
// to the pointer.
//
// Clicks. The gate is asked when focus begins, not at the click: a focused relic takes the left
// release of "click" wherever the pointer is. With hover clicks on, the first release only arms
// the relic and the second acts; losing focus disarms it. Navigation's interact acts at once,
// focused or not (the "view_my_deck" action uses it on relics 001 and 002). Acting emits
// `relic_clicked` and then runs the effect's clicked kind, if it lists one.
//
// Children: "AnimatedSprite", "HoverArea" and "NavigationInterpreter".

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/render/node_2d.h"
#include "game/effects/relics/relic_services.h"
#include "game/shell/navigable.h"

namespace engine {
class AnimatedSprite;
class HoverArea;
class InputEvent;
}  // namespace engine

namespace game {

class DeckController;
class RelicEffect;

class Relic : public engine::Node2D, public Navigable {
  public:
    static constexpr engine::Vector2 INPUT_GLYPH_POSITION_OFFSET{-4, 20};

    explicit Relic(RelicServices services = RelicServices::from_current(),
                   std::string name = "Relic");
    ~Relic() override;

    // --- fields ---
    std::string this_relic_id;
    // The side that holds the relic (the parent of its controller) and the encounter's side
    // "Opponent" beside it; both set with the effect, null on the run screen. Both are
    // ancestors' children that outlive the relic.
    DeckController* player = nullptr;
    DeckController* opponent = nullptr;
    // False turns off hover, focus and interaction.
    bool is_hoverable = true;
    // True once the effect copy is loaded.
    bool effect_active = false;
    // The relic's hard flag: its effect uses the hard numbers and its tooltip the hard text.
    bool harder_advantage_active = false;
    std::unique_ptr<RelicEffect> relic_effect_resource;
    // The relic plays "activate" while idle.
    bool idle_animation = false;
    // Hover-click mode: set by the first release on the focused relic; the second acts.
    bool pending_click = false;

    engine::AnimatedSprite* animated_sprite = nullptr;
    engine::HoverArea* hover_area = nullptr;

    // The relic was clicked or interacted with; emitted before the clicked effect runs.
    engine::Signal<> relic_clicked;

    // --- operations ---
    // Stores the id and shows its pictures; with `idle_animation_active` it plays "activate"
    // for as long as it is idle. The pointer area is laid over the chip where it is now.
    void set_relic_art(const std::string& relic_id, bool idle_animation_active = false);
    // Loads the id's own fresh effect and finds the holding side and its opponent. An id
    // without an effect leaves `effect_active` off (one line on the error output).
    void set_relic_effect_resource(const std::string& relic_id);
    void highlight_relic();
    void unhighlight_relic();
    // Plays "activate" once, then shows the still first frame of "default".
    void briefly_highlight_relic();

    // The tooltip text: the name in purple, a newline and the description (a difficulty
    // chip's cumulative text; a unique chip's hard text while the hard flag is on).
    std::string get_tooltip_text() const;

    // --- handlers ---
    void _on_HoverArea_mouse_entered();
    void _on_HoverArea_mouse_exited();
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();
    void _input(const engine::InputEvent& event) override;

  private:
    // relic_clicked, then the clicked effect.
    void act_on_click();
    void _on_AnimatedSprite_animation_finished();
    // Switches the sprite to the animation, keeping its frame number.
    void switch_animation_keeping_frame(std::string_view animation);

    RelicServices services_;
    bool awaiting_highlight_end_ = false;
};

}  // namespace game
