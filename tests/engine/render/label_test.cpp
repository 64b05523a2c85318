#include "engine/render/label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"
#include "tests/support/golden.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::GrowDirection;
using engine::HAlign;
using engine::Label;
using engine::Rect2;
using engine::VAlign;
using engine::Vector2;
using namespace render_test;

// The first column (or -1) holding a drawn pixel in the canvas, and the first row.
int first_column(const Canvas& c) {
    for (int x = 0; x < c.width(); ++x)
        for (int y = 0; y < c.height(); ++y)
            if (px(c, x, y) != kBlack) return x;
    return -1;
}
int first_row(const Canvas& c) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (px(c, x, y) != kBlack) return y;
    return -1;
}
int drawn_count(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            n += px(c, x, y) != kBlack;
    return n;
}

TEST(LabelTest, WrapsWordsWithinTheWidth) {
    struct Case {
        const char* text;
        double width;
        int lines;
        double content_width;
    };
    // Letters advance 4, spaces 2.
    const Case cases[] = {
        {"aa bb cc", 20, 2, 18},                           // "aa bb" is 18, " cc" would reach 28
        {"aa bb cc", 28, 1, 28},                           // exactly fits
        {"aa bb cc", 27, 2, 18},   {"aa   bb", 12, 2, 8},  // spaces at a wrap are dropped
        {"aaaaaaa b", 10, 2, 28},                          // a word wider than the box stays whole
        {"aa\nbb cc", 100, 2, 18},                         // line breaks always break
        {"aa\n\nbb", 100, 3, 8},                           // an empty line counts
        {"  aa", 100, 1, 12},                              // leading spaces of a paragraph count
        {"aa  ", 100, 1, 8},                               // trailing ones do not
        {"", 100, 0, 0},
    };
    const auto font = make_test_font();
    for (const Case& c : cases) {
        Label label;
        label.set_font(font);
        label.set_autowrap(true);
        label.set_size({c.width, 0});
        label.set_text(c.text);
        EXPECT_EQ(label.get_line_count(), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(label.get_content_size(), Vector2(c.content_width, 6.0 * c.lines))
            << c.text << " in " << c.width;
    }
}

TEST(LabelTest, WithoutWrapTheBoxWidensToTheText) {
    Label label;
    label.set_font(make_test_font());
    label.set_text("aa bb cc");
    label.set_size({10, 4});
    EXPECT_EQ(label.get_line_count(), 1);
    EXPECT_EQ(label.get_size(), Vector2(28, 6));
    label.set_min_size({40, 10});
    EXPECT_EQ(label.get_size(), Vector2(40, 10));
}

TEST(LabelTest, GrowDirectionDecidesWhereTheBoxWidens) {
    struct Case {
        GrowDirection grow;
        double x;
    };
    // Anchor box 10 wide at x 0; the text "xxxxx" is 20 wide.
    const Case cases[] = {
        {GrowDirection::End, 0}, {GrowDirection::Begin, -10}, {GrowDirection::Both, -5}};
    for (const Case& c : cases) {
        Label label;
        label.set_font(make_test_font());
        label.set_min_size({10, 6});
        label.set_grow_horizontal(c.grow);
        label.set_position({12, 0});
        int resized = 0;
        label.resized.connect([&] { ++resized; });
        label.set_text("xx");
        EXPECT_EQ(label.get_rect(), Rect2(0, 0, 10, 6));
        EXPECT_EQ(resized, 0);  // the text fits: the box keeps its size
        label.set_text("xxxxx");
        EXPECT_EQ(label.get_rect(), Rect2(c.x, 0, 20, 6));
        EXPECT_EQ(resized, 1);
        EXPECT_EQ(first_column(draw_on_black(label)), 12 + static_cast<int>(c.x));
    }
}

TEST(LabelTest, AlignsLinesAndTheBlockInTheBox) {
    struct Case {
        HAlign h;
        VAlign v;
        int x, y;
    };
    // "x" is a 3x5 block with advance 4, lines 6 high, in a 30x20 box at (2, 0).
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 2, 0},
        {HAlign::Center, VAlign::Center, 2 + 13, 7},
        {HAlign::Right, VAlign::Bottom, 2 + 26, 14},
    };
    for (const Case& c : cases) {
        Label label;
        label.set_font(make_test_font());
        label.set_size({30, 20});
        label.set_position({2, 0});
        label.set_align(c.h);
        label.set_valign(c.v);
        label.set_text("x");
        const Canvas canvas = draw_on_black(label);
        EXPECT_EQ(first_column(canvas), c.x);
        EXPECT_EQ(first_row(canvas), c.y);
        EXPECT_EQ(drawn_count(canvas), 15);
    }
}

