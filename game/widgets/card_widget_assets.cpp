#include "game/widgets/card_widget_assets.h"

#include <cstdio>
#include <map>

#include "engine/io/resources.h"

namespace game::card_widget_assets {

engine::TextureRef load(std::string_view path) {
    static std::map<std::string, engine::TextureRef, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    engine::TextureRef texture;
    const std::string full = engine::resource_path(path);
    if (full.empty()) {
        std::fprintf(stderr, "card widgets: missing picture %.*s\n", static_cast<int>(path.size()),
                     path.data());
    } else {
        texture = engine::Texture::load(full);
    }
    cache.emplace(std::string(path), texture);
    return texture;
}

}  // namespace game::card_widget_assets
