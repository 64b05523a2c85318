#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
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
        // Screens build the same pictures again and again: a file decoded once is shared
        // while it stays the same (its size and modification time).
        struct Loaded {
            std::uintmax_t size;
            std::filesystem::file_time_type modified;
            TextureRef texture;
        };
        static std::map<std::string, Loaded, std::less<>> loaded;
        std::error_code size_error, time_error;
        const std::uintmax_t size = std::filesystem::file_size(full, size_error);
        const auto modified = std::filesystem::last_write_time(full, time_error);
        if (size_error || time_error) return load(full);
        if (auto it = loaded.find(full);
            it != loaded.end() && it->second.size == size && it->second.modified == modified)
            return it->second.texture;
        TextureRef texture = load(full);
        if (texture) loaded[full] = Loaded{size, modified, texture};
        return texture;
    }
    static std::set<std::string, std::less<>> reported;
    if (if_missing == IfMissing::Log && reported.insert(std::string(relative)).second)
        print_error("Texture: missing picture '" + std::string(relative) + "'");
    return nullptr;
}

TextureRef Texture::load_shared_resource(std::string_view relative) {
    static std::map<std::string, TextureRef, std::less<>> loaded;
    if (auto it = loaded.find(relative); it != loaded.end()) return it->second;
    TextureRef texture = load_resource(relative);
    if (texture) loaded.emplace(std::string(relative), texture);
    return texture;
}

}  // namespace engine
