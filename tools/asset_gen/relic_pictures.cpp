// The relics: one casino chip per relic id (the fifteen unique chips and the five difficulty
// chips), each with its still "default" picture, its "hover" frames (a gold rim, a shine
// sweeping across) and its "activate" frames (the shine and a sparkle). See
// game/effects/relics/relic_assets.h for the sets and their geometry.

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects/relics/relic_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace {

namespace ra = game::relic_assets;

using Rows = std::vector<std::string>;

// Chip geometry in chip pixels: the face, and the chip's edge seen below it.
constexpr int kChipW = ra::CHIP_SIZE;
constexpr int kChipH = ra::CHIP_SIZE + 2;
constexpr double kCx = 17.0, kCy = 16.5, kR = 15.0;
constexpr double kSideDrop = 2.0;
constexpr double kInlayR = 10.5;
constexpr double kPi = 3.14159265358979323846;

// The colours emblems are authored with, by letter; any other letter leaves the pixel alone.
struct Ink {
    char letter;
    Rgba colour;
};
constexpr std::array<Ink, 21> kInks = {{
    {'K', palette::ink},          {'W', palette::paper_light}, {'C', palette::paper},
    {'c', palette::paper_shadow}, {'R', palette::red},         {'r', palette::red_dark},
    {'G', hex(0x5fbf6a)},         {'g', palette::green},       {'Y', palette::gold},
    {'y', palette::gold_light},   {'B', hex(0x4a6fd8)},        {'b', palette::blue},
    {'O', hex(0xf08a2c)},         {'N', hex(0x8a5a34)},        {'n', hex(0x5a3420)},
    {'S', hex(0xc9c4d6)},         {'s', hex(0x7d7690)},        {'P', hex(0x7b3aa8)},
    {'T', palette::teal},         {'L', hex(0xbfe6ff)},        {'o', hex(0xc0641c)},
}};

Rgba ink_of(char c) {
    for (const Ink& ink : kInks)
        if (ink.letter == c) return ink.colour;
    return kClear;
}

// The rows of a pictogram written as one text, a row per line (blank lines skipped).
Rows rows_of(std::string_view text) {
    Rows rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) rows.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return rows;
}

// A pictogram authored as rows of colour letters, centred on the chip's face.
void draw_emblem_rows(Image& chip, const Rows& rows) {
    const int h = static_cast<int>(rows.size());
    int w = 0;
    for (const std::string& row : rows)
        w = std::max(w, static_cast<int>(row.size()));
    const int x0 = static_cast<int>(std::floor(kCx - w / 2.0));
    const int y0 = static_cast<int>(std::floor(kCy - h / 2.0));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < static_cast<int>(rows[j].size()); ++i)
            if (const Rgba c = ink_of(rows[j][i]); c != kClear) put(chip, x0 + i, y0 + j, c);
}

struct ChipLook {
    std::string_view relic_id;
    Rgba body;
    Rgba spots;
    Rgba inlay;
    // The pictogram on the inlay, a row of colour letters per line.
    std::string_view emblem;
};

