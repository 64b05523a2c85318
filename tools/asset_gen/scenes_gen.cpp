// Card backs, the land cards of the floors and the title screen's menu cards.

#include <cmath>
#include <functional>

#include "game/catalogue/asset_paths.h"
#include "game/run/choice_ui_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/noise.h"

namespace asset_gen {

namespace paths = game::asset_paths;

namespace {
constexpr int W = paths::CARD_WIDTH;
constexpr int H = paths::CARD_HEIGHT;
constexpr double kPi = 3.14159265358979323846;

struct BackStyle {
    Rgba base;
    Rgba accent;
    int pattern;
};

// Whether the pattern has ink at (x, y) of the inner field.
bool pattern_at(int pattern, int x, int y) {
    switch (pattern) {
        case 0:
            return (x + y) % 6 == 0 || (x - y + 600) % 6 == 0;  // lattice
        case 1:
            return (x / 3 + y / 3) % 2 == 0;  // checks
        case 2:
            return (y % 5 == 0) || (x % 5 == 0 && y % 10 < 5);  // bricks
        case 3:
            return ((x % 6) - 3) * ((x % 6) - 3) + ((y % 6) - 3) * ((y % 6) - 3) <= 2;  // dots
        case 4:
            return (y + std::abs((x % 8) - 4)) % 6 == 0;  // chevrons
        case 5:
            return (x + y / 2) % 5 == 0;  // slants
        case 6: {                         // rings
            const double d = std::hypot(x - 24.5, y - 40.5);
            return static_cast<int>(d) % 5 == 0;
        }
        case 7:
            return (x % 8 < 4) != (y % 8 < 4) && (x + y) % 2 == 0;  // woven
        case 8: {                                                   // rays
            const double a = std::atan2(y - 40.5, x - 24.5);
            return static_cast<int>((a + kPi) / (2 * kPi) * 32) % 2 == 0;
        }
        default: {  // scales
            const int cx = (x / 6) * 6 + ((y / 4) % 2 ? 3 : 0);
            const int cy = (y / 4) * 4;
            return std::abs(std::hypot(x - cx - 3, y - cy) - 3) < 0.7;
        }
    }
}

void draw_back(Image& img, const BackStyle& s, int index) {
    card_shape(img, s.base, palette::ink);
    // Inner field with the pattern, framed by a light rim.
    const int fx = 4, fy = 4, fw = W - 8, fh = H - 8;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            if (pattern_at(s.pattern, x, y)) put(img, fx + x, fy + y, s.accent);
    frame_rect(img, 2, 2, W - 4, H - 4, mix(s.base, palette::paper, 0.55));
    frame_rect(img, fx - 1, fy - 1, fw + 2, fh + 2, shade(s.base, 0.6));
    // Centre medallion with a suit sign that cycles through the backs.
    const int cx = W / 2, cy = H / 2;
    disc(img, cx, cy, 11, shade(s.base, 0.55));
    ring(img, cx, cy, 11, 1.2, mix(s.accent, palette::paper, 0.5));
    const Suit suit = static_cast<Suit>(index % 4);
    draw_suit(img, suit, cx - 6, cy - 6, 13, 13, mix(s.accent, palette::paper, 0.7));
}

}  // namespace

void generate_card_backs(AssetWriter& out) {
    const BackStyle styles[paths::CARD_BACK_COUNT] = {
        {hex(0x7a1f3d), hex(0xa8344f), 0}, {hex(0x23306b), hex(0x3a4fa0), 0},
        {hex(0x1f5a3d), hex(0x2f8058), 1}, {hex(0x5a2a6b), hex(0x7d3f93), 3},
        {hex(0x6b3a1f), hex(0x955a2c), 2}, {hex(0x1f4f5a), hex(0x2d7483), 4},
        {hex(0x2a2a2a), hex(0x4a4a4a), 5}, {hex(0x8a6a1f), hex(0xb8902f), 6},
        {hex(0x7a1f1f), hex(0xb83a2f), 8}, {hex(0x1f2f4f), hex(0x8a6a2f), 9},
        {hex(0x3d1f4f), hex(0xd9a441), 7}, {hex(0x0f3a2f), hex(0xd9a441), 0},
        {hex(0x4f1f2f), hex(0xe07a8a), 3}, {hex(0x2f4f1f), hex(0x8ab83a), 4},
        {hex(0x1f1f3a), hex(0x6a5ad0), 6}, {hex(0x5a4a3a), hex(0x8a7a5a), 1},
        {hex(0x3a0f1f), hex(0x6a1f3a), 9}, {hex(0x104a6a), hex(0x3ab0d0), 5},
        {hex(0x6a104a), hex(0xd03ab0), 8}, {hex(0x1a1a1a), hex(0xd23749), 2},
    };
    for (int i = 0; i < paths::CARD_BACK_COUNT; ++i) {
        Image img(W, H);
        draw_back(img, styles[i], i);
        out.save_png(paths::card_back(i), img);
    }
}

namespace {

constexpr int LW = paths::LAND_CARD_WIDTH;

void sky(Image& img, Rgba top, Rgba bottom, int to_y) {
    for (int y = 0; y < to_y; ++y)
        fill_rect(img, 0, y, img.width(), 1, mix(top, bottom, y / static_cast<double>(to_y)));
}

void floorboards(Image& img, int from_y, Rgba c) {
    for (int y = from_y; y < img.height(); ++y) {
        fill_rect(img, 0, y, img.width(), 1, shade(c, 1.0 - (y - from_y) * 0.012));
        if ((y - from_y) % 5 == 0) fill_rect(img, 0, y, img.width(), 1, shade(c, 0.7));
    }
}

void brick_wall(Image& img, int to_y, Rgba c, uint64_t seed) {
    for (int y = 0; y < to_y; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool mortar = y % 6 == 5 || ((x + (y / 6 % 2) * 6) % 12 == 0);
            const double n = value_noise(x / 4.0, y / 4.0, seed);
            put(img, x, y, mortar ? shade(c, 0.55) : shade(c, 0.85 + 0.3 * n));
        }
}

void stairs(Image& img, bool up, Rgba c) {
    for (int i = 0; i < 7; ++i) {
        const int x = 30 + i * 12;
        const int y = up ? 70 - i * 8 : 30 + i * 8;
        fill_rect(img, x, y, 14, img.height() - y, shade(c, 0.8 + 0.04 * i));
        fill_rect(img, x, y, 14, 1, shade(c, 1.3));
    }
}

void lamp(Image& img, int x, int y, Rgba glow) {
    for (int r = 14; r > 0; r -= 2)
        disc(img, x, y, r, with_alpha(glow, 18));
    line(img, x, 0, x, y - 3, palette::ink);
    disc(img, x, y, 3, glow);
}

void finish_land(Image& img) {
    frame_rect(img, 1, 1, img.width() - 2, img.height() - 2, with_alpha(palette::paper, 160));
    frame_rect(img, 0, 0, img.width(), img.height(), palette::ink);
    clear_card_corners(img);
    put(img, 1, 1, palette::ink);
    put(img, img.width() - 2, 1, palette::ink);
    put(img, 1, img.height() - 2, palette::ink);
    put(img, img.width() - 2, img.height() - 2, palette::ink);
}

using Scene = std::function<void(Image&)>;

}  // namespace

// The ten floors, in the order of the floor-choice table.
void generate_land_cards(AssetWriter& out) {
    const Scene scenes[] = {
        // basement: damp bricks, pipes, a bare bulb
        [](Image& img) {
            brick_wall(img, 68, hex(0x5a5560), 11);
            floorboards(img, 68, hex(0x3a3840));
            fill_rect(img, 0, 14, LW, 4, hex(0x7a7f86));
            fill_rect(img, 0, 15, LW, 1, hex(0xb0b6bd));
            fill_rect(img, 96, 14, 4, 54, hex(0x7a7f86));
            lamp(img, 50, 30, hex(0xffe9a0));
        },
        // downward: stairs sinking into the dark
        [](Image& img) {
            sky(img, hex(0x2a1f3a), hex(0x07050c), 89);
            stairs(img, false, hex(0x4a3f5a));
            for (int i = 0; i < 12; ++i)
                put(img, 12 + i * 11, 8 + (i * 37) % 20, hex(0x8a7fa0));
        },
        // dungeon: stone, bars and a chain
        [](Image& img) {
            brick_wall(img, 72, hex(0x4a4f44), 21);
            floorboards(img, 72, hex(0x2f2f2a));
            fill_rect(img, 40, 16, 60, 46, hex(0x101010));
            for (int x = 44; x < 100; x += 8)
                fill_rect(img, x, 16, 2, 46, hex(0x8a8f96));
            frame_rect(img, 40, 16, 60, 46, hex(0x6a6f76));
            for (int y = 4; y < 40; y += 4)
                ring(img, 20, y, 2.2, 1, hex(0xa0a6ad));
        },
        // head office: windows over a night city, a desk
        [](Image& img) {
            sky(img, hex(0x1d2a55), hex(0x3a5a9a), 89);
            for (int i = 0; i < 4; ++i) {
                const int x = 8 + i * 33;
                fill_rect(img, x, 8, 26, 48, hex(0x0f1a3a));
                for (int b = 0; b < 5; ++b)
                    fill_rect(img, x + 2 + b * 5, 30 - (b * 7 + i * 3) % 18, 4, 26, hex(0x22305a));
                for (int k = 0; k < 10; ++k)
                    put(img, x + 3 + (k * 7) % 22, 36 + (k * 5) % 18, hex(0xffe08a));
                frame_rect(img, x, 8, 26, 48, hex(0xc0c8d8));
            }
            floorboards(img, 62, hex(0x2a3350));
            fill_rect(img, 40, 56, 60, 10, hex(0x6b3a1f));
            fill_rect(img, 40, 56, 60, 2, hex(0x955a2c));
        },
        // lounge: velvet, a sofa and a warm lamp
        [](Image& img) {
            sky(img, hex(0x4a1f4f), hex(0x2a0f30), 64);
            for (int x = 0; x < LW; x += 10)
                fill_rect(img, x, 0, 2, 64, hex(0x5a2a60));
            floorboards(img, 64, hex(0x3a1f2a));
            fill_rect(img, 30, 46, 80, 22, hex(0x8e1f3a));
            fill_rect(img, 26, 40, 10, 28, hex(0xa8344f));
            fill_rect(img, 104, 40, 10, 28, hex(0xa8344f));
            fill_rect(img, 34, 36, 72, 12, hex(0xa8344f));
            lamp(img, 122, 24, hex(0xffc27a));
        },
        // tavern: wooden walls, a bar with mugs
        [](Image& img) {
            for (int x = 0; x < LW; ++x) {
                const Rgba wood = shade(hex(0x7a4a2a), 0.85 + 0.25 * value_noise(x / 2.0, 0, 3));
                fill_rect(img, x, 0, 1, 60, x % 14 == 0 ? hex(0x4a2a18) : wood);
            }
            fill_rect(img, 0, 18, LW, 2, hex(0x4a2a18));
            for (int i = 0; i < 6; ++i) {
                const int x = 14 + i * 20;
                fill_rect(img, x, 8, 8, 10, i % 2 ? hex(0x2f7a4f) : hex(0x8e1f3a));
                fill_rect(img, x + 2, 4, 4, 4, i % 2 ? hex(0x2f7a4f) : hex(0x8e1f3a));
            }
            floorboards(img, 70, hex(0x5a3420));
            fill_rect(img, 0, 52, LW, 18, hex(0x955a2c));
            fill_rect(img, 0, 52, LW, 3, hex(0xc07a3c));
            for (int i = 0; i < 3; ++i) {
                const int x = 30 + i * 34;
                fill_rect(img, x, 40, 10, 12, hex(0xd9a441));
                fill_rect(img, x, 38, 10, 3, hex(0xfff4e0));
                frame_rect(img, x + 10, 43, 3, 6, hex(0xb8862f));
            }
            lamp(img, 70, 26, hex(0xffd08a));
        },
        // underground casino: green felt, a roulette wheel, chips
        [](Image& img) {
            sky(img, hex(0x1a0f20), hex(0x301a2a), 50);
            for (int y = 50; y < 89; ++y)
                fill_rect(img, 0, y, LW, 1, mix(hex(0x1f6a3d), hex(0x0f3a22), (y - 50) / 39.0));
            const double cx = 70, cy = 52;
            for (int k = 0; k < 36; ++k) {
                const double a0 = k * 2 * kPi / 36;
                for (double r = 10; r < 22; r += 0.5)
                    put(img, static_cast<int>(cx + std::cos(a0) * r * 1.6),
                        static_cast<int>(cy + std::sin(a0) * r * 0.6),
                        k % 2 ? hex(0xd23749) : hex(0x210b20));
            }
            disc(img, cx, cy, 6, hex(0xd9a441));
            for (int i = 0; i < 5; ++i) {
                disc(img, 16 + i * 4, 78 - i * 2, 4, i % 2 ? hex(0x3a4fa0) : hex(0xd23749));
                ring(img, 16 + i * 4, 78 - i * 2, 4, 1, hex(0xf3e6da));
            }
            lamp(img, 30, 16, hex(0xff7aa0));
            lamp(img, 110, 16, hex(0x7ad0ff));
        },
        // upward: stairs climbing into the light
        [](Image& img) {
            sky(img, hex(0xffe9c0), hex(0x9ad0ff), 89);
            for (int r = 40; r > 0; r -= 6)
                disc(img, 120, 12, r, with_alpha(hex(0xffffff), 30));
            stairs(img, true, hex(0xc0b0a0));
        },
        // vip area: red carpet, velvet ropes, gold
        [](Image& img) {
            sky(img, hex(0x3a0f1f), hex(0x1a0610), 60);
            for (int x = 6; x < LW; x += 22) {
                fill_rect(img, x, 14, 3, 40, hex(0xd9a441));
                fill_rect(img, x - 1, 12, 5, 3, hex(0xffe08a));
            }
            floorboards(img, 60, hex(0x2a1a10));
            for (int y = 60; y < 89; ++y) {
                const int half = 10 + (y - 60);
                fill_rect(img, 70 - half, y, half * 2, 1, hex(0xb81f2f));
            }
            for (int x = 6; x < LW - 22; x += 22)
                for (int i = 0; i <= 22; ++i)
                    put(img, x + i + 1, 26 + static_cast<int>(std::sin(i / 22.0 * kPi) * 6),
                        hex(0x8e1f3a));
        },
        // landlord's office: dark panels, a great desk, a portrait
        [](Image& img) {
            for (int x = 0; x < LW; ++x)
                fill_rect(img, x, 0, 1, 66, (x / 20) % 2 ? hex(0x2a0f14) : hex(0x34141a));
            fill_rect(img, 52, 8, 36, 40, hex(0xb8902f));
            fill_rect(img, 55, 11, 30, 34, hex(0x1a0a0a));
            disc(img, 70, 24, 6, hex(0x6a4a3a));
            fill_rect(img, 61, 31, 18, 14, hex(0x5a1f2a));
            floorboards(img, 66, hex(0x1a0a0a));
            fill_rect(img, 20, 56, 100, 14, hex(0x4a1a12));
            fill_rect(img, 20, 56, 100, 2, hex(0x8a3a22));
            lamp(img, 28, 20, hex(0xffb060));
        },
    };
    std::vector<Image> frames;
    for (const Scene& scene : scenes) {
        Image img(LW, H, engine::Color(0, 0, 0, 1));
        scene(img);
        finish_land(img);
        frames.push_back(img);
    }
    out.save_sprite_frames(paths::LAND_CARD_ART_SPRITE_FRAMES, frames, 5);
}

namespace {

const std::vector<std::string> kDoor = {"..#######..", ".#.......#.", ".#.......#.", ".#.......#.",
                                        ".#.......#.", ".#.......#.", ".#.......#.", ".#.....#.#.",
                                        ".#.......#.", ".#.......#.", ".#.......#.", ".#.......#.",
                                        ".#.......#.", "###########"};
const std::vector<std::string> kBook = {"###########", "#....#....#", "#.##.#.##.#", "#....#....#",
                                        "#.##.#.##.#", "#....#....#", "#.##.#.##.#", "#....#....#",
                                        "#.##.#.##.#", "#....#....#", "###########"};
const std::vector<std::string> kStar = {".....#.....", ".....#.....", "....###....", "....###....",
                                        "###########", ".#########.", "...#####...", "...#####...",
                                        "..###.###..", "..##...##..", ".#.......#."};

// A menu chip drawn round the chips' centre of the choice screens; the lower part of the
// card-sized frame stays clear.
void title_chip(Image& img, Rgba face, Rgba inlay, const std::function<void(Image&)>& emblem) {
    poker_chip(img, game::choice_ui_assets::CHIP_CENTRE_X, game::choice_ui_assets::CHIP_CENTRE_Y,
               game::choice_ui_assets::CHIP_RADIUS, face, inlay);
    emblem(img);
}

}  // namespace

// Exit, settings, collection, credits: four chips with a door, a cog, a book and a star.
void generate_title_cards(AssetWriter& out) {
    std::vector<Image> frames;
    const int cx = game::choice_ui_assets::CHIP_CENTRE_X;
    const int cy = game::choice_ui_assets::CHIP_CENTRE_Y;
    {
        Image img(W, H);
        title_chip(img, palette::red, palette::paper, [&](Image& i) {
            fill_rect(i, cx - 3, cy - 6, 7, 12, hex(0xb8862f));
            bitmap(i, cx - 5, cy - 7, kDoor, palette::ink);
        });
        frames.push_back(img);
    }
    {
        Image img(W, H);
        title_chip(img, palette::blue, palette::paper, [&](Image& i) {
            for (int k = 0; k < 8; ++k) {
                const double a = k * kPi / 4;
                disc(i, cx + std::cos(a) * 6, cy + std::sin(a) * 6, 2.2, palette::paper_light);
            }
            disc(i, cx, cy, 6, palette::paper_light);
            disc(i, cx, cy, 2.5, palette::blue);
        });
        frames.push_back(img);
    }
    {
        Image img(W, H);
        title_chip(img, palette::green, palette::paper, [&](Image& i) {
            fill_rect(i, cx - 5, cy - 5, 11, 11, palette::paper_light);
            bitmap(i, cx - 5, cy - 5, kBook, palette::ink);
        });
        frames.push_back(img);
    }
    {
        Image img(W, H);
        title_chip(img, palette::gold, palette::red_dark,
                   [&](Image& i) { bitmap(i, cx - 5, cy - 5, kStar, palette::red_dark); });
        frames.push_back(img);
    }
    out.save_sprite_frames(paths::TITLE_CARD_ART_SPRITE_FRAMES, frames, 4);
}

}  // namespace asset_gen
