/*
 * Runs the hit and stand buttons as a sprite inside a button node. The sprite keeps its state in
 * the name of the animation it shows, and presses, enabling and disabling are decided by comparing
 * that name. Mouse releases and navigation both end in interact_with_button, whose sprite_clicked
 * the button passes on as pressed. The glow is separate from the animation: hover, focus and pulse
 * tween current_hover_amount, and _process turns it into the highlight's alpha.
 */
#include "game/widgets/hit_or_stand_button.h"

#include <map>

#include "engine/anim/sprite_frames.h"
#include "engine/anim/tween.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/floors.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_controller.h"
#include "game/shell/navigation_interpreter.h"

// How the sprite's animation answers, by the animation it shows:
//
//   animation              press (PLAYING)      press (other)   enable           disable
//   neutral                press_to_lock, emit  ignored         no change        neutral_to_lock
//   mouseover              press_to_lock, emit  ignored         no change        lock
//   lock_to_neutral        press_to_lock, emit  ignored         no change        lock
//   press_to_lock          ignored              ignored         lock_to_neutral  lock
//   neutral_to_lock        ignored              ignored         lock_to_neutral  lock
//   lock                   lock_to_click_att.   lock_to_click   lock_to_neutral  no change
//   lock_to_click_attempt  ignored              ignored         lock_to_neutral  lock
//
// At its end a transition rests, stopped, on the first frame of its target (lock_to_neutral on
// neutral, the others on lock); a resting animation stays on its last frame.