// The looks, in catalogue order.
const std::vector<ChipLook>& chip_looks() {
    static const std::vector<ChipLook> looks = {
        // Bargaining chip: a gold chip that talks prices.
        {"001", palette::gold, palette::paper_light, palette::paper,
         R"(
..rrr.....rr.
.rr.rr...rr..
.rr.rr..rr...
..rrr..rr....
......rr.....
.....rr......
....rr..rrr..
...rr..rr.rr.
..rr...rr.rr.
.rr.....rrr..
)"},
        // Chipotle pepper: a smoked red pepper.
        {"002", palette::red_dark, hex(0xf0b070), palette::paper,
         R"(
........gg...
.......gg....
......gggg...
.....RRRRr...
....RRRRRr...
...RRWRRRr...
..RRWRRRr....
.RRRRRRr.....
.RRRRrr......
RRRrr........
Rrr..........
)"},
        // Dealer chip: the dealer's white puck.
        {"003", palette::paper_light, palette::ink, palette::paper_light,
         R"(
KKKKKKK...
KKKKKKKK..
.KK...KKK.
.KK....KK.
.KK....KK.
.KK....KK.
.KK....KK.
.KK...KKK.
KKKKKKKK..
KKKKKKK...
)"},
        // Chip on your shoulder: a cross little face.
        {"004", hex(0xf08a2c), palette::paper_light, palette::paper,
         R"(
KK.......KK
.KKK...KKK.
...KK.KK...
...........
..KK...KK..
..KK...KK..
...........
...KKKKK...
..KK...KK..
.KK.....KK.
)"},
        // Blue chip: a star on the best of chips.
        {"005", hex(0x3f5fc8), palette::paper_light, palette::paper_light,
         R"(
......y......
.....yYy.....
.....yYy.....
....yYYYy....
yyyyyYYYyyyyy
.yYYYYYYYYYy.
..yYYYYYYYy..
...yYYYYYy...
...yYYyYYy...
..yYYy.yYYy..
..yYy...yYy..
.yy.......yy.
)"},
        // Big blind chip: the forced bet, in big letters.
        {"006", palette::green, palette::paper_light, palette::paper,
         R"(
KKKK..KKKK.
KK.KK.KK.KK
KK.KK.KK.KK
KKKK..KKKK.
KK.KK.KK.KK
KK.KK.KK.KK
KK.KK.KK.KK
KKKK..KKKK.
)"},
        // Chip in a bottle: a little red chip kept behind glass.
        {"007", palette::teal, palette::paper_light, palette::paper,
         R"(
.....KK.....
....KNNK....
....KnnK....
....KLLK....
...KLWLLK...
..KLWLLLLK..
.KLWLRRRLLK.
.KLWRRWRRLK.
.KLLRWRWRLK.
.KLLRRWRRLK.
.KLLLRRRLLK.
..KKKKKKKK..
)"},
        // Microchip: a circuit with its pins.
        {"009", hex(0x2a5c3a), palette::gold, hex(0x1f3f2a),
         R"(
..S.S.S.S..
..S.S.S.S..
SKKKKKKKKKS
.KssssssssK
SKsKKKKKKsS
.KsKYYYYKsK
SKsKYYYYKsS
.KsKKKKKKsK
SKssssssssS
.KKKKKKKKKK
..S.S.S.S..
..S.S.S.S..
)"},
        // Chipmunk: a striped little face.
        {"010", hex(0x8a5a34), palette::paper, palette::paper,
         R"(
..NN.....NN..
.NnnN...NnnN.
.NNNNNNNNNNN.
NNNKNNNNNKNNN
NNNNnNCNnNNNN
NNKNnNCNnNKNN
NNNNnNCNnNNNN
.NCCCCCCCCCN.
.CCCCKKKCCCC.
..CCCCKCCCC..
...CCCCCCC...
)"},
        // Hot chip: a chip on fire.
        {"011", palette::red, hex(0xffd25a), hex(0xffe7a8),
         R"(
......R......
.....RR......
.....RRR.....
....RRRR.R...
...RRRRRRR...
..RRROORRRR..
..RROOOORRR..
.RRROOOOORRR.
.RROOyyyOORR.
.RROyyyyyORR.
..RRyyyyyRR..
...RRRRRRR...
)"},
        // Chip off the old block: a stone block and the chip that fell from it.
        {"012", hex(0x8a8296), hex(0xd8d2e0), palette::paper,
         R"(
...KKKKKKK...
..KSSSSSSKK..
.KSSSSSSKsK..
KKKKKKKKssK..
KSSSSSSKssK..
KSSsSSSKssK..
KSSSSSSKsK...
KSSSSsSKK....
KSSSSSSK..KKK
KKKKKKKK.KSsK
.........KKK.
)"},
        // Broken chip: its crack and missing piece are cut in afterwards.
        {"013", hex(0x7b3aa8), palette::paper_light, hex(0xe6d8f0), ""},
        // Chip and a chair: one chip and a seat at the table.
        {"014", hex(0x8e1f3a), palette::gold_light, palette::paper,
         R"(
..KKKKKKK...
..KNnnnNK...
..KNKKKNK...
..KNnnnNK...
..KNKKKNK...
..KNnnnNK...
.KRRRRKNK...
KKKKKKKKKKK.
KNNNNNNNNNNK
KKnKKKKKKnKK
.KnK....KnK.
.KnK....KnK.
.KKK....KKK.
)"},
        // Chip damage: a blade that nicks the chip.
        {"015", hex(0x6f6a86), palette::paper_light, hex(0xe3e0ea),
         R"(
..........KKK
.........KWSK
........KWSsK
.......KWSsK.
......KWSsK..
.....KWSsK...
.KK.KWSsK....
.KYKWSsK.....
..KYYsK......
..KnYYK......
.KnnKKYK.....
KnnK..KK.....
KKK..........
)"},
        // Fish and chips: a battered fish served on the chip.
        {"016", palette::paper_light, palette::red, palette::paper,
         R"(
....KKKKKK......
..KKOOOOOOKK..KK
.KOOOOOoOOOOKKOK
KOWKOOOoOOOOOOOK
KOOOOOOoOOOOKOOK
.KooOOOOOOooKKOK
..KKooooooKK..KK
....KKKKKK......
)"},
        // The difficulty chips, white to purple, with their number.
        {"100", palette::paper_light, palette::ink, palette::paper_light,
         R"(
..KKKK..
.KK..KK.
KK....KK
KK...KKK
KK..K.KK
KK.K..KK
KKK...KK
KK....KK
.KK..KK.
..KKKK..
)"},
        {"101", palette::red, palette::paper_light, palette::paper_light,
         R"(
...KK...
..KKK...
.KKKK...
...KK...
...KK...
...KK...
...KK...
...KK...
...KK...
.KKKKKK.
)"},
        {"102", palette::green, palette::paper_light, palette::paper_light,
         R"(
..KKKK..
.KK..KK.
KK....KK
......KK
.....KK.
....KK..
...KK...
..KK....
.KK.....
KKKKKKKK
)"},
        {"103", hex(0x2b2241), palette::paper_light, palette::paper_light,
         R"(
.KKKKK..
KK...KK.
......KK
.....KK.
...KKK..
.....KK.
......KK
......KK
KK...KK.
.KKKKK..
)"},
        {"104", hex(0x7b3aa8), palette::gold_light, palette::paper_light,
         R"(
.....KK.
....KKK.
...KKKK.
..KK.KK.
.KK..KK.
KK...KK.
KKKKKKKK
.....KK.
.....KK.
.....KK.
)"},
    };
    return looks;
}

