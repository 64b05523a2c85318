// The choice screens' pictures: the five difficulty chips and their highlights, the stickers of
// the difficulty a starting deck has won with, the title chips' highlight, and the New game
// card's hold-to-confirm animation.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/run/choice_ui_assets.h"
#include "game/widgets/card_widget_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace paths = game::asset_paths;
namespace chips = game::choice_ui_assets;

namespace {

constexpr int W = paths::CARD_WIDTH;
constexpr int H = paths::CARD_HEIGHT;
constexpr double kCx = chips::CHIP_CENTRE_X;
constexpr double kCy = chips::CHIP_CENTRE_Y;
constexpr double kR = chips::CHIP_RADIUS;

struct ChipColours {
    Rgba face;
    Rgba inlay;
    Rgba numeral;
};

// White, red, green, black and purple, as the difficulty chips in the relic row.
constexpr ChipColours kDifficulty[] = {
    {palette::paper_light, palette::ink, palette::ink},
    {palette::red, palette::paper_light, palette::paper_light},
    {palette::green, palette::paper_light, palette::paper_light},
    {hex(0x2b2241), palette::paper_light, palette::paper_light},
    {hex(0x7b3aa8), palette::gold_light, palette::gold_light},
};

// A digit of the text face, drawn `scale` times as large with its middle at (cx, cy).
void numeral(Image& img, int digit, double cx, double cy, Rgba c, int scale) {
    const GlyphRows& rows = glyphs_5x9().at(static_cast<char32_t>(U'0' + digit));
    const int w = glyph_width(rows) * scale;
    const int h = 7 * scale;
    bitmap(img, static_cast<int>(std::lround(cx - w / 2.0)),
           static_cast<int>(std::lround(cy - h / 2.0)), rows, c, scale);
}

// A bright band just outside a chip of the given radius, its face and the edge below it.
Image chip_highlight(double radius) {
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = x + 0.5 - kCx;
            const double face = std::hypot(dx, y + 0.5 - kCy);
            const double edge = std::hypot(dx, y + 0.5 - kCy - 2);
            const double d = std::min(face, edge) - radius - 0.5;
            if (d <= 0 || d > 3) continue;
            put(img, x, y, d <= 2 ? palette::gold_light : with_alpha(palette::gold, 170));
        }
    return img;
}

void generate_difficulty_chips(AssetWriter& out) {
    const int n = chips::DIFFICULTY_CHIP_FRAMES / 2;
    Image sheet(W * chips::DIFFICULTY_CHIP_FRAMES, H);
    for (int i = 0; i < n; ++i) {
        Image chip(W, H);
        const ChipColours& c = kDifficulty[i];
        poker_chip(chip, kCx, kCy, kR, c.face, c.inlay);
        numeral(chip, i, kCx, kCy, c.numeral, 2);
        paste(sheet, chip, i * W, 0);
        paste(sheet, chip_highlight(kR), (i + n) * W, 0);
    }
    out.save_png(chips::DIFFICULTY_CHIPS, sheet);

    // The stickers: a small chip of each difficulty with its digit.
    const int s = chips::DIFFICULTY_CHIP_BADGE_SIZE;
    Image badges(s * chips::DIFFICULTY_CHIP_BADGE_FRAMES, s);
    for (int i = 0; i < chips::DIFFICULTY_CHIP_BADGE_FRAMES; ++i) {
        Image badge(s, s);
        const ChipColours& c = kDifficulty[i];
        disc(badge, s / 2.0, s / 2.0, s / 2.0, palette::ink);
        disc(badge, s / 2.0, s / 2.0, s / 2.0 - 1, c.face);
        ring(badge, s / 2.0, s / 2.0, s / 2.0 - 1, 1, c.inlay);
        const GlyphRows& rows = glyphs_3x7().at(static_cast<char32_t>(U'0' + i));
        bitmap(badge, (s - glyph_width(rows)) / 2, (s - 5) / 2, rows, c.numeral);
        paste(badges, badge, i * s, 0);
    }
    out.save_png(chips::DIFFICULTY_CHIP_BADGES, badges);

    out.save_png(chips::TITLE_CHIP_HIGHLIGHT, chip_highlight(kR));
}

// The hold animation: a bright line runs round the land card clockwise from the top middle,
// the card warming under it, until the frame is closed.
void generate_new_game_hold(AssetWriter& out) {
    const int margin = game::card_widget_assets::HIGHLIGHT_MARGIN;
    const int w = paths::LAND_CARD_WIDTH + 2 * margin;
    const int h = H + 2 * margin;
    const double perimeter = 2.0 * (w + h);
    // How far round the frame, from the top middle, a border pixel lies (0 to 1).
    auto along = [&](int x, int y) {
        double s;
        if (y < margin + 1 && x >= w / 2) {
            s = x - w / 2.0;
        } else if (x >= w - margin - 1) {
            s = w / 2.0 + y;
        } else if (y >= h - margin - 1) {
            s = w / 2.0 + h + (w - x);
        } else if (x < margin + 1) {
            s = w / 2.0 + h + w + (h - y);
        } else {
            s = w / 2.0 + 2.0 * h + w + x;
        }
        return s / perimeter;
    };
    std::vector<Image> frames;
    for (int f = 0; f < chips::NEW_GAME_HOLD_FRAMES; ++f) {
        const double done = (f + 1) / static_cast<double>(chips::NEW_GAME_HOLD_FRAMES);
        Image img(w, h);
        blend_rect(img, margin, margin, w - 2 * margin, h - 2 * margin,
                   with_alpha(palette::gold_light, static_cast<int>(std::lround(50 * done))));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool border =
                    x <= margin || y <= margin || x >= w - margin - 1 || y >= h - margin - 1;
                if (!border || along(x, y) > done) continue;
                const bool outer = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                put(img, x, y, outer ? with_alpha(palette::gold, 220) : palette::gold_light);
            }
        // The corners stay round.
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            put(img, x, y, kClear);
        frames.push_back(std::move(img));
    }
    out.save_sprite_frames(chips::NEW_GAME_HOLD, frames, 4);
}

}  // namespace

void generate_choice_screen_art(AssetWriter& out) {
    generate_difficulty_chips(out);
    generate_new_game_hold(out);
}

}  // namespace asset_gen
