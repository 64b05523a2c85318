/*
 * Builds a push button from a sprite, a hover area and a navigation interpreter, and turns mouse
 * and navigation input into the same hover, unhover and press calls. A press needs can_be_pressed,
 * which it clears, so the owner must enable the button again before the next one. Roll and spin
 * have a single animation and show hover as a still frame of it, guarded by animation_playing;
 * sell has a separate animation for rest, hover and press and leaves that flag alone.
 */
#include "game/events/event_button.h"

#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/animated_sprite.h"
#include "engine/text/translation.h"
#include "game/events/event_games_assets.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"

namespace game {

namespace assets = event_games_assets;

namespace {

const char* kind_name(EventButton::Kind kind) {
    switch (kind) {
        case EventButton::Kind::Roll:
            return "EventCrownAnchorRollButton";
        case EventButton::Kind::Sell:
            return "EventCryptoBroSellAnimButton";
        case EventButton::Kind::Spin:
            break;
    }
    return "EventRouletteSpinButton";
}

// The animation names given here are the ones the constructor, the hover calls and
// on_animation_finished ask for by string, so a name must change in all of these places together.
std::shared_ptr<const engine::SpriteFrames> frames_of(EventButton::Kind kind) {
    const int w = assets::PUSH_BUTTON_WIDTH;
    const int h = assets::PUSH_BUTTON_HEIGHT;
    const double fps = assets::PUSH_BUTTON_FPS;
    switch (kind) {
        case EventButton::Kind::Roll:
            return assets::load_animations(
                Services::localized_sprite_frames(assets::ROLL_BUTTON_SET),
                {{"default", fps, false}}, w, h);
        case EventButton::Kind::Sell:
            return assets::load_animations(
                Services::localized_sprite_frames(assets::SELL_BUTTON_SET),
                {{"neutral", fps, false}, {"hover", fps, false}, {"press", fps, false}}, w, h);
        case EventButton::Kind::Spin:
            break;
    }
    return assets::load_animations(Services::localized_sprite_frames(assets::SPIN_BUTTON_SET),
                                   {{"default", fps, false}}, w, h);
}

engine::Vector2 hover_offset_of(EventButton::Kind kind) {
    switch (kind) {
        case EventButton::Kind::Roll:
            return {25, 0};
        case EventButton::Kind::Sell:
            return {75, 0};
        case EventButton::Kind::Spin:
            break;
    }
    return {50, 0};
}

// The frame of the roll and spin buttons' own animation that is their hover look.
int hover_frame_of(EventButton::Kind kind) {
    // Sell would get 7 here too, but hover_button plays its "hover" animation instead of asking
    // for a frame.
    return kind == EventButton::Kind::Roll ? 6 : 7;
}

}  // namespace

EventButton::EventButton(Kind k) : engine::Node2D(kind_name(k)), kind(k) {
    input_glyph_position_offset = {-5, -5};
    hover_position_offset = hover_offset_of(k);
    sprite_ = make_child<engine::AnimatedSprite>("AnimatedSprite");
    sprite_->set_centered(false);
    sprite_->set_sprite_frames(frames_of(k));
    sprite_->set_animation(k == Kind::Sell ? "neutral" : "default");
    sprite_->set_frame(0);
    sprite_->animation_finished.connect([this] { on_animation_finished(); }, this);

    area_ = make_child<engine::HoverArea>("InputArea");
    area_->add_rect(engine::Rect2(0, 0, assets::PUSH_BUTTON_WIDTH, assets::PUSH_BUTTON_HEIGHT));
    area_->mouse_entered.connect([this] { hover_button(); }, this);
    area_->mouse_exited.connect([this] { unhover_button(); }, this);

    auto* nav = make_child<NavigationInterpreter>(Services::current_navigation_glyphs());
    navigation_interpreter = nav;
    nav->node_focused.connect([this] { hover_button(); }, this);
    nav->node_unfocused.connect([this] { unhover_button(); }, this);
    // The gate is asked here and in _input, because interact_with_button itself tests
    // can_be_pressed alone: a direct call presses the button whatever the interaction state is.
    nav->node_interacted_with.connect(
        [this] {
            if (gate_allows()) interact_with_button();
        },
        this);
}

bool EventButton::gate_allows() const {
    Services* services = Services::current();
    const InteractionState* gate = services != nullptr ? services->interaction_state() : nullptr;
    // Without services or an interaction state nothing can forbid the input, so the button stays
    // usable.
    return gate == nullptr || gate->is_object_hoverable(this);
}

void EventButton::interact_with_button() {
    if (!can_be_pressed) return;
    // Cleared before button_pressed is emitted, so a handler that calls enable_button during the
    // signal is not overruled afterwards, and a second press from within it is ignored.
    can_be_pressed = false;
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor()) cursor->hide_hover_nodes();
    if (kind == Kind::Sell) {
        sprite_->set_animation("press");
    } else {
        animation_playing = true;
    }
    // The hover look may have left the sprite on a later frame, 6 for roll or 7 for spin; the
    // press starts from the first.
    sprite_->set_frame(0);
    sprite_->play();
    button_pressed.emit();
}

