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
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/noise.h"

namespace asset_gen {

namespace {

constexpr int CARD_W = game::asset_paths::CARD_WIDTH;
constexpr int CARD_H = game::asset_paths::CARD_HEIGHT;

// A rounded outline glow: a bright inner ring and a softer outer one.
void glow_frame(Image& img, int x, int y, int w, int h, Rgba c) {
    // The inner ring sits one pixel in at full strength and the outer one is the same colour at
    // alpha 120, so the glow takes two pixels on every side and leaves the middle as it was.
    frame_rect(img, x + 1, y + 1, w - 2, h - 2, c);
    frame_rect(img, x, y, w, h, with_alpha(c, 120));
    // The four outermost corner pixels are cleared last, since both sides of the outer ring run
    // through them; this is what rounds the outline.
    for (int cx : {x, x + w - 1})
        for (int cy : {y, y + h - 1})
            put(img, cx, cy, kClear);
}

// --- pile displays ---

void pile_display_pictures(AssetWriter& out) {
    namespace a = game::pile_display_assets;
    // Nine pixels is an odd size, so pixel (4, 4) is a true centre. The one-column mark fills rows
    // 2 to 6 of column 4, with a gap at row 5 between its stroke and its dot.
    Image badge(9, 9);
    disc(badge, 4, 4, 4.4, palette::red);
    ring(badge, 4, 4, 4.0, 1.0, palette::red_dark);
    bitmap(badge, 4, 2, {"#", "#", "#", ".", "#"}, palette::paper_light);
    out.save_png(a::UNREAD_BADGE, badge);

    // Saved just as constructed, with nothing drawn on it; it carries only the card's size.
    out.save_png(a::CLICK_SPRITE, Image(CARD_W, CARD_H));

    // Three margins a side make nine equal patches. The two-pixel glow has to fit inside the outer
    // patches, so the margin must be at least 2 or the ring would reach into the stretched centre.
    const int m = a::DRAW_HIGHLIGHT_PATCH_MARGIN;
    Image nine(3 * m, 3 * m);
    glow_frame(nine, 0, 0, 3 * m, 3 * m, palette::gold_light);
    out.save_png(a::DRAW_HIGHLIGHT_9_SLICE, nine);

    // The picture is the card grown by the reach on all four sides, so it must be placed that far
    // up and left of the card for the ring to surround it.
    const int r = a::DISCARD_HIGHLIGHT_REACH;
    Image discard(CARD_W + 2 * r, CARD_H + 2 * r);
    glow_frame(discard, 0, 0, discard.width(), discard.height(), palette::gold_light);
    out.save_png(a::DISCARD_HIGHLIGHT, discard);
}

// --- hit and stand buttons ---

struct FloorLook {
    // Used as a key as well as a name: it goes into the sheet and mat paths, the logo's word key,
    // the overlay choice and the seed of the mat's grain. Renaming a floor changes all of these.
    const char* floor;
    Rgba felt;    // the mat
    Rgba accent;  // buttons and print
    // 0, 1 and 2 have their own case in mat_picture; any other value gets the default weave.
    int pattern;  // the mat's weave
};

// The array's size is fixed at ten. An extra row fails to compile, but a row taken out without
// lowering the size leaves a last entry with a null floor name, which is later turned into a
// string.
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
// Rows of the button's side that show below the raised face. The face moves down by the depth and
// covers them one by one, so a depth must stay within 0 to LIP.
constexpr int LIP = 4;

// One picture of a button. depth 0 is raised, LIP fully pressed; grey 0..1 locks the colours;
// shake moves the face sideways; flash tints it red.
Image button_picture(const std::u32string& caption, int scale, Rgba face, Rgba ink, int depth,
                     double grey, int shake, double flash, double bright) {
    Image img(BW, BH);
    const Rgba grey_face = hex(0x8a8290);
    // The order matters: the red is mixed in after the grey, so a locked button can still flash.
    // The lip and the shine are shaded from the result and follow it, while the caption's colour
    // answers only to the grey.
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
    // The outline's bottom stays on row BH - 2 at any depth; only its top moves down. Raised, four
    // lip rows show above that line; at depth 3 one is left, and at LIP none.
    frame_rect(img, x0, top, BW - 2, BH - 1 - top, palette::ink);
    for (int cx : {x0, x0 + BW - 3})
        for (int cy : {top, BH - 2})
            put(img, cx, cy, kClear);
    fill_rect(img, x0 + 2, top + 1, BW - 6, 1, shade(f, 1.25));  // shine
    const WordFace words = word_face_5x9();
    const int ww = word_width(words, caption), wh = word_height(words, caption);
    // The caption is first drawn at its own size on a scratch picture, whose lit pixels are then
    // copied as scale by scale blocks. The minimum width of 1 keeps an empty caption from asking
    // for a picture without columns.
    Image word(std::max(ww, 1), wh);
    draw_word(word, words, 0, 0, caption, text);
    // Letters doubled where the language's captions fit so; a locked button makes room for its
    // padlock.
    const int tw = ww * scale, th = (wh == CJK_WORD_LINE_HEIGHT ? wh - 1 : 7) * scale;
    // Centred on the face, then moved 5 pixels left under the same test that draws the padlock.
    // The two tests must stay alike, or the caption and the lock would collide or leave a gap.
    const int tx = x0 + (BW - 2 - tw) / 2 - (grey > 0.5 ? 5 : 0);
    // Centred by the letters' nominal height, 7 rows or 14 when doubled, not by the full height of
    // the word picture, whose further rows would push the capitals off the middle.
    const int ty = top + (BH - LIP - 2 - th) / 2;
    for (int y = 0; y < wh; ++y)
        for (int x = 0; x < ww; ++x)
            if (alpha(get(word, x, y)) > 0)
                fill_rect(img, tx + scale * x, ty + scale * y, scale, scale, text);
    // The test is strict, so grey 0.5 shows no padlock. In lock_to_neutral only the first frame,
    // at 0.75, has it; in neutral_to_lock it arrives with the third.
    if (grey > 0.5) {  // a small padlock at the right
        // Placed from x0 and top, so the padlock shakes and sinks with the face. Its keyhole is
        // two pixels in the face's own colour.
        const int lx = x0 + BW - 13, ly = top + 5;
        ring(img, lx + 3.5, ly + 3, 2.5, 1.0, text);
        fill_rect(img, lx, ly + 4, 8, 6, text);
        put(img, lx + 3, ly + 6, f);
        put(img, lx + 4, ly + 6, f);
    }
    return img;
}

// How much a language's two captions are blown up: doubled while both fit beside the padlock of a
// locked button, else as they are, so that the pair always matches.
constexpr int kCaptionRoom = BW - 16;
int caption_scale(const std::u32string& hit, const std::u32string& stand) {
    const WordFace words = word_face_5x9();
    const int widest = std::max(word_width(words, hit), word_width(words, stand));
    // The wider caption decides for both. If it is exactly half of kCaptionRoom wide, the pair is
    // doubled; one pixel more and both stay at single size, even if the other would fit.
    return 2 * widest <= kCaptionRoom ? 2 : 1;
}

void hit_stand_buttons_in(AssetWriter& out, const std::string& language) {
    // The words and their scale depend on the language alone, so they are fetched once and shared
    // by every floor's sheet.
    const std::u32string hit_word = picture_word(out, "ART_HIT_BUTTON", language);
    const std::u32string stand_word = picture_word(out, "ART_STAND_BUTTON", language);
    const int scale = caption_scale(hit_word, stand_word);
    for (const FloorLook& look : FLOOR_LOOKS) {
        // Both buttons share one list of frames. Each has 19, so the hit button takes frames 0 to
        // 18 and the stand button 19 to 37.
        std::vector<Image> frames;
        // The text that goes with the sheet: cell size, columns, then one line per animation with
        // its name, first frame and frame count. The 8 written here must match `columns` below, or
        // the frames would be looked up in the wrong cells.
        std::string desc =
            "frame_size " + std::to_string(BW) + " " + std::to_string(BH) + "\ncolumns 8\n";
        for (int b = 0; b < 2; ++b) {
            const bool hit = b == 0;
            const std::u32string& caption = hit ? hit_word : stand_word;
            const Rgba face = hit ? look.accent : mix(palette::paper, look.accent, 0.25);
            const Rgba ink = hit ? palette::ink : shade(look.felt, 0.8);
            auto pic = [&](int depth, double grey, int shake = 0, double flash = 0,
                           double bright = 0) {
                return button_picture(caption, scale, face, ink, depth, grey, shake, flash, bright);
            };
            auto add = [&](const std::string& state, std::vector<Image> anim) {
                // This line must be written before the frames are appended, because the list's
                // present size is the animation's first index. The first stand entry reads
                // "animation stand_neutral 19 1".
                desc += "animation " + std::string(hit ? "hit_" : "stand_") + state + " " +
                        std::to_string(frames.size()) + " " + std::to_string(anim.size()) + "\n";
                for (auto& f : anim)
                    frames.push_back(std::move(f));
            };
            add("neutral", {pic(0, 0)});
            add("mouseover", {pic(0, 0, 0, 0, 0.12)});
            // Starts at grey 0.75, since the lock frame already shows the full grey, and ends on
            // the same picture as neutral, so the change to it has no jump.
            add("lock_to_neutral", {pic(LIP, 0.75), pic(3, 0.5), pic(1, 0.25), pic(0, 0)});
            // The button goes down in full colour first and greys only once it is at the bottom,
            // unlike neutral_to_lock, where both advance together.
            add("press_to_lock", {pic(2, 0), pic(LIP, 0), pic(LIP, 0.4), pic(LIP, 1)});
            add("neutral_to_lock", {pic(1, 0.25), pic(2, 0.5), pic(3, 0.75), pic(LIP, 1)});
            add("lock", {pic(LIP, 1)});
            // A refused click: the face swings left and right by 2, 2, 1 and 1 pixels while the
            // red fades from 0.35 to 0.05, all of it fully pressed and grey.
            add("lock_to_click_attempt", {pic(LIP, 1, -2, 0.35), pic(LIP, 1, 2, 0.25),
                                          pic(LIP, 1, -1, 0.15), pic(LIP, 1, 1, 0.05)});
        }
        const int columns = 8;
        // Rounds up so that a part-filled last row is kept: 38 frames give (38 + 7) / 8 = 5 rows.
        // Cells fill row by row, so frame 19 lands in column 3 of row 2.
        const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
        Image sheet(BW * columns, BH * rows);
        for (size_t i = 0; i < frames.size(); ++i)
            sheet.blit(frames[i], 0, 0, BW, BH, static_cast<int>(i % columns) * BW,
                       static_cast<int>(i / columns) * BH);
        // The sheet and its description take their paths from this one name, which keeps the two
        // together for each floor and language.
        const std::string set =
            picture_path(game::HitOrStandButton::sprite_frames_set(look.floor), language);
        out.save_png(game::asset_paths::sprite_sheet(set), sheet);
        out.save_text(game::asset_paths::sprite_frames_description(set), desc);
    }
}

void hit_stand_buttons(AssetWriter& out) {
    Image highlight(BW, BH);
    glow_frame(highlight, 0, 0, BW, BH, palette::paper_light);
    // The veil covers rows 2 to BH - 7, ending on the raised face's last row, so the lip stays
    // untinted. There are no words on it, so one picture serves all languages and floors.
    blend_rect(highlight, 2, 2, BW - 4, BH - LIP - 4, with_alpha(palette::paper_light, 70));
    out.save_png(game::HitOrStandButton::HIGHLIGHT_PICTURE, highlight);

    in_every_language(out,
                      [&out](const std::string& language) { hit_stand_buttons_in(out, language); });
}

// --- standard and small buttons, dialogue box ---

// A frame with a one-pixel border and round corners, filled, with `shade_rows` rows of `lower`
// just above the bottom border.
Image nine_slice(int width, int height, int shade_rows, Rgba fill, Rgba border, Rgba lower) {
    Image img(width, height);
    fill_rect(img, 1, 1, width - 2, height - 2, fill);
    // Painted over the fill and before the border. With a height of 12 and one shaded row it is
    // row 10, just above the border on row 11.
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
    // The four states differ only in colour. They share one size and one border width, so the same
    // patch margins fit them all.
    out.save_png(B::NORMAL_PICTURE,
                 nine_slice(w, h, 1, palette::paper, palette::ink, palette::paper_shadow));
    out.save_png(B::HOVERED_PICTURE,
                 nine_slice(w, h, 1, palette::paper_light, palette::purple, palette::gold_light));
    // Fill and lower row have the same colour here, as in the disabled picture, so neither shows a
    // shaded row.
    out.save_png(B::PRESSED_PICTURE,
                 nine_slice(w, h, 1, palette::paper_shadow, palette::ink, palette::paper_shadow));
    out.save_png(B::DISABLED_PICTURE,
                 nine_slice(w, h, 1, palette::lilac, palette::grey, palette::lilac));

    const int d = 3 * game::DialogueManager::BOX_PATCH_MARGIN;
    // The lower colour equals the fill, so the shaded rows leave no visible band in the box.
    Image box = nine_slice(d, d, game::DialogueManager::BOX_PATCH_MARGIN - 2, palette::paper_light,
                           palette::ink, palette::paper_light);
    // An inner rule two pixels in. It stays in the unstretched corners and edges as long as the
    // margin is at least 3.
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
            // Types 3 to 6 become the digits 1 to 4: type 3 gives '0' + 1, so "1x". A new type
            // needs its own case above, or it would be printed as a multiplier.
            const std::u32string t = std::u32string(1, U'0' + (type - 2)) + U"x";
            draw_text(img, glyphs_3x7(), ox + 4, oy + 4, t, c, 1);
        }
    }
}

