/*
 * Feeds tagged text to a RichLabel and checks the parsed text, the wrapped layout and the drawn
 * colours. Layout figures follow from the font of make_test_font: most letters advance 4, "i" and
 * the space 2, and a line is 6 high. Parsing is tested without a font, while the drawing tests
 * read pixels or compare with a golden picture.
 */
#include "engine/render/rich_label.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"
#include "tests/support/golden.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::RichLabel;
using engine::Vector2;
using namespace render_test;

TEST(RichLabelTest, ColourTagsNestAndColourTheirPassage) {
    RichLabel label;
    label.set_font(make_test_font());
    label.set_size({100, 0});
    // After the inner close the fourth "x" must be red again, not white, so colours have to be
    // restored one level at a time.
    label.set_text("x[color=#ff0000]x[color=00ff00]x[/color]x[/color]x");
    EXPECT_EQ(label.get_parsed_text(), "xxxxx");
    // Each "x" is a full 3x5 block, 4 apart: white, red, green, red, white.
    const Canvas c = draw_on_black(label);
    const uint32_t expected[] = {kWhite, kRed, kGreen, kRed, kWhite};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(px(c, i * 4, 0), expected[i]) << i;
        EXPECT_EQ(px(c, i * 4 + 2, 4), expected[i]) << i;
        // The fourth column of each cell is the gap between glyphs and stays background.
        EXPECT_EQ(px(c, i * 4 + 3, 0), kBlack) << i;
    }
}

TEST(RichLabelTest, UnknownAndUnbalancedTagsShowAsText) {
    struct Case {
        const char* text;
        const char* parsed;
    };
    const Case cases[] = {
        {"[b]a[/b]", "[b]a[/b]"},
        {"a[/color]b", "a[/color]b"},
        {"[color=red]a[/color]", "[color=red]a[/color]"},  // colour names are not known
        {"[color=#12345]a", "[color=#12345]a"},
        {"a[color=#950048", "a[color=#950048"},  // never closed
        {"[center]a[/center][/center]", "a[/center]"},
        {"[color=#950048]\xc3\xa9[/color]", "\xc3\xa9"},
    };
    // A tag that isn't understood must stay in the text letter for letter. In the centre case only
    // the second close is kept, as the first one has an opening to match.
    for (const Case& c : cases) {
        RichLabel label;
        label.set_text(c.text);
        EXPECT_EQ(label.get_parsed_text(), c.parsed) << c.text;
    }
}

TEST(RichLabelTest, FitContentHeightFollowsTheWrappedLines) {
    RichLabel label;
    label.set_font(make_test_font());
    label.set_size({20, 4});
    int resized = 0;
    label.resized.connect([&] { ++resized; });
    label.set_text("aa [color=#343483]bb cc[/color] dd");
    // A third word would need 18 + 2 + 8 = 28 of the 20 available. Two lines of 6 make the height
    // of 12.
    EXPECT_EQ(label.get_line_count(), 2);  // "aa bb" 18, "cc dd" 18
    EXPECT_EQ(label.get_content_height(), 12);
    EXPECT_EQ(label.get_size(), Vector2(20, 4));
    EXPECT_EQ(resized, 0);
    // Switching the option on resizes at once, without waiting for new text; after that each
    // change of height signals once.
    label.set_fit_content_height(true);
    EXPECT_EQ(label.get_size(), Vector2(20, 12));
    EXPECT_EQ(resized, 1);
    label.set_text("aa");
    EXPECT_EQ(label.get_size(), Vector2(20, 6));
    EXPECT_EQ(resized, 2);
}

TEST(RichLabelTest, CentreTagCentresItsLines) {
    RichLabel label;
    label.set_font(make_test_font());
    label.set_size({20, 0});
    label.set_text("x\n[center]x[/center]\nx");
    // Line breaks don't use up the count: the limit of 2 reaches the "x" on the second line.
    label.set_visible_characters(2);
    const Canvas c = draw_on_black(label);
    EXPECT_EQ(px(c, 0, 0), kWhite);
    // Centring goes by the advance of 4, not by the 3 drawn columns.
    EXPECT_EQ(px(c, 8, 6), kWhite);  // (20 - 4) / 2
    EXPECT_EQ(px(c, 0, 6), kBlack);
    EXPECT_EQ(px(c, 0, 12), kBlack);  // the third character is not yet visible
    // Where the two shown characters were drawn.
    EXPECT_EQ(label.get_glyph_rects(),
              (std::vector<engine::Rect2>{engine::Rect2(0, 0, 3, 5), engine::Rect2(8, 6, 3, 5)}));
}

TEST(RichLabelTest, TooltipLikeGolden) {
    RichLabel label;
    label.set_font(make_test_font());
    label.set_position({2, 2});
    label.set_size({60, 0});
    label.set_fit_content_height(true);
    label.set_default_color(Color::hex_rgb(0x210b20));
    label.set_text(
        "[center][color=#950048]burn[/color][/center]\nwhen drawn this card "
        "[color=#343483]burns[/color] the top card of the pile");
    // Wrapped at 60, the text takes five lines, 30 pixels, which fit below the offset of 2.
    Canvas canvas(64, 40);
    canvas.clear(Color::hex_rgb(0xefe0d7));
    engine::draw_tree(label, canvas);
    // The height of 0 set earlier must have given way to the fitted one.
    EXPECT_EQ(label.get_size().y, label.get_content_height());
    expect_matches_golden(canvas.image(), "engine/rich_label_colours");
}

}  // namespace
