#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

class Texture;
// Textures are immutable and shared: many sprites may show the same picture.
using TextureRef = std::shared_ptr<const Texture>;

// A picture ready to be drawn. Sampling is nearest, with no filtering.
class Texture {
  public:
    explicit Texture(Image image) : image_(std::move(image)) {}

    static TextureRef from_image(Image image);
    // nullptr (and an error in the log) when the file is missing or not a PNG.
    static TextureRef load(const std::string& path);

    enum class IfMissing { Log, Quiet };
    // A picture among the game's resources by its relative path (engine/io/resources.h);
    // nullptr when there is none or it is not a PNG. A missing one is logged once per path,
    // unless it is optional (Quiet).
    static TextureRef load_resource(std::string_view relative,
                                    IfMissing if_missing = IfMissing::Log);
    // load_resource, loaded once per path and shared for the rest of the process; a missing
    // picture is looked for again on the next call.
    static TextureRef load_shared_resource(std::string_view relative);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    Vector2 get_size() const { return Vector2(width(), height()); }
    const Image& image() const { return image_; }

    // The texel at integer coordinates, clamped to the picture; transparent for an empty one.
    // (Here rather than in the source file so that shading materials can inline it.)
    Color get_pixel(int x, int y) const {
        if (image_.empty()) return Color(0, 0, 0, 0);
        return image_.get_pixel(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
    }
    // Nearest sampling at a UV position in 0..1 over the whole picture, clamped at the edges.
    Color sample(Vector2 uv) const {
        return get_pixel(static_cast<int>(std::floor(uv.x * width())),
                         static_cast<int>(std::floor(uv.y * height())));
    }

  private:
    Image image_;
};

}  // namespace engine
