// The table furniture: pile-display highlights and the unread badge, the hit and stand buttons
// of every floor, the standard button's nine-slices, the small-button sheet, the dialogue box and
// the table mats with their printed overlays.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/noise.h"

namespace asset_gen {

namespace {

constexpr int CARD_W = game::asset_paths::CARD_WIDTH;
constexpr int CARD_H = game::asset_paths::CARD_HEIGHT;

// A rounded outline glow: a bright inner ring and a softer outer one.
void glow_frame(Image& img, int x, int y, int w, int h, Rgba c) {
    frame_rect(img, x + 1, y + 1, w - 2, h - 2, c);
    frame_rect(img, x, y, w, h, with_alpha(c, 120));
    for (int cx : {x, x + w - 1})
        for (int cy : {y, y + h - 1})
            put(img, cx, cy, kClear);
}

// --- pile displays ---

void pile_display_pictures(AssetWriter& out) {
    namespace a = game::pile_display_assets;
    Image badge(9, 9);
    disc(badge, 4, 4, 4.4, palette::red);
    ring(badge, 4, 4, 4.0, 1.0, palette::red_dark);
    bitmap(badge, 4, 2, {"#", "#", "#", ".", "#"}, palette::paper_light);
    out.save_png(a::UNREAD_BADGE, badge);

    out.save_png(a::CLICK_SPRITE, Image(CARD_W, CARD_H));

    const int m = a::DRAW_HIGHLIGHT_PATCH_MARGIN;
    Image nine(3 * m, 3 * m);
    glow_frame(nine, 0, 0, 3 * m, 3 * m, palette::gold_light);
    out.save_png(a::DRAW_HIGHLIGHT_9_SLICE, nine);

    const int r = a::DISCARD_HIGHLIGHT_REACH;
    Image discard(CARD_W + 2 * r, CARD_H + 2 * r);
    glow_frame(discard, 0, 0, discard.width(), discard.height(), palette::gold_light);
    out.save_png(a::DISCARD_HIGHLIGHT, discard);
}

// --- hit and stand buttons ---

struct FloorLook {
    const char* floor;
    Rgba felt;    // the mat
    Rgba accent;  // buttons and print
    int pattern;  // the mat's weave
};

constexpr std::array<FloorLook, 10> FLOOR_LOOKS = {{
    {"tavern", hex(0x2f6b46), hex(0xd9a441), 0},
    {"lounge", hex(0x22566b), hex(0x9fd3c7), 1},
    {"vip_area", hex(0x5a2353), hex(0xf0c75e), 2},
    {"head_office", hex(0x3b4255), hex(0xc9d1e0), 1},
    {"upward", hex(0x3f7fa8), hex(0xfff1b8), 3},
    {"basement", hex(0x5a4232), hex(0xe0a86c), 0},
    {"underground_casino", hex(0x6b1f2a), hex(0xffd36b), 2},
    {"dungeon", hex(0x2e2e36), hex(0xa4a0b8), 3},
    {"downward", hex(0x2a1838), hex(0xc77dff), 0},
    {"landlords_office", hex(0x14110f), hex(0xd4af37), 2},
}};

constexpr int BW = game::HitOrStandButton::BUTTON_WIDTH;
constexpr int BH = game::HitOrStandButton::BUTTON_HEIGHT;
constexpr int LIP = 4;

// One picture of a button. depth 0 is raised, LIP fully pressed; grey 0..1 locks the colours;
// shake moves the face sideways; flash tints it red.
Image button_picture(const std::u32string& caption, Rgba face, Rgba ink, int depth, double grey,
                     int shake, double flash, double bright) {
    Image img(BW, BH);
    const Rgba grey_face = hex(0x8a8290);
    Rgba f = mix(face, grey_face, grey);
    f = mix(f, palette::red, flash);
    f = shade(f, 1.0 + bright);
    const Rgba lip = shade(f, 0.55);
    const Rgba text = mix(ink, hex(0x4a4450), grey);
    const int top = depth;
    const int x0 = 1 + shake;
    // Shadow, lip, face.
    fill_rect(img, x0 + 1, BH - LIP - 1 + 2, BW - 4, 1, with_alpha(palette::ink, 90));
    fill_rect(img, x0, top + 2, BW - 2, BH - 2 - top - 1, lip);
    fill_rect(img, x0, top, BW - 2, BH - LIP - 2, f);
    frame_rect(img, x0, top, BW - 2, BH - 1 - top, palette::ink);
    for (int cx : {x0, x0 + BW - 3})
        for (int cy : {top, BH - 2})
            put(img, cx, cy, kClear);
    fill_rect(img, x0 + 2, top + 1, BW - 6, 1, shade(f, 1.25));  // shine
    const auto& table = glyphs_5x9();
    const int tw = text_width(table, caption, 1) * 2;
    Image word(BW, 10);
    draw_text(word, table, 0, 0, caption, text, 1);
    // Doubled letters.
    // A locked button makes room for its padlock.
    const int tx = x0 + (BW - 2 - tw) / 2 - (grey > 0.5 ? 5 : 0);
    const int ty = top + (BH - LIP - 2 - 14) / 2;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < tw / 2; ++x)
            if (alpha(get(word, x, y)) > 0) fill_rect(img, tx + 2 * x, ty + 2 * y, 2, 2, text);
    if (grey > 0.5) {  // a small padlock at the right
        const int lx = x0 + BW - 13, ly = top + 5;
        ring(img, lx + 3.5, ly + 3, 2.5, 1.0, text);
        fill_rect(img, lx, ly + 4, 8, 6, text);
        put(img, lx + 3, ly + 6, f);
        put(img, lx + 4, ly + 6, f);
    }
    return img;
}

void hit_stand_buttons(AssetWriter& out) {
    Image highlight(BW, BH);
    glow_frame(highlight, 0, 0, BW, BH, palette::paper_light);
    blend_rect(highlight, 2, 2, BW - 4, BH - LIP - 4, with_alpha(palette::paper_light, 70));
    out.save_png(game::HitOrStandButton::HIGHLIGHT_PICTURE, highlight);

    for (const FloorLook& look : FLOOR_LOOKS) {
        std::vector<Image> frames;
        std::string desc =
            "frame_size " + std::to_string(BW) + " " + std::to_string(BH) + "\ncolumns 8\n";
        for (int b = 0; b < 2; ++b) {
            const bool hit = b == 0;
            const std::u32string caption = hit ? U"HIT" : U"STAND";
            const Rgba face = hit ? look.accent : mix(palette::paper, look.accent, 0.25);
            const Rgba ink = hit ? palette::ink : shade(look.felt, 0.8);
            auto pic = [&](int depth, double grey, int shake = 0, double flash = 0,
                           double bright = 0) {
                return button_picture(caption, face, ink, depth, grey, shake, flash, bright);
            };
            auto add = [&](const std::string& state, std::vector<Image> anim) {
                desc += "animation " + std::string(hit ? "hit_" : "stand_") + state + " " +
                        std::to_string(frames.size()) + " " + std::to_string(anim.size()) + "\n";
                for (auto& f : anim)
                    frames.push_back(std::move(f));
            };
            add("neutral", {pic(0, 0)});
            add("mouseover", {pic(0, 0, 0, 0, 0.12)});
            add("lock_to_neutral", {pic(LIP, 0.75), pic(3, 0.5), pic(1, 0.25), pic(0, 0)});
            add("press_to_lock", {pic(2, 0), pic(LIP, 0), pic(LIP, 0.4), pic(LIP, 1)});
            add("neutral_to_lock", {pic(1, 0.25), pic(2, 0.5), pic(3, 0.75), pic(LIP, 1)});
            add("lock", {pic(LIP, 1)});
            add("lock_to_click_attempt", {pic(LIP, 1, -2, 0.35), pic(LIP, 1, 2, 0.25),
                                          pic(LIP, 1, -1, 0.15), pic(LIP, 1, 1, 0.05)});
        }
        const int columns = 8;
        const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
        Image sheet(BW * columns, BH * rows);
        for (size_t i = 0; i < frames.size(); ++i)
            sheet.blit(frames[i], 0, 0, BW, BH, static_cast<int>(i % columns) * BW,
                       static_cast<int>(i / columns) * BH);
        const std::string set = game::HitOrStandButton::sprite_frames_set(look.floor);
        out.save_png(game::asset_paths::sprite_sheet(set), sheet);
        out.save_text(game::asset_paths::sprite_frames_description(set), desc);
    }
}

// --- standard and small buttons, dialogue box ---

// A frame with a one-pixel border and round corners, filled, with `shade_rows` rows of `lower`
// just above the bottom border.
Image nine_slice(int width, int height, int shade_rows, Rgba fill, Rgba border, Rgba lower) {
    Image img(width, height);
    fill_rect(img, 1, 1, width - 2, height - 2, fill);
    fill_rect(img, 1, height - 1 - shade_rows, width - 2, shade_rows, lower);
    frame_rect(img, 0, 0, width, height, border);
    for (int cx : {0, width - 1})
        for (int cy : {0, height - 1})
            put(img, cx, cy, kClear);
    return img;
}

void standard_buttons(AssetWriter& out) {
    using B = game::StandardButton;
    // One shaded row under the caption, inside the bottom margin.
    const int w = B::PATCH_PICTURE_SIZE, h = B::PATCH_PICTURE_HEIGHT;
    out.save_png(B::NORMAL_PICTURE,
                 nine_slice(w, h, 1, palette::paper, palette::ink, palette::paper_shadow));
    out.save_png(B::HOVERED_PICTURE,
                 nine_slice(w, h, 1, palette::paper_light, palette::purple, palette::gold_light));
    out.save_png(B::PRESSED_PICTURE,
                 nine_slice(w, h, 1, palette::paper_shadow, palette::ink, palette::paper_shadow));
    out.save_png(B::DISABLED_PICTURE,
                 nine_slice(w, h, 1, palette::lilac, palette::grey, palette::lilac));

    const int d = 3 * game::DialogueManager::BOX_PATCH_MARGIN;
    Image box = nine_slice(d, d, game::DialogueManager::BOX_PATCH_MARGIN - 2, palette::paper_light,
                           palette::ink, palette::paper_light);
    frame_rect(box, 2, 2, d - 4, d - 4, palette::paper_shadow);
    out.save_png(game::DialogueManager::BOX_PICTURE, box);
}

void small_button_icon(Image& img, int type, int ox, int oy, Rgba c) {
    switch (type) {
        case 0:  // back
            bitmap(img, ox + 4, oy + 4, {"..#....", ".##....", "#######", ".##....", "..#...."}, c);
            break;
        case 1:  // peek: an eye
            bitmap(img, ox + 3, oy + 4, {"..###..", ".#...#.", "#..#..#", ".#...#.", "..###.."}, c);
            break;
        case 2:  // swap
            bitmap(img, ox + 3, oy + 3,
                   {"....#..", "######.", "....#..", "..#....", ".######", "..#...."}, c);
            break;
        case 7:  // forward
            bitmap(img, ox + 4, oy + 4, {"....#..", "....##.", "#######", "....##.", "....#.."}, c);
            break;
        default: {  // 1x .. 4x
            const std::u32string t = std::u32string(1, U'0' + (type - 2)) + U"x";
            draw_text(img, glyphs_3x7(), ox + 4, oy + 4, t, c, 1);
        }
    }
}

void small_buttons(AssetWriter& out) {
    using S = game::SmallButton;
    const int f = S::FRAME_SIZE;
    Image sheet(f * S::FRAME_COUNT, f);
    for (int i = 0; i < S::FRAME_COUNT; ++i) {
        const bool pressed = i % 2 == 1;
        const int ox = i * f, depth = pressed ? 1 : 0;
        fill_rect(sheet, ox + 1, 2, f - 2, f - 3, shade(palette::paper_shadow, 0.7));
        fill_rect(sheet, ox + 1, 1 + depth, f - 2, f - 4,
                  pressed ? palette::paper_shadow : palette::paper);
        frame_rect(sheet, ox, depth, f, f - depth, palette::ink);
        small_button_icon(sheet, i / 2, ox, depth, pressed ? palette::purple : palette::ink);
    }
    out.save_png(S::SHEET, sheet);
    Image highlight(f, f);
    glow_frame(highlight, 0, 0, f, f, palette::gold_light);
    out.save_png(S::HIGHLIGHT_PICTURE, highlight);
}

// --- table mats ---

std::u32string floor_title(const char* floor) {
    std::u32string t;
    for (const char* p = floor; *p; ++p)
        t += *p == '_' ? U' ' : static_cast<char32_t>(std::toupper(static_cast<unsigned char>(*p)));
    return t;
}

// Which overlays a floor prints: logo, damage rules, bust rules.
struct Overlays {
    bool logo, damage, bust;
};
Overlays overlays_of(const std::string& floor) {
    if (floor == "tavern" || floor == "underground_casino") return {true, true, true};
    if (floor == "lounge" || floor == "landlords_office") return {true, false, false};
    if (floor == "vip_area") return {true, false, true};
    if (floor == "head_office") return {false, true, true};
    if (floor == "basement") return {true, true, false};
    if (floor == "dungeon") return {false, false, true};
    return {false, false, false};
}

void centred_text(Image& img, int cx, int y, const std::u32string& t, Rgba c) {
    draw_text(img, glyphs_5x9(), cx - text_width(glyphs_5x9(), t) / 2, y, t, c);
}

Image mat_picture(const FloorLook& look) {
    const int w = static_cast<int>(game::BackgroundScene::MAT_WIDTH);
    const int h = static_cast<int>(game::BackgroundScene::MAT_HEIGHT);
    Image img(w, h);
    Rng rng(hash_string(look.floor));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool weave = false;
            switch (look.pattern) {
                case 0:
                    weave = (x + y) % 4 == 0;
                    break;
                case 1:
                    weave = (x % 4 == 0) && (y % 4 == 0);
                    break;
                case 2:
                    weave = ((x / 2 + y / 2) % 5) == 0;
                    break;
                default:
                    weave = (x * 7 + y * 3) % 11 == 0;
                    break;
            }
            double f = 1.0 + (rng.real() - 0.5) * 0.06 + (weave ? 0.05 : 0.0);
            const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
            f *= 1.0 - 0.35 * (dx * dx + dy * dy) * 2;  // darker towards the edges
            put(img, x, y, shade(look.felt, f));
        }
    }
    const Rgba print = with_alpha(look.accent, 150);
    // The rail and the table's printed lines.
    frame_rect(img, 0, 0, w, h, shade(look.felt, 0.45));
    frame_rect(img, 1, 1, w - 2, h - 2, shade(look.felt, 0.6));
    frame_rect(img, 10, 10, w - 20, h - 20, print);
    for (int x = 24; x < w - 24; x += 8)
        fill_rect(img, x, h / 2, 4, 1, with_alpha(look.accent, 90));
    return img;
}

