#pragma once

// A reader of X11 bitmap fonts in the PCF format, for the glyphs of scripts our own tables do
// not draw (Chinese and Japanese come from a packaged bitmap font).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace asset_gen {

struct PcfGlyph {
    int width = 0;   // of the bitmap
    int height = 0;  // of the bitmap
    int left = 0;    // left bearing: bitmap x relative to the pen
    int ascent = 0;  // bitmap top above the baseline
    int advance = 0;
    std::vector<bool> ink;  // width x height, row by row
    bool at(int x, int y) const { return ink[static_cast<size_t>(y * width + x)]; }
};

struct PcfFont {
    int ascent = 0;                       // of the font, above the baseline
    int descent = 0;                      // below it
    std::map<char32_t, PcfGlyph> glyphs;  // by Unicode code point
};

// Parses a PCF file held in memory. The font must be encoded in ISO 10646 (Unicode), as the
// packaged CJK bitmap fonts are. Returns false with `error` set for anything else or for a
// damaged file; then `font` is left empty.
bool parse_pcf(std::string_view data, PcfFont& font, std::string* error = nullptr);

}  // namespace asset_gen
