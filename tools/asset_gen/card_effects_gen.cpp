// The pictures the card shader combines with a card's art: foil, metal, wear and burn.

#include <algorithm>
#include <cmath>
#include <set>

#include "game/catalogue/asset_paths.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/noise.h"

namespace asset_gen {

namespace paths = game::asset_paths;

namespace {
// Computes card-sized overlay pictures from noise and seeded random draws, so that a run repeats
// the same pixels. Foil, metal and burn are formulas evaluated per pixel with fixed noise seeds.
// Wear and grime start a blank picture and a fresh Rng from each picture's number, then pass both
// through small helpers that blend marks on top of each other. Each helper advances the shared
// Rng, so adding, removing or reordering a draw changes all the marks that follow in that picture,
// but no other picture.
constexpr int W = paths::CARD_WIDTH;
constexpr int H = paths::CARD_HEIGHT;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// A holographic sheen: diagonal rainbow bands that travel one full cycle over the 128 frames.
void generate_foil_backgrounds(AssetWriter& out) {
    for (int n = 1; n <= paths::FOIL_BACKGROUND_COUNT; ++n) {
        // t stops one step short of 1 (frame 65 of 128 has 0.5), because t = 1 would repeat the
        // first frame and make the loop stutter.
        const double t = (n - 1) / static_cast<double>(paths::FOIL_BACKGROUND_COUNT);
        Image img(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double d = (x * 0.8 + y * 0.55) / 70.0;
                const double hue = d + t;
                // Three sheen bands fit in one turn of the hue. Subtracting t moves them against
                // the hue, and by exactly one period over the set, so both close the loop
                // together. The wobble below leaves t out and stays in place.
                const double sheen = 0.5 + 0.5 * std::sin((d * 3.0 - t) * 2 * kPi);
                const double wobble = value_noise(x / 9.0, y / 9.0, 77) * 0.12;
                put(img, x, y, hsv(hue + wobble, 0.45 + 0.2 * sheen, 0.75 + 0.25 * sheen));
            }
        out.save_png(paths::foil_background(n), img);
    }
}

// Brushed metal: horizontal streaks with a soft diagonal highlight.
void generate_metallic_texture(AssetWriter& out) {
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Only x is stretched, so the noise changes slowly along a row and quickly from row to
            // row, which makes the streaks.
            const double streak =
                value_noise(x / 14.0, y * 1.0, 5) * 0.6 + value_noise(x / 3.0, y * 1.0, 6) * 0.4;
            const double glint = std::exp(-std::pow((x - y * 0.64 - 8) / 14.0, 2));
            // With noise at 1 on the middle of the glint v reaches 250, and the blue tint of 6
            // would give 256; hence the min below.
            const int v = static_cast<int>(110 + 70 * streak + 70 * glint);
            put(img, x, y, rgba(v, v, std::min(255, v + 6)));
        }
    out.save_png(paths::METALLIC_TEXTURE, img);
}

namespace {

// Distress pictures are numbered 1..DISTRESS_LAST with a few numbers missing, as wear sets grow
// and shrink; the picture at list position NO_DISTRESS_FRAME (the 23rd that exists) is blank.
constexpr int kDistressLast = 50;
const std::set<int> kDistressGaps = {13, 37};
// Counted from 0 over the pictures that exist, not by their number: with 13 missing, position 22
// is picture 24. Changing a gap below that moves the blank picture to another number.
constexpr int kNoDistressPosition = 22;

void scratch(Image& img, Rng& rng, Rgba light) {
    const int x0 = rng.range(2, W - 3), y0 = rng.range(2, H - 3);
    // Half a turn covers every slant, since a line has no direction.
    const double ang = rng.real() * kPi;
    const int len = rng.range(4, 14);
    const int x1 = std::clamp(x0 + static_cast<int>(std::cos(ang) * len), 1, W - 2);
    const int y1 = std::clamp(y0 + static_cast<int>(std::sin(ang) * len), 1, H - 2);
    line(img, x0, y0, x1, y1, light, true);
}

// A fold across the card: a light ridge with a dark valley beside it.
void crease(Image& img, Rng& rng) {
    const bool across = rng.chance(0.6);
    const int a = across ? rng.range(15, H - 15) : rng.range(10, W - 10);
    // range includes both ends, so a fold down the card has b between 2 and W - 2, and its shadow
    // at j + 1 still lands on the last column at most.
    const int b = a + rng.range(-8, 8);
    for (int i = 0; i < (across ? W : H); ++i) {
        const int j = a + (b - a) * i / (across ? W : H);
        if (rng.chance(0.15)) continue;
        if (across) {
            blend(img, i, j, with_alpha(palette::paper_light, 150));
            blend(img, i, j + 1, with_alpha(palette::ink, 55));
        } else {
            blend(img, j, i, with_alpha(palette::paper_light, 150));
            blend(img, j + 1, i, with_alpha(palette::ink, 55));
        }
    }
}

// Rubbed edges: the border wears through to pale paper in patches.
void worn_edges(Image& img, Rng& rng, double amount) {
    // Drawn once before the loops, so all pixels sample one noise field and the patches hang
    // together.
    const uint64_t seed = rng.next();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int edge = std::min({x, y, W - 1 - x, H - 1 - y});
            if (edge > 3) continue;
            const double n = value_noise(x / 3.0, y / 3.0, seed);
            // The wear fades inward: at the lowest amount, 0.6, noise of 1 gives 0.38 one pixel
            // in, which shows, but 0.16 two pixels in, which does not.
            const double wear = n * amount - edge * 0.22;
            if (wear > 0.35)
                blend(
                    img, x, y,
                    with_alpha(palette::paper_light, std::min(230, static_cast<int>(wear * 320))));
        }
}

// A dog-eared corner: a pale triangle folded over one corner, with a shadow line.
void dog_ear(Image& img, Rng& rng) {
    const int size = rng.range(4, 9);
    // Bit 0 picks the right side and bit 1 the bottom, so 3 is the bottom right corner.
    const int corner = rng.range(0, 3);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size - j; ++i) {
            int x = i, y = j;
            if (corner & 1) x = W - 1 - i;
            if (corner & 2) y = H - 1 - j;
            const bool rim = i + j == size - 1;
            blend(img, x, y,
                  rim ? with_alpha(palette::ink, 120) : with_alpha(palette::paper_shadow, 200));
        }
}

}  // namespace

