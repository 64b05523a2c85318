// Pictures of the card object's parts: the tiny origin and marking icons, the flying suit
// icons, the lock icon frames, the highlight outlines (the plain one and one per shaped card),
// the floor choice's land card with its highlight, the Birthday card's candle and the Loyalty
// card's stamped faces.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/widgets/card_widget_assets.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"

namespace asset_gen {

namespace {

namespace paths = game::asset_paths;
namespace widgets = game::card_widget_assets;

constexpr Rgba kHighlight = hex(0xfff1a8);
constexpr Rgba kHighlightSoft = hex(0xffc94a, 150);

// --- tiny icons ---

enum class Badge { Plain, Tarot, Reversed, Curse };

struct TinyIcon {
    const char* label;
    Badge badge;
    Rgba fill;
};

// In the order of CardTinyIconController::Icons.
const TinyIcon kTinyIcons[widgets::TINY_ICON_COUNT] = {
    {"M", Badge::Plain, palette::teal},      // memory
    {"L", Badge::Plain, palette::green},     // library
    {"", Badge::Plain, hex(0xf2d43a)},       // yellow card: a plain yellow card
    {"", Badge::Plain, palette::red},        // birthday: a candle
    {"1", Badge::Tarot, palette::purple},    // tarot one
    {"3", Badge::Tarot, palette::purple},    // tarot three
    {"6", Badge::Tarot, palette::purple},    // tarot six
    {"8", Badge::Tarot, palette::purple},    // tarot eight
    {"10", Badge::Tarot, palette::purple},   // tarot ten
    {"21", Badge::Tarot, palette::purple},   // tarot twenty-one
    {"A", Badge::Plain, palette::red},       // ace up your sleeve
    {"77", Badge::Plain, palette::blue},     // four mana seven seven
    {"", Badge::Plain, palette::black},      // dark flower: a flower
    {"T", Badge::Plain, palette::red_dark},  // terminate the tower
    {"C", Badge::Plain, palette::gold},      // credit
    {"B", Badge::Plain, palette::gold},      // booster pack
    {"S", Badge::Plain, palette::blue},      // social security
    {"J", Badge::Plain, palette::gold},      // jackpot
    {"P", Badge::Plain, palette::teal},      // membership
    {"", Badge::Plain, palette::red},        // party: a star
    {"AI", Badge::Plain, palette::grey},     // ai generated
    {"R", Badge::Plain, palette::red_dark},  // report
    {"?", Badge::Plain, palette::grey},      // misprinted
    {"20", Badge::Tarot, palette::purple},   // tarot twenty
    {"M1", Badge::Plain, palette::black},    // master one
    {"1", Badge::Reversed, palette::blue},   // reversed one
    {"3", Badge::Reversed, palette::blue},   // reversed three
    {"10", Badge::Reversed, palette::blue},  // reversed ten
    {"13", Badge::Reversed, palette::blue},  // reversed thirteen
    {"20", Badge::Reversed, palette::blue},  // reversed twenty
    {"21", Badge::Reversed, palette::blue},  // reversed twenty-one
    {"0", Badge::Reversed, palette::blue},   // reversed zero
    {"X3", Badge::Curse, hex(0x3a1030)},     // triple down difficulty chip
    {"4K", Badge::Plain, palette::red},      // four of a kind
    {"Q", Badge::Plain, palette::purple},    // queen of drag
};

Image tiny_icon(int index) {
    constexpr int S = widgets::TINY_ICON_SIZE;
    Image img(S, S, engine::Color(0, 0, 0, 0));
    const TinyIcon& icon = kTinyIcons[index];
    // A rounded badge with an ink rim; tarot badges carry a light inner frame, reversed ones a
    // dark one, curses a red rim.
    fill_rect(img, 1, 0, S - 2, S, icon.fill);
    fill_rect(img, 0, 1, S, S - 2, icon.fill);
    const Rgba rim = icon.badge == Badge::Curse ? palette::red : palette::ink;
    for (int i = 1; i < S - 1; ++i) {
        put(img, i, 0, rim);
        put(img, i, S - 1, rim);
        put(img, 0, i, rim);
        put(img, S - 1, i, rim);
    }
    const Rgba ink = palette::paper_light;
    if (index == 2) {  // yellow card
        fill_rect(img, 3, 2, 3, 5, hex(0xfff7c0));
        frame_rect(img, 3, 2, 3, 5, palette::ink);
    } else if (index == 3) {  // candle
        fill_rect(img, 4, 4, 1, 4, ink);
        put(img, 4, 2, palette::gold_light);
        put(img, 4, 3, palette::gold);
    } else if (index == 12) {  // flower
        for (auto [x, y] : {std::pair{4, 2}, {2, 4}, {6, 4}, {4, 6}})
            put(img, x, y, palette::lilac);
        put(img, 4, 4, palette::gold_light);
        for (auto [x, y] : {std::pair{3, 3}, {5, 3}, {3, 5}, {5, 5}})
            put(img, x, y, palette::purple);
    } else if (index == 19) {  // star
        for (auto [x, y] : {std::pair{4, 1},
                            {4, 2},
                            {1, 3},
                            {2, 3},
                            {3, 3},
                            {4, 3},
                            {5, 3},
                            {6, 3},
                            {7, 3},
                            {3, 4},
                            {4, 4},
                            {5, 4},
                            {3, 5},
                            {5, 5},
                            {2, 6},
                            {6, 6}})
            put(img, x, y, palette::gold_light);
    } else {
        const std::u32string text = utf8_to_u32(icon.label);
        const int w = text_width(glyphs_3x7(), text);
        draw_text(img, glyphs_3x7(), (S - w) / 2, 2, text, ink);
    }
    if (icon.badge == Badge::Tarot) {
        put(img, 1, 1, palette::gold_light);
        put(img, S - 2, S - 2, palette::gold_light);
    } else if (icon.badge == Badge::Reversed) {
        put(img, S - 2, 1, palette::gold_light);
        put(img, 1, S - 2, palette::gold_light);
    }
    return img;
}

void generate_tiny_icons(AssetWriter& out) {
    constexpr int S = widgets::TINY_ICON_SIZE;
    Image sheet(S * widgets::TINY_ICON_COUNT, S, engine::Color(0, 0, 0, 0));
    for (int i = 0; i < widgets::TINY_ICON_COUNT; ++i)
        paste(sheet, tiny_icon(i), i * S, 0);
    out.save_png(widgets::TINY_ICON_SHEET, sheet);
}

// --- flying suit icons ---

void generate_flying_icons(AssetWriter& out) {
    constexpr int S = widgets::FLYING_ICON_SIZE;
    const Suit suits[4] = {Suit::Spades, Suit::Clubs, Suit::Diamonds, Suit::Hearts};
    const Rgba colours[4] = {hex(0x5b6ee1), palette::green, palette::gold, palette::red};
    Image sheet(S * 4, S, engine::Color(0, 0, 0, 0));
    for (int i = 0; i < 4; ++i) {
        Image icon(S, S, engine::Color(0, 0, 0, 0));
        draw_suit(icon, suits[i], 1, 1, S - 2, S - 2, colours[i]);
        // A glint in the upper left.
        for (int y = 0; y < S; ++y)
            for (int x = 0; x < S; ++x)
                if (alpha(get(icon, x, y)) > 0 && x + y < 7 && x + y > 4)
                    put(icon, x, y, mix(colours[i], palette::paper_light, 0.45));
        outline(icon, palette::ink);
        paste(sheet, icon, i * S, 0);
    }
    out.save_png(widgets::FLYING_ICON_SHEET, sheet);
}

// --- lock icon ---

Image lock_frame(int frame) {
    constexpr int W = widgets::LOCK_ICON_WIDTH;
    constexpr int H = widgets::LOCK_ICON_HEIGHT;
    Image img(W, H, engine::Color(0, 0, 0, 0));
    const double closed = frame / 11.0;
    const Rgba steel = hex(0xc9c4d7);
    const Rgba steel_dark = hex(0x6d6680);
    // The shackle: an arch whose top rises 2 pixels and whose right leg stands free above the
    // body while open; it sinks and seats as the frames go on.
    const int top = static_cast<int>(std::lround(2 * closed));
    const int right_end = static_cast<int>(std::lround(3 + 3 * closed));
    fill_rect(img, 3, top, 5, 1, steel);
    put(img, 2, top + 1, steel_dark);
    put(img, 8, top + 1, steel_dark);
    for (int y = top + 1; y < 6; ++y) {
        put(img, 2, y, steel_dark);
        put(img, 3, y, steel);
    }
    for (int y = top + 1; y <= std::min(right_end, 5); ++y) {
        put(img, 7, y, steel);
        put(img, 8, y, steel_dark);
    }
    // The body, with a keyhole that darkens as the lock closes.
    fill_rect(img, 0, 6, W, H - 6, palette::ink);
    fill_rect(img, 1, 7, W - 2, H - 8, palette::gold);
    fill_rect(img, 1, 7, W - 2, 1, palette::gold_light);
    const Rgba hole = mix(palette::gold, palette::ink, 0.3 + 0.7 * closed);
    put(img, 5, 9, hole);
    put(img, 5, 10, hole);
    return img;
}

void generate_lock_icon(AssetWriter& out) {
    constexpr int W = widgets::LOCK_ICON_WIDTH;
    Image sheet(W * widgets::LOCK_ICON_FRAMES, widgets::LOCK_ICON_HEIGHT,
                engine::Color(0, 0, 0, 0));
    for (int f = 0; f < widgets::LOCK_ICON_FRAMES; ++f)
        paste(sheet, lock_frame(f), f * W, 0);
    out.save_png(widgets::LOCK_ICON_SHEET, sheet);
}

// --- highlight outlines ---

// A glow HIGHLIGHT_MARGIN pixels wide around the opaque pixels of `shape`.
Image outline_of(const Image& shape) {
    constexpr int M = widgets::HIGHLIGHT_MARGIN;
    Image img(shape.width() + 2 * M, shape.height() + 2 * M, engine::Color(0, 0, 0, 0));
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < shape.width() && y < shape.height() &&
               alpha(get(shape, x, y)) >= 128;
    };
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int sx = x - M, sy = y - M;
            if (solid(sx, sy)) continue;
            int best = 99;
            for (int dy = -M; dy <= M; ++dy)
                for (int dx = -M; dx <= M; ++dx)
                    if (solid(sx + dx, sy + dy))
                        best = std::min(best, std::max(std::abs(dx), std::abs(dy)));
            if (best == 1) put(img, x, y, kHighlight);
            if (best == 2) put(img, x, y, kHighlightSoft);
        }
    }
    return img;
}

