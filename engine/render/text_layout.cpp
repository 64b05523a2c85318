#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"

namespace engine {

namespace {

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t';
}

class LineBuilder {
  public:
    LineBuilder(const BitmapFont& font, double wrap_width, HAlign default_align, TextLayout& out)
        : font_(font), wrap_(wrap_width), default_align_(default_align), out_(out) {}

    void add_spaces(size_t from, size_t to) {
        pending_from_ = from;
        pending_to_ = to;
    }

    void add_word(const std::vector<StyledChar>& text, size_t from, size_t to) {
        double word_w = 0.0;
        for (size_t i = from; i < to; ++i)
            word_w += font_.get_advance(text[i].codepoint);
        double space_w = 0.0;
        for (size_t i = pending_from_; i < pending_to_; ++i)
            space_w += font_.get_advance(text[i].codepoint);
        if (wrap_ > 0.0 && has_word_ && pen_ + space_w + word_w > wrap_) {
            end_line();
            pending_from_ = pending_to_ = 0;  // spaces at a wrap are dropped
        }
        place(text, pending_from_, pending_to_, false);
        pending_from_ = pending_to_ = 0;
        place(text, from, to, true);
        has_word_ = true;
    }

    void end_line() {
        line_.width = width_;
        out_.width = std::max(out_.width, width_);
        out_.lines.push_back(std::move(line_));
        line_ = TextLine();
        pen_ = width_ = 0.0;
        has_word_ = false;
        align_set_ = false;
        pending_from_ = pending_to_ = 0;
    }

    void finish(bool any_text) {
        if (any_text) end_line();
    }

  private:
    void place(const std::vector<StyledChar>& text, size_t from, size_t to, bool counted) {
        for (size_t i = from; i < to; ++i) {
            const StyledChar& c = text[i];
            if (!align_set_) {
                line_.align = c.align.value_or(default_align_);
                align_set_ = true;
            }
            const int index = counted ? out_.character_count++ : -1;
            line_.glyphs.push_back(LaidGlyph{c.codepoint, pen_, c.color, index});
            pen_ += font_.get_advance(c.codepoint);
        }
        if (counted) width_ = pen_;
    }

    const BitmapFont& font_;
    double wrap_;
    HAlign default_align_;
    TextLayout& out_;
    TextLine line_;
    double pen_ = 0.0;
    double width_ = 0.0;
    bool has_word_ = false;
    bool align_set_ = false;
    size_t pending_from_ = 0, pending_to_ = 0;
};

}  // namespace

TextLayout layout_text(const BitmapFont& font, const std::vector<StyledChar>& text,
                       double wrap_width, HAlign default_align) {
    TextLayout out;
    out.line_height = font.get_line_height();
    LineBuilder lines(font, wrap_width, default_align, out);
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char32_t c = text[i].codepoint;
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
            lines.add_word(text, i, j);
        }
        i = j;
    }
    lines.finish(n > 0);
    return out;
}

void draw_text_layout(DrawContext& ctx, const BitmapFont& font, const TextLayout& layout,
                      const Rect2& box, VAlign valign, int visible_characters) {
    double y = box.position.y;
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
            if (visible_characters >= 0 && g.visible_index >= visible_characters) return;
            font.draw_char(ctx, Vector2(x + g.x, y), g.codepoint, g.color);
        }
        y += layout.line_height;
    }
}

}  // namespace engine
