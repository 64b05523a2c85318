// Card faces, one per card id, and the foil map of each.
//
// Number cards show their value and suit in two corners and their pips in the classic layout;
// aces one large pip; jacks, queens and kings a crowned letter panel; every other card a title
// banner over a round medallion with its emblem, and its value in the corners where it has one.
// The banner shows the card's name from the translation tables, in capitals, in every language:
// English in the set itself, every other language in a variant of the set. Latin and Cyrillic
// names take the small face, up to three lines; Chinese and Japanese names the 12-pixel CJK
// glyphs, four to a line, and the banner grows with them, except on the faces whose art lies at
// fixed places under it (the cake, the stamp slots, the wheels), where a name longer than the
// art leaves room for is cut and ends in an ellipsis. The coin's tails side names its side the
// same way.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_table.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/card_names.h"
#include "tools/asset_gen/emblems.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace paths = game::asset_paths;

namespace {

constexpr int W = paths::CARD_WIDTH;
constexpr int H = paths::CARD_HEIGHT;
constexpr int kBannerTextWidth = W - 10;
constexpr int kBannerMaxLines = 3;
// Four CJK glyphs: their last column of each cell is blank, so the ink keeps two pixels clear.
constexpr int kBannerCjkWidth = 4 * CJK_WORD_ADVANCE;
constexpr int kBannerY = 3;

struct Face {
    Suit suit = Suit::Nothing;
    bool has_suit = false;   // a card of one of the four suits or the nothings
    bool all_suits = false;  // counts as every suit
    int value = 0;
    std::string rank;   // rank word of a number card ("TWO", "NEGATIVE_ACE"), else ""
    std::string stem;   // key stem of any other card ("JOKER"): picks emblem and colour
    std::string title;  // banner text of any other card, UTF-8 ("BIRTHDAY CARD")
    bool tarot = false;
};

Suit suit_from_word(std::string_view s) {
    if (s.find("SPADE") != std::string_view::npos || s == "spades") return Suit::Spades;
    if (s.find("CLUB") != std::string_view::npos || s == "clubs") return Suit::Clubs;
    if (s.find("DIAMOND") != std::string_view::npos || s == "diamonds") return Suit::Diamonds;
    if (s.find("HEART") != std::string_view::npos || s == "hearts") return Suit::Hearts;
    return Suit::Nothing;
}

Face face_of(const game::CardRecord& r, const engine::Translation& tables,
             std::string_view language) {
    Face f;
    f.value = r.value;
    f.all_suits = r.suit == "all_suits_at_once";
    f.has_suit =
        r.suit == "spades" || r.suit == "clubs" || r.suit == "diamonds" || r.suit == "hearts";
    f.suit = suit_from_word(r.suit);
    f.tarot = r.has_attribute("tarot");
    constexpr std::string_view kPrefix = "CARD_NAME_PREFIX_";
    if (r.name.rfind(kPrefix, 0) == 0) {
        f.rank = r.name.substr(kPrefix.size());
        if (f.rank.size() > 3 && f.rank.ends_with("_OF")) f.rank.resize(f.rank.size() - 3);
        if (r.name_format && !r.name_format->empty()) {
            const std::string& s = r.name_format->front().second;
            f.suit = suit_from_word(s);
            f.has_suit = true;
        }
    } else if (r.name.rfind("CARD_", 0) == 0 && r.name.ends_with("_NAME")) {
        f.stem = r.name.substr(5, r.name.size() - 10);
    } else {
        f.stem = "ACTION";
    }
    if (f.rank.empty()) {
        f.title = engine::to_upper(face_name(r, tables, language));
        if (f.title.empty())
            std::fprintf(stderr, "asset_gen: no English name for %s; its banner stays blank\n",
                         r.name.c_str());
    }
    return f;
}

std::u32string to_u32(std::string_view s) {
    std::u32string out;
    for (char c : s)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

std::string value_text(int v) {
    return std::to_string(v);
}

// Hand-drawn 7 x 7 suit signs for the corners, where a traced shape would blur.
const std::vector<std::string>& small_pip(Suit s) {
    static const std::vector<std::string> spade = {"...#...", "..###..", ".#####.", "#######",
                                                   "#######", "...#...", "..###.."};
    static const std::vector<std::string> club = {"..###..", "..###..", "##.#.##", "#######",
                                                  "##.#.##", "...#...", "..###.."};
    static const std::vector<std::string> heart = {".##.##.", "#######", "#######", "#######",
                                                   ".#####.", "..###..", "...#..."};
    static const std::vector<std::string> diamond = {"...#...", "..###..", ".#####.", "#######",
                                                     ".#####.", "..###..", "...#..."};
    static const std::vector<std::string> ring = {"..###..", ".#...#.", "#.....#", "#.....#",
                                                  "#.....#", ".#...#.", "..###.."};
    switch (s) {
        case Suit::Spades:
            return spade;
        case Suit::Clubs:
            return club;
        case Suit::Hearts:
            return heart;
        case Suit::Diamonds:
            return diamond;
        case Suit::Nothing:
            return ring;
    }
    return ring;
}

void small_suit(Image& img, Suit s, int x, int y, Rgba c) {
    bitmap(img, x, y, small_pip(s), c);
}

// The four suits in a two-by-two block under a corner's value, for cards of every suit.
void four_small_suits(Image& corner) {
    draw_suit(corner, Suit::Spades, 0, 9, 4, 4, palette::black);
    draw_suit(corner, Suit::Hearts, 4, 9, 4, 4, palette::red);
    draw_suit(corner, Suit::Clubs, 0, 13, 4, 4, palette::black);
    draw_suit(corner, Suit::Diamonds, 4, 13, 4, 4, palette::red);
}

// Value over a small suit sign in the top-left corner, and the same turned round bottom right.
void corner_index(Image& img, const Face& f, const std::string& text, Rgba c) {
    Image corner(16, 18);
    const GlyphTable& font = glyphs_5x9();
    const int tw = text_width(font, to_u32(text));
    draw_text(corner, font, 0, 0, to_u32(text), c);
    const int pip_x = std::max(0, (tw - 7) / 2);
    if (f.all_suits) {
        four_small_suits(corner);
    } else if (f.has_suit) {
        small_suit(corner, f.suit, pip_x, 9, suit_colour(f.suit));
    }
    paste(img, corner, 4, 4);
    paste(img, rotated_180(corner), W - 4 - corner.width(), H - 4 - corner.height());
}

// Pip centres of the classic layouts on a 3-column grid: columns 0..2, rows 0..1.
std::vector<std::pair<int, double>> pip_layout(int n) {
    using P = std::vector<std::pair<int, double>>;
    const P side4 = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    const P side6 = {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    const P side8 = {{0, 0},       {2, 0},       {0, 1 / 3.0}, {2, 1 / 3.0},
                     {0, 2 / 3.0}, {2, 2 / 3.0}, {0, 1},       {2, 1}};
    const P side10 = {{0, 0},   {2, 0},    {0, 0.25}, {2, 0.25}, {0, 0.5},
                      {2, 0.5}, {0, 0.75}, {2, 0.75}, {0, 1},    {2, 1}};
    auto plus = [](P base, const P& more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    switch (n) {
        case 1:
            return {{1, 0.5}};
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4:
            return side4;
        case 5:
            return plus(side4, {{1, 0.5}});
        case 6:
            return side6;
        case 7:
            return plus(side6, {{1, 0.25}});
        case 8:
            return plus(side6, {{1, 0.25}, {1, 0.75}});
        case 9:
            return plus(side8, {{1, 0.5}});
        case 10:
            return plus(side8, {{1, 1 / 6.0}, {1, 5 / 6.0}});
        case 11:
            return plus(side8, {{1, 1 / 6.0}, {1, 0.5}, {1, 5 / 6.0}});
        case 12:
            return plus(side10, {{1, 1 / 8.0}, {1, 7 / 8.0}});
        case 13:
            return plus(side10, {{1, 1 / 8.0}, {1, 0.5}, {1, 7 / 8.0}});
        default:
            return {};
    }
}

void pips(Image& img, Suit s, int n, bool hollow) {
    // Larger counts take smaller pips so that the three columns never touch.
    const int pw = n > 10 ? 7 : n > 8 ? 9 : 11;
    const int ph = pw + 1;
    const int top = 10, bottom = H - 10 - ph;
    const int cols[3] = {13 + (11 - pw) / 2, W / 2 - pw / 2, W - 13 - pw - (11 - pw) / 2};
    for (auto [col, row] : pip_layout(n)) {
        const int y = top + static_cast<int>(std::lround(row * (bottom - top)));
        // Pips on the lower half stand on their heads, as on printed cards.
        draw_suit(img, s, cols[col], y, pw, ph, suit_colour(s), hollow, row > 0.5);
    }
}

// Crown, tiara or feathered cap, 13 wide, for the court cards.
void draw_headwear(Image& img, std::string_view kind, int cx, int y, Rgba c, Rgba dark) {
    static const std::vector<std::string> crown = {"#.....#.....#", "##...###...##",
                                                   "###.#####.###", "#############",
                                                   "#..#..#..#..#", "#############"};
    static const std::vector<std::string> tiara = {"......#......", ".....###.....",
                                                   "..#..#.#..#..", ".###.###.###.",
                                                   "#############", "..#.......#.."};
    static const std::vector<std::string> cap = {".........##..", "........#....", "...######....",
                                                 "..########...", ".##########..", "#############"};
    const auto& rows = kind == "crown" ? crown : kind == "tiara" ? tiara : cap;
    bitmap(img, cx - 6, y + 1, rows, dark);
    bitmap(img, cx - 6, y, rows, c);
}

void paper(Image& img, Rgba fill) {
    card_shape(img, fill, palette::ink);
    frame_rect(img, 2, 2, W - 4, H - 4, shade(fill, 0.93));
}

void number_card(Image& img, const Face& f) {
    const bool negative = f.rank.rfind("NEGATIVE_", 0) == 0;
    std::string rank = negative ? f.rank.substr(9) : f.rank;
    const Rgba fill = negative ? palette::lilac : palette::paper;
    paper(img, fill);
    const Rgba ink = suit_colour(f.suit);
    const int n = std::abs(f.value);
    const bool nothing = f.suit == Suit::Nothing;

    std::string index = negative ? "-" : "";
    if (rank == "ACE")
        index += "A";
    else if (rank == "JACK")
        index += "J";
    else if (rank == "QUEEN")
        index += "Q";
    else if (rank == "KING")
        index += "K";
    else if (rank == "PI")
        index += "3";
    else if (rank == "HALF")
        index += "0";
    else
        index += value_text(n);
    if (rank == "HALF") index = "1/2";
    corner_index(img, f, index, ink);

    if (rank == "ACE") {
        draw_suit(img, f.suit, W / 2 - 12, H / 2 - 13, 25, 27, ink, negative || nothing);
        if (!negative && !nothing)
            draw_suit(img, f.suit, W / 2 - 4, H / 2 - 5, 9, 10, shade(ink, 0.7), true);
    } else if (rank == "JACK" || rank == "QUEEN" || rank == "KING") {
        // A framed double-ended panel: headwear over the letter, mirrored below.
        const int px = 12, py = 11, pw = W - 24, ph = H - 22;
        fill_rect(img, px, py, pw, ph, mix(fill, ink, 0.1));
        frame_rect(img, px, py, pw, ph, ink);
        frame_rect(img, px + 2, py + 2, pw - 4, ph - 4, mix(fill, palette::gold, 0.7));
        Image half(pw - 6, ph / 2 - 3);
        const std::string_view headwear = rank == "KING"    ? "crown"
                                          : rank == "QUEEN" ? "tiara"
                                                            : "cap";
        draw_headwear(half, headwear, half.width() / 2, 1, palette::gold,
                      shade(palette::gold, 0.6));
        const std::u32string letter = to_u32(index.substr(index.size() - 1));
        Image big(5, 7);
        draw_text(big, glyphs_5x9(), 0, 0, letter, ink);
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (alpha(get(big, i, j)))
                    fill_rect(half, half.width() / 2 - 5 + i * 2, 13 + j * 2, 2, 2, ink);
        paste(img, half, px + 3, py + 3);
        paste(img, rotated_180(half), px + 3, py + ph - 3 - half.height());
        line(img, px + 4, H / 2, px + pw - 5, H / 2, mix(fill, ink, 0.4));
    } else if (rank == "ZERO") {
        for (int k = 0; k < 24; k += 2) {
            const double a = k * 3.14159265 / 12;
            put(img, static_cast<int>(W / 2.0 + std::cos(a) * 12),
                static_cast<int>(H / 2.0 + std::sin(a) * 12), ink);
        }
    } else if (rank == "HALF") {
        const int x = W / 2 - 12, y = H / 2 - 13;
        draw_suit(img, f.suit, x, y, 25, 27, ink, true);
        Image solid(25, 27);
        draw_suit(solid, f.suit, 0, 0, 25, 27, ink);
        for (int j = 0; j < 27; ++j)
            for (int i = 0; i < 13; ++i)
                blend(img, x + i, y + j, get(solid, i, j));
    } else if (rank == "PI") {
        const std::vector<std::string> pi = {"#########", "#########", ".##...##.",
                                             ".##...##.", ".##...##.", ".##...##.",
                                             ".##...##.", ".##...###", "##....##."};
        bitmap(img, W / 2 - 9, H / 2 - 12, pi, ink, 2);
        pips(img, f.suit, 3, false);
    } else if (rank == "TWENTY_ONE") {
        const std::u32string t = U"21";
        Image big(12, 8);
        draw_text(big, glyphs_5x9(), 0, 0, t, ink);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 12; ++i)
                if (alpha(get(big, i, j)))
                    fill_rect(img, W / 2 - 17 + i * 3, H / 2 - 11 + j * 3, 3, 3, ink);
        for (int k = 0; k < 4; ++k)
            draw_suit(img, f.suit, k % 2 ? W - 22 : 15, k < 2 ? 12 : H - 21, 7, 8, ink, false,
                      k >= 2);
        frame_rect(img, W / 2 - 19, H / 2 - 13, 39, 26, mix(fill, palette::gold, 0.7));
    } else {
        pips(img, f.suit, n, negative || nothing);
    }
}

// The banner's text: its lines, each line's height in the banner, and the banner's height.
struct Banner {
    std::vector<std::u32string> lines;
    std::vector<int> pitch;
    int height = 10;
};

// The small face, two pixels clear of the banner's ends, at most three lines; CJK lines are a
// glyph high and a row apart, or touching where the face's art leaves less room.
Banner banner_of(const std::string& title, std::string_view stem) {
    const WordFace face = word_face_3x7();
    const std::u32string text = utf8_to_u32(title);
    const std::u32string missing = missing_in(face, text);
    if (!missing.empty())
        std::fprintf(stderr, "asset_gen: the banner face lacks %zu character(s) of \"%s\"\n",
                     missing.size(), title.c_str());
    const int room = banner_room(stem);
    const bool cjk = has_cjk(text);
    const int width = cjk ? kBannerCjkWidth : kBannerTextWidth;
    Banner b;
    for (int lines = kBannerMaxLines; lines >= 1; --lines) {
        for (int cjk_pitch : {CJK_WORD_LINE_HEIGHT, CJK_WORD_LINE_HEIGHT - 1}) {
            b.lines = wrap_words(face, text, width, lines);
            b.pitch.clear();
            b.height = 4;
            for (const auto& l : b.lines) {
                b.pitch.push_back(word_height(face, l) == CJK_WORD_LINE_HEIGHT ? cjk_pitch : 6);
                b.height += b.pitch.back();
            }
            if (b.lines.empty()) b.height = 10;
            if (b.height <= room) return b;
        }
    }
    return b;
}

// The first row of stamp slots clears the banner and its shadow by the slot's rim and a row.
int loyalty_top(const Banner& banner) {
    return std::max(LOYALTY_SLOTS_TOP, kBannerY + banner.height + 1 + 5);
}

// Inks every pixel outside `inside` that touches it on a side: a one-pixel rim round a shape.
template <typename Inside>
void outline_where(Image& img, Inside inside) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!inside(x, y) &&
                (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)))
                put(img, x, y, palette::ink);
}

