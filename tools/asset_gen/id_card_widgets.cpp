// The ID card and its highlight, the portrait sheets (one frame per opponent, and the player's
// nine layers), the counters' icons, plaque and token with every animation, the damage and
// reflect swords, and the intent indicator.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/widgets/id_card_assets.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace ids = game::id_card_assets;

namespace {

using Frames = std::vector<Image>;
using Animations = AssetWriter::Animations;

// The picture squeezed horizontally about its centre to `sx` of its width (a coin seen turning).
Image squeezed(const Image& src, double sx, double brightness = 1.0) {
    Image img(src.width(), src.height());
    // For an even width the centre falls between two pixels, so the squeezed picture stays
    // symmetrical: a width of 20 gives 9.5.
    const double cx = (src.width() - 1) / 2.0;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // Works backwards from each target column to the source column it shows, so the result
            // has no gaps. With a width of 21 and sx of 0.5, column 5 reads source column 0, while
            // column 4 would read -2 and stays empty. An sx of 0.01 or less avoids the division
            // and sends every column out of range, leaving nothing drawn.
            const double u = sx <= 0.01 ? 1e9 : (x - cx) / sx + cx;
            const int sxp = static_cast<int>(std::lround(u));
            if (sxp < 0 || sxp >= src.width()) continue;
            Rgba c = get(src, sxp, y);
            // Clear pixels are skipped before shading, so changing the brightness can't put colour
            // outside the coin's shape.
            if (alpha(c) == 0) continue;
            put(img, x, y, shade(c, brightness));
        }
    return img;
}

// An edge-on coin: a thin bar of the rim colour.
Image edge_on(int w, int h, Rgba rim) {
    // The picture keeps the full size of the face although the bar is only three pixels wide, so
    // the frames of a turn share one size and centre.
    Image img(w, h);
    fill_rect(img, w / 2 - 1, 1, 3, h - 2, rim);
    fill_rect(img, w / 2, 1, 1, h - 2, shade(rim, 1.3));
    return img;
}

// A highlight outline `margin` pixels around the opaque pixels of the picture.
Image outline_of(const Image& src, int margin, Rgba c) {
    // The result is larger than the source by the margin on every side, so it must be placed
    // `margin` pixels up and left of the picture it surrounds.
    Image img(src.width() + 2 * margin, src.height() + 2 * margin);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int sx = x - margin, sy = y - margin;
            // Pixels the source already covers are left out, which makes the highlight a hollow
            // ring and not a filled copy.
            if (inside(src, sx, sy) && alpha(get(src, sx, sy)) > 0) continue;
            bool near = false;
            // Looks for any visible source pixel in the square around this one, so corners spread
            // as far as sides do. A clear hole in the source is filled too where it lies within
            // the margin. Both loops stop at the first hit.
            for (int dy = -margin; dy <= margin && !near; ++dy)
                for (int dx = -margin; dx <= margin && !near; ++dx)
                    near = inside(src, sx + dx, sy + dy) && alpha(get(src, sx + dx, sy + dy)) > 0;
            if (near) put(img, x, y, c);
        }
    return img;
}

// Two overlapping border rectangles, one a pixel narrower and one a pixel shorter, cover
// everything except the four corner pixels, which keep what the image held before. The fill then
// leaves a border one pixel thick.
void rounded_rect(Image& img, int x, int y, int w, int h, Rgba fill, Rgba border) {
    fill_rect(img, x + 1, y, w - 2, h, border);
    fill_rect(img, x, y + 1, w, h - 2, border);
    fill_rect(img, x + 1, y + 1, w - 2, h - 2, fill);
}

// --- the card ---