void small_buttons(AssetWriter& out) {
    using S = game::SmallButton;
    const int f = S::FRAME_SIZE;
    Image sheet(f * S::FRAME_COUNT, f);
    // Frames go in pairs, raised on even numbers and pressed on odd ones, and half the number is
    // the icon's type. Frame 9 is thus type 4 pressed, which reads "2x".
    for (int i = 0; i < S::FRAME_COUNT; ++i) {
        const bool pressed = i % 2 == 1;
        const int ox = i * f, depth = pressed ? 1 : 0;
        // A dark base under the face. The raised face leaves two of its rows showing above the
        // bottom outline and the pressed one leaves one, which gives the look of sinking.
        fill_rect(sheet, ox + 1, 2, f - 2, f - 3, shade(palette::paper_shadow, 0.7));
        fill_rect(sheet, ox + 1, 1 + depth, f - 2, f - 4,
                  pressed ? palette::paper_shadow : palette::paper);
        // The top edge drops with the depth and the height shrinks by as much, so the bottom edge
        // stays on the frame's last row.
        frame_rect(sheet, ox, depth, f, f - depth, palette::ink);
        small_button_icon(sheet, i / 2, ox, depth, pressed ? palette::purple : palette::ink);
    }
    out.save_png(S::SHEET, sheet);
    Image highlight(f, f);
    glow_frame(highlight, 0, 0, f, f, palette::gold_light);
    out.save_png(S::HIGHLIGHT_PICTURE, highlight);
}