// Inside the ellipse centred on (cx, cy), for the pixel centre of (x, y).
bool in_ellipse(int x, int y, double cx, double cy, double rx, double ry) {
    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// The Birthday card's cake: its frosted top lies where the candles stand (their feet between
// rows 35 and 46), a pink layer in the sponge, on a plate.
void birthday_cake(Image& img) {
    const Rgba sponge = hex(0xc98b4e), sponge_dark = hex(0x9a6236);
    const Rgba frosting = hex(0xffe3ea), frosting_dark = hex(0xf2a7bb);
    const Rgba plate = palette::lilac;
    const double cx = W / 2.0, top = 41, bottom = 61, rx = 17, ry = 6;
    for (int y = 30; y < 70; ++y)
        for (int x = 4; x < W - 4; ++x) {
            if (in_ellipse(x, y, cx, bottom + 3, rx + 5, 3.5)) put(img, x, y, plate);
            const bool body = (y >= top && y <= bottom && std::abs(x + 0.5 - cx) <= rx) ||
                              in_ellipse(x, y, cx, bottom, rx, ry);
            if (body) {
                Rgba c = x + 0.5 > cx + rx - 4 ? sponge_dark : sponge;
                if (y >= 51 && y <= 53) c = frosting_dark;
                put(img, x, y, c);
            }
        }
    // Drips of frosting down the side, then the frosted top.
    for (int x = 12; x < W - 12; ++x) {
        const int drip = static_cast<int>(top + 3 + 3 * std::abs(std::sin(x * 0.7)));
        for (int y = static_cast<int>(top); y <= drip; ++y)
            if (std::abs(x + 0.5 - cx) <= rx) put(img, x, y, frosting);
    }
    for (int y = 30; y < 50; ++y)
        for (int x = 4; x < W - 4; ++x)
            if (in_ellipse(x, y, cx, top, rx, ry))
                put(img, x, y,
                    in_ellipse(x, y, cx, top - 1, rx - 2, ry - 1.5) ? frosting : frosting_dark);
    // Ink rims: the plate, the body's sides and the top.
    outline_where(img, [&](int x, int y) {
        return in_ellipse(x, y, cx, bottom + 3, rx + 5, 3.5) ||
               (y >= top && y <= bottom && std::abs(x + 0.5 - cx) <= rx) ||
               in_ellipse(x, y, cx, bottom, rx, ry) || in_ellipse(x, y, cx, top, rx, ry);
    });
}

// The action card ("175"), on which the choice overlay writes an action: no title, a pointing
// star in a medallion above, and a blank plate below where the overlay's label sits (7, 70 on
// the face, 45 wide, growing upward for a second line).
void action_card(Image& img) {
    const Rgba accent = palette::teal;
    paper(img, palette::paper);
    frame_rect(img, 4, 4, W - 8, H - 8, mix(palette::paper, accent, 0.55));
    const double cx = W / 2.0, cy = 31;
    disc(img, cx, cy, 16, mix(palette::paper, accent, 0.16));
    ring(img, cx, cy, 16, 1.5, accent);
    // A four-pointed star: two crossed diamonds, the long points up and down.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = std::abs(x + 0.5 - cx), dy = std::abs(y + 0.5 - cy);
            const bool tall = dx / 4.5 + dy / 12.5 <= 1.0;
            const bool wide = dx / 11.0 + dy / 4.0 <= 1.0;
            if (tall || wide) put(img, x, y, palette::gold);
        }
    outline_where(img, [&](int x, int y) {
        const double dx = std::abs(x + 0.5 - cx), dy = std::abs(y + 0.5 - cy);
        return dx / 4.5 + dy / 12.5 <= 1.0 || dx / 11.0 + dy / 4.0 <= 1.0;
    });
    disc(img, cx, cy, 1.6, palette::paper_light);
    // The label plate.
    fill_rect(img, 6, 65, W - 12, 21, palette::paper_light);
    frame_rect(img, 6, 65, W - 12, 21, mix(palette::paper, accent, 0.55));
    for (int x = 10; x < W - 10; x += 2)
        put(img, x, 58, mix(palette::paper, accent, 0.55));
}

