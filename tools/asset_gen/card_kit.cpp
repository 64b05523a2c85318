/*
 * Draws the pieces of playing-card art straight into an image the caller supplies: suit symbols,
 * card outlines, stamp slots, glyph text and poker chips. Suits are defined as geometry in a unit
 * square, so one containment test serves every size; draw_suit samples it into a mask and then
 * paints from that mask. The other shapes are layered from simple primitives, so the order of
 * calls decides what stays visible. No state carries over between calls except one constant heart
 * bitmap.
 */
#include "tools/asset_gen/card_kit.h"

#include <cmath>
#include <string>
#include <vector>

namespace asset_gen {

Rgba suit_colour(Suit s) {
    switch (s) {
        case Suit::Hearts:
        case Suit::Diamonds:
            return palette::red;
        case Suit::Spades:
        case Suit::Clubs:
            return palette::black;
        case Suit::Nothing:
            return palette::grey;
    }
    // Reached only by a value outside the cases above, such as an integer cast to Suit.
    return palette::ink;
}

namespace {
bool in_disc(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}
// Inside the triangle a, b, c.
bool in_triangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                 double cy) {
    // Twice the signed area of a triangle: the sign tells which side of the edge 2-3 point 1 lies
    // on.
    auto side = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return (x1 - x3) * (y2 - y3) - (x2 - x3) * (y1 - y3);
    };
    const double d1 = side(px, py, ax, ay, bx, by);
    const double d2 = side(px, py, bx, by, cx, cy);
    const double d3 = side(px, py, cx, cy, ax, ay);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean the point is outside. Zeros count for neither side, so edges are inside,
    // and the corners may be given in either winding.
    return !(neg && pos);
}
}  // namespace

// u runs right and v runs down, both 0 to 1 across the symbol's box. Each suit is a union of
// overlapping parts.
bool suit_shape_contains(Suit s, double u, double v) {
    switch (s) {
        case Suit::Hearts:
            return in_disc(u, v, 0.27, 0.29, 0.26) || in_disc(u, v, 0.73, 0.29, 0.26) ||
                   in_triangle(u, v, 0.03, 0.4, 0.97, 0.4, 0.5, 0.99);
        case Suit::Diamonds:
            // The half height 0.52 exceeds 0.5, so the box trims the tips: at v = 0 the shape is
            // still about 0.035 wide.
            return std::abs(u - 0.5) / 0.46 + std::abs(v - 0.5) / 0.52 <= 1.0;
        case Suit::Spades:
            return in_disc(u, v, 0.28, 0.56, 0.24) || in_disc(u, v, 0.72, 0.56, 0.24) ||
                   in_triangle(u, v, 0.05, 0.5, 0.95, 0.5, 0.5, 0.0) ||
                   in_triangle(u, v, 0.5, 0.6, 0.28, 1.0, 0.72, 1.0);
        case Suit::Clubs:
            return in_disc(u, v, 0.5, 0.24, 0.22) || in_disc(u, v, 0.24, 0.56, 0.22) ||
                   in_disc(u, v, 0.76, 0.56, 0.22) || in_disc(u, v, 0.5, 0.5, 0.14) ||
                   in_triangle(u, v, 0.5, 0.5, 0.3, 1.0, 0.7, 1.0);
        case Suit::Nothing: {
            const double d = std::hypot(u - 0.5, v - 0.5);
            return d <= 0.48;
        }
    }
    return false;
}

void draw_suit(Image& img, Suit s, int x, int y, int w, int h, Rgba c, bool hollow,
               bool upside_down) {
    // 4 x 4 samples per pixel; a pixel is ink when at least half its samples are inside.
    std::vector<int> mask(static_cast<size_t>(w * h), 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of the quarter cells: with w = 10, pixel 0 is
                    // tested at u = 0.0125, 0.0375, 0.0625 and 0.0875.
                    const double u = (i + (sx + 0.5) / 4) / w;
                    double v = (j + (sy + 0.5) / 4) / h;
                    // Every suit is symmetric left to right, so flipping v alone equals a half
                    // turn.
                    if (upside_down) v = 1.0 - v;
                    hits += suit_shape_contains(s, u, v) ? 1 : 0;
                }
            mask[j * w + i] = hits >= 8 ? 1 : 0;
        }
    const bool ring_only = hollow || s == Suit::Nothing;
    // Needs the finished mask, because the outline test also reads the neighbours to the right and
    // below.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!mask[j * w + i]) continue;
            if (ring_only) {
                auto at = [&](int a, int b) {
                    // Outside the box counts as empty, so a shape touching the box edge still gets
                    // a closed outline.
                    return a >= 0 && b >= 0 && a < w && b < h && mask[b * w + a];
                };
                // Drops pixels with ink on all four sides, leaving a one-pixel rim.
                if (at(i - 1, j) && at(i + 1, j) && at(i, j - 1) && at(i, j + 1)) continue;
            }
            blend(img, x + i, y + j, c);
        }
}

