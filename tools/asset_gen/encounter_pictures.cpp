// The encounter's own pictures: the score card with its suit icons, highlights and bust cross,
// the player's hand with its cigarette, and the round result's backdrop and draw sword.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/catalogue/system_parameters.h"
#include "game/encounter/encounter_assets.h"
#include "game/encounter/score_card.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace {

namespace assets = game::encounter_assets;

constexpr int CARD_W = 57;
constexpr int CARD_H = 89;
constexpr int ICON = assets::SUIT_ICON_SIZE;

// --- suit icons ---

enum class Look { Normal, Hovered, Bust, BustHovered };

// The shape of a point's suit: the four suits, a star for special cards, a quartered gem for
// cards of every suit at once.
enum class PointSuit { Spades, Clubs, Diamonds, Hearts, Special, AllSuits };

// The shapes, 7 x 7, authored pixel by pixel: at this size a drawn shape loses its suit.
const std::vector<std::string>& shape_rows(PointSuit suit) {
    static const std::vector<std::string> spades = {"...#...", "..###..", ".#####.", "#######",
                                                    "#######", ".#.#.#.", "..###.."};
    static const std::vector<std::string> clubs = {"..###..", "..###..", "##.#.##", "#######",
                                                   "##.#.##", "...#...", "..###.."};
    static const std::vector<std::string> diamonds = {"...#...", "..###..", ".#####.", "#######",
                                                      ".#####.", "..###..", "...#..."};
    static const std::vector<std::string> hearts = {".......", ".##.##.", "#######", "#######",
                                                    ".#####.", "..###..", "...#..."};
    static const std::vector<std::string> star = {"...#...", "...#...", "#######", ".#####.",
                                                  "..###..", ".##.##.", ".#...#."};
    static const std::vector<std::string> gem = {"...#...", "..###..", ".#####.", "#######",
                                                 ".#####.", "..###..", "...#..."};
    switch (suit) {
        case PointSuit::Spades:
            return spades;
        case PointSuit::Clubs:
            return clubs;
        case PointSuit::Diamonds:
            return diamonds;
        case PointSuit::Hearts:
            return hearts;
        case PointSuit::Special:
            return star;
        case PointSuit::AllSuits:
            break;
    }
    return gem;
}

Image point_icon(PointSuit suit, Look look) {
    Image icon(ICON, ICON, engine::Color(0, 0, 0, 0));
    const bool bust = look == Look::Bust || look == Look::BustHovered;
    const bool hovered = look == Look::Hovered || look == Look::BustHovered;
    const bool red_suit = suit == PointSuit::Diamonds || suit == PointSuit::Hearts;
    auto tint = [&](Rgba c) {
        // Bust: every point turns the red of the number, the red suits a darker red.
        if (bust) c = c == palette::red ? palette::red_dark : palette::red;
        // A hovered card's points light up: the black ones turn gold, the others brighten.
        if (hovered) c = c == palette::black ? palette::gold : mix(c, palette::gold_light, 0.5);
        return c;
    };
    const Rgba base = red_suit                     ? palette::red
                      : suit == PointSuit::Special ? palette::purple
                                                   : palette::black;
    const std::vector<std::string>& rows = shape_rows(suit);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            if (rows[static_cast<size_t>(y)][static_cast<size_t>(x)] != '#') continue;
            Rgba c = base;
            if (suit == PointSuit::AllSuits) {
                // Quartered like a pinwheel: the black and the red suits turn about the centre.
                const int dx = x - 3, dy = y - 3;
                c = (std::abs(dx) > std::abs(dy)) == (dx * dy >= 0) ? palette::black : palette::red;
                if (dx == 0 && dy == 0) c = palette::gold;
            }
            put(icon, 1 + x, 1 + y, tint(c));
        }
    if (hovered) {
        // A glint and a dark rim, so the lit shape stands out on the paper.
        for (int y = 0; y < ICON; ++y)
            for (int x = 0; x < ICON; ++x)
                if (alpha(get(icon, x, y)) > 0 && alpha(get(icon, x - 1, y)) == 0 &&
                    alpha(get(icon, x, y - 1)) == 0)
                    put(icon, x, y, palette::paper_light);
        outline(icon, bust ? palette::red_dark : shade(base, 0.7));
    }
    return icon;
}