// The coin's other side ("219", an art frame without a catalogue card): red where heads is
// paper, a cream medallion round a chip, and its name in a band at the top, so that a landed
// coin reads at a glance.
void coin_tails(Image& img, const std::u32string& name) {
    const Rgba face = palette::red, rim = palette::red_dark, cream = palette::paper_light;
    paper(img, face);
    frame_rect(img, 4, 4, W - 8, H - 8, rim);
    const WordFace small = word_face_3x7();
    const std::u32string shown = wrap_words(small, name, W - 10, 1).front();
    const int band = word_height(small, shown) + 3;
    fill_rect(img, 3, 3, W - 6, band, rim);
    draw_word(img, small, (W - word_width(small, shown)) / 2, 5, shown, cream);
    const double cx = W / 2.0, cy = 50;
    disc(img, cx, cy, 17, cream);
    ring(img, cx, cy, 17, 1.5, rim);
    poker_chip(img, cx, cy, 11, face, cream);
    for (auto [x, y] : {std::pair{6, H - 7}, {W - 7, H - 7}})
        disc(img, x + 0.5, y + 0.5, 1.6, cream);
}

void special_card(Image& img, const Face& f) {
    if (f.stem == "ACTION") {
        action_card(img);
        return;
    }
    const bool reversed = f.stem.rfind("REVERSED_", 0) == 0;
    const std::string stem = reversed ? f.stem.substr(9) : f.stem;
    static const Rgba kAccents[] = {palette::teal, palette::green, hex(0xb8862f),
                                    hex(0x3a4fa0), hex(0x6a2a6b),  hex(0xc0582f)};
    const Rgba accent = f.tarot      ? (reversed ? palette::blue : palette::purple)
                        : f.has_suit ? suit_colour(f.suit)
                                     : kAccents[hash_string(stem) % 6];
    paper(img, palette::paper);
    // Title banner.
    const Banner banner = banner_of(f.title, f.stem);
    const int banner_h = banner.height;
    const int banner_y = kBannerY;
    const auto draw_banner = [&] {
        fill_rect(img, 3, banner_y, W - 6, banner_h, accent);
        fill_rect(img, 3, banner_y + banner_h, W - 6, 1, shade(accent, 0.6));
        const WordFace face = word_face_3x7();
        for (size_t i = 0, y = banner_y + 2; i < banner.lines.size(); y += banner.pitch[i++]) {
            const std::u32string& line = banner.lines[i];
            // A CJK glyph's cell ends in a blank column: centred on the ink.
            const int ink = word_width(face, line) - (is_cjk(line.back()) ? 1 : 0);
            draw_word(img, face, (W - ink) / 2, static_cast<int>(y), line, palette::paper_light);
        }
    };
    // The wheels' medallions lie where their effect lays its wheel: a banner that reaches them
    // stays in front.
    const bool wheel = stem == "WHEEL";
    const int wheel_top = (reversed ? 45 : 44) - 20;
    const bool banner_in_front = wheel && banner_y + banner_h - 3 >= wheel_top;
    if (!banner_in_front) draw_banner();
    if (stem == "BIRTHDAY") {
        // A cake whose top takes the candles the card's effect puts on it.
        birthday_cake(img);
    } else if (stem == "LOYALTY") {
        // The stamp slots, all empty; the stamp pictures fill them.
        draw_loyalty_stamps(img, 0, loyalty_top(banner));
    } else {
        // Medallion. The two Wheels of Fortune centre it where their effect lays its wheel.
        const int cy = wheel ? (reversed ? 45 : 44)
                             : banner_y + banner_h + (H - banner_y - banner_h - 6) / 2 + 1;
        const int cx = wheel && !reversed ? 29 : W / 2;
        disc(img, cx + 0.5, cy + 0.5, 17, mix(palette::paper, accent, 0.16));
        ring(img, cx + 0.5, cy + 0.5, 17, 1.5, accent);
        if (f.tarot) ring(img, cx + 0.5, cy + 0.5, 20, 1, palette::gold);
        if (stem != "BLANK") draw_emblem(img, stem, cx, cy, shade(accent, 0.95), reversed);
    }
    if (banner_in_front) draw_banner();
    // Value and suit in the bottom corners, where the card has them.
    const Rgba ink = f.has_suit ? suit_colour(f.suit) : palette::ink;
    if (f.value != 0 || f.has_suit || f.all_suits) {
        Image corner(16, 18);
        const std::u32string t = to_u32(value_text(f.value));
        draw_text(corner, glyphs_5x9(), 0, 0, t, ink);
        if (f.all_suits) {
            four_small_suits(corner);
        } else if (f.has_suit) {
            small_suit(corner, f.suit, 0, 9, ink);
        }
        paste(img, corner, 4, H - 21);
        paste(img, rotated_180(corner), W - 20, H - 21);
    }
    if (f.tarot) {
        // Small gold studs in the corners of the tarot frame.
        for (auto [x, y] : {std::pair{4, H - 5}, {W - 5, H - 5}})
            put(img, x, y, palette::gold);
    }
}