void card_shape(Image& img, Rgba fill, Rgba border) {
    const int w = img.width(), h = img.height();
    fill_rect(img, 0, 0, w, h, fill);
    frame_rect(img, 0, 0, w, h, border);
    // Must follow the fill and frame, which would otherwise paint the corners again.
    clear_card_corners(img);
    // The border turns the rounded corners.
    put(img, 1, 1, border);
    put(img, w - 2, 1, border);
    put(img, 1, h - 2, border);
    put(img, w - 2, h - 2, border);
}

void clear_card_corners(Image& img) {
    const int w = img.width(), h = img.height();
    // Three pixels per corner, mirrored to the other corners: with w = 64, x = 1 also clears x =
    // 62.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) {
        put(img, x, y, kClear);
        put(img, w - 1 - x, y, kClear);
        put(img, x, h - 1 - y, kClear);
        put(img, w - 1 - x, h - 1 - y, kClear);
    }
}

void draw_loyalty_stamps(Image& img, int stamps, int top) {
    const Rgba slot_rim = mix(palette::paper, palette::red, 0.35);
    const Rgba prize_rim = palette::gold;
    for (int i = 0; i < LOYALTY_STAMP_SLOTS; ++i) {
        // Slots fill two columns row by row: i = 3 gives cx = 36.5 and cy = top + 10.5.
        const double cx = (i % 2 == 0 ? 20 : 36) + 0.5;
        const double cy = top + 10 * (i / 2) + 0.5;
        const bool last = i == LOYALTY_STAMP_SLOTS - 1;
        disc(img, cx, cy, 4.5, palette::paper_light);
        ring(img, cx, cy, 4.5, 1, last ? prize_rim : slot_rim);
        // A count of zero or less leaves every slot empty, and one above the slot total fills them
        // all.
        if (i >= stamps) continue;
        // A stamp: a red heart inside a red ring.
        ring(img, cx, cy, 4.5, 1, palette::red);
        static const std::vector<std::string> heart = {"##.##", "#####", ".###.", "..#.."};
        bitmap(img, static_cast<int>(cx) - 2, static_cast<int>(cy) - 1, heart, palette::red);
    }
}

int text_width(const GlyphTable& table, std::u32string_view text, int spacing) {
    return measure_text(table, text, spacing);
}

// Returns the width drawn, without the gap after the last glyph: widths 5 and 3 with spacing 1
// give 6 + 4 - 1 = 9. If nothing is drawn, the result is -spacing.
int draw_text(Image& img, const GlyphTable& table, int x, int y, std::u32string_view text, Rgba c,
              int spacing) {
    const int x0 = x;
    for (char32_t ch : text) {
        const auto it = table.find(ch);
        // A character absent from the table takes up no space at all.
        if (it == table.end()) continue;
        bitmap(img, x, y, it->second, c);
        const int gw =
            ch == U' ' ? static_cast<int>(it->second[0].size()) : glyph_width(it->second);
        x += gw + spacing;
    }
    return x - x0 - spacing;
}

void poker_chip(Image& img, double cx, double cy, double r, Rgba face, Rgba inlay) {
    constexpr double kPi = 3.14159265358979323846;
    constexpr int kInlays = 8;
    // The edge shows below the face.
    disc(img, cx, cy + 2, r, shade(face, 0.55));
    ring(img, cx, cy + 2, r + 0.5, 1, palette::ink);
    disc(img, cx, cy, r, face);
    for (int k = 0; k < kInlays; ++k) {
        // The half step centres the first inlay at 22.5 degrees, with the rest 45 degrees apart.
        const double a = (k + 0.5) * 2 * kPi / kInlays;
        // Sweeps about 10 degrees either side in steps finer than a pixel at ordinary sizes: at
        // radius 19, 0.02 radians is 0.38 pixels.
        for (double t = -0.17; t <= 0.17; t += 0.02)
            for (double d = r - 5; d < r - 0.5; d += 0.5)
                put(img, static_cast<int>(std::floor(cx + std::cos(a + t) * d)),
                    static_cast<int>(std::floor(cy + std::sin(a + t) * d)), inlay);
    }
    ring(img, cx, cy, r - 6, 1, mix(inlay, face, 0.35));
    // The inner radii count down from r, so r must exceed 7 for this centre to have any size.
    disc(img, cx, cy, r - 7, mix(face, palette::paper, 0.2));
    ring(img, cx, cy, r + 0.5, 1, palette::ink);
}

}  // namespace asset_gen
