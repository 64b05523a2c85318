/*
 * Checks how fonts are cut from sheets of equal cells, how ready-made glyph tables are parsed or
 * refused, and how text falls back from one font to another. The geometry tests find a font's
 * entry with sheet_font_named and build it on an empty image through blank_font, so they need no
 * art. The later tests construct Fonts itself, either with a loader of their own or with the
 * default one, and then look at real pixels. Those pixel tests end by comparing a drawn picture
 * with a golden image, which catches changes that the numeric checks let through.
 */
#include "game/shell/fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/text/utf8.h"
#include "game/catalogue/asset_paths.h"
#include "tests/support/golden.h"

namespace game {
namespace {

// Throws for an unknown name, so a misspelt case ends with a message instead of a wrong font. The
// result refers into the container that sheet_font_infos() hands out, so that container has to
// live on after the call.
const Fonts::SheetFontInfo& sheet_font_named(std::string_view member) {
    for (const auto& s : Fonts::sheet_font_infos())
        if (s.member == member) return s;
    throw std::runtime_error("no font " + std::string(member));
}

std::shared_ptr<engine::BitmapFont> blank_font(std::string_view member) {
    const auto& s = sheet_font_named(member);
    // Counts code points, not bytes: a note sign takes three bytes in UTF-8 but one cell. Repeated
    // characters count too, since each has its own cell. For font_pixel_5_9 that gives 88 cells of
    // 6 pixels, an image 528 wide, whose last cell starts at 522.
    const int cells = static_cast<int>(engine::utf8_to_utf32(s.characters).size());
    return Fonts::build_sheet_font(
        engine::Texture::from_image(engine::Image(cells * s.cell_step, s.glyph_height)), s);
}

// Expected rectangle of one glyph. There is no y, because the cells lie in a single row and each
// rectangle starts at the top of the sheet.
struct GlyphCase {
    const char* font;
    char32_t character;
    double x;
    double width;
    double height;
};

TEST(FontsTest, GlyphRectanglesFollowTheCells) {
    // x is the cell's index times the cell step: 'z' has index 25, so it starts at 25 * 6 = 150 in
    // font_pixel_5_9 and at 25 * 4 = 100 in font_pixel_3_7. Narrow characters keep the left edge
    // of their cell and only lose width: '.' at 372 is 4 wide, yet ',' still follows a full step
    // later at 378.
    const GlyphCase cases[] = {
        {"font_pixel_5_9", U'a', 0, 6, 9},
        {"font_pixel_5_9", U'z', 150, 6, 9},
        {"font_pixel_5_9", U'%', 462, 6, 9},
        {"font_pixel_5_9", U' ', 396, 4, 9},
        {"font_pixel_5_9", U'.', 372, 4, 9},
        {"font_pixel_5_9", U',', 378, 4, 9},
        // Repeated characters take their last cell.
        {"font_pixel_5_9", U'\u266B', 480, 6, 9},
        {"font_pixel_5_9", U'\u2038', 522, 6, 9},
        {"font_pixel_3_7", U'z', 100, 4, 7},
        {"font_pixel_3_7", U'\u2038', 348, 4, 7},
        {"font_pixel_3_7", U' ', 264, 4, 7},
        {"font_pixel_3_5", U'/', 12, 4, 5},
        {"font_chip_numbers", U'-', 96, 7, 10},
        {"font_chip_numbers", U'.', 104, 3, 10},
        {"font_chip_numbers", U'0', 72, 8, 10},
        {"font_advantage_numbers", U'-', 96, 8, 10},
        {"font_pixel_damage_9_13", U'T', 135, 9, 13},
        {"font_pixel_damage_9_13", U'I', 144, 9, 13},
        {"font_pixel_damage_9_13", U'E', 153, 9, 13},
        {"font_pixel_damage_9_13", U'D', 0, 9, 13},
        {"font_pixel_damage_reflect_9_13", U'!', 126, 9, 13},
        {"font_change_indicator_7_11", U'-', 112, 7, 11},
        {"font_id_card_big_numbers", U'?', 88, 8, 10},
        {"font_id_card_small_numbers", U'/', 0, 4, 6},
        {"font_id_card_small_numbers", U'-', 48, 4, 6},
        {"font_intent_indicator_numbers", U'm', 88, 8, 10},
        {"font_crypto_bro_numbers", U'0', 144, 16, 27},
    };
    for (const GlyphCase& c : cases) {
        // The number after "U+" is printed in decimal, so a failure on 'a' reads U+97, not U+0061.
        SCOPED_TRACE(std::string(c.font) + " U+" +
                     std::to_string(static_cast<uint32_t>(c.character)));
        const auto font = blank_font(c.font);
        const engine::Glyph* g = font->get_glyph(c.character);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->rect, engine::Rect2(c.x, 0, c.width, c.height));
        // The advance equals the glyph's width, so a narrow glyph also moves the following text
        // closer.
        EXPECT_EQ(g->advance, c.width);
    }
}

// Line height is a value of its own, not the glyph height: font_pixel_3_7 sets 7-pixel glyphs on
// 9-pixel lines, and font_change_indicator_7_11 sets 11-pixel glyphs on 13-pixel lines.
TEST(FontsTest, LineHeightsAndCharacterCounts) {
    struct Case {
        const char* font;
        double line_height;
        int glyphs;
    };
    // The main string has 88 cells but 81 distinct characters.
    const Case cases[] = {
        {"font_pixel_5_9", 9, 81},
        {"font_pixel_3_7", 9, 81},
        {"font_pixel_3_5", 5, 4},
        {"font_pixel_damage_9_13", 13, 18},
        {"font_pixel_damage_reflect_9_13", 13, 18},
        {"font_change_indicator_7_11", 13, 18},  // with the space of "MAX: "
        {"font_chip_numbers", 10, 14},
        {"font_advantage_numbers", 10, 14},
        {"font_id_card_big_numbers", 10, 12},
        {"font_id_card_small_numbers", 6, 13},
        {"font_intent_indicator_numbers", 10, 14},
        {"font_crypto_bro_numbers", 27, 10},
    };
    // Ties the table above to the real list: a sheet font added without a case here makes this
    // fail.
    ASSERT_EQ(Fonts::sheet_font_infos().size(), 12u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const auto font = blank_font(c.font);
        EXPECT_EQ(font->get_line_height(), c.line_height);
        EXPECT_EQ(font->get_glyph_count(), c.glyphs);
    }
}

TEST(FontsTest, TextWidthsAddTheAdvancesAndUnknownCharactersHaveNoGlyph) {
    const auto font = blank_font("font_pixel_5_9");
    // 26 in all. The space and the full stop add 4 each, so a width taken as characters times cell
    // step would give 30 and fail.
    EXPECT_EQ(font->string_width("ab c."), 6 + 6 + 4 + 6 + 4);
    EXPECT_FALSE(font->has_glyph(U'@'));
    const auto damage = blank_font("font_pixel_damage_9_13");
    EXPECT_EQ(damage->string_width("TIE!"), 36);
    // The damage fonts hold capitals but no small letters, and a font built straight from its
    // sheet has no other font to ask.
    EXPECT_FALSE(damage->has_glyph(U'a'));
}

TEST(FontsTest, ReadyMadeFontTablesParse) {
    std::string error;
    // The eight numbers are code point, x, y, width, height, advance and the two offsets, as the
    // checks on 'B' (66) show. There is no sheet here, so the rectangles have nothing to be
    // measured against and are accepted. The last line starts with an unknown word and is passed
    // over without an error.
    const auto font = Fonts::parse_font_table(
        nullptr, "line_height 11\nglyph 65 0 0 6 9 7 0 0\nglyph 66 7 0 6 9 7 1 -1\nother words\n",
        &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(font->get_line_height(), 11);
    EXPECT_EQ(font->get_glyph_count(), 2);
    ASSERT_NE(font->get_glyph(U'B'), nullptr);
    EXPECT_EQ(font->get_glyph(U'B')->rect, engine::Rect2(7, 0, 6, 9));
    EXPECT_EQ(font->get_glyph(U'B')->offset, engine::Vector2(1, -1));
}

// One bad line costs the whole table: the valid 'A' before it is dropped as well, so a half-read
// font never reaches the screen. The caller still gets a font object, which has no glyphs and
// measures text as 0.
TEST(FontsTest, AGlyphTableWithValuesOutOfRangeIsRefusedWhole) {
    const auto sheet = engine::Texture::from_image(engine::Image(64, 16));
    struct Case {
        const char* line;
        const char* why;
    };
    // Each line breaks one limit. 1114112 is 0x110000, one past the last Unicode code point. A
    // glyph at x = 60 with width 6 would end at 66 on a sheet 64 wide. 1e300 and -2147483649 do
    // not fit a 32-bit int, so the range has to be tested before any conversion to one.
    const Case cases[] = {
        {"glyph 67 x", "a glyph needs eight numbers"},
        {"glyph 1114112 0 0 6 9 7 0 0", "code point out of range"},
        {"glyph -1 0 0 6 9 7 0 0", "code point out of range"},
        {"glyph 67 60 0 6 9 7 0 0", "glyph rectangle off the sheet"},
        {"glyph 67 0 0 1e300 1e300 7 0 0", "glyph rectangle off the sheet"},
        {"glyph 67 -2147483649 0 6 9 7 0 0", "glyph rectangle off the sheet"},
        {"glyph 67 0 0 6 9 5000 0 0", "advance or offset out of range"},
        {"glyph 67 0 0 6 9 7 1e9 0", "advance or offset out of range"},
        {"line_height 1e9", "bad line height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto font = Fonts::parse_font_table(
            sheet, std::string("line_height 11\nglyph 65 0 0 6 9 7 0 0\n") + c.line + "\n", &error);
        // The line number counts from 1, and two good lines come before the tested one.
        EXPECT_EQ(error, std::string("line 3: ") + c.why);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->get_glyph_count(), 0);
        EXPECT_EQ(font->string_width("AC"), 0);
    }
}

// A table with nothing to draw with (empty, a foreign file, one cut before its glyphs or
// without a line height) is refused like a damaged one, not taken as a font that draws nothing.
TEST(FontsTest, AGlyphTableWithoutGlyphsOrLineHeightIsRefused) {
    const auto sheet = engine::Texture::from_image(engine::Image(64, 16));
    struct Case {
        const char* what;
        const char* table;
        const char* why;
    };
    // These messages carry no line number, because the fault is in the table as a whole. Unknown
    // lines are skipped one by one, so a foreign file ends up the same as an empty one. The empty
    // table lacks both parts and reports the glyphs, so that check comes first.
    const Case cases[] = {
        {"empty", "", "it holds no glyph"},
        {"garbage", "\x89PNG\r\n\x1a\nnot a glyph table at all\n", "it holds no glyph"},
        {"cut after the line height", "line_height 11\n", "it holds no glyph"},
        {"no line height", "glyph 65 0 0 6 9 7 0 0\n", "it holds no line height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto font = Fonts::parse_font_table(sheet, c.table, &error);
        EXPECT_EQ(error, c.why);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->get_glyph_count(), 0);
    }
}

TEST(FontsTest, AMissingSheetIsReportedAndTheFontKeepsItsGlyphs) {
    std::vector<std::string> errors;
    // Has to exist before the Fonts object below, whose constructor loads the sheets and reports
    // the missing one. The lambda keeps error lines only.
    engine::LogCapture capture([&](std::string_view line, bool is_error) {
        if (is_error) errors.emplace_back(line);
    });
    // Stands in for the loading of images: one path fails and the others give blank sheets.
    // parse_font_table refuses glyphs that lie off their sheet, so the sizes matter even though
    // nothing is drawn.
    Fonts fonts([](std::string_view path) -> engine::TextureRef {
        if (path == "fonts/font_sheet_3_5.png") return nullptr;
        // Room for every table: the CJK font's glyphs lie in many rows.
        const bool cjk = path.starts_with(game::asset_paths::FONT_CJK);
        return engine::Texture::from_image(cjk ? engine::Image(1024, 2048)
                                               : engine::Image(4096, 30));
    });
    // Exactly one error also shows that the failure of one sheet does not spread to the other
    // fonts.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fonts/font_sheet_3_5.png"), std::string::npos);
    ASSERT_NE(fonts.font_pixel_3_5, nullptr);
    // The font exists without a texture and keeps its glyph data, so code that uses it must check
    // the texture before reading pixels.
    EXPECT_EQ(fonts.font_pixel_3_5->get_texture(), nullptr);
    EXPECT_TRUE(fonts.font_pixel_3_5->has_glyph(U'/'));
    EXPECT_EQ(fonts.get("no_such_font"), nullptr);
}

// Whether the glyph's rectangle holds any ink on its sheet.
bool has_ink(const engine::BitmapFont& font, char32_t c) {
    const engine::Glyph* g = font.get_glyph(c);
    // A missing glyph or sheet counts as no ink, so the calling test fails with the character's
    // number instead of crashing.
    if (!g || !font.get_texture()) return false;
    const engine::Image& sheet = font.get_texture()->image();
    for (int y = 0; y < static_cast<int>(g->rect.size.y); ++y)
        for (int x = 0; x < static_cast<int>(g->rect.size.x); ++x)
            if (sheet
                    .get_pixel(static_cast<int>(g->rect.position.x) + x,
                               static_cast<int>(g->rect.position.y) + y)
                    .a > 0)
                return true;
    return false;
}

// Draws every character of a font's string in a row, as text would.
int draw_row(engine::Image& out, const engine::BitmapFont& font, std::u32string_view chars, int x,
             int y) {
    // The font must have a texture; the tests assert that before they call this.
    const engine::Image& sheet = font.get_texture()->image();
    for (char32_t c : chars) {
        const engine::Glyph* g = font.get_glyph(c);
        // A character without a glyph is left out and takes no space.
        if (!g) continue;
        // The glyph's offset shifts only where it is drawn. The pen itself moves by the advance
        // alone, so an offset does not add up along the row.
        out.blend(sheet, static_cast<int>(g->rect.position.x), static_cast<int>(g->rect.position.y),
                  static_cast<int>(g->rect.size.x), static_cast<int>(g->rect.size.y),
                  x + static_cast<int>(g->offset.x), y + static_cast<int>(g->offset.y));
        x += static_cast<int>(g->advance);
    }
    return x;
}

TEST(FontsTest, TheGeneratedSheetsHoldALegibleGlyphForEveryCharacter) {
    const Fonts fonts;
    // One tall picture for all fonts, with y as the running top of the next row. The twelve line
    // heights add up to 135, and with 3 pixels after each row the ready-made fonts begin at 2 +
    // 135 + 36 = 173.
    engine::Image sheet(720, 250, engine::Color::hex_rgb(0x173f2a));
    int y = 2;
    for (const auto& s : Fonts::sheet_font_infos()) {
        SCOPED_TRACE(std::string(s.member));
        const auto font = fonts.get(s.member);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->get_texture(), nullptr);
        const std::u32string chars = engine::utf8_to_utf32(s.characters);
        // The sheet may be larger than its cells need, but not smaller, or the last characters
        // would lie outside it.
        EXPECT_GE(font->get_texture()->width(), static_cast<int>(chars.size()) * s.cell_step);
        EXPECT_GE(font->get_texture()->height(), s.glyph_height);
        for (char32_t c : chars)
            if (c != U' ') EXPECT_TRUE(has_ink(*font, c)) << static_cast<uint32_t>(c);
        std::u32string unique;
        // A repeated character resolves to the same glyph each time, so drawing it again would add
        // nothing to the picture.
        for (char32_t c : chars)
            if (unique.find(c) == std::u32string::npos) unique.push_back(c);
        draw_row(sheet, *font, unique, 2, y);
        y += s.line_height + 3;
    }
    // The ready-made fonts cover printable ASCII and the curly quotes.
    std::u32string ascii;
    // From '!' to '~', 94 characters. The space is left out because it has no ink, and is checked
    // apart with has_glyph.
    for (char32_t c = 33; c < 127; ++c)
        ascii.push_back(c);
    ascii += U"\u2018\u2019\u201C\u201D";
    for (const auto& font : {fonts.font_alagard, fonts.theme_m3x6}) {
        ASSERT_NE(font, nullptr);
        ASSERT_NE(font->get_texture(), nullptr);
        EXPECT_GT(font->get_line_height(), 0);
        for (char32_t c : ascii)
            EXPECT_TRUE(has_ink(*font, c)) << static_cast<uint32_t>(c);
        EXPECT_TRUE(font->has_glyph(U' '));
        // With the four quotes there are 98 characters, drawn as two columns of 49 that share a
        // row.
        const size_t half = ascii.size() / 2;
        draw_row(sheet, *font, std::u32string_view(ascii).substr(0, half), 2, y);
        draw_row(sheet, *font, std::u32string_view(ascii).substr(half), 360, y);
        y += static_cast<int>(font->get_line_height()) + 3;
    }
    const std::u32string sample = U"The Ace of Spades: 11 or 1. \u2018Burn\u2019 it!";
    draw_row(sheet, *fonts.font_alagard, sample, 2, y);
    draw_row(sheet, *fonts.font_pixel_5_9, engine::utf8_to_utf32("Draw a card: +3 value (50%)"),
             360, y);
    y += 13;
    draw_row(sheet, *fonts.theme_m3x6, engine::utf8_to_utf32("Hit or stand? Pick one card."), 2, y);
    draw_row(sheet, *fonts.font_pixel_3_7, engine::utf8_to_utf32("small text: the quick brown fox"),
             360, y);
    expect_matches_golden(sheet, "art/fonts");
}

