/*
 * Shows one line of speech in a framed box and keeps it up until the player lets go of a
 * dismissing input. Setting a line starts a wait token, the start-up timer and the reveal tween
 * together; the timer's timeout raises can_clear_dialogue, which _input needs before it clears the
 * line. Clearing ends all three again. The frame has no size of its own and is refitted to the
 * label whenever that changes.
 */
#include "game/widgets/dialogue_manager.h"

#include "engine/anim/tween.h"
#include "engine/core/timer.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "engine/render/texture.h"
#include "game/services.h"

namespace game {

namespace {

double animation_speed() {
    Services* s = Services::current();
    // Callers divide by this value, so zero and negative speeds fall back to 1.0. At speed 2.0 the
    // 0.6 s delay becomes 0.3 s.
    return (s != nullptr && s->settings.animation_speed > 0) ? s->settings.animation_speed : 1.0;
}

}  // namespace

DialogueManager::DialogueManager()
    : DialogueManager(Services::current() != nullptr ? Services::current()->fonts.font_pixel_5_9
                                                     : nullptr) {}

DialogueManager::DialogueManager(std::shared_ptr<const engine::BitmapFont> font)
    : engine::Node2D("DialogueManager") {
    box_ = make_child<engine::NinePatch>("DialogueBox");
    box_->set_texture(engine::Texture::load_resource(BOX_PICTURE));
    box_->set_patch_margins(BOX_PATCH_MARGIN, BOX_PATCH_MARGIN, BOX_PATCH_MARGIN, BOX_PATCH_MARGIN);
    box_->hide();

    label_ = make_child<engine::Label>("DialogueLabel");
    label_->set_font(std::move(font));
    label_->set_position(LABEL_POSITION);
    label_->set_size({LABEL_WIDTH, 0});
    label_->set_autowrap(true);
    label_->set_align(engine::HAlign::Center);
    label_->set_font_color(engine::Color::hex_rgb(0x210b20));
    label_->hide();
    label_->resized.connect([this] { fit_box(); }, this);

    delay_ = make_child<engine::Timer>("StartUpDelay");
    delay_->set_one_shot(true);
    delay_->timeout.connect([this] { can_clear_dialogue = true; }, this);
}

DialogueManager::~DialogueManager() {
    // The tween's step calls back through this object, so it must not run on after it.
    if (reveal_) reveal_->kill();
}

void DialogueManager::set_place(Place place) {
    // The children move with the node: above the choices the shift is 94 - 146 = -52, which brings
    // the label from y 146 to 94.
    set_position({0, place == Place::MIDDLE ? 0 : ABOVE_CHOICES_LABEL_Y - LABEL_POSITION.y});
}

void DialogueManager::set_dialogue_text(std::string_view dialogue_string) {
    label_->set_text(Services::translate(dialogue_string));
    label_->show();
    box_->show();
    showing_dialogue = true;
    // A replaced line may already have been clearable; the new one has to earn it through its own
    // delay.
    can_clear_dialogue = false;
    // A line waits for the player: a headless run that rests here rests at a decision. A new
    // line ends the wait for the one it replaces.
    waiting_for_dismissal_.release();
    waiting_for_dismissal_ =
        engine::WaitToken(this, "a dialogue line to be dismissed", engine::WaitKind::Decision);

    const double speed = animation_speed();
    delay_->start(START_UP_DELAY / speed);

    // An earlier reveal left running would write the visible share alongside the new one.
    if (reveal_) reveal_->kill();
    label_->set_percent_visible(0.0);
    reveal_ = engine::create_tween(*label_);
    reveal_->tween_method<double>([this](double f) { label_->set_percent_visible(f); }, 0.0, 1.0,
                                  REVEAL_TIME / speed);
    fit_box();
    dialogue_set.emit();
}

void DialogueManager::clear_dialogue_text() {
    if (reveal_) {
        reveal_->kill();
        reveal_.reset();
    }
    // A line can be cleared from code during its delay; a late timeout would then raise
    // can_clear_dialogue with nothing on show.
    delay_->stop();
    label_->set_text("");
    label_->hide();
    box_->hide();
    showing_dialogue = false;
    can_clear_dialogue = false;
    waiting_for_dismissal_.release();
    // Emitted last, so a listener may set the next line at once without this method undoing it.
    dialogue_cleared.emit();
}

void DialogueManager::_input(const engine::InputEvent& event) {
    // A release during the delay is dropped, not remembered: the player has to press and release
    // again.
    if (!showing_dialogue || !can_clear_dialogue) return;
    if (dismisses(event)) clear_dialogue_text();
}

bool DialogueManager::dismisses(const engine::InputEvent& event) const {
    engine::Input* input = engine::Input::of(this);
    const engine::InputMap& map = input != nullptr ? input->map() : engine::InputMap::global();
    if (event.kind() == engine::InputEvent::Kind::MouseButton) {
        const auto& mb = static_cast<const engine::InputEventMouseButton&>(event);
        // Mouse buttons are decided here alone and never reach the action list below, even if one
        // is bound to such an action.
        return mb.button == engine::MouseButton::Left && !mb.pressed && !mb.echo &&
               map.event_is_action_released(event, "click");
    }
    for (std::string_view action : DISMISS_ACTIONS) {
        if (map.event_is_action_released(event, action)) return true;
        // A stick lets go of an action only as the input state tracks it.
        if (event.kind() == engine::InputEvent::Kind::PadAxis && input != nullptr &&
            map.event_is_action(event, action) && input->is_action_just_released(action))
            return true;
    }
    return false;
}

void DialogueManager::fit_box() {
    const engine::Rect2 r = label_->get_rect();
    // The padding goes on both sides: a label rectangle of 240 by 20 gets a frame of 256 by 32,
    // starting 8 left of it and 6 above.
    box_->set_position(label_->get_position() + r.position - BOX_PADDING);
    box_->set_size(r.size + BOX_PADDING * 2);
}

}  // namespace game