// A text taller than its box heightens the box the way valign places its lines: downward from
// the top, both ways from the middle, upward from the bottom.
TEST(LabelTest, ATallerTextHeightensTheBoxTheWayValignPlacesIt) {
    struct Case {
        VAlign v;
        const char* text;
        double top;  // of the laid-out box, in local coordinates
        int first_row;
    };
    // Lines 6 high in a box 4 high at (2, 10).
    const Case cases[] = {
        {VAlign::Top, "x", 0, 10},       {VAlign::Center, "x", -1, 9},
        {VAlign::Bottom, "x", -2, 8},    {VAlign::Bottom, "x\nx", -8, 2},
        {VAlign::Center, "x\nx", -4, 6},
    };
    for (const Case& c : cases) {
        Label label;
        label.set_font(make_test_font());
        label.set_size({30, 4});
        label.set_position({2, 10});
        label.set_valign(c.v);
        label.set_text(c.text);
        EXPECT_EQ(label.get_rect().position.y, c.top) << c.text;
        EXPECT_EQ(first_row(draw_on_black(label)), c.first_row) << c.text;
        // One line: the given box holds it where it is drawn.
        if (label.get_line_count() == 1) EXPECT_EQ(label.get_given_rect(), label.get_rect());
    }
}

// The pixels inside the rectangles (canvas coordinates, node at the origin).
int pixels_inside(const Canvas& c, const std::vector<Rect2>& rects) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            for (const Rect2& r : rects)
                if (r.has_point(Vector2(x + 0.5, y + 0.5))) {
                    n += px(c, x, y) != kBlack;
                    break;
                }
    return n;
}

TEST(LabelTest, GlyphRectsAreWhereTheShownCharactersAreDrawn) {
    struct Case {
        HAlign h;
        VAlign v;
        int visible;
        size_t rects;
    };
    // "xx x\nx": four counted characters, each a 3x5 block.
    const Case cases[] = {{HAlign::Left, VAlign::Top, -1, 4},
                          {HAlign::Center, VAlign::Center, -1, 4},
                          {HAlign::Right, VAlign::Bottom, 3, 3},
                          {HAlign::Left, VAlign::Top, 0, 0}};
    for (const Case& c : cases) {
        Label label;
        label.set_font(make_test_font());
        label.set_size({30, 18});
        label.set_align(c.h);
        label.set_valign(c.v);
        label.set_text("xx x\nx");
        label.set_visible_characters(c.visible);
        const std::vector<Rect2> rects = label.get_glyph_rects();
        ASSERT_EQ(rects.size(), c.rects);
        const Canvas canvas = draw_on_black(label);
        // Every drawn pixel lies in a rect, and each rect is filled.
        EXPECT_EQ(pixels_inside(canvas, rects), drawn_count(canvas));
        EXPECT_EQ(drawn_count(canvas), static_cast<int>(c.rects) * 15);
    }
}

TEST(LabelTest, TextToFitTakesTheFirstFontThatFitsElseCutsItShort) {
    // The test font with a '.' advancing 2 (its letters advance 4), and a wider one whose "x"
    // and '.' advance 8.
    auto narrow = make_test_font();
    narrow->add_glyph(U'.', Rect2(0, 0, 1, 1), 2);
    auto wide = std::make_shared<engine::BitmapFont>(*narrow);
    wide->add_glyph(U'x', wide->get_glyph(U'x')->rect, 8);
    wide->add_glyph(U'.', Rect2(0, 0, 1, 1), 8);
    struct Case {
        const char* text;
        Vector2 size;
        bool autowrap;
        bool whole;
        const char* shown;
        const engine::BitmapFont* font;
    };
    const Case cases[] = {
        {"xxx", {24, 0}, false, true, "xxx", wide.get()},              // 24 wide in the first font
        {"xxxx", {24, 0}, false, true, "xxxx", narrow.get()},          // 32, then 16
        {"xxxxxxxx", {24, 0}, false, false, "xxxx...", narrow.get()},  // 22 of 24
        {"xx xx xx", {24, 6}, true, false, "xx xx...", narrow.get()},  // one line at most
        {"xx xx", {24, 12}, true, true, "xx xx", wide.get()},          // two lines of 16
    };
    for (const Case& c : cases) {
        Label label;
        label.set_size(c.size);
        label.set_autowrap(c.autowrap);
        EXPECT_EQ(engine::set_text_to_fit(label, c.text, {wide, narrow}), c.whole) << c.text;
        EXPECT_EQ(label.get_text(), c.shown) << c.text;
        EXPECT_EQ(label.get_font().get(), c.font) << c.text;
        EXPECT_LE(label.get_content_size().x, c.size.x) << c.text;
    }
}