Image plain_card_shape(int width) {
    Image img(width, paths::CARD_HEIGHT, engine::Color(0, 0, 0, 0));
    card_shape(img, palette::paper, palette::ink);
    return img;
}

// The art of a card id from the card art sheet already written, or an empty picture.
// A face from the card-art sheet the run wrote, in the language's variant.
Image written_card_art(const AssetWriter& out, int index, std::string_view language = "en") {
    const std::string base =
        out.root() + "/" + picture_path(paths::CARD_ART_SPRITE_FRAMES, language);
    std::ifstream desc(base + std::string(paths::SPRITE_FRAMES_EXTENSION));
    int fw = 0, fh = 0, columns = 0;
    std::string line;
    while (std::getline(desc, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "frame_size") in >> fw >> fh;
        if (key == "columns") in >> columns;
    }
    Image sheet;
    if (fw <= 0 || columns <= 0 ||
        !sheet.load_png(base + std::string(paths::SPRITE_SHEET_EXTENSION)))
        return {};
    return sheet.get_region((index % columns) * fw, (index / columns) * fh, fw, fh);
}

void generate_highlights(AssetWriter& out) {
    out.save_png(widgets::CARD_HIGHLIGHT, outline_of(plain_card_shape(paths::CARD_WIDTH)));
    for (std::string_view id : widgets::SHAPED_HIGHLIGHT_IDS) {
        Image art = written_card_art(out, std::stoi(std::string(id)) - 1);
        if (art.empty()) art = plain_card_shape(paths::CARD_WIDTH);
        out.save_png(widgets::card_highlight(id), outline_of(art));
    }
}