// --- shaped faces ---
//
// A few cards are cut to a shape of their own: every pixel outside it is clear (the highlight
// outline follows the opaque pixels), and the rim of the shape is inked again. Each shape keeps
// the centre of the card and the room of the title banner and the corner values.

// The plain card's rounded corners.
bool card_rect(int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) return false;
    const int cx = std::min(x, W - 1 - x), cy = std::min(y, H - 1 - y);
    return cx + cy >= 2;
}

// Corners cut off at 45 degrees, `cut` pixels along each edge.
bool chamfered(int x, int y, int top_left, int top_right, int bottom_left, int bottom_right) {
    if (!card_rect(x, y)) return false;
    const int r = W - 1 - x, b = H - 1 - y;
    return x + y >= top_left && r + y >= top_right && x + b >= bottom_left && r + b >= bottom_right;
}

// Corners rounded with the radius r.
bool rounded(int x, int y, double r) {
    if (x < 0 || y < 0 || x >= W || y >= H) return false;
    const double px = x + 0.5, py = y + 0.5;
    const double qx = std::clamp(px, r, W - r), qy = std::clamp(py, r, H - r);
    return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
}

bool memory_card(int x, int y) {
    // Bevelled top corners and the contact teeth of a console memory card along the bottom.
    if (!chamfered(x, y, 6, 6, 2, 2)) return false;
    const bool gap = y >= H - 3 && x >= 8 && x < W - 8 && (x - 8) % 5 >= 3;
    return !gap;
}

