#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf8.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::BitmapFont;
using engine::HAlign;
using engine::Rect2;
using engine::TextLayout;
using namespace render_test;

// The test font (letters advance 4, line 6) with a baseline of 5, falling back to a taller font
// for kana and CJK punctuation: advance 10, line 10, baseline 8.
std::shared_ptr<BitmapFont> latin_with_cjk_fallback() {
    auto cjk = std::make_shared<BitmapFont>();
    for (char32_t c : std::u32string(U"\u3042\u3044\u3046\u3002\u300C\u300D"))
        cjk->add_glyph(c, Rect2(0, 0, 10, 10), 10);
    cjk->set_line_height(10);
    cjk->set_baseline(8);
    auto latin = make_test_font();
    latin->set_baseline(5);
    latin->set_fallback(cjk);
    return latin;
}

TextLayout lay_out(const BitmapFont& font, std::string_view text, double wrap = 0) {
    std::vector<engine::StyledChar> chars;
    for (char32_t c : engine::utf8_to_utf32(text))
        chars.push_back({c, engine::Color(), std::nullopt});
    return engine::layout_text(font, chars, wrap, HAlign::Left);
}

std::vector<std::u32string> line_texts(const TextLayout& layout) {
    std::vector<std::u32string> out;
    for (const auto& line : layout.lines) {
        std::u32string s;
        for (const auto& g : line.glyphs)
            s.push_back(g.codepoint);
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, ALineIsAsTallAsTheTallestFontItUsesAndItsFontsShareABaseline) {
    const auto font = latin_with_cjk_fallback();
    // Latin alone keeps the first font's lines.
    const TextLayout latin = lay_out(*font, "ab cd\nef");
    ASSERT_EQ(latin.lines.size(), 2u);
    EXPECT_EQ(latin.lines[0].height, 6);
    EXPECT_EQ(latin.height(), 12);
    for (const auto& g : latin.lines[0].glyphs)
        EXPECT_EQ(g.y, 0);
    // A line with kana takes the taller font's line; the Latin letters move down onto its
    // baseline (8 - 5), the kana stay at the top.
    const TextLayout mixed = lay_out(*font, "a\u3042\nb");
    ASSERT_EQ(mixed.lines.size(), 2u);
    EXPECT_EQ(mixed.lines[0].height, 10);
    EXPECT_EQ(mixed.lines[0].glyphs[0].y, 3);
    EXPECT_EQ(mixed.lines[0].glyphs[1].y, 0);
    EXPECT_EQ(mixed.lines[0].glyphs[1].x, 4);
    EXPECT_EQ(mixed.lines[1].height, 6);
    EXPECT_EQ(mixed.height(), 16);
    EXPECT_EQ(mixed.width, 14);
}

TEST(TextLayoutTest, TextWithoutSpacesBreaksBetweenCjkCharactersButNotAroundItsPunctuation) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        // Kana advance 10: three to a line of 35.
        {"\u3042\u3044\u3046\u3042\u3044", 35, {U"\u3042\u3044\u3046", U"\u3042\u3044"}},
        // A full stop never starts a line: it goes down with the character before it.
        {"\u3042\u3044\u3046\u3002", 35, {U"\u3042\u3044", U"\u3046\u3002"}},
        // An opening bracket never ends one.
        {"\u3042\u3044\u300C\u3046\u300D", 35, {U"\u3042\u3044", U"\u300C\u3046\u300D"}},
        // Latin inside CJK text: a break between the two scripts, none inside a word.
        {"abc\u3042\u3044", 20, {U"abc", U"\u3042\u3044"}},
        {"abcdefg", 10, {U"abcdefg"}},
        // Spaces still break Latin words, and are dropped at the break.
        {"ab cd", 10, {U"ab", U"cd"}},
    };
    const auto font = latin_with_cjk_fallback();
    for (const Case& c : cases) {
        const TextLayout layout = lay_out(*font, c.text, c.wrap);
        EXPECT_TRUE(line_texts(layout) == c.lines) << c.text;
    }
}

// A soft hyphen takes no room and draws nothing; a line may break after it, and then ends with a
// hyphen, which needs room of its own on that line.
TEST(TextLayoutTest, ALongWordBreaksAtASoftHyphenAndShowsAHyphenThere) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::u32string> lines;
        double width;
    };
    const Case cases[] = {
        {"ab\u00ADcd", 100, {U"ab\u00ADcd"}, 16},
        {"ab\u00ADcd", 12, {U"ab-", U"cd"}, 12},
        // "de" and a hyphen would fit, and so does "defg" whole: no break there.
        {"abc\u00ADde\u00ADfg", 16, {U"abc-", U"de\u00ADfg"}, 16},
        // "abc" would fit in 14, but not "abc-": the break comes a part earlier.
        {"a\u00ADbc\u00ADde", 14, {U"a-", U"bc-", U"de"}, 12},
        {"ab\u00ADcd", 0, {U"ab\u00ADcd"}, 16},
    };
    auto font = make_test_font();
    font->add_glyph(U'-', Rect2(0, 0, 3, 1), 4);
    for (const Case& c : cases) {
        const TextLayout layout = lay_out(*font, c.text, c.wrap);
        EXPECT_TRUE(line_texts(layout) == c.lines) << c.text << " in " << c.wrap;
        EXPECT_EQ(layout.width, c.width) << c.text << " in " << c.wrap;
    }
    EXPECT_EQ(font->get_advance(BitmapFont::SOFT_HYPHEN), 0);
    EXPECT_TRUE(font->has_glyph(BitmapFont::SOFT_HYPHEN));
    // Only the hyphen at the break is drawn: "ab-" and "cd", five pictures.
    const TextLayout broken = lay_out(*font, "ab\u00ADcd", 12);
    EXPECT_EQ(
        engine::text_layout_glyph_rects(*font, broken, Rect2(0, 0, 12, 12), engine::VAlign::Top, -1)
            .size(),
        5u);
    const TextLayout whole = lay_out(*font, "ab\u00ADcd", 100);
    EXPECT_EQ(
        engine::text_layout_glyph_rects(*font, whole, Rect2(0, 0, 100, 6), engine::VAlign::Top, -1)
            .size(),
        4u);
}

}  // namespace