double angle_of(double dx, double dy) {
    double a = std::atan2(dy, dx) * 180.0 / kPi;
    return a < 0 ? a + 360.0 : a;
}

// Whether the angle (degrees) falls on one of the eight spots around the rim.
bool on_spot(double degrees) {
    const double within = std::fmod(degrees + 360.0 - 22.5, 45.0);
    return within < 9.0 || within > 36.0;
}

// The chip without its outline: the edge below, the face, the rim spots, the inlay and the
// emblem.
Image chip_picture(const ChipLook& look) {
    Image chip(kChipW, kChipH);
    const Rgba side = shade(look.body, 0.6);
    const Rgba side_spots = shade(look.spots, 0.7);
    for (int y = 0; y < kChipH; ++y)
        for (int x = 0; x < kChipW; ++x) {
            const double sx = x + 0.5 - kCx, sy = y + 0.5 - kCy - kSideDrop;
            if (sx * sx + sy * sy <= kR * kR)
                put(chip, x, y, on_spot(angle_of(sx, sy)) ? side_spots : side);
            const double dx = x + 0.5 - kCx, dy = y + 0.5 - kCy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > kR) continue;
            const double a = angle_of(dx, dy);
            Rgba c = look.body;
            if (d > 11.0 && on_spot(a)) c = look.spots;
            // Light from the upper left on the rim.
            if (d > 13.5) c = shade(c, (a > 135.0 && a < 315.0) ? 1.15 : 0.85);
            if (d > kInlayR && d <= kInlayR + 1.0) c = shade(look.body, 0.72);
            if (d <= kInlayR) c = look.inlay;
            put(chip, x, y, c);
        }
    draw_emblem_rows(chip, rows_of(look.emblem));
    return chip;
}