// --- land card ---

void generate_land_card(AssetWriter& out) {
    const int W = paths::LAND_CARD_WIDTH, H = paths::CARD_HEIGHT;
    Image img = plain_card_shape(W);
    // A small landscape: an evening sky, two ranges of hills and a path leading up.
    for (int y = 3; y < H - 3; ++y) {
        for (int x = 3; x < W - 3; ++x) {
            const double t = double(y - 3) / (H - 6);
            Rgba c = mix(hex(0x3b2f6b), hex(0xf0a070), std::min(1.0, t * 1.6));
            const double far = 42 + 6 * std::sin(x * 0.09) + 3 * std::sin(x * 0.23 + 1);
            const double near = 58 + 7 * std::sin(x * 0.05 + 2) + 2 * std::sin(x * 0.31);
            if (y > far) c = hex(0x5a4a7a);
            if (y > near) c = mix(hex(0x2f5a4a), hex(0x1f3d33), (y - near) / 30.0);
            const double path = W / 2.0 + (H - y) * 0.35 * std::sin(y * 0.08);
            if (y > near && std::abs(x - path) < (y - near) * 0.25 + 1) c = hex(0xd8c3b6);
            put(img, x, y, c);
        }
    }
    disc(img, 104, 22, 6, hex(0xffe08a));
    frame_rect(img, 2, 2, W - 4, H - 4, palette::paper_shadow);
    out.save_png(widgets::LAND_CARD_PICTURE, img);
    out.save_png(widgets::LAND_CARD_HIGHLIGHT, outline_of(plain_card_shape(W)));
}