bool old_baseball_card(int x, int y) {
    // A dog-eared top left corner and a torn top right one.
    if (!chamfered(x, y, 6, 2, 2, 2)) return false;
    const int r = W - 1 - x;
    const int tear = 8 + static_cast<int>(hash_string("tear" + std::to_string(r)) % 3) - 1;
    return r + y >= tear;
}

// The flap folded over the dog-eared corner.
void old_baseball_fold(Image& img) {
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x <= 5; ++x)
            if (x + y >= 6) put(img, x, y, x == 5 || y == 5 ? palette::ink : palette::paper_shadow);
}

bool sd_card(int x, int y) {
    // The cut top right corner and the small notch in the left edge.
    if (!chamfered(x, y, 2, 13, 2, 2)) return false;
    return !(x < 3 && y >= 18 && y < 26);
}

bool booster_pack(int x, int y) {
    // Crimped seams top and bottom: teeth two pixels deep, one every four.
    if (!card_rect(x, y)) return false;
    const int depth = 2 - std::abs((x % 4) - 2);  // 0, 1, 2, 1
    return y >= depth && H - 1 - y >= depth;
}

bool cardecu_coin(int x, int y) {
    // A round-cornered token with milled sides.
    if (!rounded(x, y, 12)) return false;
    const bool side = x == 0 || x == W - 1;
    return !(side && y > 12 && y < H - 12 && y % 2 == 0);
}

