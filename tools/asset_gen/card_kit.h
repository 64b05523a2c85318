#pragma once

// Shared pieces of every card-shaped picture: the palette, the rounded card outline, suit
// shapes at any size and small pictograms.

#include <string>
#include <string_view>

#include "tools/asset_gen/glyphs.h"
#include "tools/asset_gen/paint.h"
#include "tools/asset_gen/writer.h"

namespace asset_gen {

namespace palette {
inline constexpr Rgba ink = hex(0x210b20);
inline constexpr Rgba paper = hex(0xf3e6da);
inline constexpr Rgba paper_light = hex(0xfff8f0);
inline constexpr Rgba paper_shadow = hex(0xd8c3b6);
inline constexpr Rgba red = hex(0xd23749);
inline constexpr Rgba red_dark = hex(0x8e1f3a);
inline constexpr Rgba black = hex(0x2b2241);
inline constexpr Rgba purple = hex(0x950048);
inline constexpr Rgba blue = hex(0x343483);
inline constexpr Rgba gold = hex(0xd9a441);
inline constexpr Rgba gold_light = hex(0xffe08a);
inline constexpr Rgba green = hex(0x2f7a4f);
inline constexpr Rgba teal = hex(0x2f8f9d);
inline constexpr Rgba grey = hex(0x8a7f8f);
inline constexpr Rgba lilac = hex(0xd9cde3);
}  // namespace palette

enum class Suit { Spades, Clubs, Diamonds, Hearts, Nothing };

Rgba suit_colour(Suit s);
// Whether the point (u, v) of the unit square lies inside the suit's shape.
bool suit_shape_contains(Suit s, double u, double v);
// Draws the suit shape into the box (x, y, w, h); hollow draws only its one-pixel rim.
void draw_suit(Image& img, Suit s, int x, int y, int w, int h, Rgba c, bool hollow = false,
               bool upside_down = false);

// The rounded card outline: clear corners, a border of `border` and the inside filled.
void card_shape(Image& img, Rgba fill, Rgba border);
// Clears the corner pixels of a rounded card shape (for pictures drawn edge to edge).
void clear_card_corners(Image& img);

// The room under the banner's top that a face's fixed art leaves it, by the face's key stem
// ("LOYALTY"): the banner's height at most, its shadow row below.
inline int banner_room(std::string_view stem) {
    // The candles' tops stand from row 26, in front of the banner's lowest rows.
    if (stem == "BIRTHDAY") return 26;
    // The stamp slots make way for up to two lines of CJK (loyalty_top).
    if (stem == "LOYALTY") return 26;
    // The wheel lies from row 27, in front of the banner's lowest rows.
    if (stem == "WHEEL" || stem == "REVERSED_WHEEL") return 26;
    return 1000;
}

// The Loyalty card's ten stamp slots, two columns of five read row by row: every slot as an
// empty ring, the first `stamps` of them stamped with a heart. The face draws it with 0 stamps;
// the stamp pictures redraw it over that face with 1 to 10.
// The slots' first row is centred on `top`, lower than the default where the card's name takes
// more than one line on its banner (loyalty_slots_top).
inline constexpr int LOYALTY_STAMP_SLOTS = 10;
inline constexpr int LOYALTY_SLOTS_TOP = 22;
void draw_loyalty_stamps(Image& img, int stamps, int top = LOYALTY_SLOTS_TOP);
// Where the Loyalty card's slots start under its banner in the language (its face's generator
// knows).
int loyalty_slots_top(AssetWriter& out, std::string_view language);

// A poker chip seen from above round (cx, cy): its edge below for thickness, the face with eight
// inlays round the rim, an inner ring and a lighter middle, outlined in ink.
void poker_chip(Image& img, double cx, double cy, double r, Rgba face, Rgba inlay);

// Text in one of our glyph tables, `spacing` pixels between glyphs; returns the width drawn.
int draw_text(Image& img, const GlyphTable& table, int x, int y, std::u32string_view text, Rgba c,
              int spacing = 1);
int text_width(const GlyphTable& table, std::u32string_view text, int spacing = 1);

}  // namespace asset_gen
