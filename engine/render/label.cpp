/*
 * Lays out a text in a box and keeps the result, so that queries and drawing use a finished
 * layout. Setters that affect the layout store their value and run relayout() at once, which
 * rebuilds the lines and then the box, and emits resized only if the box changed. Font colour and
 * the visible part are applied when drawing and need no new layout. set_text_to_fit works by
 * trial: it sets a font or text, then asks whether the outcome fits.
 */
#include "engine/render/label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"
#include "engine/text/utf8.h"

namespace engine {

void Label::set_text(std::string text) {
    text_ = std::move(text);
    // Cleared before relayout(), so a resized listener already sees the new state. Code that marks
    // a text as cut short must do so after its last set_text().
    cut_short_ = false;
    relayout();
}

void Label::set_font(std::shared_ptr<const BitmapFont> font) {
    font_ = std::move(font);
    relayout();
}

void Label::set_align(HAlign a) {
    align_ = a;
    relayout();
}

void Label::set_valign(VAlign a) {
    valign_ = a;
    relayout();
}

void Label::set_autowrap(bool wrap) {
    autowrap_ = wrap;
    relayout();
}

void Label::set_size(Vector2 size) {
    size_ = size;
    relayout();
}

void Label::set_min_size(Vector2 size) {
    min_size_ = size;
    relayout();
}

void Label::set_grow_horizontal(GrowDirection g) {
    grow_ = g;
    relayout();
}

Vector2 Label::get_size() const {
    return rect_.size;
}
Rect2 Label::get_rect() const {
    return rect_;
}

namespace {

// Where a box heightened by `extra` starts, the way valign places the lines.
double grown_top(VAlign valign, double extra) {
    // floor keeps whole-pixel positions for whole sizes: an extra of 5 moves the top up by 2 and
    // leaves 3 below.
    if (valign == VAlign::Center) return -std::floor(extra / 2.0);
    if (valign == VAlign::Bottom) return -extra;
    return 0.0;
}

}  // namespace

Rect2 Label::get_given_rect() const {
    const Vector2 base(std::max(size_.x, min_size_.x), std::max(size_.y, min_size_.y));
    const double height = held_height(layout_, base.y, font_ ? font_->get_line_height() : 0.0);
    // The width stays at the base even when the text is wider; fits_given_size() relies on that to
    // notice text that is too wide.
    return Rect2(0.0, grown_top(valign_, height - base.y), base.x, height);
}

bool Label::fits_given_size() const {
    const Rect2 given = get_given_rect();
    const Vector2 content = get_content_size();
    // A free side isn't tested, even if it has a minimum size. On a bounded side the larger of the
    // two counts: with size 100 and minimum 120, a text 110 wide fits.
    return (size_.x <= 0 || content.x <= given.size.x) &&
           (size_.y <= 0 || content.y <= given.size.y);
}

int Label::get_visible_characters() const {
    if (!percent_) return visible_characters_;
    if (*percent_ >= 1.0) return -1;
    // Worked out from the current text on each call, so a fraction carries over to a new text.
    // Half of 7 characters is 3.5, shown as 3.
    return static_cast<int>(std::floor(std::max(0.0, *percent_) * layout_.character_count));
}

void Label::set_visible_characters(int count) {
    visible_characters_ = count < 0 ? -1 : count;
    // A stored fraction takes precedence over the count, so it has to be dropped for the count to
    // apply.
    percent_.reset();
}

double Label::get_percent_visible() const {
    if (percent_) return std::clamp(*percent_, 0.0, 1.0);
    // The zero test also prevents a division by zero for a text without counted characters.
    if (visible_characters_ < 0 || layout_.character_count == 0) return 1.0;
    return std::min(1.0, static_cast<double>(visible_characters_) / layout_.character_count);
}

void Label::set_percent_visible(double fraction) {
    percent_ = fraction;
}

int Label::get_total_character_count() const {
    return layout_.character_count;
}
int Label::get_line_count() const {
    return static_cast<int>(layout_.lines.size());
}
Vector2 Label::get_content_size() const {
    return Vector2(layout_.width, layout_.height());
}

std::vector<StyledChar> Label::styled_text() const {
    std::vector<StyledChar> out;
    for (char32_t c : utf8_to_utf32(text_))
        out.push_back(StyledChar{c, Color(), std::nullopt});
    return out;
}

std::vector<Rect2> Label::get_glyph_rects() const {
    if (!font_) return {};
    return text_layout_glyph_rects(*font_, layout_, rect_, valign_, get_visible_characters());
}

void Label::relayout() {
    const Vector2 base(std::max(size_.x, min_size_.x), std::max(size_.y, min_size_.y));
    // A width of 0.0 is passed when wrapping is off, so a wrapping label without any width passes
    // 1e-9 to stay distinct from that. Without a font the layout is reset, leaving no lines.
    if (font_)
        layout_ =
            layout_text(*font_, styled_text(), autowrap_ ? std::max(base.x, 1e-9) : 0.0, align_);
    else
        layout_ = TextLayout();
    const Vector2 size(std::max(base.x, layout_.width), std::max(base.y, layout_.height()));
    // The anchor box is the one size and minimum size give; growth moves away from it.
    double x = 0.0;
    // With a base width of 100 and a text 131 wide, extra is 31: Begin puts the left edge at -31,
    // Both at -15, and End leaves it at 0.
    const double extra = size.x - base.x;
    if (grow_ == GrowDirection::Begin)
        x = -extra;
    else if (grow_ == GrowDirection::Both)
        x = -std::floor(extra / 2.0);
    const Rect2 rect(Vector2(x, grown_top(valign_, size.y - base.y)), size);
    // rect_ is stored before the signal so that listeners read the new box. They run inside the
    // setter that caused the change.
    if (rect != rect_) {
        rect_ = rect;
        resized.emit();
    }
}

void Label::_draw(DrawContext& ctx) const {
    if (!font_ || layout_.lines.empty()) return;
    // The label's colour multiplies every glyph.
    const Color keep = ctx.modulate();
    ctx.set_modulate(keep * font_color_);
    draw_text_layout(ctx, *font_, layout_, rect_, valign_, get_visible_characters());
    // Restored so that later draws through the same context aren't tinted by this label.
    ctx.set_modulate(keep);
}

bool set_text_to_fit(Label& label, const std::string& text,
                     const std::vector<std::shared_ptr<const BitmapFont>>& fonts) {
    if (fonts.empty()) return false;
    // Fonts are tried in order of preference, and the label keeps the last one set. Each trial is
    // a real change to the label, so resized may fire along the way.
    for (const auto& font : fonts) {
        label.set_font(font);
        label.set_text(text);
        if (label.fits_given_size()) return true;
    }
    const std::string ellipsis = fonts.back() && fonts.back()->has_glyph(U'.') ? "..." : "";
    std::u32string kept = utf8_to_utf32(text);
    while (!kept.empty()) {
        // Cuts whole code points, never part of a UTF-8 sequence. Trailing spaces go too, so the
        // ellipsis follows a character: "one t" loses its t and becomes "one...".
        kept.pop_back();
        while (!kept.empty() && kept.back() == U' ')
            kept.pop_back();
        label.set_text(utf32_to_utf8(kept) + ellipsis);
        if (label.fits_given_size()) {
            label.cut_short_ = true;
            return false;
        }
    }
    label.set_text(ellipsis);
    // If even the ellipsis is too large, the label shows nothing, and still counts as cut short.
    if (!label.fits_given_size()) label.set_text("");
    label.cut_short_ = true;
    return false;
}

}  // namespace engine
