/*
 * Draws hit points with their maximum and plays the effects of a change. The two steps are
 * separate: set_health compares the new value with the stored one and only plays, while
 * set_health_without_animations stores it, redraws the numbers and lays out what depends on their
 * width. A change therefore needs both calls in that order; the other way round the difference
 * would be 0 and nothing would play. A new maximum also shows only at the next redraw.
 */
#include "game/widgets/health_counter.h"

#include "engine/input/hover_area.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/cursor.h"
#include "game/shell/sound_effect.h"
#include "game/widgets/card_material.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace assets = id_card_assets;

HealthCounter::HealthCounter(IDCardServices services)
    : engine::Node2D("HealthCounter"), services_(std::move(services)) {
    // Both icons share one place and one set of animation names; set_is_player decides which of
    // them is seen.
    auto icon = [this](const char* name, std::string_view set) {
        auto* s = make_child<engine::AnimatedSprite>(name);
        s->set_centered(false);
        s->set_position(ICON_POSITION);
        s->set_sprite_frames(assets::load_frames(set, assets::HEALTH_ICON_ANIMATIONS,
                                                 assets::ICON_SIZE, assets::ICON_SIZE));
        s->set_animation("default");
        return s;
    };
    player_health_icon_animated_sprite = icon("PlayerHealthIcon", assets::PLAYER_HEALTH_ICON_SET);
    opponent_health_icon_animated_sprite =
        icon("OpponentHealthIcon", assets::OPPONENT_HEALTH_ICON_SET);
    opponent_health_icon_animated_sprite->hide();

    hit_point_material_ = make_colour_material(false, true, false);
    // The maximum has a material of its own, so a redraw has to switch both.
    max_material_ =
        std::static_pointer_cast<ColourChangeMaterial>(hit_point_material_->duplicate());
    hit_point_label = make_child<engine::Label>("HitPointLabel");
    hit_point_label->set_font(services_.font("font_id_card_big_numbers"));
    hit_point_label->set_position(HIT_POINT_LABEL_POSITION);
    hit_point_label->set_material(hit_point_material_);
    max_label = make_child<engine::Label>("MaxHitPointLabel");
    max_label->set_font(services_.font("font_id_card_small_numbers"));
    max_label->set_material(max_material_);

    heal_target = make_child<engine::Node2D>("HealTarget");
    // The middle of the icon rather than its corner.
    heal_target->set_position(ICON_POSITION +
                              engine::Vector2(assets::ICON_SIZE / 2, assets::ICON_SIZE / 2));
    audio = make_child<CounterSoundPlayer>();

    hover_area = add_text_hover_area(*this, services_,
                                     {.key = "HOVER_HEALTH_COUNTER",
                                      .rect = engine::Rect2(0, 0, 52, 12),
                                      .tooltip_offset = -SystemParameters::CURSOR_TOOLTIP_OFFSET});
    hover_area->set_position(ICON_POSITION);
    // Comes last because it writes to the labels and materials made above. Until a real value
    // arrives the counter reads "0/0" in red, since 0 counts as no health.
    set_health_without_animations(0);
}

void HealthCounter::set_is_player(bool is_player) {
    player_health_icon_animated_sprite->set_visible(is_player);
    opponent_health_icon_animated_sprite->set_visible(!is_player);
}

void HealthCounter::play_icons(const std::string& animation) {
    // The hidden icon plays along, so both show the same animation whichever side is chosen.
    for (engine::AnimatedSprite* icon :
         {player_health_icon_animated_sprite, opponent_health_icon_animated_sprite}) {
        icon->set_animation(animation);
        icon->set_frame(0);
        icon->play();
    }
}

void HealthCounter::set_health(int new_health) {
    // With 12 stored, a new value of 9 gives -3 and shows "-3"; 15 gives "+3", where the sign has
    // to be added by hand. An equal value plays nothing.
    const int difference = new_health - health;
    if (difference > 0) {
        audio->play_sound(SoundEffect::HEAL_SOUND);
        play_icons("gain_health");
        spawn_change_label(*this, services_, hp_change_label_pos, hp_change_label_spacing,
                           "+" + std::to_string(difference), false);
    } else if (difference < 0) {
        audio->play_sound(SoundEffect::DAMAGE_SOUND);
        // Overkill counts as the last loss too: from 2 to -3 plays "lose_last_health" and shows
        // "-5".
        play_icons(new_health <= 0 ? "lose_last_health" : "lose_health");
        spawn_change_label(*this, services_, hp_change_label_pos, hp_change_label_spacing,
                           std::to_string(difference), true);
    }
}

void HealthCounter::set_health_without_animations(int new_health) {
    health = new_health;
    const std::string number = std::to_string(new_health);
    hit_point_label->set_text(number);
    max_label->set_text("/" + std::to_string(max_health));
    // Without a font the width is 0 and both offsets start at the hit point label itself.
    const double width = hit_point_label->get_font() != nullptr
                             ? hit_point_label->get_font()->string_width(number)
                             : 0.0;
    // Follows the width of the number: at width 10 the next change label starts at (67, 11) and
    // the maximum stands at (68, 21). set_health runs before the redraw and so uses the place
    // beside the old number.
    hp_change_label_pos = HIT_POINT_LABEL_POSITION + engine::Vector2(width, -6);
    max_label->set_position(HIT_POINT_LABEL_POSITION + engine::Vector2(width + 1, MAX_LABEL_DROP));
    const bool red = new_health <= 0;
    hit_point_material_->set_param("active", red);
    max_material_->set_param("active", red);
    // The small numbers are drawn in the card's ink; for the red look they take the red of the
    // hit points (the tint would only darken the ink further).
    max_label->set_font_color(red ? engine::Color(1, 1, 1) : INK);
}

bool HealthCounter::numbers_red() const {
    // One material answers for both, as the redraw gives them the same value.
    return hit_point_material_->get_bool("active");
}

}  // namespace game