// --- table mats ---

// Which overlays a floor prints: logo, damage rules, bust rules.
struct Overlays {
    bool logo, damage, bust;
};
// Matched by exact name. A floor that isn't listed, such as upward or downward, prints nothing,
// and a misspelt name would quietly do the same.
Overlays overlays_of(const std::string& floor) {
    if (floor == "tavern" || floor == "underground_casino") return {true, true, true};
    if (floor == "lounge" || floor == "landlords_office") return {true, false, false};
    if (floor == "vip_area") return {true, false, true};
    if (floor == "head_office") return {false, true, true};
    if (floor == "basement") return {true, true, false};
    if (floor == "dungeon") return {false, false, true};
    return {false, false, false};
}

Image mat_picture(const FloorLook& look) {
    const int w = static_cast<int>(game::BackgroundScene::MAT_WIDTH);
    const int h = static_cast<int>(game::BackgroundScene::MAT_HEIGHT);
    Image img(w, h);
    // Seeded from the floor's name, so each mat has its own grain. One number is drawn per pixel,
    // row by row; changing the number or order of draws changes the whole grain.
    Rng rng(hash_string(look.floor));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool weave = false;
            // In turn: diagonal lines every 4 pixels, single dots on a 4-pixel grid, stepped
            // diagonals of 2 by 2 blocks, and by default a scatter of one pixel in eleven.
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
            // Offsets run from -0.5 to 0.5 across the mat. A corner gives 0.25 + 0.25 and is
            // darkened to 0.65, the middle of an edge to 0.825, and the centre is left alone.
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

// The key of the floor's name on its logo: "ART_MAT_LOGO_TAVERN".
std::string logo_key(const char* floor) {
    // The key is built from the floor's name, so a new floor that prints a logo needs a word under
    // its own upper-case key.
    return "ART_MAT_LOGO_" + engine::to_upper(floor);
}

// The overlays a floor prints over its mat, in one language.
void mat_overlays(AssetWriter& out, const FloorLook& look, const std::string& language) {
    using game::BackgroundScene;
    const int w = static_cast<int>(BackgroundScene::MAT_WIDTH);
    const int h = static_cast<int>(BackgroundScene::MAT_HEIGHT);
    const WordFace big = word_face_5x9(), small = word_face_3x7();
    const Overlays o = overlays_of(look.floor);
    const Rgba print = with_alpha(look.accent, 170);
    auto save = [&](std::string_view suffix, const Image& picture) {
        out.save_png(picture_path(BackgroundScene::mat_path(look.floor, suffix), language),
                     picture);
    };
    if (o.logo) {
        // Each overlay is as large as the whole mat, so it can be laid over it at the same origin
        // and its coordinates are the mat's own.
        Image logo(w, h);
        const int cx = w / 2, cy = h / 2;
        ring(logo, cx, cy, 34, 2, print);
        ring(logo, cx, cy, 29, 1, with_alpha(look.accent, 110));
        draw_suit(logo, Suit::Spades, cx - 17, cy - 13, 14, 14, print);
        draw_suit(logo, Suit::Hearts, cx + 3, cy - 13, 14, 14, print);
        draw_suit(logo, Suit::Clubs, cx - 17, cy + 1, 14, 14, print);
        draw_suit(logo, Suit::Diamonds, cx + 3, cy + 1, 14, 14, print);
        const std::u32string name = picture_word(out, logo_key(look.floor), language);
        // Centred by its measured width, 8 pixels below the outer ring's radius of 34, so that
        // longer names spread evenly to both sides.
        draw_word(logo, big, cx - word_width(big, name) / 2, cy + 42, name, print);
        save("_logo", logo);
    }
    if (o.damage) {
        // The title, then the four suits, each with what its blackjack bonus gives: in one row,
        // or two rows of two where one would run under the player's hand.
        Image rules(w, h);
        const int x = 22, y = h - 44;
        const std::u32string title = picture_word(out, "ART_MAT_BLACKJACK_BONUS", language);
        draw_word(rules, big, x, y, title, print);
        const Suit suits[4] = {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs};
        std::u32string words[4];
        // Starts at 7, the height of the suit pictures, and grows to the tallest of the four
        // captions, so that all rows are equally high in any language.
        int row_h = 7;
        for (int i = 0; i < 4; ++i) {
            words[i] = picture_word(out, MAT_BONUS_KEYS[i], language);
            row_h = std::max(row_h, word_height(small, words[i]));
        }
        // All four bonuses are measured before any is drawn, because the layout holds for the
        // whole block: four in one row, or two rows of two.
        const int per_row = bonus_row_width(small, words, 4) <= MAT_BONUS_ROOM ? 4 : 2;
        int row_y = y + word_height(big, title) + 3;
        for (int first = 0; first < 4; first += per_row, row_y += row_h + 2) {
            int sx = x;
            for (int i = first; i < first + per_row; ++i) {
                draw_suit(rules, suits[i], sx, row_y + (row_h - 7) / 2, 7, 7, print);
                // Small capitals stand a row down, level with the suit's middle.
                const int wh = word_height(small, words[i]);
                const int wy = row_y + (row_h - wh) / 2 + (wh == small.height ? 1 : 0);
                // The caption starts 9 pixels in, two past the 7-pixel suit, and draw_word's
                // result moves sx on. This step must agree with what bonus_row_width counts, or a
                // row judged to fit would run too far.
                sx += MAT_BONUS_SUIT_ROOM + draw_word(rules, small, sx + 9, wy, words[i], print) +
                      MAT_BONUS_GAP;
            }
        }
        save("_damage_rules", rules);
    }
    if (o.bust) {
        Image rules(w, h);
        const std::u32string t1 = picture_word(out, "ART_MAT_OVER_21_BUSTS", language);
        const std::u32string t2 = picture_word(out, "ART_MAT_DEALER_STANDS", language);
        // Mirrors the damage rules, which start 22 pixels from the left on the same row. Both
        // lines here are aligned to the right, so each subtracts its own width.
        const int rx = w - 22, y = h - 44;
        draw_word(rules, big, rx - word_width(big, t1), y, t1, print);
        draw_word(rules, small, rx - word_width(small, t2),
                  y + std::max(13, word_height(big, t1) + 1), t2, print);
        save("_bust_rules", rules);
    }
}

void table_mats(AssetWriter& out) {
    using game::BackgroundScene;
    // The mats carry no words, so each is saved once; only the overlays are repeated for every
    // language.
    for (const FloorLook& look : FLOOR_LOOKS)
        out.save_png(BackgroundScene::mat_path(look.floor), mat_picture(look));
    in_every_language(out, [&out](const std::string& language) {
        for (const FloorLook& look : FLOOR_LOOKS)
            mat_overlays(out, look, language);
    });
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
