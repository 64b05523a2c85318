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
// The small face: 3 wide (a few 4), capitals and digits 5 high on rows 0-4, descenders to row 6.
const GlyphTable& glyphs_3x7();

// Decodes UTF-8 into code points.
std::u32string utf8_to_u32(std::string_view s);

// Width of a glyph's ink (widest row).
int glyph_width(const GlyphRows& rows);

}  // namespace asset_gen
