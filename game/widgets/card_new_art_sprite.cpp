/*
 * Builds one card picture from fields that are read when the node enters the tree. The constructor
 * makes the two frame timers, and _enter_tree gives the sprite its own material, fills in the
 * layers and starts the timers that are wanted. From then on each tick advances a frame counter,
 * writes that frame's texture into the material and starts its timer again. A field such as
 * is_grey or grime_index changed after entry has no effect on the material already in place.
 */
#include "game/widgets/card_new_art_sprite.h"

#include "engine/render/texture.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_art.h"
#include "game/widgets/card_material.h"

namespace game {

namespace {

// An index outside the list, negative ones included, gives a null texture, and the card shader
// leaves out a layer whose texture is null.
engine::TextureRef at(const std::vector<engine::TextureRef>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}

}  // namespace

CardNewArtSprite::CardNewArtSprite(const CardServices& services, std::string name)
    : engine::Sprite(std::move(name)), services_(services) {
    set_centered(false);
    foil_timer_ = make_child<engine::Timer>("FoilAnimationIncrementTimer");
    foil_timer_->set_ambient(true);
    foil_timer_->set_wait_time(FOIL_FRAME_PERIOD);
    foil_timer_->timeout.connect([this] { on_foil_tick(); }, this);
    burn_timer_ = make_child<engine::Timer>("BurnAnimationIncrementTimer");
    burn_timer_->set_wait_time(BURN_FRAME_PERIOD);
    burn_timer_->timeout.connect([this] { on_burn_tick(); }, this);
}

void CardNewArtSprite::_enter_tree() {
    const CardArt* art = services_.card_art;
    // Duplicated because the parameters set below belong to this sprite alone; writing them to the
    // store's material would change the shared one.
    auto material = art && art->super_shader_material ? art->super_shader_material->duplicate()
                                                      : make_card_super_shader();
    set_material(material);
    if (!art) return;
    set_texture(at(art->card_art_array, art_index));
    if (is_foil) {
        material->set_param("is_foil", true);
        material->set_param("foil_texture", at(art->card_foil_array, 0));
        // Loaded once for all sprites of this class; if that load gives nothing, the art store's
        // own metallic texture serves.
        static const engine::TextureRef metallic = engine::Texture::load_resource(
            asset_paths::METALLIC_TEXTURE, engine::Texture::IfMissing::Quiet);
        material->set_param("metallic_texture", metallic ? metallic : art->metallic_texture);
        foil_timer_->start();
    }
    material->set_param("distress_texture", at(art->card_distress_array, distress_index));
    material->set_param("distress_flip_h", flip_distress_h);
    material->set_param("distress_flip_v", flip_distress_v);
    material->set_param("grime_texture", at(art->card_grime_array, grime_index));
    material->set_param("grime_flip_h", flip_grime_h);
    material->set_param("grime_flip_v", flip_grime_v);
    material->set_param("is_grey", is_grey);
    // Burn frame 0 is set whether or not the picture burns; burning only decides if the frames
    // advance.
    material->set_param("burn_texture", at(art->card_burn_array, 0));
    if (burning) burn_timer_->start();
}

void CardNewArtSprite::on_foil_tick() {
    // Wraps by remainder: after frame 127, (127 + 1) % 128 is 0.
    current_foil_frame = (current_foil_frame + 1) % FOIL_FRAMES;
    if (services_.card_art && get_material())
        get_material()->set_param("foil_texture",
                                  at(services_.card_art->card_foil_array, current_foil_frame));
    foil_timer_->start();
}

void CardNewArtSprite::on_burn_tick() {
    current_burn_frame = current_burn_frame >= LAST_BURN_FRAME ? 0 : current_burn_frame + 1;
    if (services_.card_art && get_material())
        get_material()->set_param("burn_texture",
                                  at(services_.card_art->card_burn_array, current_burn_frame));
    burn_timer_->start();
}

}  // namespace game
