#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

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

Color Texture::get_pixel(int x, int y) const {
    if (image_.empty()) return Color(0, 0, 0, 0);
    return image_.get_pixel(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
}

Color Texture::sample(Vector2 uv) const {
    return get_pixel(static_cast<int>(std::floor(uv.x * width())),
                     static_cast<int>(std::floor(uv.y * height())));
}

}  // namespace engine