void generate_distress(AssetWriter& out) {
    int position = 0;
    for (int n = 1; n <= kDistressLast; ++n) {
        if (kDistressGaps.count(n)) continue;
        Image img(W, H);
        if (position != kNoDistressPosition) {
            Rng rng(0xD15C0ull + static_cast<uint64_t>(n) * 131);
            const double strength = 0.6 + rng.real() * 0.9;
            worn_edges(img, rng, strength);
            const int scratches = rng.range(1, 6);
            for (int i = 0; i < scratches; ++i)
                scratch(img, rng, with_alpha(palette::paper_light, rng.range(70, 140)));
            // The chance is drawn either way, but a crease takes many more draws, so the nicks
            // below depend on whether it happened.
            if (rng.chance(0.45)) crease(img, rng);
            if (rng.chance(0.3)) dog_ear(img, rng);
            const int nicks = rng.range(0, 8);
            for (int i = 0; i < nicks; ++i) {
                // One draw after another: the order of a call's arguments is not fixed.
                const int x = rng.range(1, W - 2);
                const int y = rng.range(1, H - 2);
                blend(img, x, y, with_alpha(palette::ink, rng.range(40, 90)));
            }
        }
        out.save_png(paths::distress(n), img);
        ++position;
    }
}

namespace {

void smudge(Image& img, Rng& rng, Rgba colour, int max_alpha) {
    // The centre may lie on the card's edge, so the loops below also pass blend coordinates
    // outside the image, negative ones included.
    const double cx = rng.range(0, W), cy = rng.range(0, H);
    const double rx = rng.range(5, 18), ry = rng.range(5, 18);
    const uint64_t seed = rng.next();
    for (int y = static_cast<int>(cy - ry); y <= cy + ry; ++y)
        for (int x = static_cast<int>(cx - rx); x <= cx + rx; ++x) {
            const double d = std::hypot((x - cx) / rx, (y - cy) / ry);
            if (d >= 1) continue;
            const double n = value_noise(x / 3.0, y / 3.0, seed);
            const double a = (1 - d) * (0.4 + 0.6 * n) * max_alpha;
            blend(img, x, y, with_alpha(colour, static_cast<int>(a)));
        }
}

void fingerprint(Image& img, Rng& rng, Rgba colour) {
    // The print reaches less than 8 pixels from its centre at any angle, so this margin keeps it
    // whole on the card.
    const double cx = rng.range(8, W - 8), cy = rng.range(8, H - 8);
    const double ang = rng.real() * kPi;
    for (int y = static_cast<int>(cy - 9); y <= cy + 9; ++y)
        for (int x = static_cast<int>(cx - 9); x <= cx + 9; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double u = dx * std::cos(ang) + dy * std::sin(ang);
            const double v = -dx * std::sin(ang) + dy * std::cos(ang);
            const double d = std::hypot(u / 6.0, v / 8.0);
            if (d >= 1) continue;
            // Ridges about 1 pixel wide repeat every 2.2. Scaling v by 0.75 gives the loops the
            // same 6 to 8 proportion as the outline.
            if (std::fmod(std::hypot(u, v * 0.75) + 0.3, 2.2) < 1.0)
                blend(img, x, y, with_alpha(colour, static_cast<int>((1 - d) * 70)));
        }
}

void cup_ring(Image& img, Rng& rng) {
    const double cx = rng.range(0, W), cy = rng.range(0, H), r = rng.range(10, 16);
    ring(img, cx, cy, r, 1.6, with_alpha(hex(0x7a4a22), 70));
    ring(img, cx, cy, r - 1.5, 1.0, with_alpha(hex(0x7a4a22), 25));
}

}  // namespace

