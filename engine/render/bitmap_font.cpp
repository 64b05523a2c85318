/*
 * Finds, measures and draws characters across a chain of fonts. Measuring and drawing both resolve
 * a character through chain_glyph, so the widths match what is drawn. The fallbacks are walked
 * again on each call and no result is kept, so a newly set fallback or glyph takes effect at once.
 */
#include "engine/render/bitmap_font.h"

#include <algorithm>

#include "engine/render/draw_context.h"
#include "engine/text/utf8.h"

namespace engine {

void BitmapFont::add_glyph(char32_t codepoint, Rect2 rect_on_sheet, double advance,
                           Vector2 offset) {
    glyphs_[codepoint] = Glyph{rect_on_sheet, advance, offset};
}

const Glyph* BitmapFont::get_glyph(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

namespace {

// The no-break space looks like a space: a font without a glyph of its own draws it as one.
constexpr char32_t kNoBreakSpace = 0x00A0;

}  // namespace

const Glyph* BitmapFont::chain_glyph(char32_t codepoint, const BitmapFont** font) const {
    for (const BitmapFont* f = this; f != nullptr; f = f->fallback_.get())
        if (const Glyph* g = f->get_glyph(codepoint)) {
            if (font) *font = f;
            return g;
        }
    if (codepoint == kNoBreakSpace) return chain_glyph(U' ', font);
    if (codepoint == SOFT_HYPHEN) {
        // Returning an empty glyph rather than nullptr keeps the default advance from being added;
        // being static, it outlives the call.
        static const Glyph kNothing{Rect2(), 0.0, Vector2()};
        if (font) *font = this;
        return &kNothing;
    }
    return nullptr;
}

const BitmapFont* BitmapFont::font_for(char32_t codepoint) const {
    const BitmapFont* f = nullptr;
    return chain_glyph(codepoint, &f) ? f : nullptr;
}

double BitmapFont::get_advance(char32_t codepoint) const {
    if (const Glyph* g = chain_glyph(codepoint)) return g->advance;
    return default_advance_.value_or(0.0);
}

double BitmapFont::string_width(std::string_view utf8) const {
    return string_width(std::u32string_view(utf8_to_utf32(utf8)));
}

double BitmapFont::string_width(std::u32string_view text) const {
    double widest = 0.0, line = 0.0;
    for (char32_t c : text) {
        // With advances of 6, "AB\nC" gives max(12, 6) = 12; the last line has no newline, so the
        // return compares it.
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0.0;
            continue;
        }
        line += get_advance(c);
    }
    return std::max(widest, line);
}

double BitmapFont::draw_char(DrawContext& ctx, Vector2 pen, char32_t codepoint, Color color) const {
    const BitmapFont* f = nullptr;
    const Glyph* g = chain_glyph(codepoint, &f);
    if (!g) return default_advance_.value_or(0.0);
    // The rectangle lies on the sheet of the font that owns the glyph, hence f's sheet. A glyph
    // with an empty picture still moves the pen.
    if (f->sheet_ && g->rect.size.x > 0 && g->rect.size.y > 0)
        ctx.draw_texture_rect_region(*f->sheet_, Rect2(pen + g->offset, g->rect.size), g->rect,
                                     color);
    return g->advance;
}

std::optional<Rect2> BitmapFont::char_rect(Vector2 pen, char32_t codepoint) const {
    const BitmapFont* f = nullptr;
    const Glyph* g = chain_glyph(codepoint, &f);
    if (!g || !f->sheet_ || g->rect.size.x <= 0 || g->rect.size.y <= 0) return std::nullopt;
    return Rect2(pen + g->offset, g->rect.size);
}

}  // namespace engine
