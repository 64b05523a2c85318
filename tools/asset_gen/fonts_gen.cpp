// Font sheets: one row of glyph cells per font, and two ready-made proportional fonts.

#include <algorithm>
#include <functional>
#include <string>

#include "game/catalogue/asset_paths.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"
#include "tools/asset_gen/paint.h"

namespace asset_gen {

namespace paths = game::asset_paths;

namespace {

// The 88 characters of the two text fonts, in cell order.
constexpr std::string_view kMainString =
    "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,() "
    "-:/+?!'\u2018\u2019\u2192%\u266B\u266B\u266B\u266A\u2038\u2038\u2038\u2038\u2038\u2038";

const Rgba kInk = hex(0x210b20);
const Rgba kWhite = rgba(255, 255, 255);

const GlyphRows& rows_of(const GlyphTable& table, char32_t c) {
    static const GlyphRows kMissing = {"###", "#.#", "#.#", "#.#", "###"};
    const auto it = table.find(c);
    return it == table.end() ? kMissing : it->second;
}

// Thickens a glyph by one column to the right (narrow marks such as '.' stay as they are).
GlyphRows bolden(const GlyphRows& rows) {
    if (glyph_width(rows) <= 1 || rows.size() <= 1) return rows;
    if (rows.size() > 2 && rows[2] == "##.#.") return rows;  // 'm' would close up
    GlyphRows out;
    for (const auto& r : rows) {
        std::string s = r + ".";
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] == '#') s[i + 1] = '#';
        out.push_back(s);
    }
    return out;
}

// Thickens like bolden, but a one-pixel gap between two strokes stays open, so that marks,
// dots and the strokes of the wide letters keep apart.
GlyphRows bolden_keeping_gaps(const GlyphRows& rows) {
    if (glyph_width(rows) <= 1 || rows.size() <= 1) return rows;
    GlyphRows out;
    for (const auto& r : rows) {
        std::string s = r + ".";
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] == '#' && (i + 2 >= r.size() || r[i + 2] != '#')) s[i + 1] = '#';
        out.push_back(s);
    }
    return out;
}

// A glyph drawn as a picture: ink scaled by (sx, sy), filled with a vertical gradient from
// `top` to `bottom`, optionally outlined.
Image styled_glyph(const GlyphRows& rows, int sx, int sy, Rgba top, Rgba bottom, bool outlined,
                   int pad) {
    const int w = std::max(1, glyph_width(rows)) * sx + 2 * pad;
    const int h = static_cast<int>(rows.size()) * sy + 2 * pad;
    Image g(w, h);
    const int ink_h = std::max(1, static_cast<int>(rows.size()) * sy - 1);
    for (int j = 0; j < static_cast<int>(rows.size()); ++j)
        for (int i = 0; i < static_cast<int>(rows[j].size()); ++i) {
            if (rows[j][i] != '#') continue;
            for (int yy = 0; yy < sy; ++yy)
                for (int xx = 0; xx < sx; ++xx) {
                    const int y = j * sy + yy;
                    put(g, pad + i * sx + xx, pad + y,
                        mix(top, bottom, static_cast<double>(y) / ink_h));
                }
        }
    if (outlined) outline(g, kInk);
    return g;
}

struct SheetFont {
    std::string_view path;
    std::string_view characters;
    int cell_step;
    int height;
    // Draws the glyph of one character into its cell (the cell picture is cell_step x height).
    std::function<void(Image& cell, char32_t c)> draw;
};

void write_sheet(AssetWriter& out, const SheetFont& font) {
    const std::u32string chars = utf8_to_u32(font.characters);
    Image sheet(static_cast<int>(chars.size()) * font.cell_step, font.height);
    for (size_t i = 0; i < chars.size(); ++i) {
        Image cell(font.cell_step, font.height);
        font.draw(cell, chars[i]);
        sheet.blit(cell, 0, 0, cell.width(), cell.height(), static_cast<int>(i) * font.cell_step,
                   0);
    }
    out.save_png(font.path, sheet);
}

