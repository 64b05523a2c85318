// The menus' pictures: the settings panel and its reversion banner, the menu arrow, the
// customisation's paper and randomiser die, and the album's book with its card pockets.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/front_end/front_end_assets.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace fe = game::front_end_assets;
namespace paths = game::asset_paths;

namespace {

using Frames = std::vector<Image>;

constexpr Rgba kWood = hex(0x5a3326);
constexpr Rgba kWoodDark = hex(0x3b2019);
constexpr Rgba kPage = hex(0xf3e6da);
constexpr Rgba kPageShadow = hex(0xd8c3b6);
constexpr Rgba kPocket = hex(0xcbb6ad);
constexpr Rgba kPocketEdge = hex(0xa78f8a);

// A sheet of paper with an ink border, a shaded lower edge and a row of stitches inside.
Image paper_panel(int w, int h, Rgba stitch) {
    Image img(w, h);
    fill_rect(img, 0, 0, w, h, palette::ink);
    fill_rect(img, 1, 1, w - 2, h - 2, palette::paper);
    fill_rect(img, 1, h - 4, w - 2, 3, palette::paper_shadow);
    fill_rect(img, 1, 1, w - 2, 1, palette::paper_light);
    for (int x = 5; x < w - 5; x += 4) {
        put(img, x, 4, stitch);
        put(img, x, h - 7, stitch);
    }
    for (int y = 5; y < h - 7; y += 4) {
        put(img, 4, y, stitch);
        put(img, w - 5, y, stitch);
    }
    // Round the corners.
    for (int c : {0, w - 1})
        for (int r : {0, h - 1})
            put(img, c, r, kClear);
    return img;
}

// A right-pointing arrow, `nudge` pixels to the right within its square.
Image arrow(Rgba fill, Rgba edge, int nudge) {
    const int s = fe::ARROW_SIZE;
    Image img(s, s);
    const int mid = s / 2;
    for (int x = 0; x < s - 3; ++x) {
        const int half = std::max(0, (s - 3 - x) / 2);
        for (int y = mid - half; y <= mid + half; ++y)
            put(img, x + 1 + nudge, y, fill);
    }
    outline(img, edge);
    return img;
}

void generate_arrows(AssetWriter& out) {
    Frames live, grey;
    for (int nudge : {0, 1, 1, 0}) {
        live.push_back(arrow(palette::purple, palette::ink, nudge));
        grey.push_back(arrow(hex(0x8f95a8), hex(0x4c5468), 0));
    }
    out.save_animations(fe::MENU_ARROW, {{"default", live}, {"grey", grey}});
}

void generate_settings(AssetWriter& out) {
    Image panel = paper_panel(fe::PANEL_WIDTH, fe::PANEL_HEIGHT, palette::paper_shadow);
    // The heading band and a faint line under every row.
    fill_rect(panel, 10, 10, fe::PANEL_WIDTH - 20, 20, palette::purple);
    fill_rect(panel, 10, 29, fe::PANEL_WIDTH - 20, 1, palette::red_dark);
    for (int row = 0; row < 10; ++row)
        fill_rect(panel, 20, 57 + row * 22, fe::PANEL_WIDTH - 40, 1, palette::paper_shadow);
    out.save_png(fe::SETTINGS_PANEL, panel);

    Image banner = paper_panel(fe::BANNER_WIDTH, fe::BANNER_HEIGHT, palette::red);
    fill_rect(banner, 6, 6, fe::BANNER_WIDTH - 12, 2, palette::red);
    out.save_png(fe::REVERSION_BANNER, banner);
}

// A die face with 1 to 6 pips.
Image die_face(int pips) {
    const int s = fe::DICE_SIZE;
    Image img(s, s);
    fill_rect(img, 1, 0, s - 2, s, palette::ink);
    fill_rect(img, 0, 1, s, s - 2, palette::ink);
    fill_rect(img, 1, 1, s - 2, s - 3, palette::paper_light);
    fill_rect(img, 1, s - 3, s - 2, 2, palette::paper_shadow);
    const double lo = 5.5, mid = s / 2.0 - 0.5, hi = s - 6.5;
    std::vector<std::pair<double, double>> at;
    if (pips % 2 == 1) at.push_back({mid, mid});
    if (pips >= 2) at.insert(at.end(), {{lo, lo}, {hi, hi}});
    if (pips >= 4) at.insert(at.end(), {{hi, lo}, {lo, hi}});
    if (pips == 6) at.insert(at.end(), {{lo, mid}, {hi, mid}});
    for (auto [x, y] : at)
        disc(img, x + 0.5, y + 0.5, 1.8, pips == 1 ? palette::red : palette::ink);
    return img;
}

void generate_customisation(AssetWriter& out) {
    Frames faces;
    for (int p : {1, 5, 3, 6, 2, 4})
        faces.push_back(die_face(p));
    out.save_animations(fe::RANDOMISER_DICE, {{"default", faces}});
    out.save_png(fe::CUSTOMISATION_PANEL,
                 paper_panel(fe::CUSTOMISATION_PANEL_WIDTH, fe::CUSTOMISATION_PANEL_HEIGHT,
                             palette::paper_shadow));
}

// The open book: a leather cover round two pages with a spine between them.
Image open_book() {
    const int w = fe::BOOK_WIDTH, h = fe::BOOK_HEIGHT;
    Image img(w, h);
    fill_rect(img, 0, 2, w, h - 2, kWoodDark);
    fill_rect(img, 1, 0, w - 2, h - 1, kWood);
    frame_rect(img, 3, 3, w - 6, h - 7, hex(0x7a4a36));
    const int spine = w / 2;
    fill_rect(img, 8, 6, spine - 10, h - 14, kPage);
    fill_rect(img, spine + 2, 6, w - spine - 10, h - 14, kPage);
    fill_rect(img, spine - 6, 6, 4, h - 14, kPageShadow);
    fill_rect(img, spine + 2, 6, 4, h - 14, kPageShadow);
    fill_rect(img, spine - 2, 4, 4, h - 10, kWoodDark);
    return img;
}

// The closed book seen opening: the cover turns about the spine, drawn as a front cover that
// narrows from the full right half to nothing while the left page appears.
Image book_frame(int frame, int frames) {
    const int w = fe::BOOK_WIDTH, h = fe::BOOK_HEIGHT;
    const int spine = w / 2;
    const double t = frames > 1 ? frame / static_cast<double>(frames - 1) : 1.0;
    Image img(w, h);
    if (frame == frames - 1) return open_book();
    Image book = open_book();
    // The left half shows the pages only once the cover has passed the upright.
    const int left_visible = t < 0.5 ? 0 : static_cast<int>(std::lround((t - 0.5) * 2 * spine));
    paste(img, book.get_region(spine - left_visible, 0, left_visible + spine, h),
          spine - left_visible, 0);
    if (left_visible == 0) paste(img, book.get_region(spine, 0, spine, h), spine, 0);
    // The cover: on the right while it closes the book, then folding over to the left.
    const int cover = static_cast<int>(std::lround(std::abs(1.0 - 2 * t) * spine));
    if (cover > 0) {
        const int x = t < 0.5 ? spine : spine - cover;
        fill_rect(img, x, 0, cover, h - 1, kWood);
        fill_rect(img, x, h - 3, cover, 2, kWoodDark);
        if (cover > 12) {
            frame_rect(img, x + 5, 6, cover - 10, h - 14, palette::gold);
            draw_suit(img, Suit::Spades, x + cover / 2 - 12, h / 2 - 14, 24, 28, palette::gold);
        }
    }
    return img;
}

void generate_collection(AssetWriter& out) {
    Frames book;
    for (int i = 0; i < fe::BOOK_FRAMES; ++i)
        book.push_back(book_frame(i, fe::BOOK_FRAMES));
    out.save_animations(fe::BOOK, {{"default", book}});

    // Pockets: a recess behind each card and a clear sleeve over its lower part.
    Frames backs, fronts;
    for (int first_spread = 0; first_spread < 2; ++first_spread) {
        Image back(640, 360), front(640, 360);
        for (size_t i = 0; i < 24; ++i) {
            const size_t column = i % 4 + (i >= 12 ? 4 : 0);
            const int x = fe::SLOT_X[column], y = fe::SLOT_Y[(i % 12) / 4];
            if (first_spread == 1 && i < 12) continue;
            const int cw = paths::CARD_WIDTH, ch = paths::CARD_HEIGHT;
            fill_rect(back, x - 2, y - 2, cw + 4, ch + 4, kPocket);
            frame_rect(back, x - 2, y - 2, cw + 4, ch + 4, kPocketEdge);
            const int sleeve_top = y + ch - 26;
            blend_rect(front, x - 2, sleeve_top, cw + 4, ch + 2 - (sleeve_top - y),
                       with_alpha(palette::lilac, 70));
            fill_rect(front, x - 2, sleeve_top, cw + 4, 1, with_alpha(palette::paper_light, 200));
            frame_rect(front, x - 2, y - 2, cw + 4, ch + 4, kPocketEdge);
        }
        backs.push_back(back);
        fronts.push_back(front);
    }
    out.save_animations(fe::SLEEVE_BACKGROUND, {{"default", backs}});
    out.save_animations(fe::SLEEVES, {{"default", fronts}});
}

}  // namespace

void generate_front_end_art(AssetWriter& out) {
    generate_arrows(out);
    generate_settings(out);
    generate_customisation(out);
    generate_collection(out);
}

}  // namespace asset_gen
