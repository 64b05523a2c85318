#include "engine/render/bitmap_font.h"

#include <gtest/gtest.h>

#include "engine/render/draw_context.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::BitmapFont;
using engine::Rect2;
using namespace render_test;

TEST(BitmapFontTest, StringWidthSumsAdvancesOfUtf8Text) {
    const auto font = make_test_font();
    struct Case {
        const char* text;
        double width;
    };
    const Case cases[] = {
        {"", 0},         {"abc", 12},      {"ab c", 14},
        {"xi", 6},       {"a\xc3\xa9", 8},  // "aé": two characters, not three bytes
        {"abc\nab", 12},                    // the widest line
        {"a#b", 8},                         // no glyph for '#': no advance
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->string_width(c.text), c.width) << c.text;

    BitmapFont copy = *font;
    copy.set_default_advance(3);
    EXPECT_EQ(copy.string_width("a#b"), 11);
}

TEST(BitmapFontTest, BuilderReplacesGlyphs) {
    BitmapFont font;
    font.add_glyph(U'A', Rect2(0, 0, 6, 9));
    EXPECT_EQ(font.get_advance(U'A'), 6);
    font.add_glyph(U'A', Rect2(12, 0, 4, 9), 5, {0, 1});
    const engine::Glyph* g = font.get_glyph(U'A');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rect, Rect2(12, 0, 4, 9));
    EXPECT_EQ(g->advance, 5);
    EXPECT_EQ(g->offset, engine::Vector2(0, 1));
    EXPECT_EQ(font.get_glyph_count(), 1);
    EXPECT_FALSE(font.has_glyph(U'B'));
    font.set_line_height(13);
    EXPECT_EQ(font.get_line_height(), 13);
}

TEST(BitmapFontTest, DrawsGlyphsFromTheSheetAtTheirOffset) {
    engine::Image sheet(4, 2);
    sheet.set_pixel_rgba8(2, 0, kWhite);
    sheet.set_pixel_rgba8(3, 1, kWhite);
    BitmapFont font(engine::Texture::from_image(sheet));
    font.add_glyph(U'\u2192', Rect2(2, 0, 2, 2), 3, {1, 1});  // an arrow, outside ASCII
    engine::Canvas canvas(6, 4);
    canvas.clear(engine::Color(0, 0, 0));
    engine::DrawContext ctx(canvas, engine::Transform2D(), engine::Color());
    EXPECT_EQ(font.draw_char(ctx, {1, 0}, U'\u2192', engine::Color(1, 0, 0)), 3);
    EXPECT_EQ(px(canvas, 2, 1), kRed);
    EXPECT_EQ(px(canvas, 3, 2), kRed);
    EXPECT_EQ(px(canvas, 3, 1), kBlack);
    EXPECT_EQ(font.draw_char(ctx, {0, 0}, U'?'), 0);
}

// A glyph added with a rectangle far beyond any sheet draws nothing (and overflows nothing
// while the quad is set up).
TEST(BitmapFontTest, AGlyphFarOffItsSheetDrawsNothing) {
    engine::Image sheet(4, 2);
    sheet.set_pixel_rgba8(0, 0, kWhite);
    BitmapFont font(engine::Texture::from_image(sheet));
    font.add_glyph(U'a', Rect2(1e12, 0, 2, 2), 3);
    font.add_glyph(U'b', Rect2(0, -3e9, 2, 2), 3);
    font.add_glyph(U'c', Rect2(0, 0, 1e15, 1e15), 3);
    engine::Canvas canvas(6, 4);
    canvas.clear(engine::Color(0, 0, 0));
    engine::DrawContext ctx(canvas, engine::Transform2D(), engine::Color());
    for (char32_t c : {U'a', U'b', U'c'})
        EXPECT_EQ(font.draw_char(ctx, {0, 0}, c), 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(px(canvas, x, y), kBlack) << x << "," << y;
}

TEST(BitmapFontTest, AFallbackChainDrawsWhatTheFontLacksFromItsOwnSheet) {
    // The first font has "a" and a space; the second "b" at (1, 0) of its own sheet; the third
    // "b" again and "c". The no-break space has no glyph anywhere.
    engine::Image second_sheet(2, 1);
    second_sheet.set_pixel_rgba8(1, 0, kWhite);
    auto third = std::make_shared<BitmapFont>();
    third->add_glyph(U'b', Rect2(0, 0, 1, 1), 9);
    third->add_glyph(U'c', Rect2(0, 0, 1, 1), 7);
    auto second = std::make_shared<BitmapFont>(engine::Texture::from_image(second_sheet));
    second->add_glyph(U'b', Rect2(1, 0, 1, 1), 5);
    second->set_fallback(third);
    BitmapFont first;
    first.add_glyph(U'a', Rect2(0, 0, 1, 1), 3);
    first.add_glyph(U' ', Rect2(), 2);
    first.set_fallback(second);

    EXPECT_EQ(first.font_for(U'a'), &first);
    EXPECT_EQ(first.font_for(U'b'), second.get());  // the first of the chain that has it
    EXPECT_EQ(first.font_for(U'c'), third.get());
    EXPECT_EQ(first.font_for(U'd'), nullptr);
    EXPECT_TRUE(first.has_glyph(U'c'));
    EXPECT_EQ(first.get_glyph(U'b'), nullptr);  // the font's own glyphs only
    EXPECT_EQ(first.string_width("abc d"), 3 + 5 + 7 + 2);
    // The no-break space is drawn as a space by a chain without a glyph for it.
    EXPECT_EQ(first.font_for(U'\u00A0'), &first);
    EXPECT_EQ(first.get_advance(U'\u00A0'), 2);

    engine::Canvas canvas(4, 2);
    canvas.clear(engine::Color(0, 0, 0));
    engine::DrawContext ctx(canvas, engine::Transform2D(), engine::Color());
    EXPECT_EQ(first.draw_char(ctx, {2, 1}, U'b'), 5);
    EXPECT_EQ(px(canvas, 2, 1), kWhite);
    EXPECT_EQ(px(canvas, 1, 1), kBlack);
}

TEST(BitmapFontTest, TheBaselineIsTheLineHeightUnlessSet) {
    BitmapFont font;
    font.set_line_height(9);
    EXPECT_EQ(font.get_baseline(), 9);
    font.set_baseline(7);
    EXPECT_EQ(font.get_baseline(), 7);
}

}  // namespace
