#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap_font.h"

namespace engine {

class DrawContext;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// One character of text with its colour and, when a tag set one, its line's alignment.
struct StyledChar {
    char32_t codepoint;
    Color color;
    std::optional<HAlign> align;
};

// One laid-out character: its pen x within the line, and how far below the line's top its
// font's line starts (above 0 only for a font of the chain that is shorter than the line).
struct LaidGlyph {
    char32_t codepoint;
    double x;
    Color color;
    int visible_index;  // position among the counted characters (spaces are not counted)
    double y = 0.0;
};

// A line is as tall as the tallest font of the chain that draws one of its characters, and its
// fonts share the lowest of their baselines; a line of the first font alone has that font's
// line height.
struct TextLine {
    std::vector<LaidGlyph> glyphs;
    double width = 0.0;  // trailing spaces not included
    HAlign align = HAlign::Left;
    double height = 0.0;
};

// Text broken into lines. Lines break at "\n" and, with a wrap width above 0, between words
// (greedy: as many words as fit; spaces at a wrap are dropped), between two characters of a
// script written without spaces (Chinese, Japanese), except before closing and after opening
// punctuation, and after a soft hyphen (BitmapFont::SOFT_HYPHEN), shown as a hyphen where the
// line breaks. A word wider than the wrap width stays whole on its own line.
//
// Counted characters: every character except spaces and line breaks. They are what a visible
// fraction reveals, in text order.
struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0.0;  // the widest line
    int character_count = 0;

    double height() const {
        double h = 0.0;
        for (const TextLine& line : lines)
            h += line.height;
        return h;
    }
};

// The height a box `box_height` high gives the laid-out text: as many lines as the box holds
// in its own font (a line `own_line_height` high; one at least), each as high as the line of
// the text at that place, so that a box of two lines of a Latin font holds two lines of a
// taller CJK fallback; never less than the box.
double held_height(const TextLayout& layout, double box_height, double own_line_height);

TextLayout layout_text(const BitmapFont& font, const std::vector<StyledChar>& text,
                       double wrap_width, HAlign default_align);

// Draws the lines inside a box (local coordinates): each line aligned within the box width,
// the block placed by valign within the box height. Only characters whose visible_index is
// below visible_characters are drawn (negative: all). Positions are whole pixels.
void draw_text_layout(DrawContext& ctx, const BitmapFont& font, const TextLayout& layout,
                      const Rect2& box, VAlign valign, int visible_characters);
// Where draw_text_layout puts each character's picture (local coordinates, text order), so that
// a caller can tell what a text covers without drawing it. Spaces, characters without a picture
// and those past visible_characters give none.
std::vector<Rect2> text_layout_glyph_rects(const BitmapFont& font, const TextLayout& layout,
                                           const Rect2& box, VAlign valign, int visible_characters);

}  // namespace engine
