// The Chinese and Japanese font: glyphs of a packaged bitmap font, cut into a ready-made font
// sheet of our cells. Only what the game can show goes in: every CJK character of the
// translation tables, and the kana and CJK punctuation whatever the tables hold, so the sheet
// is never empty and stays small.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "game/catalogue/asset_paths.h"
#include "tools/asset_gen/art_words.h"
#include "tools/asset_gen/families.h"
#include "tools/asset_gen/glyphs.h"
#include "tools/asset_gen/paint.h"
#include "tools/asset_gen/pcf_font.h"

namespace asset_gen {

namespace paths = game::asset_paths;

namespace {

constexpr int kCell = 12;  // the packaged font's advance
constexpr int kSheetColumns = 64;

// The CJK characters of every translation table, read as UTF-8 text (keys and English are
// ASCII, so nothing else is taken).
std::set<char32_t> used_cjk_characters(AssetWriter& out) {
    std::set<char32_t> used;
    const std::string any_table = engine::resource_path("translations/menus.csv");
    if (any_table.empty()) {
        out.add_failure("no translation tables found (the CJK glyphs they use)");
        return used;
    }
    const std::filesystem::path folder = std::filesystem::path(any_table).parent_path();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".csv") continue;
        std::string text;
        if (engine::read_file(entry.path().string(), text) != engine::IoStatus::Ok) {
            out.add_failure("cannot read " + entry.path().string());
            continue;
        }
        for (char32_t c : utf8_to_u32(text))
            if (is_cjk(c)) used.insert(c);
    }
    return used;
}

}  // namespace

void generate_cjk_font(AssetWriter& out) {
    const PcfFont* font = cjk_source_font(out);
    if (!font) return;
    const PcfFont& pcf = *font;
    std::set<char32_t> chars = used_cjk_characters(out);
    for (char32_t c = 0x3000; c <= 0x30FF; ++c)
        chars.insert(c);
    for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
        chars.insert(c);
    std::u32string drawn;
    for (char32_t c : chars)
        if (pcf.glyphs.count(c)) drawn.push_back(c);

    const int rows = (static_cast<int>(drawn.size()) + kSheetColumns - 1) / kSheetColumns;
    Image sheet(kSheetColumns * kCell, std::max(rows, 1) * paths::CJK_LINE_HEIGHT);
    std::string table = "line_height " + std::to_string(paths::CJK_LINE_HEIGHT) + "\n";
    const Rgba white = rgba(255, 255, 255);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const PcfGlyph& g = pcf.glyphs.at(drawn[i]);
        const int cx = static_cast<int>(i % kSheetColumns) * kCell;
        const int cy = static_cast<int>(i / kSheetColumns) * paths::CJK_LINE_HEIGHT;
        // The glyph's baseline on the cell's; ink outside the cell is cut.
        const int top = paths::CJK_BASELINE - g.ascent;
        int x0 = kCell, y0 = paths::CJK_LINE_HEIGHT, x1 = -1, y1 = -1;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int px = g.left + x, py = top + y;
                if (g.at(x, y) && px >= 0 && px < kCell && py >= 0 && py < paths::CJK_LINE_HEIGHT) {
                    put(sheet, cx + px, cy + py, white);
                    x0 = std::min(x0, px);
                    y0 = std::min(y0, py);
                    x1 = std::max(x1, px);
                    y1 = std::max(y1, py);
                }
            }
        // The glyph's rectangle is its ink, placed in the cell by its offset, so that what a
        // character covers is what it draws; a blank one (the ideographic space) draws nothing.
        if (x1 < 0) {
            x0 = y0 = 0;
            x1 = y1 = -1;
        }
        table += "glyph " + std::to_string(static_cast<uint32_t>(drawn[i])) + " " +
                 std::to_string(cx + x0) + " " + std::to_string(cy + y0) + " " +
                 std::to_string(x1 - x0 + 1) + " " + std::to_string(y1 - y0 + 1) + " " +
                 std::to_string(std::clamp(g.advance, 1, kCell)) + " " + std::to_string(x0) + " " +
                 std::to_string(y0) + "\n";
    }
    out.save_png(std::string(paths::FONT_CJK) + ".png", sheet);
    out.save_text(std::string(paths::FONT_CJK) + std::string(paths::FONT_TABLE_EXTENSION), table);
}

}  // namespace asset_gen