bool whale_card(int x, int y) {
    // The bottom edge rolls like a swell, below the corner values.
    if (!card_rect(x, y)) return false;
    const double wave = H - 1.5 + 1.5 * std::sin((x + 0.5) * 2 * 3.14159265 / 10.0);
    return y + 0.5 <= wave;
}

bool vaccination_card(int x, int y) {
    // Torn off a pad: a perforated top edge.
    if (!chamfered(x, y, 2, 2, 4, 4)) return false;
    for (int hx = 3; hx < W; hx += 5) {
        const double dx = x + 0.5 - (hx + 0.5), dy = y + 0.5;
        if (dx * dx + dy * dy <= 2.3 * 2.3) return false;
    }
    return true;
}

bool four_of_a_kind(int x, int y) {
    // Four cards stacked with a step of three pixels: stairs at the top left and bottom right.
    if (!card_rect(x, y)) return false;
    for (int k = 0; k < 4; ++k) {
        const int x0 = 3 * k, y0 = 9 - 3 * k;
        if (x >= x0 && x < x0 + W - 9 && y >= y0 && y < y0 + H - 9) return true;
    }
    return false;
}

bool card_counter(int x, int y) {
    // An admission ticket: round notches in both sides at half height.
    if (!card_rect(x, y)) return false;
    for (int side : {-1, W}) {
        const double dx = x + 0.5 - (side + 0.5), dy = y + 0.5 - H / 2.0;
        if (dx * dx + dy * dy <= 5.0 * 5.0) return false;
    }
    return true;
}