Image empty_slot() {
    // A faint dot where a point will go.
    Image icon(ICON, ICON, engine::Color(0, 0, 0, 0));
    put(icon, 4, 4, palette::paper_shadow);
    put(icon, 3, 4, with_alpha(palette::paper_shadow, 110));
    put(icon, 5, 4, with_alpha(palette::paper_shadow, 110));
    put(icon, 4, 3, with_alpha(palette::paper_shadow, 110));
    put(icon, 4, 5, with_alpha(palette::paper_shadow, 110));
    return icon;
}

Image hidden_slot() {
    // The card back's purple with a small question mark: a point the shroud hides.
    Image icon(ICON, ICON, engine::Color(0, 0, 0, 0));
    fill_rect(icon, 1, 1, ICON - 2, ICON - 2, hex(0x4b2a5e));
    frame_rect(icon, 1, 1, ICON - 2, ICON - 2, hex(0x2a1838));
    put(icon, 1, 1, kClear);
    put(icon, ICON - 2, 1, kClear);
    put(icon, 1, ICON - 2, kClear);
    put(icon, ICON - 2, ICON - 2, kClear);
    bitmap(icon, 3, 2, {"##.", "..#", ".#.", "...", ".#."}, palette::lilac);
    return icon;
}

void generate_suit_icons(AssetWriter& out) {
    std::array<Image, assets::SUIT_ICON_FRAMES> frames;
    frames.fill(Image(ICON, ICON, engine::Color(0, 0, 0, 0)));
    const std::array<std::pair<std::string_view, PointSuit>, 6> suits{{
        {"spades", PointSuit::Spades},
        {"clubs", PointSuit::Clubs},
        {"diamonds", PointSuit::Diamonds},
        {"hearts", PointSuit::Hearts},
        {"special", PointSuit::Special},
        {"all_suits_at_once", PointSuit::AllSuits},
    }};
    for (const auto& row : game::ScoreCard::SUIT_FRAMES) {
        PointSuit suit = PointSuit::Special;
        for (const auto& [name, s] : suits)
            if (name == row.suit) suit = s;
        frames[static_cast<size_t>(row.normal)] = point_icon(suit, Look::Normal);
        frames[static_cast<size_t>(row.hovered)] = point_icon(suit, Look::Hovered);
        frames[static_cast<size_t>(row.bust)] = point_icon(suit, Look::Bust);
        frames[static_cast<size_t>(row.bust_hovered)] = point_icon(suit, Look::BustHovered);
    }
    frames[game::ScoreCard::EMPTY_FRAME] = empty_slot();
    frames[game::ScoreCard::HIDDEN_FRAME] = hidden_slot();
    Image sheet(ICON * assets::SUIT_ICON_FRAMES, ICON, engine::Color(0, 0, 0, 0));
    for (size_t i = 0; i < frames.size(); ++i)
        paste(sheet, frames[i], static_cast<int>(i) * ICON, 0);
    out.save_png(assets::SUIT_ICONS, sheet);
}

// --- the score card ---

