// Pictures that card rules draw over a card's face: the Gravecard's numbers, rising hands and
// ground, the Scratchcard's digits, the Flash card's hidden and revealed numbers, and the Jack in
// a Box's box with its corner suit icons.

#include <string>

#include "game/effects/cards/card_overlay_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"

namespace asset_gen {

namespace {

namespace overlay = game::card_overlay_assets;

const engine::Color kClear(0, 0, 0, 0);

std::u32string digits(int n) {
    const std::string text = std::to_string(n);
    return std::u32string(text.begin(), text.end());
}

// A number centred in the box (x, y, w, h).
void centred_number(Image& img, int n, int x, int y, int w, int h, Rgba c) {
    const GlyphTable& font = glyphs_5x9();
    const int tw = text_width(font, digits(n));
    draw_text(img, font, x + (w - tw) / 2, y + (h - 9) / 2, digits(n), c);
}

// A round badge with a number, one per frame in a row.
void generate_gravecard_numbers(AssetWriter& out) {
    const int w = overlay::GRAVECARD_NUMBER_WIDTH;
    const int h = overlay::GRAVECARD_NUMBER_HEIGHT;
    Image sheet(w * overlay::GRAVECARD_NUMBER_FRAMES, h, kClear);
    for (int n = 1; n <= overlay::GRAVECARD_NUMBER_FRAMES; ++n) {
        const int x = (n - 1) * w;
        disc(sheet, x + w / 2.0 - 0.5, h / 2.0 - 0.5, w / 2.0 - 0.5, palette::grey);
        ring(sheet, x + w / 2.0 - 0.5, h / 2.0 - 0.5, w / 2.0 - 0.5, 1, palette::ink);
        centred_number(sheet, n, x, 0, w, h, palette::paper_light);
    }
    out.save_png(overlay::GRAVECARD_NUMBERS, sheet);
}

// The ground cracking open, then a hand rising from it with `fingers` fingers up.
void generate_gravecard_animations(AssetWriter& out) {
    const int w = overlay::GRAVECARD_ANIMATION_WIDTH;
    const int h = overlay::GRAVECARD_ANIMATION_HEIGHT;
    const int frames = overlay::GRAVECARD_ANIMATION_FRAMES;
    const Rgba earth = hex(0x5b3a29);
    const Rgba skin = hex(0xc9d6b8);
    for (int f = 0; f < frames; ++f) {
        Image ground(w, h, kClear);
        fill_rect(ground, 0, h - 6, w, 6, earth);
        for (int k = 0; k <= f; ++k) {
            const int cx = w / 2 + (k % 2 == 0 ? k * 3 : -k * 3);
            line(ground, cx, h - 6 - k, cx + 2, h - 1, shade(earth, 0.6));
        }
        out.save_png(overlay::gravecard_ground(f), ground);
        for (int fingers = 1; fingers <= overlay::GRAVECARD_NUMBER_FRAMES; ++fingers) {
            Image hand(w, h, kClear);
            const int rise = (h - 8) * (f + 1) / frames;
            const int top = h - 6 - rise;
            const int palm_x = w / 2 - 5;
            fill_rect(hand, palm_x, top + 8, 11, rise - 8 > 0 ? rise - 8 : 1, skin);
            for (int k = 0; k < fingers; ++k)
                fill_rect(hand, palm_x + k * 2 + (fingers < 5 ? 1 : 0), top, 1, 8, skin);
            frame_rect(hand, palm_x, top + 8, 11, rise - 8 > 0 ? rise - 8 : 1, palette::ink);
            out.save_png(overlay::gravecard_hand(fingers, f), hand);
        }
    }
}

// Silver scratch fields with a digit, one per frame in a column.
void generate_scratch_numbers(AssetWriter& out) {
    const int w = overlay::SCRATCH_NUMBER_WIDTH;
    const int h = overlay::SCRATCH_NUMBER_HEIGHT;
    Image sheet(w, h * overlay::SCRATCH_NUMBER_FRAMES, kClear);
    for (int d = 1; d <= overlay::SCRATCH_NUMBER_FRAMES; ++d) {
        const int y = (d - 1) * h;
        fill_rect(sheet, 0, y, w, h, palette::gold_light);
        frame_rect(sheet, 0, y, w, h, palette::gold);
        centred_number(sheet, d, 0, y, w, h, palette::red_dark);
    }
    out.save_png(overlay::SCRATCH_NUMBERS, sheet);
}

// The Flash card's frames: every number covered (the same question mark) above it shown.
void generate_flash_sheet(AssetWriter& out) {
    const int w = overlay::FLASH_WIDTH;
    const int h = overlay::FLASH_HEIGHT;
    Image sheet(w * overlay::FLASH_FRAMES_PER_ROW, h * 2, kClear);
    for (int n = 1; n <= overlay::FLASH_FRAMES_PER_ROW; ++n) {
        const int x = (n - 1) * w;
        for (int row = 0; row < 2; ++row) {
            const int y = row * h;
            fill_rect(sheet, x, y, w, h, row == 0 ? palette::blue : palette::paper_light);
            frame_rect(sheet, x, y, w, h, palette::ink);
            if (row == 0) {
                bitmap(sheet, x + w / 2 - 1, y + h / 2 - 3, {"###", "..#", ".#.", "...", ".#."},
                       palette::lilac);
            } else {
                centred_number(sheet, n, x, y, w, h, palette::purple);
            }
        }
    }
    out.save_png(overlay::FLASH_SHEET, sheet);
}

// The box: its lid lifts and the jack's spring rises, frame by frame.
void generate_jack_box(AssetWriter& out) {
    const int w = overlay::JACK_BOX_WIDTH;
    const int h = overlay::JACK_BOX_HEIGHT;
    for (int f = 0; f < overlay::JACK_BOX_FRAMES; ++f) {
        Image img(w, h, kClear);
        const int box_top = h - 16;
        fill_rect(img, 4, box_top, w - 8, 16, palette::red);
        frame_rect(img, 4, box_top, w - 8, 16, palette::ink);
        const int rise = (box_top - 4) * f / (overlay::JACK_BOX_FRAMES - 1);
        for (int y = box_top - rise; y < box_top; y += 2)
            line(img, w / 2 - 3, y, w / 2 + 3, y + 1, palette::grey);
        if (f > 0) disc(img, w / 2.0, box_top - rise, 4, palette::gold_light);
        const int lid_y = box_top - 3 - (f * 2);
        fill_rect(img, 2, lid_y, w - 4, 3, palette::red_dark);
        out.save_png(overlay::jack_box_frame(f), img);
    }
}

// Small suit icons in a row: the frames the Jack in a Box uses hold its suits, the others a dot.
void generate_suit_icons_all(AssetWriter& out) {
    const int s = overlay::SUIT_ICON_SIZE;
    Image sheet(s * overlay::SUIT_ICON_FRAMES, s, kClear);
    for (int f = 0; f < overlay::SUIT_ICON_FRAMES; ++f) {
        const int x = f * s;
        switch (f) {
            case 4:
                draw_suit(sheet, Suit::Spades, x + 1, 1, s - 2, s - 2, suit_colour(Suit::Spades));
                break;
            case 5:
                draw_suit(sheet, Suit::Clubs, x + 1, 1, s - 2, s - 2, suit_colour(Suit::Clubs));
                break;
            case 6:
                draw_suit(sheet, Suit::Diamonds, x + 1, 1, s - 2, s - 2,
                          suit_colour(Suit::Diamonds));
                break;
            case 7:
                draw_suit(sheet, Suit::Hearts, x + 1, 1, s - 2, s - 2, suit_colour(Suit::Hearts));
                break;
            case 22:
                draw_suit(sheet, Suit::Spades, x, 0, 5, 5, suit_colour(Suit::Spades));
                draw_suit(sheet, Suit::Hearts, x + 6, 0, 5, 5, suit_colour(Suit::Hearts));
                draw_suit(sheet, Suit::Clubs, x, 6, 5, 5, suit_colour(Suit::Clubs));
                draw_suit(sheet, Suit::Diamonds, x + 6, 6, 5, 5, suit_colour(Suit::Diamonds));
                break;
            case 18:
                ring(sheet, x + s / 2.0 - 0.5, s / 2.0 - 0.5, s / 2.0 - 1.5, 1, palette::grey);
                break;
            default:
                disc(sheet, x + s / 2.0 - 0.5, s / 2.0 - 0.5, 1.5, palette::grey);
                break;
        }
    }
    out.save_png(overlay::SUIT_ICONS_ALL, sheet);
}

}  // namespace

void generate_card_overlays(AssetWriter& out) {
    generate_gravecard_numbers(out);
    generate_gravecard_animations(out);
    generate_scratch_numbers(out);
    generate_flash_sheet(out);
    generate_jack_box(out);
    generate_suit_icons_all(out);
}

}  // namespace asset_gen
