// The boot screen's background, throbber and splash; the title mats and the web buttons.

#include <cmath>
#include <string>
#include <vector>

#include "game/catalogue/asset_paths.h"
#include "game/front_end/boot_title_assets.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/families.h"

namespace asset_gen {

namespace bt = game::boot_title_assets;

namespace {

// Paints the boot screen, splash, title mats and web buttons in code and hands them to the writer.
// The function at the end drives it all: the two pictures with a translated line are drawn once
// per language, the others once. The helpers work only from their arguments and constants and keep
// no state, which matters because in_every_language runs languages on several threads.
constexpr int kW = 640;
constexpr int kH = 360;
constexpr Rgba kNight = hex(0x15101f);
constexpr Rgba kFelt = hex(0x2f6b46);
constexpr Rgba kPrint = hex(0xd9a441);

// cy is the top row of the line, not its middle; only x is centred. The width has to be measured
// with the same face and spacing that draw_word uses, or the line sits off centre.
void centred(Image& img, int cy, const std::u32string& t, Rgba c) {
    const WordFace face = word_face_5x9();
    draw_word(img, face, (img.width() - word_width(face, t)) / 2, cy, t, c);
}

// A word drawn in the 5x9 face, then blown up `scale` times.
void big_word(Image& img, const std::u32string& t, int cy, int scale, Rgba c) {
    const int w = text_width(glyphs_5x9(), t);
    Image word(w, 9);
    draw_text(word, glyphs_5x9(), 0, 0, t, c);
    const int x0 = (img.width() - w * scale) / 2;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha(get(word, x, y)) > 0)
                fill_rect(img, x0 + x * scale, cy + y * scale, scale, scale, c);
}

Image boot_background(const std::u32string& caption) {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        fill_rect(img, 0, y, kW, 1, mix(kNight, hex(0x241a33), static_cast<double>(y) / kH));
    centred(img, 300, caption, palette::lilac);
    return img;
}

std::vector<Image> throbber() {
    std::vector<Image> frames;
    const int s = bt::THROBBER_SIZE;
    for (int f = 0; f < bt::THROBBER_FRAMES; ++f) {
        Image img(s, s);
        for (int i = 0; i < 8; ++i) {
            const double a = (i * 2 * M_PI) / 8;
            // Adding 8 keeps the remainder from going negative: f = 0, i = 7 gives 1, not -7. Age
            // 0 is the brightest dot, and age 7 still has alpha 255 - 196 = 59. The pattern
            // repeats every eight frames, so the loop closes without a jump when THROBBER_FRAMES
            // is a multiple of 8.
            const int age = (f - i + 8) % 8;
            const Rgba c = with_alpha(palette::gold_light, 255 - age * 28);
            disc(img, s / 2.0 + std::cos(a) * 8, s / 2.0 + std::sin(a) * 8, 2.2, c);
        }
        frames.push_back(img);
    }
    return frames;
}

Image splash(const std::u32string& tagline) {
    Image img(kW, kH);
    fill_rect(img, 0, 0, kW, kH, kNight);
    const int cx = kW / 2, cy = 130;
    ring(img, cx, cy, 46, 3, kPrint);
    draw_suit(img, Suit::Spades, cx - 30, cy - 14, 26, 26, palette::paper);
    draw_suit(img, Suit::Hearts, cx + 4, cy - 14, 26, 26, palette::red);
    big_word(img, U"HITSTAND", 200, 4, palette::paper);
    centred(img, 250, tagline, palette::lilac);
    return img;
}

Image felt() {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const double dx = (x - kW / 2.0) / kW, dy = (y - kH / 2.0) / kH;
            // The factor falls from 1 in the middle to 1 - 0.7 * 0.5 = 0.65 in the corners, where
            // dx and dy are both about a half. Every fourth diagonal is 5 per cent brighter, as a
            // weave.
            const double f =
                (1.0 + ((x + y) % 4 == 0 ? 0.05 : 0.0)) * (1.0 - 0.7 * (dx * dx + dy * dy));
            put(img, x, y, shade(kFelt, f));
        }
    frame_rect(img, 0, 0, kW, kH, shade(kFelt, 0.45));
    frame_rect(img, 10, 10, kW - 20, kH - 20, with_alpha(kPrint, 150));
    big_word(img, U"HITSTAND", 40, 5, with_alpha(kPrint, 200));
    return img;
}

// A printed frame where a land card lies, with its caption's line below.
void land_place(Image& img, int x, int y) {
    const int w = game::asset_paths::LAND_CARD_WIDTH, h = 89;
    frame_rect(img, x - 3, y - 3, w + 6, h + 6, with_alpha(kPrint, 140));
    fill_rect(img, x, y + h + 14, w, 1, with_alpha(kPrint, 110));
}

Image title_mat(int places) {
    Image img = felt();
    if (places == 1) land_place(img, 247, 135);
    if (places == 2) {
        land_place(img, 175, 135);
        land_place(img, 325, 135);
    }
    return img;
}

Image web_button(bool bubble) {
    const int s = bt::WEB_BUTTON_SIZE;
    Image img(s, s);
    disc(img, s / 2.0, s / 2.0, s / 2.0 - 0.5, palette::ink);
    disc(img, s / 2.0, s / 2.0, s / 2.0 - 1.5, bubble ? palette::teal : palette::purple);
    if (bubble) {
        // The signs use fixed coordinates while the discs follow WEB_BUTTON_SIZE: columns 5 to 14
        // centre on 10, which is the middle only at a size of 20.
        fill_rect(img, 5, 6, 10, 6, palette::paper);
        fill_rect(img, 7, 12, 2, 2, palette::paper);
    } else {
        fill_rect(img, 6, 8, 8, 7, palette::paper);
        frame_rect(img, 8, 5, 4, 4, palette::paper);
    }
    return img;
}

}  // namespace

void generate_boot_and_title_art(AssetWriter& out) {
    in_every_language(out, [&out](const std::string& language) {
        out.save_png(picture_path(bt::BOOT_BACKGROUND, language),
                     boot_background(picture_word(out, "ART_BOOT_SHUFFLING", language)));
        out.save_png(picture_path(bt::SPLASH, language),
                     splash(picture_word(out, "ART_SPLASH_TAGLINE", language)));
    });
    out.save_animations(bt::LOADING_THROBBER, {{"default", throbber()}});
    out.save_png(bt::TITLE_MAT, title_mat(1));
    out.save_png(bt::TITLE_MAT_CONTINUE, title_mat(2));
    // On the tavern floor both land cards show the tavern; the mat frames them as a pair.
    Image pair = title_mat(2);
    // The right place's frame starts at 325 - 3 = 322, so this bar over columns 318 to 321 ends
    // just before it.
    fill_rect(pair, 318, 150, 4, 60, with_alpha(kPrint, 120));
    out.save_png(bt::TITLE_MAT_CONTINUE_TWO_TAVERN, pair);
    out.save_png(bt::FEEDBACK_BUTTON, web_button(true));
    out.save_png(bt::STORE_BUTTON, web_button(false));
}

}  // namespace asset_gen