// font_for names the font in the chain that draws a character, and the pointers are compared for
// identity. Two of the fonts hand accents on to a companion font, while font_alagard and
// theme_m3x6 draw them themselves.
TEST(FontsTest, EveryTextFontDrawsAccentsRussianAndCjkThroughItsChain) {
    const Fonts fonts;
    const auto extra_5_9 = fonts.get("font_pixel_5_9_extra");
    const auto extra_3_7 = fonts.get("font_pixel_3_7_extra");
    const auto cjk = fonts.get("font_cjk");
    ASSERT_TRUE(extra_5_9 && extra_3_7 && cjk);
    struct Case {
        const char* font;
        const engine::BitmapFont* accents;  // who draws the letters beyond ASCII
    };
    const Case cases[] = {{"font_pixel_5_9", extra_5_9.get()},
                          {"font_pixel_3_7", extra_3_7.get()},
                          {"font_alagard", fonts.font_alagard.get()},
                          {"theme_m3x6", fonts.theme_m3x6.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        const auto font = fonts.get(c.font);
        EXPECT_EQ(font->font_for(U'a'), font.get());
        // The semicolon and the straight double quote are plain ASCII, yet the two pixel fonts
        // leave them to their companions like the accented letters.
        for (char32_t ch : std::u32string(U"\u00E9\u00DF\u00AB\u0416\u044F;\""))
            EXPECT_EQ(font->font_for(ch), c.accents) << static_cast<uint32_t>(ch);
        for (char32_t ch : std::u32string(U"\u3042\u30AB\u3002\uFF01"))
            EXPECT_EQ(font->font_for(ch), cjk.get()) << static_cast<uint32_t>(ch);
        // The euro sign is in none of the chained fonts, and the answer is then null, which
        // callers must expect.
        EXPECT_EQ(font->font_for(U'\u20AC'), nullptr);
        // A line with kana is as tall as the CJK font's; one without keeps the font's own.
        engine::Label label;
        label.set_font(font);
        label.set_text("ab");
        EXPECT_EQ(label.get_content_size().y, font->get_line_height());
        label.set_text("a\u3042");
        EXPECT_EQ(label.get_content_size().y, asset_paths::CJK_LINE_HEIGHT);
    }
}

TEST(FontsTest, GoldenOfTheLanguagesInEveryTextFont) {
    const Fonts fonts;
    const char* samples[] = {
        "\u00AB Tirez une carte : +3 \u00E0 l\u2019As ! \u00BB \u0152uvre, \u00E7a, "
        "na\u00EFf, No\u00EBl \u00C0\u00C7\u00C9\u00C8\u00CA\u00CB\u00CE\u00CF"
        "\u00D4\u00D9\u00DB\u00DC\u0178",
        "Ziehe eine Karte \u2013 f\u00FCr \u00C4pfel, \u00D6l, \u00DCbermut: Stra\u00DFe "
        "\u201Eja\u201C",
        "\u00BFPlantarse? \u00A1Roba una carta! A\u00F1o, \u00D1and\u00FA, \u00C1\u00C9"
        "\u00CD\u00D3\u00DA \u2014 Compre tr\u00EAs\u2026 N\u00E3o, a\u00E7\u00E3o, "
        "\u00C3\u00D5\u00C2",
        "\u0415\u0449\u0451 \u043A\u0430\u0440\u0442\u0443? \u0425\u0432\u0430\u0442"
        "\u0438\u0442! \u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
        "\u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445 \u0431\u0443"
        "\u043B\u043E\u043A, \u0434\u0430 \u0432\u044B\u043F\u0435\u0439 \u0447\u0430"
        "\u044E. \u0401\u0416\u0418\u0419\u0426\u0429\u042E\u042F",
        "\u30AB\u30FC\u30C9\u3092 3 \u307E\u3044 \u3072\u304F\u3002\u300C\u30B9\u30BF"
        "\u30F3\u30C9\u300D\uFF1F",
    };
    engine::Canvas canvas(640, 330);
    canvas.clear(engine::Color::hex_rgb(0x173f2a));
    engine::Node2D root;
    double y = 3;
    for (std::string_view name : Fonts::text_font_names()) {
        for (const char* text : samples) {
            // The root node owns the labels, so the raw pointer is only borrowed and stays good
            // until the tree is drawn.
            auto* label = root.make_child<engine::Label>();
            label->set_font(fonts.get(name));
            label->set_position({4, y});
            label->set_text(text);
            // Read after the font and text are set, because the height depends on both: the
            // Japanese line is as tall as the CJK font, the others as tall as their own.
            y += label->get_content_size().y + 1;
        }
        y += 4;
    }
    engine::draw_tree(root, canvas);
    expect_matches_golden(canvas.image(), "art/fonts_languages");
}

}  // namespace
}  // namespace game
