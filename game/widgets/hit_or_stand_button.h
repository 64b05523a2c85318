#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/node_2d.h"
#include "game/shell/navigable.h"
#include "game/shell/sound_effect.h"

namespace engine {
class AudioPlayer;
class HoverArea;
class InputEvent;
class Sprite;
class SpriteFrames;
class Tween;
}  // namespace engine

namespace game {

class InteractionState;
class NavigationController;

// The picture of a hit or stand button. The button has no enabled flag: the animation it shows
// is its state, and a press is accepted or refused by that animation alone (see the table in
// the source). Its highlight overlay "HighlightSprite" shows the hover amount, which the
// highlight fades and the pulse swing; none of their times is scaled by the animation speed.
class HitOrStandButtonAnimatedSprite : public engine::AnimatedSprite {
  public:
    static constexpr double HIGHLIGHT_AMOUNT = 0.65;
    static constexpr double PULSE_HIGH = 0.5;
    static constexpr double PULSE_LOW = 0.15;

    HitOrStandButtonAnimatedSprite(const InteractionState& interaction_state,
                                   const NavigationController* navigation);

    // Filled by the button: the prefix "hit_" or "stand_" and the state's name.
    std::string neutral_anim;
    std::string mouseover_anim;
    std::string lock_to_neutral_anim;
    std::string press_to_lock_anim;
    std::string neutral_to_lock_anim;
    std::string lock_anim;
    std::string lock_to_click_attempt_anim;

    bool being_hovered = false;
    double current_hover_amount = 0.0;
    bool can_pulse = false;
    bool pulsing_up = true;
    double start_hover_tween_time = 0.1;
    double end_hover_tween_time = 0.3;
    double pulse_tween_time = 1.3;
    engine::Sprite* highlight_sprite = nullptr;

    engine::Signal<> sprite_clicked;
    engine::Signal<bool> focus_changed;

    void set_animation_names(std::string_view prefix);
    void interact_with_button();
    void set_clickability(bool clickable);
    void highlight_button(bool on);
    void pulse_button_highlight();
    void stop_pulse_highlight();

    // Whether the current animation counts as enabled.
    bool is_enabled_animation() const;
    engine::HoverArea* hover_area() const { return area_; }

    void _input(const engine::InputEvent& event) override;
    void _process(double delta) override;

  private:
    void play_animation(const std::string& name);
    void on_animation_finished();
    std::shared_ptr<engine::Tween> fade_amount(double to, double seconds, bool sine);

    const InteractionState& interaction_state_;
    const NavigationController* navigation_;
    engine::HoverArea* area_ = nullptr;
    std::shared_ptr<engine::Tween> fade_in_;
    std::shared_ptr<engine::Tween> fade_out_;
    std::shared_ptr<engine::Tween> pulse_;
};

// One of the encounter's two big buttons: "HitButton" (created enabled) or "StayButton"
// (created disabled), children of the encounter controller. It draws through its child
// "HitOrStandButtonAnimatedSprite", plays its sound through "ButtonSoundPlayer" and is
// navigable through "NavigationInterpreter"; it emits `pressed` when its sprite accepts a
// press. The turn state decides everything else (which is enabled, which pulses, the sound).
class HitOrStandButton : public engine::Node2D, public Navigable {
  public:
    enum class Kind { HIT, STAND };

    static constexpr std::string_view SOUND = SoundEffect::HIT_BUTTON_SOUND;
    static constexpr std::string_view HIGHLIGHT_PICTURE =
        "art/hit_stand_buttons/hit_stand_button_highlight.png";
    // The state names, in the order of the sheet's animations.
    static constexpr std::array<std::string_view, 7> STATES = {
        "neutral",         "mouseover", "lock_to_neutral",      "press_to_lock",
        "neutral_to_lock", "lock",      "lock_to_click_attempt"};
    static constexpr int BUTTON_WIDTH = 80;
    static constexpr int BUTTON_HEIGHT = 36;
    // Frames a second of every animation.
    static constexpr double ANIMATION_FPS = 20;

    // The sprite-frame set of a floor's buttons: the fourteen animations "hit_<state>" and
    // "stand_<state>". An unknown floor gives the tavern's.
    static std::string sprite_frames_set(std::string_view floor);
    // The set loaded as animations (cached); a missing set gives one blank frame per animation.
    static std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view floor);

    HitOrStandButton(Kind kind, const InteractionState& interaction_state,
                     const NavigationController* navigation = nullptr,
                     std::string_view floor = "tavern");
    // With the interaction state and navigation of the current, attached Services.
    explicit HitOrStandButton(Kind kind, std::string_view floor = "tavern");

    bool hit_button = false;
    bool stand_button = false;
    HitOrStandButtonAnimatedSprite* animated_sprite = nullptr;

    engine::Signal<> pressed;

    void set_clickability(bool clickable);
    void play_button_audio();

    // The navigation adapter's handlers.
    void _on_NavigationInterpreter_node_focused();
    void _on_NavigationInterpreter_node_unfocused();
    void _on_NavigationInterpreter_node_interacted_with();

    engine::AudioPlayer* sound_player() const { return sound_; }

  private:
    engine::AudioPlayer* sound_ = nullptr;
};

}  // namespace game