bool bounce_card(int x, int y) {
    // Soft as rubber: wide round corners.
    return rounded(x, y, 14);
}

using ShapeFn = bool (*)(int, int);

// The shape of a card id, or nullptr for the plain card.
ShapeFn face_shape(std::string_view id) {
    static const std::map<std::string_view, ShapeFn> shapes = {
        {"169", memory_card},      {"183", old_baseball_card}, {"186", sd_card},
        {"187", booster_pack},     {"218", cardecu_coin},      {"303", whale_card},
        {"306", vaccination_card}, {"307", four_of_a_kind},    {"309", card_counter},
        {"310", bounce_card}};
    const auto it = shapes.find(id);
    return it == shapes.end() ? nullptr : it->second;
}

void cut_to_shape(Image& img, ShapeFn inside) {
    Image cut = img;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (!inside(x, y)) {
                put(cut, x, y, kClear);
            } else if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) ||
                       !inside(x, y + 1)) {
                put(cut, x, y, palette::ink);
            }
        }
    img = cut;
}

// Foil strength per pixel: the paper takes a moderate sheen, inked parts the full foil, the
// outline none.
Image foil_map_of(const Image& face) {
    Image map(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba c = get(face, x, y);
            if (alpha(c) == 0) continue;
            const int edge = std::min({x, y, W - 1 - x, H - 1 - y});
            const int lum = (red(c) * 3 + green(c) * 6 + blue(c)) / 10;
            int v = edge == 0 ? 0 : lum > 200 ? 130 : 255;
            put(map, x, y, rgba(v, v, v, 255));
        }
    return map;
}

}  // namespace