namespace game {

// --- sprite ---

HitOrStandButtonAnimatedSprite::HitOrStandButtonAnimatedSprite(
    const InteractionState& interaction_state, const NavigationController* navigation)
    : engine::AnimatedSprite("HitOrStandButtonAnimatedSprite"),
      interaction_state_(interaction_state),
      navigation_(navigation) {
    set_centered(false);
    highlight_sprite = make_child<engine::Sprite>("HighlightSprite");
    highlight_sprite->set_centered(false);
    highlight_sprite->set_texture(
        engine::Texture::load_resource(HitOrStandButton::HIGHLIGHT_PICTURE));
    highlight_sprite->set_modulate(engine::Color(1, 1, 1, 0));
    area_ = make_child<engine::HoverArea>("HoverArea");
    area_->add_rect(
        engine::Rect2(0, 0, HitOrStandButton::BUTTON_WIDTH, HitOrStandButton::BUTTON_HEIGHT));
    area_->mouse_entered.connect(
        [this] {
            // The check asks about the parent, since the button node and not this sprite is the
            // object the interaction state knows.
            if (interaction_state_.is_object_clickable(get_parent())) highlight_button(true);
        },
        this);
    // Leaving is not checked, so the glow also goes out when the state changed while the pointer
    // was over the button.
    area_->mouse_exited.connect([this] { highlight_button(false); }, this);
    animation_finished.connect([this] { on_animation_finished(); }, this);
}

// One sheet holds both buttons, told apart by prefix: "hit_" gives "hit_neutral", "hit_lock" and
// so on. The names must be set before a state is chosen or compared.
void HitOrStandButtonAnimatedSprite::set_animation_names(std::string_view prefix) {
    const std::string p(prefix);
    neutral_anim = p + "neutral";
    mouseover_anim = p + "mouseover";
    lock_to_neutral_anim = p + "lock_to_neutral";
    press_to_lock_anim = p + "press_to_lock";
    neutral_to_lock_anim = p + "neutral_to_lock";
    lock_anim = p + "lock";
    lock_to_click_attempt_anim = p + "lock_to_click_attempt";
}

bool HitOrStandButtonAnimatedSprite::is_enabled_animation() const {
    const std::string& a = get_animation();
    // Unlocking already counts as enabled, so a press need not wait for the transition to end.
    return a == neutral_anim || a == mouseover_anim || a == lock_to_neutral_anim;
}

void HitOrStandButtonAnimatedSprite::play_animation(const std::string& name) {
    set_animation(name);
    // Playing the animation that is already showing starts it over from its first frame.
    set_frame(0);
    play();
}

void HitOrStandButtonAnimatedSprite::on_animation_finished() {
    // A newer animation may have started in the same frame; only a finished one rests.
    if (is_playing()) return;
    const std::string& a = get_animation();
    std::string target;
    if (a == lock_to_neutral_anim)
        target = neutral_anim;
    else if (a == press_to_lock_anim || a == neutral_to_lock_anim ||
             a == lock_to_click_attempt_anim)
        target = lock_anim;
    // The neutral, mouseover and lock animations have no follow-up and stay as they ended.
    if (target.empty()) return;
    stop();
    set_animation(target);
    set_frame(0);
}

void HitOrStandButtonAnimatedSprite::interact_with_button() {
    const std::string& a = get_animation();
    if (interaction_state_.is_object_clickable(get_parent()) && is_enabled_animation()) {
        // A press puts the glow out at once. A fade left running would bring it back, and clearing
        // being_hovered lets the next highlight_button(true) count as a fresh hover.
        if (fade_in_) fade_in_->kill();
        if (fade_out_) fade_out_->kill();
        current_hover_amount = 0.0;
        being_hovered = false;
        // Starts before the signal goes out, so a second press arriving while listeners run no
        // longer finds an enabled animation.
        play_animation(press_to_lock_anim);
        sprite_clicked.emit();
    } else if (a == lock_anim) {
        // A locked button only shows the attempt; no signal is sent.
        play_animation(lock_to_click_attempt_anim);
    }
}

void HitOrStandButtonAnimatedSprite::set_clickability(bool clickable) {
    const std::string& a = get_animation();
    if (clickable) {
        // Already enabled animations are left alone, so enabling twice does not replay the
        // unlocking.
        if (a == lock_anim || a == neutral_to_lock_anim || a == press_to_lock_anim ||
            a == lock_to_click_attempt_anim)
            play_animation(lock_to_neutral_anim);
        // If navigation focus already rests on the button, no new focus event will come, so the
        // glow is switched on here.
        if (navigation_ != nullptr && get_parent() != nullptr &&
            navigation_->currently_focused_node == get_parent()->get_instance_id())
            highlight_button(true);
    } else {
        // Only the resting neutral look has a transition into the lock. Others are cut short:
        // disabling right after a press breaks off press_to_lock and shows lock.
        if (a == neutral_anim)
            play_animation(neutral_to_lock_anim);
        else if (a != lock_anim)
            play_animation(lock_anim);
    }
}

// Fades from whatever the amount is now, so an interrupted fade continues without a jump. The
// caller keeps the returned tween in order to kill it later; two running at once would both write
// the amount.
std::shared_ptr<engine::Tween> HitOrStandButtonAnimatedSprite::fade_amount(double to,
                                                                           double seconds,
                                                                           bool sine) {
    auto tw = engine::create_tween(*this);
    auto& step = tw->tween_property([this] { return current_hover_amount; },
                                    [this](double v) { current_hover_amount = v; }, to, seconds);
    if (sine)
        step.set_trans(engine::TransitionType::Sine).set_ease(engine::EaseType::InOut);
    else
        step.set_trans(engine::TransitionType::Linear);
    return tw;
}

void HitOrStandButtonAnimatedSprite::highlight_button(bool on) {
    if (on && !being_hovered) {
        // Stopping the pulse sets the amount to 0. Putting the old value back lets the fade-in
        // start from the brightness the pulse had reached, say 0.3, instead of flashing dark.
        const double remembered = current_hover_amount;
        stop_pulse_highlight();
        if (fade_out_) fade_out_->kill();
        current_hover_amount = remembered;
        if (fade_in_) fade_in_->kill();
        fade_in_ = fade_amount(HIGHLIGHT_AMOUNT, start_hover_tween_time, true);
        // Only a resting neutral button changes its look. A locked one glows but stays locked, and
        // one hovered while unlocking ends on neutral, not mouseover.
        if (get_animation() == neutral_anim) play_animation(mouseover_anim);
    } else if (!on && being_hovered) {
        if (fade_in_) fade_in_->kill();
        if (fade_out_) fade_out_->kill();
        fade_out_ = fade_amount(0.0, end_hover_tween_time, false);
        if (get_animation() == mouseover_anim) play_animation(neutral_anim);
    }
    // Runs on every call, also when nothing changed, so focus_changed can repeat the same value.
    being_hovered = on;
    focus_changed.emit(on);
}

void HitOrStandButtonAnimatedSprite::pulse_button_highlight() {
    // The loop below calls this method again after each leg, so lowering can_pulse is enough to
    // keep a new leg from starting.
    if (!can_pulse) return;
    if (pulse_) pulse_->kill();
    // One tween is one leg, up with a sine or down in a straight line; its end flips the direction
    // and starts the next.
    pulse_ = pulsing_up ? fade_amount(PULSE_HIGH, pulse_tween_time, true)
                        : fade_amount(PULSE_LOW, pulse_tween_time, false);
    // An invitation that loops until stopped: it must not keep the table busy.
    pulse_->set_ambient();
    pulse_->finished.connect(
        [this] {
            pulsing_up = !pulsing_up;
            pulse_button_highlight();
        },
        this);
}

void HitOrStandButtonAnimatedSprite::stop_pulse_highlight() {
    // Stays false afterwards, so can_pulse has to be raised again before another pulse can begin.
    // Hovering ends the pulse for good in the same way.
    can_pulse = false;
    if (pulse_) {
        pulse_->kill();
        pulse_.reset();
    }
    current_hover_amount = 0.0;
}

void HitOrStandButtonAnimatedSprite::_input(const engine::InputEvent& event) {
    if (!engine::is_left_button_release(event, this, "click")) return;
    // The cast relies on the test above, which lets only left mouse button releases through.
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    // Clickability is not asked here, so that a click on a locked button can still show its
    // attempt.
    if (area_->has_point(mb.position)) interact_with_button();
}

void HitOrStandButtonAnimatedSprite::_process(double) {
    highlight_sprite->set_modulate(
        engine::Color(1, 1, 1, static_cast<float>(current_hover_amount)));
}

// --- button ---

std::string HitOrStandButton::sprite_frames_set(std::string_view floor) {
    // An unknown floor name gets the first floor's art instead of a path that leads nowhere.
    const std::string_view known = is_floor_name(floor) ? floor : FLOOR_NAMES[0];
    return "art/hit_stand_buttons/hit_stand_buttons_" + std::string(known);
}

std::shared_ptr<const engine::SpriteFrames> HitOrStandButton::load_frames(std::string_view floor) {
    // Keyed by the localized set name, so languages do not mix, and the hit and stand buttons of
    // one floor share the same frames.
    static std::map<std::string, std::shared_ptr<const engine::SpriteFrames>, std::less<>> cache;
    const std::string set = Services::localized_sprite_frames(sprite_frames_set(floor));
    if (auto it = cache.find(set); it != cache.end()) return it->second;

    FileArtLoader loader;
    std::shared_ptr<const SpriteFrameSet> sheet = loader.load_sprite_frames(set);
    auto frames = std::make_shared<engine::SpriteFrames>();
    bool complete = sheet != nullptr;
    for (std::string_view prefix : {"hit_", "stand_"}) {
        for (std::string_view state : STATES) {
            const std::string name = std::string(prefix) + std::string(state);
            frames->add_animation(name);
            frames->set_animation_speed(name, ANIMATION_FPS);
            // The transitions have to reach an end, because on_animation_finished moves them to
            // their resting look.
            frames->set_animation_loop(name, false);
            const int count = sheet ? sheet->get_frame_count(name) : 0;
            for (int i = 0; i < count; ++i)
                frames->add_frame(name,
                                  engine::Texture::from_image(sheet->get_frame_image(name, i)));
            // A missing animation gets one transparent frame of the button's size, so the name
            // still exists and has something to show.
            if (count == 0) {
                complete = false;
                frames->add_frame(
                    name, engine::Texture::from_image(engine::Image(BUTTON_WIDTH, BUTTON_HEIGHT,
                                                                    engine::Color(0, 0, 0, 0))));
            }
        }
    }
    // An incomplete set is returned but not cached, so the next button tries to load it again and
    // reports it again.
    if (!complete)
        engine::print_error("HitOrStandButton: missing or incomplete frames " + set);
    else
        cache.emplace(set, frames);
    return frames;
}

HitOrStandButton::HitOrStandButton(Kind kind, std::string_view floor)
    : HitOrStandButton(kind, Services::attached_interaction_state(), Services::get().navigation(),
                       floor) {}

HitOrStandButton::HitOrStandButton(Kind kind, const InteractionState& interaction_state,
                                   const NavigationController* navigation, std::string_view floor)
    : engine::Node2D(kind == Kind::HIT ? "HitButton" : "StayButton"),
      hit_button(kind == Kind::HIT),
      stand_button(kind == Kind::STAND) {
    input_glyph_position_offset = {-46, 2};
    add_to_group("navigatable_node");
    add_to_group(hit_button ? "hit_button" : "stand_button");

    animated_sprite = make_child<HitOrStandButtonAnimatedSprite>(interaction_state, navigation);
    animated_sprite->set_sprite_frames(load_frames(floor));
    animated_sprite->set_animation_names(hit_button ? "hit_" : "stand_");
    // The hit button starts out ready, the stand button locked until set_clickability(true). The
    // names read here are filled in by the call before.
    animated_sprite->set_animation(hit_button ? animated_sprite->neutral_anim
                                              : animated_sprite->lock_anim);
    animated_sprite->sprite_clicked.connect([this] { pressed.emit(); }, this);
    animated_sprite->focus_changed.connect([this](bool focus) { is_focused = focus; }, this);

    sound_ = make_child<engine::AudioPlayer>("ButtonSoundPlayer");
    sound_->set_stream(engine::AudioStream::load_resource(SOUND));

    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;
    forward_navigation(*nav, *this, this);
}

void HitOrStandButton::set_clickability(bool clickable) {
    animated_sprite->set_clickability(clickable);
}

void HitOrStandButton::play_button_audio() {
    Services* s = Services::current();
    // Read at each play, so a changed volume setting applies from the next sound on. Without
    // Services the sound plays at 0 dB, its own level.
    sound_->set_volume_db(s != nullptr ? s->settings.sound_volume : 0.0);
    sound_->play();
}

void HitOrStandButton::_on_NavigationInterpreter_node_focused() {
    // Unlike the mouse, navigation focus is not checked for clickability, so a locked button
    // lights up as well.
    animated_sprite->highlight_button(true);
}

void HitOrStandButton::_on_NavigationInterpreter_node_unfocused() {
    animated_sprite->highlight_button(false);
}

void HitOrStandButton::_on_NavigationInterpreter_node_interacted_with() {
    // Takes the same path as a mouse click, with the same checks and the same locked answer.
    animated_sprite->interact_with_button();
}

}  // namespace game