Image id_card_picture() {
    Image img(ids::ID_CARD_WIDTH, ids::ID_CARD_HEIGHT);
    const int W = img.width(), H = img.height();
    rounded_rect(img, 0, 0, W, H, palette::paper, palette::ink);
    // The strip covers the four rows just inside the bottom border, and the dots below go on its
    // third row, so it has to be painted first.
    fill_rect(img, 1, H - 5, W - 2, 4, palette::lilac);
    for (int x = 4; x < W - 4; x += 4)
        put(img, x, H - 3, palette::purple);
    // The line starts at column 42 and stops four pixels short of the right edge, whatever the
    // card's width.
    fill_rect(img, 42, 13, W - 46, 1, palette::paper_shadow);
    // The portrait's window.
    frame_rect(img, 3, 5, ids::PORTRAIT_WIDTH + 2, ids::PORTRAIT_HEIGHT + 2, palette::ink);
    // The window is exactly the size of a portrait with its corner at (4, 6), and the frame above
    // is one pixel larger all round. Moving one means moving the other.
    fill_rect(img, 4, 6, ids::PORTRAIT_WIDTH, ids::PORTRAIT_HEIGHT, palette::paper_shadow);
    // A little stamp in the corner.
    draw_suit(img, Suit::Diamonds, ids::STAMP_X, 3, 6, 7, palette::red);
    return img;
}

// --- portraits ---

struct Face {
    // draw_head reads the skin, shirt and hair, the last for the brows alone. The background is
    // painted by the caller.
    Rgba skin, hair, background, shirt;
    int hair_style;  // 0 bald .. 4
    // These only say whether the feature is present; opponent_portrait draws its style separately
    // when the flag is set.
    bool beard, glasses, hat;
};

