/*
 * Passes each path on to the engine's shared texture loader.
 */
#include "game/widgets/card_widget_assets.h"

namespace game::card_widget_assets {

engine::TextureRef load(std::string_view path) {
    return engine::Texture::load_shared_resource(path);
}

}  // namespace game::card_widget_assets