void generate_score_card(AssetWriter& out) {
    Image card(CARD_W, CARD_H, engine::Color(0, 0, 0, 0));
    card_shape(card, palette::paper, palette::ink);
    // The header where the number stands, and a ruled line under it.
    fill_rect(card, 2, 2, CARD_W - 4, 14, palette::paper_light);
    fill_rect(card, 3, 16, CARD_W - 6, 1, palette::paper_shadow);
    // Faint rulings between the rows of points.
    for (int row = 1; row < 6; ++row)
        for (int x = 5; x < CARD_W - 5; x += 2)
            put(card, x, 18 + 11 * row - 1, with_alpha(palette::paper_shadow, 120));
    // A small spade in the header's right corner: the card of the score.
    bitmap(card, CARD_W - 12, 5, shape_rows(PointSuit::Spades), palette::paper_shadow);
    out.save_png(assets::SCORE_CARD, card);

    const int r = assets::SCORE_CARD_HIGHLIGHT_REACH;
    auto glow = [&](Rgba inner, Rgba outer) {
        Image img(CARD_W + 2 * r, CARD_H + 2 * r, engine::Color(0, 0, 0, 0));
        // Rings around the card, brightest next to it.
        const int alphas[] = {255, 170, 80, 40};
        for (int i = 0; i < r; ++i)
            frame_rect(img, r - 1 - i, r - 1 - i, CARD_W + 2 * (i + 1), CARD_H + 2 * (i + 1),
                       with_alpha(i == 0 ? inner : outer, alphas[std::min(i, 3)]));
        // Rounded corners.
        for (int i = 0; i < r; ++i)
            for (int cx : {r - 1 - i, img.width() - r + i})
                for (int cy : {r - 1 - i, img.height() - r + i})
                    put(img, cx, cy, kClear);
        return img;
    };
    out.save_png(assets::SCORE_CARD_BLACKJACK_HIGHLIGHT, glow(palette::gold_light, palette::gold));
    out.save_png(assets::SCORE_CARD_HOVER_HIGHLIGHT, glow(palette::paper_light, palette::lilac));

    // The bust cross: two thick strokes corner to corner over the points, with an ink rim.
    Image cross(CARD_W, CARD_H, engine::Color(0, 0, 0, 0));
    auto stroke = [&cross](double x0, double y0, double x1, double y1) {
        const int steps = 200;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            disc(cross, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.6, palette::red);
        }
    };
    stroke(8, 22, CARD_W - 8, CARD_H - 8);
    stroke(CARD_W - 8, 22, 8, CARD_H - 8);
    outline(cross, palette::red_dark);
    out.save_png(assets::SCORE_CARD_BUST_CROSS, cross);
}

// --- the hand and the cigarette ---

constexpr Rgba kSkin = hex(0xe3a98a);
constexpr Rgba kSkinShade = hex(0xc0806a);
constexpr Rgba kSkinLight = hex(0xf2c7ac);
constexpr Rgba kCuff = hex(0x2a2433);
constexpr Rgba kCuffLight = hex(0x463d55);

void generate_hand(AssetWriter& out) {
    constexpr int W = assets::HAND_WIDTH;
    constexpr int H = assets::HAND_HEIGHT;
    Image hand(W, H, engine::Color(0, 0, 0, 0));
    // The back of the fist under the fan's lower edge, reaching off the bottom of the table.
    for (int y = 96; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = (x + 0.5 - 47) / 27.0, dy = (y + 0.5 - 116) / 18.0;
            if (dx * dx + dy * dy <= 1.0) put(hand, x, y, kSkin);
        }
    // The thumb, laid over the cards from the lower left, narrowing to its tip.
    const double tx0 = 30, ty0 = 114, tx1 = 56, ty1 = 84;
    for (int i = 0; i <= 120; ++i) {
        const double t = i / 120.0;
        disc(hand, tx0 + (tx1 - tx0) * t, ty0 + (ty1 - ty0) * t, 7.5 - 2.0 * t, kSkin);
    }
    // Light from the upper left: a light rim along the top, a shade along the lower right.
    const Image shape = hand;
    auto filled = [&shape](int x, int y) { return alpha(get(shape, x, y)) > 0; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!filled(x, y)) continue;
            if (!filled(x - 1, y - 1) || !filled(x, y - 1))
                put(hand, x, y, kSkinLight);
            else if ((!filled(x + 2, y) || !filled(x + 1, y + 2)) && y + 2 < H)
                put(hand, x, y, kSkinShade);
        }
    // The nail near the tip, with its shine.
    for (int y = 78; y < 92; ++y)
        for (int x = 48; x < 62; ++x) {
            const double dx = (x + 0.5 - 55.0), dy = (y + 0.5 - 86.0);
            // An ellipse along the thumb's direction.
            const double along = (dx * 0.66 - dy * 0.75), across = (dx * 0.75 + dy * 0.66);
            if (along * along / 16.0 + across * across / 7.0 <= 1.0) put(hand, x, y, hex(0xf6d3c0));
        }
    put(hand, 53, 84, palette::paper_light);
    put(hand, 54, 83, palette::paper_light);
    // The knuckle crease of the thumb and where it meets the fist.
    line(hand, 40, 99, 44, 103, kSkinShade);
    line(hand, 30, 104, 36, 108, kSkinShade);
    // The fingers curl under the fist: three creases along its right side.
    for (int i = 0; i < 3; ++i)
        line(hand, 60 + i * 3, 104 + i * 2, 64 + i * 3, 108 + i * 2, kSkinShade);
    outline(hand, palette::ink);
    // The cuff of the sleeve at the bottom edge.
    fill_rect(hand, 20, H - 7, 54, 7, kCuff);
    fill_rect(hand, 20, H - 7, 54, 1, kCuffLight);
    frame_rect(hand, 19, H - 8, 56, 9, palette::ink);
    out.save_png(assets::HAND_SPRITE, hand);

    constexpr int CW = assets::CIGARETTE_WIDTH;
    constexpr int CH = assets::CIGARETTE_HEIGHT;
    Image cig(CW, CH, engine::Color(0, 0, 0, 0));
    // The stick, angled up to the right, with its filter and glowing tip.
    for (int i = 0; i < 14; ++i) {
        const int x = 4 + i, y = 15 - i / 3;
        const Rgba c = i < 4 ? hex(0xd9934b) : palette::paper_light;
        put(cig, x, y, c);
        put(cig, x, y + 1, i < 4 ? hex(0xb06f35) : palette::paper_shadow);
    }
    put(cig, 18, 11, hex(0xff8a3d));
    put(cig, 18, 12, hex(0xd23749));
    put(cig, 19, 11, hex(0x8a7f8f));
    outline(cig, palette::ink);
    // A wisp of smoke (drawn after the outline: it has none).
    const std::array<std::pair<int, int>, 7> smoke{
        {{20, 9}, {20, 8}, {21, 7}, {21, 6}, {20, 5}, {19, 4}, {20, 3}}};
    for (size_t i = 0; i < smoke.size(); ++i)
        put(cig, smoke[i].first, smoke[i].second,
            with_alpha(palette::lilac, 200 - static_cast<int>(i) * 22));
    out.save_png(assets::CIGARETTE_SPRITE, cig);
}