// Plain white glyphs straight from a table, so labels can tint them.
std::function<void(Image&, char32_t)> plain(const GlyphTable& table, int x = 0, int y = 0) {
    return
        [&table, x, y](Image& cell, char32_t c) { bitmap(cell, x, y, rows_of(table, c), kWhite); };
}

// Bold outlined numbers of the ID card and its counters.
std::function<void(Image&, char32_t)> counter_numbers(Rgba top, Rgba bottom) {
    return [top, bottom](Image& cell, char32_t c) {
        GlyphRows rows;
        if (c == U'.') {
            rows = {".", ".", ".", ".", ".", "#", "#"};  // 3 wide with its outline
        } else if (c == U'-') {
            rows = {".....", ".....", ".....", "#####", "....."};  // 7 wide with its outline
        } else {
            const GlyphRows& r = rows_of(glyphs_5x9(), c);
            rows = bolden(GlyphRows(r.begin(), r.begin() + std::min<size_t>(r.size(), 7)));
        }
        const Image g = styled_glyph(rows, 1, 1, top, bottom, true, 1);
        paste(cell, g, 0, 0);
    };
}

}  // namespace

void generate_font_sheets(AssetWriter& out) {
    const GlyphTable& big = glyphs_5x9();
    const GlyphTable& small = glyphs_3x7();
    // Big damage letters: the bold text face stretched from 7 to 11 rows, outlined.
    auto damage = [&big](Rgba top, Rgba bottom) {
        return [&big, top, bottom](Image& cell, char32_t c) {
            const GlyphRows& r = rows_of(big, c);
            GlyphRows tall;
            for (int j = 0; j < 11; ++j)
                tall.push_back(r[std::min<size_t>(r.size() - 1, j * 7 / 11)]);
            const Image g = styled_glyph(bolden(tall), 1, 1, top, bottom, true, 1);
            paste(cell, g, 0, 0);
        };
    };
    const SheetFont fonts[] = {
        {paths::FONT_SHEET_PIXEL_5_9, kMainString, 6, 9, plain(big)},
        {paths::FONT_SHEET_PIXEL_3_7, kMainString, 4, 7, plain(small)},
        {paths::FONT_SHEET_PIXEL_3_5, "012/", 4, 5, plain(small)},
        {paths::FONT_SHEET_DAMAGE, "DRAW0123456789!TIE", 9, 13,
         damage(hex(0xffe2c4), hex(0xd23749))},
        {paths::FONT_SHEET_DAMAGE_REFLECT, "DRAW0123456789!TIE", 9, 13,
         damage(hex(0xd8d0ff), hex(0x5a55c8))},
        {paths::FONT_SHEET_CHANGE_INDICATOR, "MAX:0123456789!+- ", 7, 11,
         [&big](Image& cell, char32_t c) {
             if (c == U' ') return;  // "MAX: 22": the space is an empty cell
             const GlyphRows& r = rows_of(big, c);
             GlyphRows rows(r.begin(), r.begin() + std::min<size_t>(r.size(), 7));
             paste(cell, styled_glyph(rows, 1, 1, kWhite, kWhite, true, 1), 0, 1);
         }},
        {paths::FONT_SHEET_CHIP_NUMBERS, "1234567890km-.", 8, 10,
         counter_numbers(hex(0xffe9a0), hex(0xd9962b))},
        {paths::FONT_SHEET_ADVANTAGE_NUMBERS, "1234567890km-.", 8, 10,
         counter_numbers(hex(0xc8f4ff), hex(0x3f8fd8))},
        {paths::FONT_SHEET_ID_CARD_BIG_NUMBERS, "1234567890-?", 8, 10,
         counter_numbers(hex(0xffffff), hex(0xefe0d7))},
        {paths::FONT_SHEET_ID_CARD_SMALL_NUMBERS, "/1234567890+-", 4, 6, plain(small)},
        {paths::FONT_SHEET_INTENT_NUMBERS, "1234567890km-.", 8, 10,
         counter_numbers(hex(0xffd9c4), hex(0xe0704a))},
        {paths::FONT_SHEET_CRYPTO_BRO_NUMBERS, "1234567890", 16, 27,
         [&big](Image& cell, char32_t c) {
             const GlyphRows& r = rows_of(big, c);
             GlyphRows rows(r.begin(), r.begin() + std::min<size_t>(r.size(), 7));
             Image g = styled_glyph(rows, 2, 3, hex(0xfff4b0), hex(0xc27a1c), true, 2);
             // A second, darker outline for weight at this size.
             outline(g, hex(0x6b3a12));
             paste(cell, g, 0, 0);
         }},
    };
    for (const SheetFont& f : fonts)
        write_sheet(out, f);
}