// Paints from back to front: shoulders, then neck, then head, then features, each covering part of
// the one before. The features use fixed columns mirrored about 17.5, which agrees with the centre
// computed from W when the portrait is 36 wide, so a new width means moving them as well.
void draw_head(Image& img, const Face& f) {
    const int W = ids::PORTRAIT_WIDTH, H = ids::PORTRAIT_HEIGHT;
    // Shoulders.
    for (int y = 33; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (std::abs(x - W / 2.0 + 0.5) < 9 + (y - 33) * 0.9) put(img, x, y, f.shirt);
    // The neck starts at row 29, behind the chin, and runs to row 33, the first row of the shirt,
    // so no background shows between head and shoulders.
    fill_rect(img, W / 2 - 3, 29, 6, 5, shade(f.skin, 0.85));
    // Head.
    for (int y = 8; y < 32; ++y)
        for (int x = 0; x < W; ++x) {
            // An ellipse centred on row 19.5, with a half-width of 9 and a half-height of 12. Rows
            // 8 and 31 are its first and last, matching the loop.
            const double dx = (x - W / 2.0 + 0.5) / 9.0, dy = (y - 19.5) / 12.0;
            if (dx * dx + dy * dy <= 1.0) put(img, x, y, f.skin);
        }
    // Eyes, brows, nose, mouth.
    fill_rect(img, 13, 18, 2, 2, palette::ink);
    fill_rect(img, 21, 18, 2, 2, palette::ink);
    fill_rect(img, 12, 16, 4, 1, shade(f.hair, 0.8));
    fill_rect(img, 20, 16, 4, 1, shade(f.hair, 0.8));
    fill_rect(img, 17, 21, 2, 3, shade(f.skin, 0.8));
    fill_rect(img, 15, 26, 6, 1, palette::red_dark);
}

// Styles build on each other: 0 draws nothing, 1 is the cap alone, 2 adds the sides, 3 adds a
// quiff and 4 or more adds long hair instead of the quiff. Call it after draw_head, since the hair
// has to cover the top of the skin.
void draw_hair(Image& img, int style, Rgba hair) {
    const int W = ids::PORTRAIT_WIDTH;
    if (style <= 0) return;
    for (int y = 6; y < 20; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = (x - W / 2.0 + 0.5) / 10.0, dy = (y - 17.0) / 10.0;
            // The cap is the top of a circle of radius 10, cut off at row 15 so that it stays
            // clear of the brows on row 16.
            const bool cap = dx * dx + dy * dy <= 1.0 && y < 15;
            // The sides keep to columns more than 7 and less than 10.5 from the centre, which
            // leaves the eyes uncovered.
            const bool sides = (style >= 2) && std::abs(x - W / 2.0 + 0.5) > 7 &&
                               std::abs(x - W / 2.0 + 0.5) < 10.5 && y < 12 + style * 4;
            if (cap || sides) put(img, x, y, hair);
        }
    if (style == 3) fill_rect(img, 10, 6, 16, 3, shade(hair, 1.2));  // a quiff
    if (style >= 4)
        for (int y = 20; y < 36; ++y) {  // long hair
            fill_rect(img, 7, y, 3, 1, hair);
            fill_rect(img, W - 10, y, 3, 1, hair);
        }
}

// Style 0 draws nothing, 1 is a moustache and 2 or more a beard that grows a row longer with each
// style.
void draw_beard(Image& img, int style, Rgba hair) {
    if (style == 1) fill_rect(img, 14, 24, 8, 2, hair);  // moustache
    // The beard narrows by 0.6 on each side per row, from a half-width of 7.5 at row 24 to 2.7 at
    // row 32. The excluded stretch, columns 15 to 20 of row 26, is exactly where draw_head puts
    // the mouth, so it stays visible.
    if (style >= 2)
        for (int y = 24; y < 31 + style; ++y)
            for (int x = 11; x < 25; ++x)
                if (std::abs(x - 17.5) < 7.5 - (y - 24) * 0.6 && !(y == 26 && x > 14 && x < 21))
                    put(img, x, y, hair);
}

// Style 0 draws nothing, which gives a bare first frame in the player's glasses layer. Styles 1
// and 3 differ only in colour, 2 fills both lenses, and 4 is the plain frame with one lens filled
// in afterwards.
void draw_glasses(Image& img, int style) {
    if (style <= 0) return;
    const Rgba c = style == 3 ? palette::red : palette::ink;
    if (style == 2) {  // shades
        fill_rect(img, 11, 17, 6, 4, palette::ink);
        fill_rect(img, 19, 17, 6, 4, palette::ink);
    } else {
        frame_rect(img, 11, 16, 6, 5, c);
        frame_rect(img, 19, 16, 6, 5, c);
    }
    fill_rect(img, 17, 18, 2, 1, c);
    if (style == 4) fill_rect(img, 19, 16, 6, 5, palette::ink);  // an eye patch
}

// Style 0 draws nothing. The last branch takes 3, 6 and anything higher, and paints in gold, so
// the colour passed in has no effect there.
void draw_hat(Image& img, int style, Rgba c) {
    const int W = ids::PORTRAIT_WIDTH;
    if (style <= 0) return;
    if (style == 1 || style == 4) {  // top hat, bowler
        fill_rect(img, 7, 10, W - 14, 2, c);
        // The brim is shared and only the crown differs: rows 0 to 9 for style 1, rows 4 to 9 for
        // style 4. Both end on the brim at row 10, and the red band goes over them.
        fill_rect(img, 11, style == 1 ? 0 : 4, W - 22, style == 1 ? 10 : 6, c);
        fill_rect(img, 11, 8, W - 22, 1, palette::red);
    } else if (style == 2 || style == 5) {  // cap
        fill_rect(img, 9, 5, W - 18, 6, c);
        // The peak is 12 pixels long and points right from column 19 for style 2, or left from
        // column 5 for style 5.
        fill_rect(img, style == 2 ? 19 : 5, 10, 12, 2, shade(c, 0.7));
    } else {  // crown or band
        fill_rect(img, 10, 5, W - 20, 5, palette::gold);
        for (int x = 10; x < W - 10; x += 4)
            fill_rect(img, x, 2, 2, 3, palette::gold);
        put(img, W / 2, 7, palette::red);
        if (style == 6) fill_rect(img, 10, 9, W - 20, 2, palette::purple);
    }
}

Image opponent_portrait(int i) {
    // The seed depends only on the index, so a portrait comes out the same on every run and adding
    // opponents leaves the existing ones unchanged.
    Rng rng(hash_string("opponent_portrait_" + std::to_string(i)));
    Image img(ids::PORTRAIT_WIDTH, ids::PORTRAIT_HEIGHT, engine::Color(0, 0, 0, 0));
    const Rgba skins[] = {hex(0xf2c9a0), hex(0xd9a06b), hex(0xa86b43), hex(0x7a4a2c),
                          hex(0xffe0c4), hex(0x9fc79a), hex(0xc7b6e0)};
    // Draws one after another: the order of a call's arguments is not fixed.
    const Rgba skin = skins[rng.range(0, 6)];
    const double hair_hue = rng.real();
    const double hair_value = 0.25 + 0.5 * rng.real();
    // Items in a braced list are evaluated from left to right, unlike a call's arguments, so these
    // draws have a fixed order. Adding, removing or moving one changes every later feature of all
    // the opponents.
    Face f{skin,
           hsv(hair_hue, 0.5, hair_value),
           hsv(i * 0.137, 0.35, 0.75),
           hsv(rng.real(), 0.55, 0.5),
           rng.range(0, 4),
           rng.chance(0.3),
           rng.chance(0.25),
           rng.chance(0.35)};
    fill_rect(img, 0, 0, img.width(), img.height(), f.background);
    for (int y = 0; y < img.height(); y += 3)
        fill_rect(img, 0, y, img.width(), 1, shade(f.background, 0.93));
    // Hair goes over the head, the beard and glasses over the face, and the hat last, so that it
    // hides the hair beneath it.
    draw_head(img, f);
    draw_hair(img, f.hair_style, f.hair);
    // The style is drawn from the generator only if the flag is set, so whether there is a beard
    // also affects the numbers the glasses and hat receive.
    if (f.beard) draw_beard(img, rng.range(1, 3), f.hair);
    if (f.glasses) draw_glasses(img, rng.range(1, 4));
    if (f.hat) {
        // Held in a variable because the hat's colour needs a draw too: as two arguments of one
        // call, they could be taken in either order.
        const int hat_style = rng.range(1, 6);
        draw_hat(img, hat_style, hsv(rng.real(), 0.5, 0.3));
    }
    return img;
}

// Calls `draw` with 0 to count - 1, each time on a new image, so nothing carries over from one
// frame to the next.
Frames layer_frames(int count, const std::function<void(Image&, int)>& draw) {
    Frames frames;
    for (int i = 0; i < count; ++i) {
        Image img(ids::PORTRAIT_WIDTH, ids::PORTRAIT_HEIGHT);
        draw(img, i);
        frames.push_back(std::move(img));
    }
    return frames;
}

void generate_portraits(AssetWriter& out) {
    Frames opponents;
    for (int i = 0; i < ids::OPPONENT_PORTRAIT_COUNT; ++i)
        opponents.push_back(opponent_portrait(i));
    // An opponent's index is also its frame number in "default". The "player" animation is a
    // single frame with nothing drawn on it, as the player's picture is made of the layers saved
    // below.
    out.save_animations(
        ids::PORTRAIT_SET,
        {{"default", opponents}, {"player", {Image(ids::PORTRAIT_WIDTH, ids::PORTRAIT_HEIGHT)}}});

    const int W = ids::PORTRAIT_WIDTH, H = ids::PORTRAIT_HEIGHT;
    // The face layer indexes this table directly by frame, so that layer can have at most eight
    // frames. The opponents use their own, shorter list in a different order.
    const Rgba skins[] = {hex(0xf2c9a0), hex(0xd9a06b), hex(0xa86b43), hex(0x7a4a2c),
                          hex(0xffe0c4), hex(0xe8b48a), hex(0x9fc79a), hex(0xc7b6e0)};
    // The hair layer indexes this table by frame as well, which limits it to ten frames.
    const Rgba hairs[] = {hex(0x2b2241), hex(0x6b3e26), hex(0xd9a441), hex(0xb8452f),
                          hex(0x8a7f8f), hex(0xf3e6da), hex(0x343483), hex(0x950048),
                          hex(0x2f7a4f), hex(0x210b20)};
    // Ties a drawing function to its entry in PORTRAIT_LAYERS, which supplies both the file and
    // the number of frames. The indexes below must therefore follow the order of that table.
    auto layer = [&](int index, const std::function<void(Image&, int)>& draw) {
        const auto& layer_def = ids::PORTRAIT_LAYERS[static_cast<size_t>(index)];
        out.save_animations(layer_def.set,
                            {{"default", layer_frames(layer_def.frame_count, draw)}});
    };
    layer(0, [&](Image& img, int i) {  // background
        // Eight frames go once round the hues. Even frames get diagonal lines, odd ones a line on
        // every fourth row.
        const Rgba c = hsv(i / 8.0 + 0.05, 0.35, 0.8);
        fill_rect(img, 0, 0, W, H, c);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((i % 2 == 0 && (x + y) % 7 == 0) || (i % 2 == 1 && y % 4 == 0))
                    put(img, x, y, shade(c, 0.9));
    });
    layer(1, [&](Image& img, int i) {  // face, with a plain shirt under it
        // The values follow the order of Face's fields. The hair colour shows only in the brows,
        // so they stay the same whatever hair is chosen, and the background is unused because
        // draw_head doesn't paint one.
        Face f{skins[i], hex(0x2b2241), 0, hex(0x8a7f8f), 0, false, false, false};
        draw_head(img, f);
    });
    // The style repeats every five frames while the colour keeps changing: frame 7 is style 2 in
    // the eighth colour. Frames 0 and 5 are bald.
    layer(2, [&](Image& img, int i) { draw_hair(img, i % 5, hairs[i]); });  // hair
    layer(3, [&](Image& img, int i) {                                       // facial hair
        // Frame 0 is clean-shaven. After it the three styles repeat, first in brown and then in
        // grey: frame 2 is style 2 in brown, frame 5 the same style in grey.
        if (i > 0) draw_beard(img, 1 + (i - 1) % 3, i > 3 ? hex(0x8a7f8f) : hex(0x4a2c1e));
    });
    layer(4, [&](Image& img, int i) { draw_glasses(img, i); });  // glasses
    layer(5, [&](Image& img, int i) {                            // clothes
        const Rgba c = hsv(i / 8.0, 0.55, 0.55);
        // The same outline as the shoulders in draw_head, so the clothes cover the face layer's
        // plain shirt exactly. Change both or the shirt will show at the edges.
        for (int y = 33; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (std::abs(x - W / 2.0 + 0.5) < 9 + (y - 33) * 0.9) put(img, x, y, c);
        if (i % 3 == 1) fill_rect(img, W / 2 - 1, 34, 2, H - 34, palette::red);     // a tie
        if (i % 3 == 2) fill_rect(img, W / 2 - 4, 33, 8, 2, palette::paper_light);  // a collar
    });
    layer(6, [&](Image& img, int i) {                            // accessory
        if (i == 1) fill_rect(img, 8, 22, 2, 3, palette::gold);  // earring
        // The chain runs along row 34 and dips to row 35 between columns 16 and 20.
        if (i == 2)
            for (int x = 12; x < 24; ++x)
                put(img, x, 33 + (std::abs(x - 18) < 3 ? 2 : 1), palette::gold);  // chain
        if (i == 3) fill_rect(img, 22, 26, 7, 1, palette::paper_light);           // cigarette
        if (i == 4) draw_suit(img, Suit::Hearts, 23, 36, 5, 5, palette::red);     // badge
    });
    // The frame number is the hat style, so frame 0 is bareheaded. The hue makes no difference to
    // styles 3 and 6, which are gold.
    layer(7, [&](Image& img, int i) { draw_hat(img, i, hsv(i / 7.0, 0.4, 0.3)); });  // hat
    layer(8, [&](Image& img, int i) {                                                // border
        if (i == 0) return;
        const Rgba c = i == 1   ? palette::gold
                       : i == 2 ? palette::purple
                       : i == 3 ? palette::teal
                                : palette::red;
        frame_rect(img, 0, 0, W, H, c);
        // From frame 3 on, a darker second line is added inside the first.
        if (i >= 3) frame_rect(img, 1, 1, W - 2, H - 2, shade(c, 0.7));
    });
}

// --- icons ---

Image heart(Rgba fill, double scale = 1.0, bool cracked = false) {
    const int S = ids::ICON_SIZE;
    Image img(S, S);
    // Half of the lost size goes to each side, so a smaller heart stays centred: at a size of 10,
    // a scale of 0.8 gives an inset of 1 and a heart 8 wide.
    const int inset = static_cast<int>(std::lround((1.0 - scale) * S / 2));
    draw_suit(img, Suit::Hearts, inset, inset, S - 2 * inset, S - 2 * inset, fill);
    outline(img, palette::ink);
    // The crack is cut after the outline, otherwise its sides would be inked as well. It steps one
    // pixel left and back every two rows.
    if (cracked)
        for (int y = 1; y < S; ++y)
            put(img, S / 2 + ((y / 2) % 2 == 0 ? 0 : -1), y, kClear);
    return img;
}

// Gaining or losing health ends on the same heart as "default", so the icon settles without a
// jump. Losing the last one ends on a small, grey, cracked heart instead.
Animations health_icon(Rgba colour) {
    return {{"default", {heart(colour)}},
            {"gain_health",
             {heart(shade(colour, 1.3)), heart(palette::paper_light), heart(shade(colour, 1.3)),
              heart(colour)}},
            {"lose_health",
             {heart(palette::paper_light, 0.8), heart(colour, 0.8), heart(palette::paper_light),
              heart(colour)}},
            {"lose_last_health",
             {heart(palette::paper_light), heart(colour, 0.9, true),
              heart(palette::grey, 0.9, true), heart(palette::grey, 0.8, true)}}};
}

Image shield(Rgba fill, double scale = 1.0, bool cracked = false, int fade = 255) {
    const int S = ids::ICON_SIZE;
    Image img(S, S);
    const double half = (S - 1) / 2.0;
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            // Dividing by the scale makes the coordinates grow faster, which shrinks the shield
            // about its centre. The scale must not be zero.
            const double u = (x - half) / scale / half, v = (y - half) / scale / half;
            // Straight sides down to v = 0.2, then an even taper to a point at v = 1: the
            // half-width is 0.85 at 0.2 and 0.425 at 0.6.
            const bool in = (v < 0.2 && std::abs(u) <= 0.85 && v >= -0.9) ||
                            (v >= 0.2 && std::abs(u) <= 0.85 * (1.0 - (v - 0.2) / 0.8));
            if (in) put(img, x, y, with_alpha(fill, fade));
        }
    // The outline gets the same alpha as the body, so that the shield fades as a whole.
    outline(img, with_alpha(palette::ink, fade));
    if (cracked)
        for (int y = 1; y < S - 1; ++y)
            put(img, S / 2 + (y % 3 == 0 ? 1 : 0), y, kClear);
    return img;
}

void generate_counter_icons(AssetWriter& out) {
    out.save_animations(ids::PLAYER_HEALTH_ICON_SET, health_icon(palette::red));
    out.save_animations(ids::OPPONENT_HEALTH_ICON_SET, health_icon(hex(0x7b3aa8)));

    const Rgba blue = hex(0x4a78c8);
    auto lose = [&](Rgba c) {
        // A white flash, a shrink, and the full shield twice, so that it rests for a frame at the
        // end.
        return Frames{shield(palette::paper_light), shield(c, 0.85), shield(c), shield(c)};
    };
    auto lose_last = [&](Rgba c) {
        // The shield cracks, then shrinks while its alpha falls from 255 to 160 and 70.
        return Frames{shield(palette::paper_light), shield(c, 1.0, true), shield(c, 0.9, true, 160),
                      shield(c, 0.8, true, 70)};
    };
    out.save_animations(
        ids::SHIELD_SET,
        {{"default", {shield(blue)}},
         {"gain_shield",
          {shield(blue, 0.5), shield(blue, 0.8), shield(palette::paper_light), shield(blue)}},
         {"player_lose_shield", lose(blue)},
         {"opponent_lose_shield", lose(blue)},
         {"player_lose_last_shield", lose_last(blue)},
         {"opponent_lose_last_shield", lose_last(blue)}});
    Frames burst;
    for (int i = 0; i < 5; ++i) {
        const int S = ids::GAIN_SHIELD_SIZE;
        Image img(S, S);
        // The ring widens from a radius of 3 to 9.4 over the five frames while its alpha falls
        // from 255 to 75.
        ring(img, S / 2.0 - 0.5, S / 2.0 - 0.5, 3 + i * 1.6, 1.2,
             with_alpha(hex(0xa9c8ff), 255 - i * 45));
        burst.push_back(std::move(img));
    }
    out.save_animations(ids::GAIN_SHIELD_SET, {{"default", burst}});
}

// --- chip plaque and advantage token ---

Image plaque() {
    Image img(ids::CHIP_WIDTH, ids::CHIP_HEIGHT);
    rounded_rect(img, 0, 0, img.width(), img.height(), palette::red, palette::ink);
    frame_rect(img, 2, 2, img.width() - 4, img.height() - 4, palette::red_dark);
    for (int x = 4; x < img.width() - 4; x += 6) {
        put(img, x, 1, palette::paper_light);
        put(img, x, img.height() - 2, palette::paper_light);
    }
    return img;
}

Image token() {
    const int W = ids::ADVANTAGE_WIDTH, H = ids::ADVANTAGE_HEIGHT;
    Image img(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Scales both axes so that the edge of the token lies at d = 1 even if its width and
            // height differ.
            const double u = (x - (W - 1) / 2.0) / (W / 2.0), v = (y - (H - 1) / 2.0) / (H / 2.0);
            const double d = u * u + v * v;
            if (d <= 1.0) put(img, x, y, d > 0.72 ? palette::teal : hex(0x1f6670));
            // The rim is the part with d above 0.72, roughly the outer 15 per cent of the radius.
            // Blocks of three by three pixels alternate on it, like the edge marks of a gaming
            // chip.
            if (d <= 1.0 && d > 0.72 && (x / 3 + y / 3) % 2 == 0)
                put(img, x, y, palette::paper_light);
        }
    outline(img, palette::ink);
    return Image(img);
}

// The turning frames join up in order: the start narrows to 0.2, the spin alternates the edge with
// a darkened narrow face and can repeat, and the end widens back to the full face of the default.
Animations spin(const Image& face, Rgba rim) {
    return {
        {"0_default", {face}},
        {"1_no_change", {squeezed(face, 1.0, 1.25), face}},
        {"2_start_spin_chip", {squeezed(face, 0.75), squeezed(face, 0.45), squeezed(face, 0.2)}},
        {"3_spin_chip",
         {edge_on(face.width(), face.height(), rim), squeezed(face, 0.3, 0.8),
          edge_on(face.width(), face.height(), rim), squeezed(face, 0.3, 0.8)}},
        {"4_end_spin_chip", {squeezed(face, 0.45), squeezed(face, 0.8), face}}};
}

void generate_chips(AssetWriter& out) {
    const Image chip = plaque();
    out.save_animations(ids::CHIP_SET, spin(chip, palette::red_dark));
    // Traced from the same picture as the chip, so the highlight follows any change to its shape.
    out.save_png(ids::CHIP_HIGHLIGHT, outline_of(chip, ids::HIGHLIGHT_MARGIN, palette::gold_light));
    const Image adv = token();
    out.save_animations(ids::ADVANTAGE_SET, spin(adv, hex(0x1f6670)));
    out.save_png(ids::ADVANTAGE_HIGHLIGHT,
                 outline_of(adv, ids::HIGHLIGHT_MARGIN, palette::gold_light));
}

// --- swords ---

Image sword(Rgba blade, Rgba edge, Rgba hilt) {
    Image img(ids::SWORD_WIDTH, ids::SWORD_HEIGHT);
    const int cx = ids::SWORD_WIDTH / 2;
    fill_rect(img, cx - 1, 0, 3, 4, hilt);  // grip
    fill_rect(img, cx - 1, -0, 3, 1, palette::gold);
    fill_rect(img, 0, 5, ids::SWORD_WIDTH, 2, palette::gold);  // guard
    for (int y = 7; y < ids::SWORD_HEIGHT; ++y) {
        // The blade points down and is three pixels wide until the last two rows, where the
        // integer division gives 0 and leaves a tip one pixel wide.
        const int half = y > ids::SWORD_HEIGHT - 5 ? (ids::SWORD_HEIGHT - 1 - y) / 2 : 1;
        fill_rect(img, cx - half, y, 2 * half + 1, 1, blade);
        // Only the right side gets the edge colour, and the tip is skipped because the edge would
        // cover its single pixel.
        if (half > 0) put(img, cx + half, y, edge);
    }
    outline(img, palette::ink);
    return img;
}

// --- intent indicator ---

Image sign(Rgba plate) {
    Image img(ids::INTENT_WIDTH, ids::INTENT_HEIGHT);
    rounded_rect(img, 0, 0, img.width(), img.height(), plate, palette::ink);
    frame_rect(img, 2, 2, img.width() - 4, img.height() - 4, shade(plate, 0.75));
    return img;
}

// The sign's caption, centred in its top rows: the small face, or the CJK glyphs; a word wider
// than the sign is cut.
int draw_sign_caption(Image& img, const std::u32string& caption) {
    const WordFace small = word_face_3x7();
    // Allows one line, two pixels clear of the sign on each side. Taking the front relies on
    // wrap_words returning at least one line.
    const std::u32string shown = wrap_words(small, caption, ids::INTENT_WIDTH - 4, 1).front();
    // Tells which glyphs the caption uses by its line height, which then decides the row it starts
    // on and how its width is counted for centring.
    const bool cjk = word_height(small, shown) == CJK_WORD_LINE_HEIGHT;
    const int ink = word_width(small, shown) - (cjk ? 1 : 0);
    const int y = cjk ? 2 : 3;
    draw_word(img, small, (ids::INTENT_WIDTH - ink) / 2, y, shown, palette::paper_light);
    // Returns the row just below the caption, so that the caller can place its drawing under it.
    return y + word_height(small, shown);
}

// Over the sign: what the opponent stands on (its number is a label under the caption), and the
// raised hand of an opponent that has stood.
void intent_captions(AssetWriter& out, const std::string& language) {
    Image stands(ids::INTENT_WIDTH, ids::INTENT_HEIGHT);
    draw_sign_caption(stands, picture_word(out, "ART_INTENT_STANDS", language));
    out.save_png(picture_path(ids::INTENT_STANDS_ON, language), stands);
    Image stood(ids::INTENT_WIDTH, ids::INTENT_HEIGHT);
    const int bottom = draw_sign_caption(stood, picture_word(out, "ART_INTENT_STOOD", language));
    // A raised flat hand, under a taller caption one row lower.
    const int dy = bottom > 10 ? 3 : 0;
    fill_rect(stood, 12, 15 + dy, 10, 9, palette::paper_light);
    // Fingers stand three pixels apart and end where the palm begins. The last moves one to the
    // left, to columns 20 and 21, to stay flush with the palm's right side.
    for (int f = 0; f < 4; ++f)
        fill_rect(stood, 12 + f * 3 - (f == 3 ? 1 : 0), 11 + dy, 2, 4, palette::paper_light);
    fill_rect(stood, 22, 16 + dy, 3, 2, palette::paper_light);
    outline(stood, palette::ink);
    out.save_png(picture_path(ids::INTENT_HAS_STOOD, language), stood);
}

void generate_intent(AssetWriter& out) {
    const Image green = sign(hex(0x3fa35f));
    const Image red = sign(hex(0xd23749));
    // Each spin narrows the old colour to 0.15, changes to the other at that width and widens
    // again, so the swap happens when least of the sign shows. It ends on the full sign of the new
    // colour.
    out.save_animations(ids::INTENT_SET, {{"default", {green}},
                                          {"green", {green}},
                                          {"red", {red}},
                                          {"gtr_1_no_change", {squeezed(green, 1.0, 1.25), green}},
                                          {"gtr_2_spin",
                                           {squeezed(green, 0.6), squeezed(green, 0.15),
                                            squeezed(red, 0.15), squeezed(red, 0.6), red}},
                                          {"rtg_1_no_change", {squeezed(red, 1.0, 1.25), red}},
                                          {"rtg_2_spin",
                                           {squeezed(red, 0.6), squeezed(red, 0.15),
                                            squeezed(green, 0.15), squeezed(green, 0.6), green}}});
    // Only the captions contain words, so they alone are saved per language, as pictures to lay
    // over the shared sign.
    in_every_language(out, [&out](const std::string& language) { intent_captions(out, language); });
}

}  // namespace

void generate_id_card_widgets(AssetWriter& out) {
    const Image card = id_card_picture();
    out.save_png(ids::ID_CARD_PICTURE, card);
    out.save_png(ids::ID_CARD_HIGHLIGHT,
                 outline_of(card, ids::HIGHLIGHT_MARGIN, palette::gold_light));
    generate_portraits(out);
    generate_counter_icons(out);
    generate_chips(out);
    out.save_png(ids::DAMAGE_SWORD, sword(hex(0xc9c4d6), palette::paper_light, hex(0x6b3e26)));
    out.save_png(ids::REFLECT_SWORD, sword(hex(0x8fa8ff), hex(0xd9e4ff), palette::purple));
    generate_intent(out);
}

}  // namespace asset_gen
