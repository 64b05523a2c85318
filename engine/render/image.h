#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Each byte value v as a colour channel, v / 255: the floats Color::from_rgba8 gives, worked out
// when compiling, so that reading a pixel needs no division.
inline constexpr std::array<float, 256> kByteToUnit = [] {
    std::array<float, 256> t{};
    for (int v = 0; v < 256; ++v)
        t[v] = static_cast<float>(v) / 255.0f;
    return t;
}();

// An RGBA8 picture in memory, rows top to bottom, 4 bytes a pixel (r, g, b, a).
class Image {
  public:
    Image() = default;
    Image(int width, int height, Color fill = Color(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // Transparent outside the picture.
    Color get_pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return Color(kByteToUnit[p[0]], kByteToUnit[p[1]], kByteToUnit[p[2]], kByteToUnit[p[3]]);
    }
    void set_pixel(int x, int y, Color c);
    // Packed 0xAABBGGRR as stored (little-endian RGBA bytes).
    uint32_t get_pixel_rgba8(int x, int y) const;
    void set_pixel_rgba8(int x, int y, uint32_t rgba);
    void fill(Color c);
    void fill_rect(int x, int y, int w, int h, Color c);
    // Copies a rectangle of src to (dx, dy), replacing pixels (no blending).
    void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    // Draws src over this picture with alpha blending.
    void blend(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    Image get_region(int x, int y, int w, int h) const;

    // PNG files. Load returns false (and leaves the image empty) when the file is missing or
    // not a picture.
    // PNG files of at most kMaxPngFileBytes whose layout is sound (png_check.h) are decoded;
    // anything else leaves the image empty and gives false.
    static constexpr size_t kMaxPngFileBytes = size_t{256} << 20;
    bool load_png(const std::string& path);
    bool load_png_from_memory(const uint8_t* bytes, size_t size);
    bool save_png(const std::string& path) const;

    bool operator==(const Image& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
