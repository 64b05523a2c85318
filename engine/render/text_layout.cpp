/*
 * Turns styled characters into lines of positioned glyphs, then walks those lines to draw them or
 * to report their rectangles. layout_text cuts the text into runs of spaces and unbreakable parts
 * and feeds them in order to a LineBuilder, which wraps greedily and appends each finished line to
 * the TextLayout. Drawing and measuring share one walk over that layout, so both use the same
 * positions and the same visibility limit.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"

namespace engine {

namespace {

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Scripts written without spaces between words: CJK punctuation, kana, ideographs, full-width
// forms.
bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that never start a line: closing brackets, stops, the prolonged sound mark and
// small kana; and those that never end one: opening brackets.
bool no_break_before(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300D\u300F\u3011"
        U"\u3009\u300B\u3015\uFF3D\uFF5D\u30FC\u30FB\u2026\u301C\uFF5E"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE"
        U".,:;!?)]}%";
    // The ASCII marks count only beside a CJK character, since can_break_between refuses a break
    // between two others anyway.
    return kClosing.find(c) != std::u32string_view::npos;
}
bool no_break_after(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"\uFF08\u300C\u300E\u3010\u3008\u300A\u3014\uFF3B\uFF5B([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Whether a line may break between two characters of one run without spaces.
bool can_break_between(char32_t before, char32_t after) {
    // One CJK neighbour is enough, so a Latin word may break from an ideograph next to it; the
    // punctuation rules then veto.
    return (is_cjk(before) || is_cjk(after)) && !no_break_before(after) && !no_break_after(before);
}

// Builds one line at a time in line_ and moves it to out_ when it ends. fonts_ runs parallel to
// line_.glyphs, one entry for each glyph, and both must grow together. Spaces stay pending until
// the next word shows whether they belong on this line.
class LineBuilder {
  public:
    LineBuilder(const BitmapFont& font, double wrap_width, HAlign default_align, TextLayout& out)
        : font_(font), wrap_(wrap_width), default_align_(default_align), out_(out) {
        start_line();
    }

    // Only remembers the range. add_word places or drops it, and a line that ends first forgets
    // it, so trailing spaces never become glyphs.
    void add_spaces(size_t from, size_t to) {
        pending_from_ = from;
        pending_to_ = to;
    }

    void add_word(const std::vector<StyledChar>& text, size_t from, size_t to) {
        double word_w = 0.0;
        for (size_t i = from; i < to; ++i)
            word_w += font_.get_advance(text[i].codepoint);
        // A part of a word that ends at a soft hyphen needs the room of the hyphen shown if the
        // line breaks after it.
        if (to > from && text[to - 1].codepoint == BitmapFont::SOFT_HYPHEN)
            word_w += font_.get_advance(U'-');
        double space_w = 0.0;
        for (size_t i = pending_from_; i < pending_to_; ++i)
            space_w += font_.get_advance(text[i].codepoint);
        // Without a word on the line there is no wrap, so an overlong word cannot leave an empty
        // line before it. With a wrap width of 100, a pen at 60 and a space of 5, a word of 35
        // still fits and one of 36 wraps.
        if (wrap_ > 0.0 && has_word_ && pen_ + space_w + word_w > wrap_) {
            // Must come before end_line, which moves the line's glyphs away.
            show_hyphen_at_break();
            end_line();
            pending_from_ = pending_to_ = 0;  // spaces at a wrap are dropped
        }
        // Uncounted: these spaces move the pen but leave width_ at the end of the last word.
        place(text, pending_from_, pending_to_, false);
        pending_from_ = pending_to_ = 0;
        place(text, from, to, true);
        has_word_ = true;
    }

    void end_line() {
        line_.width = width_;
        line_.height = height_;
        // Done only now, because a later glyph can still lower the shared baseline. With a line
        // baseline of 12, a glyph whose font has its baseline at 9 starts 3 below the line's top.
        for (size_t i = 0; i < line_.glyphs.size(); ++i)
            line_.glyphs[i].y = baseline_ - fonts_[i]->get_baseline();
        out_.width = std::max(out_.width, width_);
        out_.lines.push_back(std::move(line_));
        start_line();
    }

    void finish(bool any_text) {
        // Text that ends in a newline therefore gets a last empty line, while empty text gets no
        // line at all.
        if (any_text) end_line();
    }

  private:
    // A line that breaks at a soft hyphen ends with a hyphen.
    void show_hyphen_at_break() {
        // Only the last glyph matters; soft hyphens inside the line keep their codepoint. The
        // replaced glyph also keeps its visible_index, so the count of characters does not change.
        if (line_.glyphs.empty() || line_.glyphs.back().codepoint != BitmapFont::SOFT_HYPHEN)
            return;
        LaidGlyph& hyphen = line_.glyphs.back();
        hyphen.codepoint = U'-';
        const BitmapFont* drawn_by = font_.font_for(U'-');
        // The hyphen may come from another font than the soft hyphen did, so the line's height and
        // baseline are taken again.
        fonts_.back() = drawn_by != nullptr ? drawn_by : &font_;
        height_ = std::max(height_, fonts_.back()->get_line_height());
        baseline_ = std::max(baseline_, fonts_.back()->get_baseline());
        width_ = hyphen.x + font_.get_advance(U'-');
    }

    void start_line() {
        line_ = TextLine();
        fonts_.clear();
        pen_ = width_ = 0.0;
        // Starting from the first font's metrics gives a line without glyphs its height too.
        height_ = font_.get_line_height();
        baseline_ = font_.get_baseline();
        has_word_ = false;
        align_set_ = false;
        pending_from_ = pending_to_ = 0;
    }

    void place(const std::vector<StyledChar>& text, size_t from, size_t to, bool counted) {
        for (size_t i = from; i < to; ++i) {
            const StyledChar& c = text[i];
            // The first glyph placed decides the line's alignment, even when it is a space; tags
            // on later characters of the line have no effect.
            if (!align_set_) {
                line_.align = c.align.value_or(default_align_);
                align_set_ = true;
            }
            const int index = counted ? out_.character_count++ : -1;
            line_.glyphs.push_back(LaidGlyph{c.codepoint, pen_, c.color, index});
            const BitmapFont* drawn_by = font_.font_for(c.codepoint);
            if (drawn_by == nullptr) drawn_by = &font_;
            fonts_.push_back(drawn_by);
            height_ = std::max(height_, drawn_by->get_line_height());
            baseline_ = std::max(baseline_, drawn_by->get_baseline());
            // Advances come from font_, not drawn_by, just as add_word measures them, so the
            // placed width agrees with the wrap test.
            pen_ += font_.get_advance(c.codepoint);
        }
        if (counted) width_ = pen_;
    }

    const BitmapFont& font_;
    double wrap_;
    HAlign default_align_;
    TextLayout& out_;
    TextLine line_;
    std::vector<const BitmapFont*> fonts_;  // the font of the chain that draws each glyph
    double pen_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    double baseline_ = 0.0;
    bool has_word_ = false;
    bool align_set_ = false;
    size_t pending_from_ = 0, pending_to_ = 0;
};

}  // namespace

double held_height(const TextLayout& layout, double box_height, double own_line_height) {
    // A box 40 high with lines of 16 holds floor(2.5) = 2 lines. If those two lines are 22 high
    // each, the result is 44 rather than 40. A line height of 0 or less counts as one line, which
    // avoids the division.
    const size_t held =
        own_line_height > 0
            ? std::max<size_t>(1, static_cast<size_t>(std::floor(box_height / own_line_height)))
            : 1;
    double height = 0.0;
    for (size_t i = 0; i < std::min(held, layout.lines.size()); ++i)
        height += layout.lines[i].height;
    return std::max(box_height, height);
}

// A wrap width of 0 or less turns wrapping off; the text is still cut into the same parts, which
// then follow one another on the line.
TextLayout layout_text(const BitmapFont& font, const std::vector<StyledChar>& text,
                       double wrap_width, HAlign default_align) {
    TextLayout out;
    LineBuilder lines(font, wrap_width, default_align, out);
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char32_t c = text[i].codepoint;
        // Skipped without ending the line, so "\r\n" breaks once, at the "\n".
        if (c == U'\r') {
            ++i;
            continue;
        }
        if (c == U'\n') {
            lines.end_line();
            ++i;
            continue;
        }
        size_t j = i;
        if (is_space(c)) {
            while (j < n && is_space(text[j].codepoint))
                ++j;
            lines.add_spaces(i, j);
        } else {
            while (j < n && !is_space(text[j].codepoint) && text[j].codepoint != U'\n' &&
                   text[j].codepoint != U'\r')
                ++j;
            // Within the run, a CJK character is a word of its own, and a soft hyphen ends a
            // part of a word.
            size_t from = i;
            // Parts of one run have no pending spaces between them, so they touch unless a wrap
            // separates them. Two Latin letters followed by two ideographs and a full stop U+3002
            // give three parts: the letters, the first ideograph, and the second with its stop.
            for (size_t k = i + 1; k < j; ++k)
                if (text[k - 1].codepoint == BitmapFont::SOFT_HYPHEN ||
                    can_break_between(text[k - 1].codepoint, text[k].codepoint)) {
                    lines.add_word(text, from, k);
                    from = k;
                }
            // The rest of the run, never empty because from stays below j.
            lines.add_word(text, from, j);
        }
        i = j;
    }
    lines.finish(n > 0);
    return out;
}

namespace {

// Calls fn(glyph, pen) for each character draw_text_layout draws, in text order, with its
// top-left pen position in the box's coordinates.
template <typename Fn>
void for_each_drawn_glyph(const TextLayout& layout, const Rect2& box, VAlign valign,
                          int visible_characters, Fn&& fn) {
    double y = box.position.y;
    // Floored to stay on whole pixels: a text 16 high in a box of 25 starts 4 down. One taller
    // than its box gets a negative shift and sticks out at both ends.
    if (valign == VAlign::Center)
        y += std::floor((box.size.y - layout.height()) / 2.0);
    else if (valign == VAlign::Bottom)
        y += box.size.y - layout.height();
    for (const TextLine& line : layout.lines) {
        double x = box.position.x;
        if (line.align == HAlign::Center)
            x += std::floor((box.size.x - line.width) / 2.0);
        else if (line.align == HAlign::Right)
            x += box.size.x - line.width;
        for (const LaidGlyph& g : line.glyphs) {
            if (g.visible_index < 0) continue;  // spaces draw nothing
            // Indices rise in text order, so the first one at the limit ends the whole walk, later
            // lines included. A limit of 0 yields nothing.
            if (visible_characters >= 0 && g.visible_index >= visible_characters) return;
            fn(g, Vector2(x + g.x, y + g.y));
        }
        y += line.height;
    }
}

}  // namespace

void draw_text_layout(DrawContext& ctx, const BitmapFont& font, const TextLayout& layout,
                      const Rect2& box, VAlign valign, int visible_characters) {
    for_each_drawn_glyph(
        layout, box, valign, visible_characters,
        [&](const LaidGlyph& g, Vector2 pen) { font.draw_char(ctx, pen, g.codepoint, g.color); });
}

std::vector<Rect2> text_layout_glyph_rects(const BitmapFont& font, const TextLayout& layout,
                                           const Rect2& box, VAlign valign,
                                           int visible_characters) {
    std::vector<Rect2> out;
    for_each_drawn_glyph(layout, box, valign, visible_characters,
                         [&](const LaidGlyph& g, Vector2 pen) {
                             // Characters without a picture are skipped, so positions in the
                             // result need not match visible_index.
                             if (const std::optional<Rect2> rect = font.char_rect(pen, g.codepoint))
                                 out.push_back(*rect);
                         });
    return out;
}

}  // namespace engine
