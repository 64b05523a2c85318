// The card tooltip's frame, keyword bubble frame, divider and suit icons, and the room-choice ID
// card with its highlight. The room-choice card's portrait, health icon and chip plaque are the
// ID card's pictures (id_card_widgets.cpp).

#include <vector>

#include "game/shell/hover_bubble.h"
#include "game/widgets/id_card_assets.h"
#include "game/widgets/room_choice_id_card.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/paint.h"

namespace asset_gen {

namespace ta = game::tooltip_assets;
namespace ra = game::room_choice_assets;
namespace ids = game::id_card_assets;

namespace {

const Rgba kPaper = hex(0xefe0d7);
const Rgba kBubblePaper = hex(0xe6d2c6);
const Rgba kFooter = hex(0xd9c1b4);

// A rectangle with one-pixel rounded corners: border, then fill inside.
void rounded_box(Image& img, int x, int y, int w, int h, Rgba fill, Rgba border) {
    fill_rect(img, x + 1, y, w - 2, h, border);
    fill_rect(img, x, y + 1, w, h - 2, border);
    fill_rect(img, x + 1, y + 1, w - 2, h - 2, fill);
}

// The tooltip frame as a nine-slice: 3 px corners and edges, and a bottom band of
// TOOLTIP_FRAME_BOTTOM_MARGIN rows that closes the text with a footer rule.
Image tooltip_frame() {
    const int m = ta::TOOLTIP_FRAME_MARGIN;
    const int b = ta::TOOLTIP_FRAME_BOTTOM_MARGIN;
    const int w = 2 * m + 3;
    const int h = m + 3 + b;
    Image img(w, h);
    rounded_box(img, 0, 0, w, h, kPaper, palette::ink);
    // A warm line under the top edge, as on the text tooltip.
    fill_rect(img, 2, 1, w - 4, 1, hex(0xffc2a1));
    // Footer: a tinted band with a purple rule above it.
    fill_rect(img, 1, h - 5, w - 2, 4, kFooter);
    fill_rect(img, 2, h - 6, w - 4, 1, palette::purple);
    put(img, 1, h - 2, palette::ink);
    put(img, w - 2, h - 2, palette::ink);
    return img;
}

Image keyword_bubble_frame() {
    const int n = 2 * ta::KEYWORD_BUBBLE_FRAME_MARGIN + 3;
    Image img(n, n);
    rounded_box(img, 0, 0, n, n, kBubblePaper, hex(0x5a3550));
    return img;
}

// A thin rule that fades out at both ends, with a small diamond in the middle.
Image divider() {
    const int w = ta::DIVIDER_WIDTH;
    const int h = ta::DIVIDER_HEIGHT;
    Image img(w, h);
    const int cy = h / 2;
    for (int x = 0; x < w; ++x) {
        const int edge = x < w - 1 - x ? x : w - 1 - x;
        const int a = edge >= 8 ? 255 : 60 + edge * 24;
        put(img, x, cy, with_alpha(palette::purple, a));
    }
    const int cx = w / 2;
    put(img, cx - 1, cy, palette::purple);
    put(img, cx, cy - 1, palette::purple);
    put(img, cx, cy + 1, palette::purple);
    put(img, cx + 1, cy, palette::purple);
    put(img, cx, cy, hex(0xffc2a1));
    return img;
}

Image suit_icon(Suit suit) {
    const int s = ta::SUIT_ICON_SIZE;
    Image img(s, s);
    draw_suit(img, suit, 0, 0, s, s, suit_colour(suit));
    return img;
}

// The four suits in the four quarters: the card counts as every suit at once.
Image all_suits_icon() {
    const int s = ta::SUIT_ICON_SIZE;
    Image img(s, s);
    const int q = s / 2;
    draw_suit(img, Suit::Spades, 0, 0, q, q, suit_colour(Suit::Spades));
    draw_suit(img, Suit::Hearts, q + 1, 0, q, q, suit_colour(Suit::Hearts));
    draw_suit(img, Suit::Diamonds, 0, q + 1, q, q, suit_colour(Suit::Diamonds));
    draw_suit(img, Suit::Clubs, q + 1, q + 1, q, q, suit_colour(Suit::Clubs));
    return img;
}

// A four-pointed star for the suitless cards (the tooltip hides it, the sheet still has it).
Image special_icon() {
    const int s = ta::SUIT_ICON_SIZE;
    Image img(s, s);
    const int c = s / 2;
    for (int i = -c; i <= c; ++i) {
        put(img, c + i, c, palette::purple);
        put(img, c, c + i, palette::purple);
    }
    fill_rect(img, c - 1, c - 1, 3, 3, palette::purple);
    return img;
}

Image suit_sheet() {
    const int s = ta::SUIT_ICON_SIZE;
    Image sheet(s * ta::SUIT_ICON_COLUMNS, s * ta::SUIT_ICON_ROWS);
    auto place = [&](int frame, const Image& icon) {
        paste(sheet, icon, (frame % ta::SUIT_ICON_COLUMNS) * s,
              (frame / ta::SUIT_ICON_COLUMNS) * s);
    };
    place(ta::SUIT_FRAME_SPADES, suit_icon(Suit::Spades));
    place(ta::SUIT_FRAME_CLUBS, suit_icon(Suit::Clubs));
    place(ta::SUIT_FRAME_DIAMONDS, suit_icon(Suit::Diamonds));
    place(ta::SUIT_FRAME_HEARTS, suit_icon(Suit::Hearts));
    place(ta::SUIT_FRAME_SPECIAL, special_icon());
    place(ta::SUIT_FRAME_ALL_SUITS, all_suits_icon());
    return sheet;
}

// The room-choice card: the ID card's paper and ink, narrower, with the portrait window on the
// left, room for the name and the hit points on the right and a lilac band at the bottom.
Image room_choice_card() {
    const int W = ra::CARD_WIDTH, H = ra::CARD_HEIGHT;
    Image img(W, H);
    rounded_box(img, 0, 0, W, H, palette::paper, palette::ink);
    fill_rect(img, 1, 1, W - 2, 2, palette::paper_light);
    // Bottom band with a row of dots.
    fill_rect(img, 1, H - 7, W - 2, 6, palette::lilac);
    fill_rect(img, 1, H - 8, W - 2, 1, palette::paper_shadow);
    for (int x = 4; x < W - 4; x += 4)
        put(img, x, H - 4, palette::purple);
    // The portrait window.
    const int px = static_cast<int>(ra::PORTRAIT_X), py = static_cast<int>(ra::PORTRAIT_Y);
    frame_rect(img, px - 1, py - 1, ids::PORTRAIT_WIDTH + 2, ids::PORTRAIT_HEIGHT + 2,
               palette::ink);
    fill_rect(img, px, py, ids::PORTRAIT_WIDTH, ids::PORTRAIT_HEIGHT, palette::paper_shadow);
    // A rule between the name and the hit points.
    fill_rect(img, static_cast<int>(ra::NAME_X) + 1, 33, static_cast<int>(ra::NAME_WIDTH) - 2, 1,
              palette::paper_shadow);
    return img;
}

// A two-pixel glow around the card's outline.
Image room_choice_highlight() {
    const int m = ra::HIGHLIGHT_MARGIN;
    const int W = ra::CARD_WIDTH + 2 * m, H = ra::CARD_HEIGHT + 2 * m;
    Image img(W, H);
    rounded_box(img, 0, 0, W, H, palette::gold_light, palette::gold);
    // Clear the inside, so only the ring shows around the card.
    for (int y = m; y < H - m; ++y)
        for (int x = m; x < W - m; ++x)
            put(img, x, y, kClear);
    return img;
}

}  // namespace

void generate_tooltip_widgets(AssetWriter& out) {
    out.save_png(ta::TOOLTIP_FRAME, tooltip_frame());
    out.save_png(ta::KEYWORD_BUBBLE_FRAME, keyword_bubble_frame());
    out.save_png(ta::DIVIDER, divider());
    out.save_png(ta::SUIT_ICONS, suit_sheet());
    out.save_png(ra::CARD_PICTURE, room_choice_card());
    out.save_png(ra::CARD_HIGHLIGHT, room_choice_highlight());
}

}  // namespace asset_gen