namespace {

// A proportional font: glyphs side by side in one row with a gap, and its glyph table. A
// glyph advances by its ink and a gap, at least `min_advance`; a blank glyph (a space) by its
// box.
void write_ready_made(AssetWriter& out, std::string_view path, const GlyphTable& table,
                      const std::u32string& chars, bool bold, int height, int line_height,
                      int min_advance = 0) {
    std::vector<GlyphRows> glyphs;
    int total = 0;
    for (char32_t c : chars) {
        GlyphRows rows = rows_of(table, c);
        if (bold) rows = bolden_keeping_gaps(rows);
        glyphs.push_back(rows);
        total += static_cast<int>(rows[0].size()) + 1;
    }
    Image sheet(std::max(total, 1), height);
    std::string desc = "line_height " + std::to_string(line_height) + "\n";
    int x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const GlyphRows& rows = glyphs[i];
        const int cell_w = static_cast<int>(rows[0].size());
        bitmap(sheet, x, 0, rows, kWhite);
        const int ink = glyph_width(rows);
        const int advance = ink == 0 ? cell_w : std::max(min_advance, ink + 1);
        desc += "glyph " + std::to_string(static_cast<uint32_t>(chars[i])) + " " +
                std::to_string(x) + " 0 " + std::to_string(std::max(ink, 1)) + " " +
                std::to_string(height) + " " + std::to_string(advance) + " 0 0\n";
        x += cell_w + 1;
    }
    out.save_png(std::string(path) + ".png", sheet);
    out.save_text(std::string(path) + std::string(paths::FONT_TABLE_EXTENSION), desc);
}

// Every character of a table, in code point order.
std::u32string all_of(const GlyphTable& table) {
    std::u32string chars;
    for (const auto& [c, rows] : table)
        chars.push_back(c);
    return chars;
}

// The characters of a table that a sheet font's string lacks.
std::u32string beyond(const GlyphTable& table, std::string_view sheet_characters) {
    const std::u32string own = utf8_to_u32(sheet_characters);
    std::u32string chars;
    for (const auto& [c, rows] : table)
        if (own.find(c) == std::u32string::npos) chars.push_back(c);
    return chars;
}

}  // namespace

void generate_ready_made_fonts(AssetWriter& out) {
    write_ready_made(out, paths::FONT_ALAGARD, glyphs_5x9(), all_of(glyphs_5x9()), true, 9, 11);
    write_ready_made(out, paths::THEME_M3X6, glyphs_3x7(), all_of(glyphs_3x7()), false, 7, 8);
    // What the two sheet text fonts draw beyond their strings, in the same faces and cells.
    write_ready_made(out, paths::FONT_PIXEL_5_9_EXTRA, glyphs_5x9(),
                     beyond(glyphs_5x9(), kMainString), false, 9, 9, 6);
    write_ready_made(out, paths::FONT_PIXEL_3_7_EXTRA, glyphs_3x7(),
                     beyond(glyphs_3x7(), kMainString), false, 7, 9, 4);
}

}  // namespace asset_gen
