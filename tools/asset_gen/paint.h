#pragma once

// Small deterministic drawing kit for the asset generator: packed colours, a seeded random
// source and pixel-level painting on engine::Image.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image.h"

namespace asset_gen {

using engine::Image;

// Packed as the image stores it: bytes r, g, b, a (0xAABBGGRR read as a little-endian word).
using Rgba = uint32_t;

constexpr Rgba rgba(int r, int g, int b, int a = 255) {
    return static_cast<Rgba>(r & 0xff) | (static_cast<Rgba>(g & 0xff) << 8) |
           (static_cast<Rgba>(b & 0xff) << 16) | (static_cast<Rgba>(a & 0xff) << 24);
}
constexpr Rgba hex(uint32_t rgb, int a = 255) {
    return rgba((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, a);
}
constexpr int red(Rgba c) {
    return c & 0xff;
}
constexpr int green(Rgba c) {
    return (c >> 8) & 0xff;
}
constexpr int blue(Rgba c) {
    return (c >> 16) & 0xff;
}
constexpr int alpha(Rgba c) {
    return (c >> 24) & 0xff;
}
constexpr Rgba with_alpha(Rgba c, int a) {
    return (c & 0x00ffffffu) | (static_cast<Rgba>(a & 0xff) << 24);
}
constexpr Rgba kClear = 0;

// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgba mix(Rgba a, Rgba b, double t);
// Scales the colour channels (not alpha) by f, clamped.
Rgba shade(Rgba c, double f);
// A colour from hue (0..1), saturation and value.
Rgba hsv(double h, double s, double v, int a = 255);

// SplitMix64: a fixed, seedable sequence, so every run of the generator writes the same bytes.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // Whole number from lo to hi, both included.
    int range(int lo, int hi);
    // Real number in [0, 1).
    double real();
    bool chance(double p) { return real() < p; }

  private:
    uint64_t state_;
};

// Stable 64-bit hash of a string (FNV-1a), for seeding per picture.
uint64_t hash_string(std::string_view s);

bool inside(const Image& img, int x, int y);
void put(Image& img, int x, int y, Rgba c);
// Alpha-over blend of c onto the pixel.
void blend(Image& img, int x, int y, Rgba c);
Rgba get(const Image& img, int x, int y);
void fill_rect(Image& img, int x, int y, int w, int h, Rgba c);
void blend_rect(Image& img, int x, int y, int w, int h, Rgba c);
void frame_rect(Image& img, int x, int y, int w, int h, Rgba c);
void line(Image& img, int x0, int y0, int x1, int y1, Rgba c, bool blended = false);
void disc(Image& img, double cx, double cy, double r, Rgba c);
void ring(Image& img, double cx, double cy, double r, double thickness, Rgba c);
// Draws a bitmap authored as rows of characters: '#' is c, any other character is left alone.
void bitmap(Image& img, int x, int y, const std::vector<std::string>& rows, Rgba c, int scale = 1,
            bool flip_v = false);
// Copies `src` onto `dst` at (x, y), blending.
void paste(Image& dst, const Image& src, int x, int y);
// Rotated by 180 degrees.
Image rotated_180(const Image& src);
// Adds a one-pixel outline of colour c around every opaque pixel (8-neighbourhood).
void outline(Image& img, Rgba c);

}  // namespace asset_gen