std::string EventButton::tooltip_text() const {
    switch (kind) {
        case Kind::Roll:
            return Services::translate("EVENT_CROWN_ANCHOR_ROLL_BUTTON");
        case Kind::Sell:
            return Services::translate("CARD_CHARRED_LIZARD_ACTION_CHOICE_TWO_NAME");
        case Kind::Spin:
            break;
    }
    // The named place "cost" is filled from chip_cost at each call, so with the default it reads
    // 21. A tooltip already showing keeps its old text until the next hover.
    return engine::format_named(Services::translate("EVENT_ROULETTE_SPIN_BUTTON"),
                                {{"cost", std::to_string(chip_cost)}});
}

void EventButton::hover_button() {
    // A roll or spin button that is enabled again while its press animation still runs gets no
    // hover yet: the stop below would cut that animation short.
    if (!gate_allows() || !can_be_pressed || hover_blocked_by_animation()) return;
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor())
            cursor->activate_hover_with_text(tooltip_text(),
                                             get_global_position() + hover_position_offset);
    if (kind == Kind::Sell) {
        sprite_->play("hover");
    } else {
        sprite_->stop();
        sprite_->set_frame(hover_frame_of(kind));
    }
}

void EventButton::unhover_button() {
    // Neither the gate nor can_be_pressed is asked here: a tooltip shown earlier must go even if
    // the button has been disabled or the interaction state has changed since.
    if (Services* services = Services::current())
        if (Cursor* cursor = services->cursor()) cursor->hide_hover_nodes();
    if (kind == Kind::Sell) {
        // Back to the rest look every time, also during the press animation.
        sprite_->play("neutral");
    } else if (!animation_playing) {
        sprite_->stop();
        sprite_->set_frame(0);
    }
}

// Ends the press look and, for roll and spin, allows hover again by clearing animation_playing. It
// does not enable the button, and a pointer still resting on it brings no hover look back by
// itself.
void EventButton::on_animation_finished() {
    if (kind == Kind::Sell) {
        // The rest look's own end, or the hover's, changes nothing.
        if (sprite_->get_animation() != "press") return;
        sprite_->set_animation("neutral");
    }
    sprite_->set_frame(0);
    sprite_->stop();
    animation_playing = false;
}

engine::Vector2 EventButton::click_point() const {
    return get_global_position() +
           engine::Vector2(assets::PUSH_BUTTON_WIDTH / 2.0, assets::PUSH_BUTTON_HEIGHT / 2.0);
}

void EventButton::_input(const engine::InputEvent& event) {
    // The release test comes first because the cast below relies on the event being a mouse button
    // event.
    if (!engine::is_left_button_release(event, this, "click") || !is_visible_in_tree()) return;
    const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
    if (area_->has_point(mb.position) && gate_allows()) interact_with_button();
}

}  // namespace game