// --- effect pictures ---

void generate_candle(AssetWriter& out) {
    Image img(widgets::CANDLE_WIDTH, widgets::CANDLE_HEIGHT, engine::Color(0, 0, 0, 0));
    // A flame over a dark wick, then a striped stick shaded on its right.
    put(img, 1, 0, palette::gold_light);
    put(img, 0, 1, hex(0xff9a3c, 160));
    put(img, 1, 1, palette::gold);
    put(img, 2, 1, hex(0xff9a3c, 160));
    put(img, 1, 2, palette::ink);
    for (int y = 3; y < widgets::CANDLE_HEIGHT; ++y) {
        const bool stripe = (y % 3) == 0;
        put(img, 0, y, stripe ? palette::red : hex(0x7fb8e6));
        put(img, 1, y, stripe ? palette::red : hex(0xa9d3f2));
        put(img, 2, y, stripe ? palette::red_dark : hex(0x4f86b8));
    }
    out.save_png(widgets::CANDLE, img);
}

void generate_loyalty_cards(AssetWriter& out) {
    // The Loyalty card's own face (with its name and its empty slots), stamped 0 to 10 times.
    in_every_language(out, [&out](const std::string& language) {
        Image face = written_card_art(out, 149 - 1, language);
        if (face.empty()) face = plain_card_shape(paths::CARD_WIDTH);
        const int top = loyalty_slots_top(out, language);
        for (int stamps = 0; stamps <= widgets::LOYALTY_MAX_STAMPS; ++stamps) {
            Image img = face;
            draw_loyalty_stamps(img, stamps, top);
            out.save_png(picture_path(widgets::loyalty_card(stamps), language), img);
        }
    });
}

}  // namespace

void generate_card_widgets(AssetWriter& out) {
    generate_tiny_icons(out);
    generate_flying_icons(out);
    generate_lock_icon(out);
    generate_highlights(out);
    generate_land_card(out);
    generate_candle(out);
    generate_loyalty_cards(out);
}

}  // namespace asset_gen
