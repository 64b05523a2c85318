/*
 * Turns marked-up text into styled characters, lays them out in a font and draws the result.
 * Setters that affect the layout store their value and call relayout, which rebuilds the parsed
 * characters, the layout and the box in that order; drawing and the size queries read those cached
 * results. The visible character count is passed along only when drawing or listing glyph
 * rectangles, so changing it needs no new layout.
 */
#include "engine/render/rich_label.h"

#include <algorithm>

#include "engine/render/draw_context.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// Returns -1 for anything but a hex digit, which parse_color takes as a failed parse.
int hex_digit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

// "#rrggbb" or "rrggbb".
std::optional<Color> parse_color(std::u32string_view s) {
    if (!s.empty() && s[0] == U'#') s.remove_prefix(1);
    if (s.size() != 6) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hex_digit(s[i])) < 0) return std::nullopt;
    // Two digits make one byte: "f8" gives 15 * 16 + 8 = 248.
    return Color::from_rgba8(static_cast<uint8_t>(v[0] * 16 + v[1]),
                             static_cast<uint8_t>(v[2] * 16 + v[3]),
                             static_cast<uint8_t>(v[4] * 16 + v[5]));
}

}  // namespace

// One pass with a stack of open colours and a count of open center tags. A recognised tag only
// changes that state; any other character is put out with the state of the moment. The default
// colour is written into the characters themselves, so a new default means parsing again.
std::vector<StyledChar> parse_rich_text(std::u32string_view text, Color default_color) {
    std::vector<StyledChar> out;
    std::vector<Color> colors;
    int center_depth = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'[') {
            const size_t close = text.find(U']', i + 1);
            // Without a closing bracket the '[' falls through and is put out as plain text.
            if (close != std::u32string_view::npos) {
                const std::u32string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.substr(0, 6) == U"color=") {
                    if (auto col = parse_color(tag.substr(6)))
                        colors.push_back(*col);
                    else
                        known = false;
                } else if (tag == U"/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag == U"center") {
                    ++center_depth;
                } else if (tag == U"/center" && center_depth > 0) {
                    --center_depth;
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.push_back(
            StyledChar{c, colors.empty() ? default_color : colors.back(),
                       center_depth > 0 ? std::optional<HAlign>(HAlign::Center) : std::nullopt});
        // Steps over one character, not the whole bracket, after an unknown tag. In "[[center]"
        // the first tag read is "[center", so one '[' is shown and the next round finds "center".
        ++i;
    }
    return out;
}

void RichLabel::set_text(std::string text) {
    text_ = std::move(text);
    relayout();
}

std::string RichLabel::get_parsed_text() const {
    std::string out;
    for (const StyledChar& c : parsed_)
        append_utf8(out, c.codepoint);
    return out;
}

void RichLabel::set_font(std::shared_ptr<const BitmapFont> font) {
    font_ = std::move(font);
    relayout();
}

void RichLabel::set_default_color(Color c) {
    default_color_ = c;
    relayout();
}

void RichLabel::set_align(HAlign a) {
    align_ = a;
    relayout();
}

void RichLabel::set_size(Vector2 size) {
    size_ = size;
    relayout();
}

Vector2 RichLabel::get_size() const {
    return box_size_;
}

Rect2 RichLabel::get_given_rect() const {
    const Vector2 box = get_size();
    return Rect2(0.0, 0.0, box.x,
                 held_height(layout_, box.y, font_ ? font_->get_line_height() : 0.0));
}

void RichLabel::set_fit_content_height(bool fit) {
    fit_content_height_ = fit;
    relayout();
}

void RichLabel::relayout() {
    parsed_ = parse_rich_text(utf8_to_utf32(text_), default_color_);
    // A negative width is laid out as 0, meaning no wrapping. Without a font the layout is empty.
    layout_ = font_ ? layout_text(*font_, parsed_, std::max(0.0, size_.x), align_) : TextLayout();
    // The width is the one that was set, even if the text is wider or narrower; only the height
    // can follow the content.
    const Vector2 box(size_.x, fit_content_height_ ? layout_.height() : size_.y);
    // Emits last, when text, layout and box agree, so a handler reading this label sees the new
    // state. Longer text in a box of fixed size emits nothing.
    if (box != box_size_) {
        box_size_ = box;
        resized.emit();
    }
}

std::vector<Rect2> RichLabel::get_glyph_rects() const {
    // Checked first because the font is dereferenced below.
    if (!font_) return {};
    return text_layout_glyph_rects(*font_, layout_, Rect2(Vector2(), box_size_), VAlign::Top,
                                   visible_characters_);
}

void RichLabel::_draw(DrawContext& ctx) const {
    if (!font_ || layout_.lines.empty()) return;
    draw_text_layout(ctx, *font_, layout_, Rect2(Vector2(), box_size_), VAlign::Top,
                     visible_characters_);
}

}  // namespace engine