void generate_grime(AssetWriter& out) {
    const Rgba dirt[] = {hex(0x5a4630), hex(0x3f3a2a), hex(0x6b5a3c), hex(0x4a3b45)};
    for (int n = 1; n <= paths::GRIME_COUNT; ++n) {
        Image img(W, H);
        if (n != paths::GRIME_COUNT) {
            Rng rng(0x6E1Eull + static_cast<uint64_t>(n) * 977);
            // The range has to match the four entries of dirt, as both ends can be drawn.
            const Rgba c = dirt[rng.range(0, 3)];
            const int smudges = rng.range(1, 4);
            for (int i = 0; i < smudges; ++i)
                smudge(img, rng, c, rng.range(25, 70));
            if (rng.chance(0.35)) fingerprint(img, rng, c);
            if (rng.chance(0.12)) cup_ring(img, rng);
            const int specks = rng.range(3, 20);
            for (int i = 0; i < specks; ++i) {
                const int x = rng.range(0, W - 1);
                const int y = rng.range(0, H - 1);
                blend(img, x, y, with_alpha(c, rng.range(60, 150)));
            }
        }
        out.save_png(paths::grime(n), img);
    }
}

// Fifteen burn frames: 0 is the untouched card; then a ragged glowing front eats the card from
// the bottom up, charring the paper ahead of it, until nothing is left.
void generate_burn(AssetWriter& out) {
    constexpr int kFrames = 15;
    std::vector<Image> frames;
    for (int f = 0; f < kFrames; ++f) {
        Image img(W, H, engine::Color(1, 1, 1, 1));
        if (f > 0) {
            // The front climbs by (H + 22) / 14 rows a frame and ends at H + 6 - (H + 22) = -16.
            // That lies far enough above the card that even the top row, with the raggedness at
            // its lowest of -8, has d = 8 and is cleared.
            const double front = H + 6 - (H + 22) * (f / static_cast<double>(kFrames - 1));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // The noise does not depend on f, so the front keeps its outline as it rises
                    // and a burnt pixel never comes back. The second term grows towards the sides,
                    // which therefore burn ahead of the middle.
                    const double ragged = (fractal_noise(x / 7.0, y / 7.0, 31) - 0.5) * 16 +
                                          std::abs(x - W / 2.0) * 0.18;
                    const double d = y - (front - ragged);  // > 0: the fire has passed
                    Rgba c;
                    if (d > 2.5) {
                        c = kClear;
                    } else if (d > 0.8) {
                        c = mix(hex(0xffe066), hex(0xff6a1a), (d - 0.8) / 1.7);
                    } else if (d > -7) {
                        const double t = (d + 7) / 7.8;  // 0 far from the front, 1 at it
                        c = mix(rgba(255, 255, 255), mix(hex(0x8a4a2a), hex(0x24120e), t),
                                std::min(1.0, t * 1.3));
                    } else {
                        c = rgba(255, 255, 255);
                    }
                    put(img, x, y, c);
                }
        }
        frames.push_back(img);
    }
    out.save_sprite_frames(paths::BURN_SPRITE_FRAMES, frames, kFrames);
}

}  // namespace asset_gen
