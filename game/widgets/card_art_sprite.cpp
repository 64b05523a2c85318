/*
 * Draws a card's face by setting a picture on the sprite and feeding parameters to a shader
 * material held by that card. Setting the art replaces the material, so foil, wear, glitch and
 * burn state lives in fields and is written again into the new one. Wear is drawn at random once
 * and then kept. Two one-shot timers step the burn and foil frames, each tick restarting its own
 * timer while the sprite is in the tree. Without card art the textures become null and the other
 * parameters are still written.
 */
#include "game/widgets/card_art_sprite.h"

#include <cstdio>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/widgets/card_material.h"

namespace game {

namespace {

// Turns an index outside the list, or an empty list, into a null texture, so callers can pass
// frame numbers without checking them against the loaded art.
template <typename T>
engine::TextureRef at(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

}  // namespace

// Ids count from 1 and the array from 0: "073" gives 7, then 73, and returns 72 if count is at
// least 73. "000", "73" and "07a" give nullopt. Three digits keep n at 999 or below, so it cannot
// overflow.
std::optional<int> card_art_index(std::string_view art_id, size_t count) {
    if (art_id.size() != 3) return std::nullopt;
    int n = 0;
    for (char ch : art_id) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    if (n < 1 || static_cast<size_t>(n) > count) return std::nullopt;
    return n - 1;
}

// The material is set here so that parameters written before the first set_card_art have somewhere
// to go.
CardArtSprite::CardArtSprite(const CardServices& services, std::string name)
    : engine::Sprite(std::move(name)), services_(services) {
    burn_timer_ = make_child<engine::Timer>("BurnAnimationIncrementTimer");
    burn_timer_->set_one_shot(true);
    burn_timer_->timeout.connect([this] { on_burn_tick(); }, this);
    foil_timer_ = make_child<engine::Timer>("FoilAnimationIncrementTimer");
    foil_timer_->set_one_shot(true);
    foil_timer_->set_ambient(true);
    foil_timer_->set_wait_time(FOIL_FRAME_PERIOD);
    foil_timer_->timeout.connect([this] { on_foil_tick(); }, this);
    set_material(make_card_super_shader());
}

// Does nothing while the sprite has no material, so a value written then is lost unless a field
// also keeps it.
void CardArtSprite::write(const std::string& name, engine::MaterialParam value) {
    if (const auto& m = get_material()) m->set_param(name, std::move(value));
}

void CardArtSprite::set_card_art(std::string_view art_id, bool foil) {
    const CardArt* art = services_.card_art;
    // 1. A fresh copy of the card shader.
    if (art && art->super_shader_material) {
        // Duplicated because parameters are written per card; on a shared material one card's foil
        // or burn would show on others.
        set_material(art->super_shader_material->duplicate());
    } else {
        set_material(make_card_super_shader());
    }
    // 2. The picture.
    const size_t count = art ? art->card_art_array.size() : 0;
    const std::optional<int> index = card_art_index(art_id, count);
    if (index) {
        set_texture(art->card_art_array[static_cast<size_t>(*index)]);
    } else {
        // An unknown id is reported only when there is an art catalogue to miss it in; without one
        // the picture is just cleared.
        if (art) {
            std::fprintf(stderr, "card art: no picture for id \"%.*s\"\n",
                         static_cast<int>(art_id.size()), art_id.data());
        }
        set_texture(nullptr);
    }
    // 3. The foil layer.
    if (foil) {
        foiled = true;
        write("is_foil", true);
        if (art) {
            write("foil_texture", at(art->card_foil_array, current_foil_frame));
            write("foil_mapping_texture", index ? at(art->foil_mapping_array, *index) : nullptr);
            write("metallic_texture", art->metallic_texture);
        }
    }
    // 4. Wear, each field drawn only while unset.
    engine::RandomNumberGenerator& rng = services_.incidental_rng();
    const int distress_count = art ? static_cast<int>(art->card_distress_array.size()) : 0;
    const int grime_count = art ? static_cast<int>(art->card_grime_array.size()) : 0;
    // The upper bound is clamped to 0, so an empty list still gives a valid range; frame 0 is then
    // stored and reads as a null texture.
    if (!distress_frame)
        distress_frame = static_cast<int>(rng.randi_range(0, std::max(distress_count - 1, 0)));
    if (!distress_flip_h) distress_flip_h = rng.randi_range(0, 1) == 1;
    if (!distress_flip_v) distress_flip_v = rng.randi_range(0, 1) == 1;
    if (!grime_frame)
        grime_frame = static_cast<int>(rng.randi_range(0, std::max(grime_count - 1, 0)));
    if (!grime_flip_h) grime_flip_h = rng.randi_range(0, 1) == 1;
    if (!grime_flip_v) grime_flip_v = rng.randi_range(0, 1) == 1;
    // 5.
    write_wear(*distress_frame, *distress_flip_h, *distress_flip_v, *grime_frame, *grime_flip_h,
               *grime_flip_v);
    // 6. The glitch stays on through every art setting.
    if (glitching) make_card_glitched(true);
    // 7.
    write_burn_frame();
}

void CardArtSprite::write_wear(int distress, bool dh, bool dv, int grime, bool gh, bool gv) {
    const CardArt* art = services_.card_art;
    write("distress_texture", art ? at(art->card_distress_array, distress) : nullptr);
    write("distress_flip_h", dh);
    write("distress_flip_v", dv);
    write("grime_texture", art ? at(art->card_grime_array, grime) : nullptr);
    write("grime_flip_h", gh);
    write("grime_flip_v", gv);
}

void CardArtSprite::write_burn_frame() {
    const CardArt* art = services_.card_art;
    write("burn_texture", art ? at(art->card_burn_array, current_burn_frame) : nullptr);
}

// Writes wear and glitch from the fields into the current material. Unset wear falls back to the
// no-wear frames and is not drawn here, so a later set_card_art can still choose it.
void CardArtSprite::update_shader_params() {
    write_wear(distress_frame.value_or(SystemParameters::NO_DISTRESS_FRAME),
               distress_flip_h.value_or(false), distress_flip_v.value_or(false),
               grime_frame.value_or(SystemParameters::NO_GRIME_FRAME), grime_flip_h.value_or(false),
               grime_flip_v.value_or(false));
    make_card_glitched(glitching);
}

// Changes only the shader textures. The stored frames remain, so the next set_card_art or
// update_shader_params brings the wear back.
void CardArtSprite::remove_distress_and_grime() {
    const CardArt* art = services_.card_art;
    write("distress_texture",
          art ? at(art->card_distress_array, SystemParameters::NO_DISTRESS_FRAME) : nullptr);
    write("grime_texture",
          art ? at(art->card_grime_array, SystemParameters::NO_GRIME_FRAME) : nullptr);
}

void CardArtSprite::make_card_grey(bool grey) {
    write("is_grey", grey);
}

void CardArtSprite::make_card_glitched(bool glitched) {
    glitching = glitched;
    write("is_glitched", glitched);
    // Drawn anew on each call, so repeating the call with the same flag still shifts the time
    // offset.
    write("time_random_offset", services_.incidental_rng().randf());
    const double intensity = services_.glitched_intensity();
    write("shake_power", intensity * CardParameters::GLITCHED_SHAKE_POWER_MULT);
    write("shake_rate", intensity * CardParameters::GLITCHED_SHAKE_RATE_MULT);
    write("vertex_shake_strength", intensity * CardParameters::GLITCHED_VERTEX_SHAKE_STRENGTH_MULT);
}

void CardArtSprite::start_burn_animation() {
    burning = true;
    // Speed divides the period, so speed 2 halves the time per frame. It is read once per burn,
    // since later ticks restart the timer without a new period.
    burn_timer_->set_wait_time(BURN_FRAME_PERIOD / services_.animation_speed());
    current_burn_frame = 0;
    write_burn_frame();
    burn_timer_->start();
}

void CardArtSprite::on_burn_tick() {
    if (!burning) return;
    ++current_burn_frame;
    const int frames =
        services_.card_art ? static_cast<int>(services_.card_art->card_burn_array.size()) : 0;
    // With 3 frames, the start shows frame 0, two ticks show 1 and 2, and the third tick completes
    // the burn. With no frames the first tick completes it.
    if (current_burn_frame >= frames) {
        // Cleared before the signal, so listeners already see the burn as over.
        burning = false;
        burn_animation_completed.emit();
        current_burn_frame = 0;
        // A listener may have stripped the material.
        if (get_material()) write_burn_frame();
        return;
    }
    write_burn_frame();
    if (is_inside_tree()) burn_timer_->start();
}

void CardArtSprite::start_foil_timer() {
    foil_timer_->start(FOIL_FRAME_PERIOD);
}

void CardArtSprite::on_foil_tick() {
    // Returning without a restart ends the tick chain; it resumes when start_foil_timer is next
    // called, as on entering the tree.
    if (!foiled) return;
    const int frames =
        services_.card_art ? static_cast<int>(services_.card_art->card_foil_array.size()) : 0;
    ++current_foil_frame;
    // Wraps to the first frame, and also holds the index at 0 when there are no foil frames.
    if (current_foil_frame >= frames) current_foil_frame = 0;
    if (services_.card_art)
        write("foil_texture", at(services_.card_art->card_foil_array, current_foil_frame));
    if (is_inside_tree()) foil_timer_->start(FOIL_FRAME_PERIOD);
}

void CardArtSprite::_enter_tree() {
    start_foil_timer();
}

}  // namespace game
