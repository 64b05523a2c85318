/*
 * Turns each change of the shield value into a sound, an icon animation, a new number and a
 * floating change label. set_shield stores the value first and then starts the animations, whose
 * end signals call the two private handlers. Those handlers do the hiding, so the counter stays
 * visible while a final loss plays out.
 */
#include "game/widgets/shield_counter.h"

#include "engine/input/hover_area.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/cursor.h"
#include "game/shell/sound_effect.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

ShieldCounter::ShieldCounter(IDCardServices services)
    : engine::Node2D("ShieldCounter"), services_(std::move(services)) {
    set_position(POSITION);
    shield_sprite = make_child<engine::AnimatedSprite>("ShieldSprite");
    shield_sprite->set_centered(false);
    shield_sprite->set_sprite_frames(assets::load_frames(
        assets::SHIELD_SET, assets::SHIELD_ANIMATIONS, assets::ICON_SIZE, assets::ICON_SIZE));
    shield_sprite->set_animation("default");
    shield_sprite->animation_finished.connect([this] { on_shield_animation_finished(); }, this);

    gain_shield_sprite = make_child<engine::AnimatedSprite>("GainShieldSprite");
    gain_shield_sprite->set_centered(false);
    // The gain picture is drawn from its top-left corner, so half the size difference is moved
    // left and up to centre it on the icon: 8 px larger means an offset of -4, -4.
    const double inset = (assets::GAIN_SHIELD_SIZE - assets::ICON_SIZE) / 2.0;
    gain_shield_sprite->set_position({-inset, -inset});
    gain_shield_sprite->set_sprite_frames(
        assets::load_frames(assets::GAIN_SHIELD_SET, assets::GAIN_SHIELD_ANIMATIONS,
                            assets::GAIN_SHIELD_SIZE, assets::GAIN_SHIELD_SIZE));
    gain_shield_sprite->hide();
    gain_shield_sprite->animation_finished.connect([this] { on_gain_animation_finished(); }, this);

    shield_label = make_child<engine::Label>("ShieldLabel");
    shield_label->set_font(services_.font("font_id_card_big_numbers"));
    shield_label->set_position(LABEL_POSITION);

    shield_target = make_child<engine::Node2D>("ShieldTarget");
    shield_target->set_position({assets::ICON_SIZE / 2, assets::ICON_SIZE / 2});
    audio = make_child<CounterSoundPlayer>();

    hover_area = add_text_hover_area(*this, services_,
                                     {.key = "HOVER_SHIELD_COUNTER",
                                      .rect = engine::Rect2(0, 0, 30, 12),
                                      .tooltip_offset = -SystemParameters::CURSOR_TOOLTIP_OFFSET,
                                      .allowed = [this] { return is_visible_in_tree(); }});
    hide();
}

// The sign of the difference picks the branch, and an unchanged value does nothing. From 3 to 5
// the number reads "5" and the change label "+2"; from 5 to 0 the number is emptied at once and
// the label reads "-5", the minus coming from std::to_string.
void ShieldCounter::set_shield(int new_shield) {
    const int difference = new_shield - shield;
    shield = new_shield;
    if (difference > 0) {
        show();
        audio->play_sound(SoundEffect::GAIN_SHIELD_SOUND);
        shield_sprite->set_animation("gain_shield");
        shield_sprite->set_frame(0);
        shield_sprite->play();
        gain_shield_sprite->show();
        gain_shield_sprite->set_animation("default");
        gain_shield_sprite->set_frame(0);
        gain_shield_sprite->play();
        shield_label->set_text(std::to_string(new_shield));
        spawn_change_label(*this, services_, shield_change_label_pos, shield_change_label_spacing,
                           "+" + std::to_string(difference), false);
    } else if (difference < 0) {
        audio->play_sound(SoundEffect::DAMAGE_BLOCKED_SOUND);
        const bool last = new_shield <= 0;
        // The name is built when the loss happens, such as "opponent_lose_last_shield", so
        // set_is_player must run before the first loss.
        shield_sprite->set_animation(owner_type_string +
                                     (last ? "_lose_last_shield" : "_lose_shield"));
        shield_sprite->set_frame(0);
        shield_sprite->play();
        shield_label->set_text(last ? "" : std::to_string(new_shield));
        spawn_change_label(*this, services_, shield_change_label_pos, shield_change_label_spacing,
                           std::to_string(difference), true);
    }
}

// Runs after gain animations too, so the current value decides. A gain that arrives during a
// last-shield loss has already made it positive, and the counter stays.
void ShieldCounter::on_shield_animation_finished() {
    if (shield > 0) return;
    hide();
    shield_label->set_text("");
}

void ShieldCounter::on_gain_animation_finished() {
    shield_sprite->show();
    gain_shield_sprite->hide();
}

}  // namespace game