// The broken chip: a wedge cut out of the right of the face and dropped beside it, and a crack
// across the rest.
void break_chip(Image& chip) {
    Image wedge(kChipW, kChipH);
    for (int y = 0; y < kChipH; ++y)
        for (int x = 0; x < kChipW; ++x) {
            const double dx = x + 0.5 - kCx, dy = y + 0.5 - kCy;
            const double a = angle_of(dx, dy);
            if ((a > 315.0 || a < 20.0) && dx > 3.0) {
                put(wedge, x, y, get(chip, x, y));
                put(chip, x, y, kClear);
            }
        }
    // The piece drops away, leaving a dark gap along the cut.
    for (int y = 0; y < kChipH; ++y)
        for (int x = 0; x < kChipW; ++x)
            if (alpha(get(wedge, x, y)) > 0 && alpha(get(chip, x - 1, y)) > 0 &&
                alpha(get(wedge, x - 1, y)) == 0)
                put(chip, x - 1, y, palette::ink);
    paste(chip, wedge, 2, 2);
    // The crack, from the cut across to the lower left.
    const int crack[][2] = {{19, 16}, {16, 17}, {15, 20}, {12, 21}, {11, 25}, {7, 27}, {5, 26}};
    for (size_t i = 0; i + 1 < std::size(crack); ++i)
        line(chip, crack[i][0], crack[i][1], crack[i + 1][0], crack[i + 1][1], palette::ink);
}

// The chip with its outline in `rim`.
Image outlined(const Image& chip, Rgba rim) {
    Image out(chip.width() + 2, chip.height() + 2);
    paste(out, chip, 1, 1);
    outline(out, rim);
    return out;
}

// Shine frame k: a bright band across the chip, moving from the upper left to the lower right.
void add_shine(Image& img, int k) {
    const double centre = -8.0 + 12.0 * k;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba c = get(img, x, y);
            if (alpha(c) == 0 || c == palette::ink || c == palette::gold_light) continue;
            const double off = std::abs(x + y - centre);
            if (off < 3.0) put(img, x, y, mix(c, palette::paper_light, off < 1.0 ? 0.7 : 0.45));
        }
}

// A four-pointed sparkle at (x, y), `size` pixels each way.
void sparkle(Image& img, int x, int y, int size) {
    for (int i = -size; i <= size; ++i) {
        put(img, x + i, y, palette::paper_light);
        put(img, x, y + i, palette::paper_light);
    }
    put(img, x, y, palette::gold_light);
}

Image in_frame(const Image& chip, std::string_view relic_id) {
    Image frame(ra::FRAME_WIDTH, ra::FRAME_HEIGHT);
    const engine::Vector2 at = ra::FRAME_ORIGIN + ra::chip_offset(relic_id);
    // The outlined chip is one pixel larger on every side than its box.
    paste(frame, chip, static_cast<int>(at.x) - 1, static_cast<int>(at.y) - 1);
    return frame;
}

void generate_relic(AssetWriter& out, const ChipLook& look) {
    Image chip = chip_picture(look);
    if (look.relic_id == "013") break_chip(chip);
    const Image plain = outlined(chip, palette::ink);
    const Image rimmed = outlined(chip, palette::gold_light);

    std::vector<Image> hover, activate;
    for (int k = 0; k < ra::SHINE_FRAME_COUNT; ++k) {
        Image lit = plain;
        Image lit_rim = rimmed;
        if (k > 0) {
            add_shine(lit, k);
            add_shine(lit_rim, k);
        }
        // The sparkle of the activation, near the upper right, growing and fading.
        const int spark = k < 2 ? 0 : (k < 5 ? k - 1 : 7 - k);
        if (spark > 0) sparkle(lit, 28, 5, spark);
        hover.push_back(in_frame(lit_rim, look.relic_id));
        activate.push_back(in_frame(lit, look.relic_id));
    }
    out.save_animations(ra::sprite_frames_set(look.relic_id),
                        {{std::string(ra::DEFAULT_ANIMATION), {in_frame(plain, look.relic_id)}},
                         {std::string(ra::HOVER_ANIMATION), hover},
                         {std::string(ra::ACTIVATE_ANIMATION), activate}});
}

}  // namespace

void generate_relics(AssetWriter& out) {
    for (const ChipLook& look : chip_looks())
        generate_relic(out, look);
}

}  // namespace asset_gen
