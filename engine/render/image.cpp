/*
 * Keeps a picture as tightly packed RGBA8 rows and moves pixels in, out and between pictures, with
 * PNG reading and writing through stb. Coordinates outside a picture are clipped rather than
 * treated as errors, so callers may pass rectangles that overhang its edges. Loading from a path
 * reads the file and hands the bytes to the in-memory loader, which checks them, decodes them and
 * replaces the whole picture. A failed load leaves the picture empty, so nothing of the earlier
 * one survives.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/io/file_system.h"
#include "engine/render/png_check.h"

namespace engine {

namespace {
// Rounds to the nearest byte instead of truncating: 0.5 gives 127.5 and so 128. Values outside
// 0..1 are clamped first, as the cast would otherwise wrap.
uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

// A negative side becomes 0. The buffer size is computed from the clamped members, which works
// because they are declared before pixels_. Multiplication starts in size_t so that large pictures
// don't overflow int.
Image::Image(int width, int height, Color fill_color)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    fill(fill_color);
}

void Image::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

// Outside the picture the result is 0, transparent black. memcpy reads the four bytes without
// alignment or aliasing trouble.
uint32_t Image::get_pixel_rgba8(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint32_t v;
    std::memcpy(&v, &pixels_[(static_cast<size_t>(y) * width_ + x) * 4], 4);
    return v;
}

void Image::set_pixel_rgba8(int x, int y, uint32_t rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::memcpy(&pixels_[(static_cast<size_t>(y) * width_ + x) * 4], &rgba, 4);
}

void Image::fill(Color c) {
    fill_rect(0, 0, width_, height_, c);
}

void Image::fill_rect(int x, int y, int w, int h, Color c) {
    const uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    // Must come before the row arithmetic: a negative width cast to size_t would become huge, and
    // an empty picture has no first pixel to point at.
    if (x0 >= x1 || y0 >= y1) return;
    // One row pixel by pixel, the others copied from it.
    const size_t row_bytes = static_cast<size_t>(x1 - x0) * 4;
    uint8_t* first = &pixels_[(static_cast<size_t>(y0) * width_ + x0) * 4];
    for (size_t i = 0; i < row_bytes; i += 4)
        std::memcpy(first + i, px, 4);
    for (int yy = y0 + 1; yy < y1; ++yy)
        std::memcpy(&pixels_[(static_cast<size_t>(yy) * width_ + x0) * 4], first, row_bytes);
}

void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const int x = sx + xx, y = sy + yy;
            // Skipping keeps the target pixel as it was; without this, get_pixel_rgba8 would
            // return 0 and erase it. The target side is clipped by set_pixel_rgba8.
            if (x < 0 || y < 0 || x >= src.width_ || y >= src.height_) continue;
            set_pixel_rgba8(dx + xx, dy + yy, src.get_pixel_rgba8(x, y));
        }
    }
}

void Image::blend(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const int x = sx + xx, y = sy + yy, tx = dx + xx, ty = dy + yy;
            if (x < 0 || y < 0 || x >= src.width_ || y >= src.height_) continue;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            const uint8_t* s = &src.pixels_[(static_cast<size_t>(y) * src.width_ + x) * 4];
            uint8_t* d = &pixels_[(static_cast<size_t>(ty) * width_ + tx) * 4];
            const int a = s[3];
            if (a == 0) continue;
            if (a == 255) {
                std::memcpy(d, s, 4);
                continue;
            }
            const int da = d[3];
            // Colours are stored unmultiplied, so the weighted sum is divided by the resulting
            // alpha. Over an opaque target, a = 128 gives 128 + 127 = 255; source 200 over 100
            // then gives (25600 + 12700) / 255 = 150.
            const int out_a = a + da * (255 - a) / 255;
            for (int k = 0; k < 3; ++k) {
                const int num = s[k] * a + d[k] * da * (255 - a) / 255;
                d[k] = static_cast<uint8_t>(out_a ? num / out_a : 0);
            }
            d[3] = static_cast<uint8_t>(out_a);
        }
    }
}

Image Image::get_region(int x, int y, int w, int h) const {
    // The new picture starts transparent and blit skips what lies outside this one, so a region
    // overhanging the edge keeps its full size with transparent margins.
    Image out(w, h);
    out.blit(*this, x, y, w, h, 0, 0);
    return out;
}

namespace {

// The picture stb decoded (RGBA, freed here), or an empty one when it could not.
Image adopt_decoded(unsigned char* data, int w, int h) {
    if (!data) return Image();
    Image image(w, h);
    // Reads w * h * 4 bytes, so the decoder must have been asked for four channels. The copy has
    // to finish before the buffer is freed.
    std::copy(data, data + static_cast<size_t>(w) * h * 4, image.data());
    stbi_image_free(data);
    return image;
}

}  // namespace

bool Image::load_png(const std::string& path) {
    std::string bytes;
    if (read_file(path, bytes, kMaxPngFileBytes) != IoStatus::Ok) {
        *this = Image();
        return false;
    }
    return load_png_from_memory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool Image::load_png_from_memory(const uint8_t* bytes, size_t size) {
    // The layout is checked first, so that a damaged file never reaches the decoder with sizes
    // it would trust.
    if (size > kMaxPngFileBytes || !png_layout_is_sound(bytes, size)) {
        *this = Image();
        return false;
    }
    // n receives the file's own channel count and isn't used, since the final 4 makes stb deliver
    // RGBA. The size limit above also ensures that the cast to int keeps the value.
    int w = 0, h = 0, n = 0;
    // Decoded first: the size is only known once stbi_load has run.
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    *this = adopt_decoded(data, w, h);
    // A decoder failure arrives here as an empty picture, so this one test covers it.
    return !empty();
}

bool Image::save_png(const std::string& path) const {
    if (empty()) return false;
    // The last argument is the row stride in bytes; rows carry no padding. stb returns 0 on
    // failure.
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace engine