// --- the round result ---

// The whole canvas, dark and see-through, lightest around the middle where the score cards meet
// and the result stands.
Image round_result_backdrop() {
    const int w = static_cast<int>(game::SystemParameters::BASE_RESOLUTION.x);
    const int h = static_cast<int>(game::SystemParameters::BASE_RESOLUTION.y);
    Image img(w, h);
    const double cx = w / 2.0, cy = 84.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / (w / 2.0), dy = (y + 0.5 - cy) / (h * 0.8);
            const double edge = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            put(img, x, y,
                with_alpha(hex(0x0d0710), static_cast<int>(std::lround(110 + 70 * edge * edge))));
        }
    return img;
}

// Two plain swords crossed point down, dull steel with brass guards: nobody wins.
Image draw_sword() {
    constexpr int W = assets::DRAW_SWORD_WIDTH;
    constexpr int H = assets::DRAW_SWORD_HEIGHT;
    Image one(W, H, engine::Color(0, 0, 0, 0));
    const Rgba blade = hex(0xa9a4b4), edge = palette::paper_light, grip = hex(0x6b3e26);
    // From the hilt near the top left to the tip at the bottom right.
    line(one, 6, 9, 17, H - 2, blade);
    line(one, 7, 9, 18, H - 3, blade);
    line(one, 7, 10, 17, H - 3, edge);
    line(one, 3, 11, 9, 7, palette::gold);  // guard
    line(one, 3, 4, 5, 8, grip);
    put(one, 2, 3, palette::gold);  // pommel
    Image img = one;
    // The second sword mirrors the first, laid over it.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba c = get(one, W - 1 - x, y);
            if (alpha(c) > 0 && alpha(get(img, x, y)) == 0) put(img, x, y, c);
        }
    outline(img, palette::ink);
    return img;
}

void generate_round_result(AssetWriter& out) {
    out.save_png(assets::ROUND_RESULT_BACKDROP, round_result_backdrop());
    out.save_png(assets::ROUND_RESULT_DRAW_SWORD, draw_sword());
}

}  // namespace

void generate_encounter_pictures(AssetWriter& out) {
    generate_suit_icons(out);
    generate_score_card(out);
    generate_hand(out);
    generate_round_result(out);
}

}  // namespace asset_gen
