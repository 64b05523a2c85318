/*
 * Colours are computed in doubles and brought back to bytes through one rounding clamp, and shapes
 * are built on two pixel writers: one replaces the pixel, the other composites over it. Both
 * ignore positions outside the image, so a shape may hang over an edge without clipping of its
 * own. The writer a shape uses decides what a translucent colour does: filled and framed
 * rectangles replace, while discs, rings, bitmaps and pasted images composite.
 */
#include "tools/asset_gen/paint.h"

#include <algorithm>
#include <cmath>

namespace asset_gen {

namespace {
// Rounds, then limits: 254.6 becomes 255 and -3 becomes 0. Without the limit, the mask in rgba
// would wrap 256 round to 0.
int clamp_byte(double v) {
    return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgba mix(Rgba a, Rgba b, double t) {
    return rgba(clamp_byte(red(a) + (red(b) - red(a)) * t),
                clamp_byte(green(a) + (green(b) - green(a)) * t),
                clamp_byte(blue(a) + (blue(b) - blue(a)) * t),
                clamp_byte(alpha(a) + (alpha(b) - alpha(a)) * t));
}

Rgba shade(Rgba c, double f) {
    return rgba(clamp_byte(red(c) * f), clamp_byte(green(c) * f), clamp_byte(blue(c) * f),
                alpha(c));
}

Rgba hsv(double h, double s, double v, int a) {
    // Hue wraps round, so 1.25 means 0.25 and -0.25 means 0.75.
    h = h - std::floor(h);
    const double i = std::floor(h * 6.0);
    // The sixth of the colour wheel picks the case and f is the way through it. Hue 0.25 at full
    // saturation and value gives i = 1 and f = 0.5, so q = 0.5 and the colour is (128, 255, 0).
    const double f = h * 6.0 - i;
    const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    double r = v, g = t, b = p;
    switch (static_cast<int>(i) % 6) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    return rgba(clamp_byte(r * 255), clamp_byte(g * 255), clamp_byte(b * 255), a);
}

uint64_t Rng::next() {
    // The state moves by a fixed step and the scrambling touches the returned value alone. Values
    // depend on the order of calls, so an added draw shifts all the later ones.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::range(int lo, int hi) {
    // An empty or reversed range gives lo without drawing a number, so the sequence does not
    // advance.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

double Rng::real() {
    return static_cast<double>(next() >> 11) / 9007199254740992.0;
}

uint64_t hash_string(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned, because a signed char above 127 would be sign-extended and change the hash
    // from platform to platform.
    for (unsigned char ch : s) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

bool inside(const Image& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height();
}

void put(Image& img, int x, int y, Rgba c) {
    if (inside(img, x, y)) img.set_pixel_rgba8(x, y, c);
}

Rgba get(const Image& img, int x, int y) {
    return inside(img, x, y) ? img.get_pixel_rgba8(x, y) : kClear;
}

void blend(Image& img, int x, int y, Rgba c) {
    if (!inside(img, x, y)) return;
    const int sa = alpha(c);
    if (sa == 255) {
        img.set_pixel_rgba8(x, y, c);
        return;
    }
    // With clear colours gone, a is above zero, so oa below cannot be zero when it divides.
    if (sa == 0) return;
    const Rgba d = img.get_pixel_rgba8(x, y);
    const double a = sa / 255.0;
    const double da = alpha(d) / 255.0;
    // Coverage of the result, by which the channels are divided because they are stored
    // unmultiplied. With a and da both 0.5, oa is 0.75, and 200 over 100 gives (100 + 25) / 0.75,
    // rounded to 167.
    const double oa = a + da * (1 - a);
    auto ch = [&](int s, int dd) { return (s * a + dd * da * (1 - a)) / oa; };
    img.set_pixel_rgba8(x, y,
                        rgba(clamp_byte(ch(red(c), red(d))), clamp_byte(ch(green(c), green(d))),
                             clamp_byte(ch(blue(c), blue(d))), clamp_byte(oa * 255)));
}

void fill_rect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            put(img, i, j, c);
}

void blend_rect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            blend(img, i, j, c);
}

void frame_rect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int i = x; i < x + w; ++i) {
        // The corners are visited twice, which does not show because put replaces the pixel;
        // blending here would make translucent corners denser.
        put(img, i, y, c);
        put(img, i, y + h - 1, c);
    }
    for (int j = y; j < y + h; ++j) {
        put(img, x, j, c);
        put(img, x + w - 1, j, c);
    }
}

void line(Image& img, int x0, int y0, int x1, int y1, Rgba c, bool blended) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's running error, in whole numbers. Both end points are drawn and no pixel is
    // visited twice, so a blended line has even density.
    int err = dx + dy;
    for (;;) {
        if (blended) {
            blend(img, x0, y0, c);
        } else {
            put(img, x0, y0, c);
        }
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void disc(Image& img, double cx, double cy, double r, Rgba c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            // Distance is taken from the pixel's centre: a centre of 7.5 sits in the middle of
            // pixel 7, while 8.0 sits on the border between pixels 7 and 8.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) blend(img, x, y, c);
        }
}

void ring(Image& img, double cx, double cy, double r, double thickness, Rgba c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The thickness grows inwards from r: radius 5 and thickness 1 take distances above 4
            // and up to 5.
            if (d <= r && d > r - thickness) blend(img, x, y, c);
        }
}

void bitmap(Image& img, int x, int y, const std::vector<std::string>& rows, Rgba c, int scale,
            bool flip_v) {
    const int n = static_cast<int>(rows.size());
    for (int j = 0; j < n; ++j) {
        // Flipping reads the rows from the last to the first; (x, y) stays the top left corner
        // either way.
        const std::string& row = rows[flip_v ? n - 1 - j : j];
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            if (row[i] != '#') continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    blend(img, x + i * scale + sx, y + j * scale + sy, c);
        }
    }
}

void paste(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            blend(dst, x + i, y + j, src.get_pixel_rgba8(i, j));
}

Image rotated_180(const Image& src) {
    Image out(src.width(), src.height());
    for (int j = 0; j < src.height(); ++j)
        for (int i = 0; i < src.width(); ++i)
            out.set_pixel_rgba8(src.width() - 1 - i, src.height() - 1 - j,
                                src.get_pixel_rgba8(i, j));
    return out;
}

void outline(Image& img, Rgba c) {
    // Neighbours are looked up in the untouched copy. Read from img, a pixel just painted would
    // count as filled and the outline would creep on across the clear area.
    const Image copy = img;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (alpha(copy.get_pixel_rgba8(x, y)) != 0) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = alpha(get(copy, x + dx, y + dy)) > 0;
            if (near) img.set_pixel_rgba8(x, y, c);
        }
}

}  // namespace asset_gen
