// The fortune teller's mat: a purple cloth with a gold hem that unrolls from its middle, then
// its signs (a moon, a sun and small stars) light up. One sheet, frames side by side.

#include <cmath>

#include "game/events/event_fortune_teller.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace {

constexpr int W = game::EventFortuneTeller::MAT_FRAME_WIDTH;
constexpr int H = 124;
constexpr int UNROLL_FRAMES = game::EventFortuneTeller::MAT_START_FRAMES;
constexpr int LIGHT_FRAMES = 3;

const Rgba kCloth = hex(0x3b1f4f);
const Rgba kClothDark = hex(0x2a1538);
const Rgba kHem = palette::gold;

// The cloth, `open` of its width shown (0 to 1), the signs at `glow` (0 to 1).
Image mat_frame(double open, double glow) {
    Image img(W, H);
    const int half = static_cast<int>(std::lround(open * (W / 2.0)));
    const int left = W / 2 - half;
    const int width = 2 * half;
    if (width <= 0) return img;
    fill_rect(img, left, 0, width, H, kCloth);
    for (int y = 0; y < H; y += 4)
        for (int x = left + ((y / 4) % 2) * 2; x < left + width; x += 4)
            put(img, x, y, kClothDark);
    frame_rect(img, left, 0, width, H, kHem);
    frame_rect(img, left + 3, 3, width - 6, H - 6, with_alpha(kHem, 140));
    // The rolled edges.
    fill_rect(img, left, 0, 3, H, shade(kCloth, 1.4));
    fill_rect(img, left + width - 3, 0, 3, H, shade(kCloth, 1.4));
    if (glow <= 0) return img;
    const int a = static_cast<int>(std::lround(255 * glow));
    // The moon at the left, the sun at the right, stars between them.
    disc(img, 26, H / 2.0, 10, with_alpha(palette::paper_light, a));
    disc(img, 31, H / 2.0 - 2, 9, kCloth);
    disc(img, W - 26, H / 2.0, 8, with_alpha(palette::gold_light, a));
    for (int r = 0; r < 8; ++r) {
        const double angle = r * 3.14159265358979 / 4;
        line(img, W - 26 + static_cast<int>(std::lround(std::cos(angle) * 10)),
             H / 2 + static_cast<int>(std::lround(std::sin(angle) * 10)),
             W - 26 + static_cast<int>(std::lround(std::cos(angle) * 13)),
             H / 2 + static_cast<int>(std::lround(std::sin(angle) * 13)),
             with_alpha(palette::gold_light, a), true);
    }
    const int stars[][2] = {{50, 12},         {W - 50, 14}, {70, H - 12},
                            {W - 72, H - 10}, {W / 2, 8},   {W / 2, H - 8}};
    for (const auto& s : stars) {
        put(img, s[0], s[1], with_alpha(palette::gold_light, a));
        put(img, s[0] - 1, s[1], with_alpha(palette::gold_light, a / 2));
        put(img, s[0] + 1, s[1], with_alpha(palette::gold_light, a / 2));
        put(img, s[0], s[1] - 1, with_alpha(palette::gold_light, a / 2));
        put(img, s[0], s[1] + 1, with_alpha(palette::gold_light, a / 2));
    }
    return img;
}

}  // namespace

void generate_fortune_teller_mat(AssetWriter& out) {
    const int frames = UNROLL_FRAMES + LIGHT_FRAMES;
    Image sheet(W * frames, H);
    for (int i = 0; i < UNROLL_FRAMES; ++i)
        paste(sheet, mat_frame((i + 1) / static_cast<double>(UNROLL_FRAMES), 0), i * W, 0);
    for (int i = 0; i < LIGHT_FRAMES; ++i)
        paste(sheet, mat_frame(1, (i + 1) / static_cast<double>(LIGHT_FRAMES)),
              (UNROLL_FRAMES + i) * W, 0);
    out.save_png(game::EventFortuneTeller::MAT_SHEET, sheet);
}

}  // namespace asset_gen
