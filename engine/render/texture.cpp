/*
 * Turns PNG files and decoded images into shared textures. The loaders build on one another: the
 * shared loader calls the resource loader, which resolves the relative path and runs the plain
 * file loader through a static cache. Each of them reports failure as a null reference.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/io/file_cache.h"
#include "engine/io/resources.h"

namespace engine {

TextureRef Texture::from_image(Image image) {
    return std::make_shared<const Texture>(std::move(image));
}

TextureRef Texture::load(const std::string& path) {
    Image image;
    if (!image.load_png(path)) {
        print_error("Texture: cannot load picture '" + path + "'");
        return nullptr;
    }
    return from_image(std::move(image));
}

TextureRef Texture::load_resource(std::string_view relative, IfMissing if_missing) {
    const std::string full = resource_path(relative);
    if (!full.empty()) {
        static FileCache<TextureRef> loaded;
        return loaded.get(
            full, [&full] { return load(full); },
            [](const TextureRef& texture) { return texture != nullptr; });
    }
    static std::set<std::string, std::less<>> reported;
    // insert().second is true only the first time a path is added. A Quiet call stops before the
    // insert, so a later Log call for the same path still reports it.
    if (if_missing == IfMissing::Log && reported.insert(std::string(relative)).second)
        print_error("Texture: missing picture '" + std::string(relative) + "'");
    return nullptr;
}

TextureRef Texture::load_shared_resource(std::string_view relative) {
    static std::map<std::string, TextureRef, std::less<>> loaded;
    if (auto it = loaded.find(relative); it != loaded.end()) return it->second;
    TextureRef texture = load_resource(relative);
    // The map holds a strong reference, so the texture outlives the callers that asked for it.
    if (texture) loaded.emplace(std::string(relative), texture);
    return texture;
}

}  // namespace engine