// A box given lines of its own font holds as many lines of a taller font of its chain (a CJK
// line in a Latin one-line box), and no more.
TEST(LabelTest, AOneLineBoxHoldsALineOfAnyFontOfItsChain) {
    // The test font (line 6) falling back to a taller one for kana: advance 10, line 10.
    auto kana = std::make_shared<engine::BitmapFont>();
    for (char32_t c : std::u32string(U"\u3042\u3044\u3046"))
        kana->add_glyph(c, Rect2(0, 0, 10, 10), 10);
    kana->set_line_height(10);
    auto font = make_test_font();
    font->add_glyph(U'.', Rect2(0, 0, 1, 1), 2);
    font->set_fallback(kana);
    struct Case {
        const char* text;
        Vector2 size;
        bool autowrap;
        bool whole;
        const char* shown;
        double given_height;
    };
    const Case cases[] = {
        {"\u3042\u3044", {40, 6}, false, true, "\u3042\u3044", 10},      // one line of 10 in 6
        {"ab \u3042", {40, 6}, false, true, "ab \u3042", 10},            // mixed: the taller line
        {"ab", {40, 6}, false, true, "ab", 6},                           // Latin keeps its box
        {"\u3042\u3044\u3046", {20, 6}, false, false, "\u3042...", 10},  // too wide: cut
        {"\u3042\u3044", {16, 6}, true, false, "\u3042...", 10},         // two lines in one
        {"\u3042\u3044", {16, 20}, true, true, "\u3042\u3044", 20},      // two lines of 10 in 20
        {"\u3042\u3044\u3046", {16, 12}, true, false, "\u3042\u3044...", 20},    // two, not three
        {"\u3042\u3044\u3046", {16, 20}, true, true, "\u3042\u3044\u3046", 30},  // three in three
    };
    for (const Case& c : cases) {
        Label label;
        label.set_size(c.size);
        label.set_autowrap(c.autowrap);
        EXPECT_EQ(engine::set_text_to_fit(label, c.text, {font}), c.whole) << c.text;
        EXPECT_EQ(label.get_text(), c.shown) << c.text;
        EXPECT_EQ(label.is_cut_short(), !c.whole) << c.text;
        EXPECT_EQ(label.get_given_rect(), Rect2(0, 0, c.size.x, c.given_height)) << c.text;
        EXPECT_TRUE(label.fits_given_size()) << c.text;
    }
    // A text set afterwards is no longer cut short.
    Label label;
    label.set_size({10, 6});
    engine::set_text_to_fit(label, "\u3042\u3044", {font});
    ASSERT_TRUE(label.is_cut_short());
    label.set_text("a");
    EXPECT_FALSE(label.is_cut_short());
}

TEST(LabelTest, VisibleFractionShowsLeadingCharactersOnly) {
    Label label;
    label.set_font(make_test_font());
    label.set_text("xx x\nxx");  // five counted characters; spaces and breaks do not count
    const Vector2 size = label.get_content_size();
    EXPECT_EQ(label.get_total_character_count(), 5);
    EXPECT_EQ(drawn_count(draw_on_black(label)), 5 * 15);

    label.set_percent_visible(0.5);  // 2.5 rounds down to 2
    EXPECT_EQ(label.get_visible_characters(), 2);
    EXPECT_EQ(drawn_count(draw_on_black(label)), 2 * 15);
    EXPECT_EQ(label.get_content_size(), size);  // the layout does not change

    label.set_visible_characters(4);  // the fourth is on the second line
    EXPECT_DOUBLE_EQ(label.get_percent_visible(), 0.8);
    const Canvas canvas = draw_on_black(label);
    EXPECT_EQ(drawn_count(canvas), 4 * 15);
    EXPECT_NE(px(canvas, 0, 6), kBlack);
    EXPECT_EQ(px(canvas, 4, 6), kBlack);

    label.set_percent_visible(0);
    EXPECT_EQ(drawn_count(draw_on_black(label)), 0);
    label.set_percent_visible(1);
    EXPECT_EQ(label.get_visible_characters(), -1);
    EXPECT_EQ(drawn_count(draw_on_black(label)), 5 * 15);

    // A fraction set before the text applies to the new text.
    label.set_percent_visible(0.5);
    label.set_text("xxxxxx");
    EXPECT_EQ(label.get_visible_characters(), 3);
}

TEST(LabelTest, ColourAndWrappedParagraphGolden) {
    engine::Node2D root;
    const auto font = make_test_font();
    auto* body = root.make_child<Label>();
    body->set_font(font);
    body->set_autowrap(true);
    body->set_size({56, 0});
    body->set_position({4, 4});
    body->set_align(HAlign::Center);
    body->set_font_color(Color(1, 0.85f, 0.4f));
    body->set_text("the quick brown fox jumps over the lazy dog caf\xc3\xa9");
    auto* tail = root.make_child<Label>();
    tail->set_font(font);
    tail->set_position({60, 40});
    tail->set_grow_horizontal(GrowDirection::Begin);
    tail->set_text("right edge?");
    tail->set_percent_visible(0.6);
    EXPECT_EQ(body->get_line_count(), 4);
    expect_matches_golden(draw_on_black(root, 64, 48).image(), "engine/label_wrapped");
}

TEST(LabelTest, NoFontDrawsNothing) {
    Label label;
    label.set_text("abc");
    EXPECT_EQ(label.get_line_count(), 0);
    EXPECT_EQ(drawn_count(draw_on_black(label)), 0);
}

}  // namespace