Image draw_card_face(const game::CardRecord& record, const engine::Translation& tables,
                     std::string_view language) {
    const Face f = face_of(record, tables, language);
    Image img(W, H);
    if (!f.rank.empty()) {
        number_card(img, f);
    } else {
        special_card(img, f);
    }
    return img;
}

int loyalty_slots_top(AssetWriter& out, std::string_view language) {
    for (const game::CardTableEntry& e : game::card_table())
        if (e.record.name == "CARD_LOYALTY_NAME") {
            const Face f = face_of(e.record, text_tables(out), language);
            return loyalty_top(banner_of(f.title, f.stem));
        }
    return LOYALTY_SLOTS_TOP;
}

void generate_card_faces(AssetWriter& out) {
    const engine::Translation& tables = text_tables(out);
    // Number cards carry no words: every language shares their English faces.
    std::vector<Image> english;
    in_every_language(out, [&](const std::string& language) {
        std::vector<Image> art(paths::CARD_ART_FRAME_COUNT, Image(W, H));
        std::vector<Image> foil(paths::CARD_ART_FRAME_COUNT, Image(W, H));
        for (const game::CardTableEntry& e : game::card_table()) {
            const int index = std::stoi(e.id) - 1;
            if (index < 0 || index >= paths::CARD_ART_FRAME_COUNT) continue;
            if (language != "en" && !face_of(e.record, tables, language).rank.empty()) {
                art[index] = english[index];
            } else {
                art[index] = draw_card_face(e.record, tables, language);
                if (ShapeFn shape = face_shape(e.id)) cut_to_shape(art[index], shape);
                if (e.id == "183") old_baseball_fold(art[index]);
            }
            foil[index] = foil_map_of(art[index]);
        }
        // Art frames of no catalogue card.
        constexpr int kCoinTailsIndex = 218;
        coin_tails(art[kCoinTailsIndex], picture_word(out, "ART_COIN_TAILS", language));
        cut_to_shape(art[kCoinTailsIndex], cardecu_coin);
        out.save_sprite_frames(picture_path(paths::CARD_ART_SPRITE_FRAMES, language), art, 20);
        out.save_sprite_frames(picture_path(paths::FOIL_MAPPING_SPRITE_FRAMES, language), foil, 20);
        if (language == "en") english = std::move(art);
    });
}

}  // namespace asset_gen
