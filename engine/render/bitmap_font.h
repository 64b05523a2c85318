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
//
// A font may name a fallback font that draws the characters it has no glyph for (and that one
// its own fallback): the chain is how one text mixes scripts that come from different sheets.
// Fonts of a chain align on their baselines; text layout gives a line the height of the tallest
// font it uses.
class BitmapFont {
  public:
    // Marks where a long word may break: it draws nothing and takes no room (where no font of
    // the chain has a glyph of its own for it), and text layout shows a hyphen where a line
    // breaks at it.
    static constexpr char32_t SOFT_HYPHEN = 0x00AD;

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
    // This font's own glyph, without the fallback.
    const Glyph* get_glyph(char32_t codepoint) const;
    // Whether this font or its fallback chain draws the character.
    bool has_glyph(char32_t codepoint) const { return font_for(codepoint) != nullptr; }
    int get_glyph_count() const { return static_cast<int>(glyphs_.size()); }

    const std::shared_ptr<const BitmapFont>& get_fallback() const { return fallback_; }
    // A font must not end up in its own chain.
    void set_fallback(std::shared_ptr<const BitmapFont> fallback) {
        fallback_ = std::move(fallback);
    }
    // The first font of the chain that has a glyph for the character; nullptr when none has.
    // The no-break space is drawn as a space where no font has a glyph of its own for it, and
    // the soft hyphen by this font as nothing.
    const BitmapFont* font_for(char32_t codepoint) const;

    double get_line_height() const { return line_height_; }
    void set_line_height(double height) { line_height_ = height; }
    // Distance from the top of a line to the baseline; the line height unless set.
    double get_baseline() const { return baseline_.value_or(line_height_); }
    void set_baseline(double baseline) { baseline_ = baseline; }
    // The advance of characters without a glyph (drawn as nothing); 0 when unset.
    std::optional<double> get_default_advance() const { return default_advance_; }
    void set_default_advance(std::optional<double> advance) { default_advance_ = advance; }

    // The advance of the glyph the chain draws, or the default advance when no font has one.
    double get_advance(char32_t codepoint) const;
    // Width in pixels of UTF-8 text: the widest of its lines.
    double string_width(std::string_view utf8) const;
    double string_width(std::u32string_view text) const;

    // Draws one character with its top-left pen position at `pen` (a glyph of a fallback font
    // with its own top left there too); returns its advance.
    double draw_char(DrawContext& ctx, Vector2 pen, char32_t codepoint,
                     Color color = Color()) const;
    // Where draw_char draws the character's picture; none when it draws nothing.
    std::optional<Rect2> char_rect(Vector2 pen, char32_t codepoint) const;

  private:
    // The glyph the chain draws for the character, and the font it belongs to.
    const Glyph* chain_glyph(char32_t codepoint, const BitmapFont** font = nullptr) const;

    TextureRef sheet_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    double line_height_ = 0.0;
    std::optional<double> baseline_;
    std::optional<double> default_advance_;
    std::shared_ptr<const BitmapFont> fallback_;
};

}  // namespace engine
