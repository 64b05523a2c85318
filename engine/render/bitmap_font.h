#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class DrawContext;

// One character's picture on the font sheet.
struct Glyph {
    Rect2 rect;      // on the sheet, in texels
    double advance;  // how far the pen moves after it
    Vector2 offset;  // where the picture sits relative to the pen (top of the line)
};

// A pixel font: one sheet picture, a glyph per character code point and a line height.
// Built in code (the game's font service fills it from generated sheets).
class BitmapFont {
  public:
    BitmapFont() = default;
    explicit BitmapFont(TextureRef sheet) : sheet_(std::move(sheet)) {}

    const TextureRef& get_texture() const { return sheet_; }
    void set_texture(TextureRef sheet) { sheet_ = std::move(sheet); }

    // Adds or replaces the glyph of a character.
    void add_glyph(char32_t codepoint, Rect2 rect_on_sheet, double advance, Vector2 offset = {});
    // The advance is the rectangle's width.
    void add_glyph(char32_t codepoint, Rect2 rect_on_sheet) {
        add_glyph(codepoint, rect_on_sheet, rect_on_sheet.size.x);
    }
    const Glyph* get_glyph(char32_t codepoint) const;
    bool has_glyph(char32_t codepoint) const { return get_glyph(codepoint) != nullptr; }
    int get_glyph_count() const { return static_cast<int>(glyphs_.size()); }

    double get_line_height() const { return line_height_; }
    void set_line_height(double height) { line_height_ = height; }
    // The advance of characters without a glyph (drawn as nothing); 0 when unset.
    std::optional<double> get_default_advance() const { return default_advance_; }
    void set_default_advance(std::optional<double> advance) { default_advance_ = advance; }

    // The glyph's advance, or the default advance for a character without one.
    double get_advance(char32_t codepoint) const;
    // Width in pixels of UTF-8 text: the widest of its lines.
    double string_width(std::string_view utf8) const;
    double string_width(std::u32string_view text) const;

    // Draws one character with its top-left pen position at `pen`; returns its advance.
    double draw_char(DrawContext& ctx, Vector2 pen, char32_t codepoint,
                     Color color = Color()) const;

  private:
    TextureRef sheet_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    double line_height_ = 0.0;
    std::optional<double> default_advance_;
};

}  // namespace engine
