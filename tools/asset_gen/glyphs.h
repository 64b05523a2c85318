#pragma once

// Our own glyph tables, authored as rows of '#' (ink) and '.' (clear).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace asset_gen {

using GlyphRows = std::vector<std::string>;
using GlyphTable = std::map<char32_t, GlyphRows>;

// The text face: 5 wide, capitals and digits 7 high on rows 0-6, descenders to row 8.
const GlyphTable& glyphs_5x9();
// The small face: 3 wide (a few wider), capitals and digits 5 high on rows 0-4, descenders to
// row 6.
const GlyphTable& glyphs_3x7();
// Both faces hold printable ASCII, a few typographic signs, and what our languages add to it
// (glyphs_extra.cpp): Latin-1 letters, OE and Y with diaeresis, the Russian alphabet, and
// Spanish, French and German punctuation. Accented capitals are one row shorter under a
// one-row mark, so that every glyph stays within its face's cell.
GlyphTable with_extra_glyphs_5x9(const GlyphTable& ascii);
GlyphTable with_extra_glyphs_3x7(const GlyphTable& ascii);

// Whether a character is Chinese or Japanese (ideographs, kana, CJK punctuation and full-width
// forms), which the packaged CJK font draws.
bool is_cjk(char32_t c);

// Decodes UTF-8 into code points.
std::u32string utf8_to_u32(std::string_view s);

// Width of a glyph's ink (widest row).
int glyph_width(const GlyphRows& rows);

// Width of text set in a table with `spacing` pixels between glyphs; characters the table has
// no glyph for take no room (and are not drawn).
int measure_text(const GlyphTable& table, std::u32string_view text, int spacing = 1);

// The characters of text the table has no glyph for, each once, in order of first use.
std::u32string missing_glyphs(const GlyphTable& table, std::u32string_view text);

// Breaks text into lines at most max_width wide: at spaces, after hyphens, and inside a word
// too wide for a line alone (the first part then ends in a hyphen). When the text needs more
// than max_lines lines, the last one is cut and ends in "...", so the lines always fit.
std::vector<std::u32string> wrap_text(const GlyphTable& table, std::u32string_view text,
                                      int max_width, int max_lines, int spacing = 1);

}  // namespace asset_gen
