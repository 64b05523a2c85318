#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/bitmap_font.h"
#include "engine/render/texture.h"

namespace game {

// The game's pixel fonts, built when the service starts and never changed: twelve fonts cut
// from sheets with one row of equal cells, and two ready-made fonts that come with their own
// glyph tables. Labels and drawing code take them by name.
//
// The four text fonts (text_font_names()) draw every language the game offers: what a text
// font's own glyphs lack comes from its fallback chain (engine::BitmapFont), which holds the
// further glyphs of its face (accented Latin, Russian, more punctuation; only the two sheet
// fonts need them, the ready-made ones carry them) and, last, the Chinese and Japanese font
// "font_cjk". A line holding CJK characters is as tall as that font's lines. The number fonts
// hold only their own glyphs.
class Fonts {
  public:
    using FontRef = std::shared_ptr<const engine::BitmapFont>;
    // Loads a sheet by its asset path; nullptr when it is missing.
    using SheetLoader = std::function<engine::TextureRef(std::string_view path)>;

    // A character drawn narrower than the font's cells.
    struct NarrowGlyph {
        char32_t character;
        int width;
    };
    // How a sheet font is cut: the glyph of the character at position i of `characters` lies
    // at x = i * cell_step, y = 0, glyph_width x glyph_height (narrower where listed); its
    // advance is its width. A character that occurs again takes its last cell.
    struct SheetFontInfo {
        std::string_view member;
        std::string_view sheet;
        std::string_view characters;  // UTF-8
        int cell_step;
        int glyph_width;
        int glyph_height;
        int line_height;
        std::vector<NarrowGlyph> narrow;
    };
    static const std::vector<SheetFontInfo>& sheet_font_infos();

    // The characters of the two text fonts, in cell order.
    static constexpr std::string_view MAIN_STRING =
        "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,() "
        "-:/+?!'\u2018\u2019\u2192%\u266B\u266B\u266B\u266A\u2038\u2038\u2038\u2038\u2038\u2038";

    // Loads every sheet through `loader` (by default from the asset roots). A missing sheet is
    // reported on stderr; its font keeps its glyphs and draws nothing.
    explicit Fonts(SheetLoader loader = {});

    FontRef font_pixel_5_9;
    FontRef font_pixel_3_7;
    FontRef font_pixel_3_5;
    FontRef font_pixel_damage_9_13;
    FontRef font_pixel_damage_reflect_9_13;
    FontRef font_change_indicator_7_11;
    FontRef font_chip_numbers;
    FontRef font_advantage_numbers;
    FontRef font_id_card_big_numbers;
    FontRef font_id_card_small_numbers;
    FontRef font_intent_indicator_numbers;
    FontRef font_crypto_bro_numbers;
    // Ready-made: the display font for names, and the font of the small text theme.
    FontRef font_alagard;
    FontRef theme_m3x6;

    // A font by its member name ("font_pixel_5_9_extra", "font_pixel_3_7_extra" and
    // "font_cjk" name the fonts of the chains); nullptr for an unknown name.
    FontRef get(std::string_view member) const;
    // The fonts that draw translated texts.
    static const std::vector<std::string_view>& text_font_names();

    static std::shared_ptr<engine::BitmapFont> build_sheet_font(engine::TextureRef sheet,
                                                                const SheetFontInfo& sheet_font);
    // A ready-made font from its glyph table text (see game/catalogue/asset_paths.h). Lines of
    // other words are skipped. A "line_height" or "glyph" line whose numbers are missing or out
    // of range (a code point beyond Unicode, a rectangle off the sheet or beyond
    // MAX_TABLE_VALUE, a value not finite) refuses the whole table: the font then has no glyphs
    // and `error` says which line. So does a table without a glyph or a line height (empty,
    // foreign, or cut short), and `error` says what it lacks.
    static constexpr double MAX_TABLE_VALUE = 4096;
    static std::shared_ptr<engine::BitmapFont> parse_font_table(engine::TextureRef sheet,
                                                                std::string_view table,
                                                                std::string* error = nullptr);

  private:
    std::vector<std::pair<std::string, FontRef>> by_name_;
};

}  // namespace game