void table_mats(AssetWriter& out) {
    using game::BackgroundScene;
    const int w = static_cast<int>(BackgroundScene::MAT_WIDTH);
    const int h = static_cast<int>(BackgroundScene::MAT_HEIGHT);
    for (const FloorLook& look : FLOOR_LOOKS) {
        out.save_png(BackgroundScene::mat_path(look.floor), mat_picture(look));
        const Overlays o = overlays_of(look.floor);
        const Rgba print = with_alpha(look.accent, 170);
        if (o.logo) {
            Image logo(w, h);
            const int cx = w / 2, cy = h / 2;
            ring(logo, cx, cy, 34, 2, print);
            ring(logo, cx, cy, 29, 1, with_alpha(look.accent, 110));
            draw_suit(logo, Suit::Spades, cx - 17, cy - 13, 14, 14, print);
            draw_suit(logo, Suit::Hearts, cx + 3, cy - 13, 14, 14, print);
            draw_suit(logo, Suit::Clubs, cx - 17, cy + 1, 14, 14, print);
            draw_suit(logo, Suit::Diamonds, cx + 3, cy + 1, 14, 14, print);
            centred_text(logo, cx, cy + 42, floor_title(look.floor), print);
            out.save_png(BackgroundScene::mat_path(look.floor, "_logo"), logo);
        }
        if (o.damage) {
            Image rules(w, h);
            const int x = 22, y = h - 44;
            draw_text(rules, glyphs_5x9(), x, y, U"BLACKJACK BONUS", print);
            const Suit suits[4] = {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs};
            const char32_t* words[4] = {U"HEAL", U"CHIPS", U"SHIELD", U"DAMAGE"};
            int sx = x;
            for (int i = 0; i < 4; ++i) {
                draw_suit(rules, suits[i], sx, y + 12, 7, 7, print);
                sx += 9 + draw_text(rules, glyphs_3x7(), sx + 9, y + 13, words[i], print) + 6;
            }
            out.save_png(BackgroundScene::mat_path(look.floor, "_damage_rules"), rules);
        }
        if (o.bust) {
            Image rules(w, h);
            const std::u32string t1 = U"OVER 21 BUSTS";
            const std::u32string t2 = U"DEALER STANDS ON HIS MARK";
            const int rx = w - 22;
            draw_text(rules, glyphs_5x9(), rx - text_width(glyphs_5x9(), t1), h - 44, t1, print);
            draw_text(rules, glyphs_3x7(), rx - text_width(glyphs_3x7(), t2), h - 31, t2, print);
            out.save_png(BackgroundScene::mat_path(look.floor, "_bust_rules"), rules);
        }
    }
}

}  // namespace

void generate_table_widgets(AssetWriter& out) {
    pile_display_pictures(out);
    hit_stand_buttons(out);
    standard_buttons(out);
    small_buttons(out);
    table_mats(out);
}

}  // namespace asset_gen
