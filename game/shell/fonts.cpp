/*
 * Builds the game's bitmap fonts once, at construction, in two ways: from strips of equal cells
 * described by a built-in table, and from sheets that come with a text table of glyph rectangles.
 * Every font is entered in a list by name, and the public members are then filled from that list
 * through get(). Text fonts are linked to fallbacks, so a fallback has to be built before the
 * fonts that point to it. A missing sheet or a bad table is logged and leaves a font without
 * picture or glyphs, so construction carries on.
 */
#include "game/shell/fonts.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/text/utf8.h"
#include "game/catalogue/asset_paths.h"

namespace game {

namespace paths = asset_paths;

// A character's place in its string is the number of its cell on the sheet, so the string must
// follow the picture; inserting one moves every later glyph. The narrow entries change a glyph's
// width but not the step between cells. The member names must match the ones the constructor looks
// up. The list is built on the first call and shared from then on.
const std::vector<Fonts::SheetFontInfo>& Fonts::sheet_font_infos() {
    static const std::vector<SheetFontInfo> items = {
        {"font_pixel_5_9",
         paths::FONT_SHEET_PIXEL_5_9,
         MAIN_STRING,
         6,
         6,
         9,
         9,
         {{U'.', 4}, {U',', 4}, {U' ', 4}}},
        {"font_pixel_3_7", paths::FONT_SHEET_PIXEL_3_7, MAIN_STRING, 4, 4, 7, 9, {}},
        {"font_pixel_3_5", paths::FONT_SHEET_PIXEL_3_5, "012/", 4, 4, 5, 5, {}},
        {"font_pixel_damage_9_13",
         paths::FONT_SHEET_DAMAGE,
         "DRAW0123456789!TIE",
         9,
         9,
         13,
         13,
         {}},
        {"font_pixel_damage_reflect_9_13",
         paths::FONT_SHEET_DAMAGE_REFLECT,
         "DRAW0123456789!TIE",
         9,
         9,
         13,
         13,
         {}},
        {"font_change_indicator_7_11",
         paths::FONT_SHEET_CHANGE_INDICATOR,
         "MAX:0123456789!+- ",
         7,
         7,
         11,
         13,
         {{U' ', 4}}},
        {"font_chip_numbers",
         paths::FONT_SHEET_CHIP_NUMBERS,
         "1234567890km-.",
         8,
         8,
         10,
         10,
         {{U'-', 7}, {U'.', 3}}},
        {"font_advantage_numbers",
         paths::FONT_SHEET_ADVANTAGE_NUMBERS,
         "1234567890km-.",
         8,
         8,
         10,
         10,
         {}},
        {"font_id_card_big_numbers",
         paths::FONT_SHEET_ID_CARD_BIG_NUMBERS,
         "1234567890-?",
         8,
         8,
         10,
         10,
         {}},
        {"font_id_card_small_numbers",
         paths::FONT_SHEET_ID_CARD_SMALL_NUMBERS,
         "/1234567890+-",
         4,
         4,
         6,
         6,
         {}},
        {"font_intent_indicator_numbers",
         paths::FONT_SHEET_INTENT_NUMBERS,
         "1234567890km-.",
         8,
         8,
         10,
         10,
         {}},
        {"font_crypto_bro_numbers",
         paths::FONT_SHEET_CRYPTO_BRO_NUMBERS,
         "1234567890",
         16,
         16,
         27,
         27,
         {}},
    };
    return items;
}

// All cells lie in one row from the left edge. In the change indicator font the space is character
// 17 with a step of 7, so its rectangle starts at x = 119, and its narrow entry makes it 4 wide
// instead of 7.
std::shared_ptr<engine::BitmapFont> Fonts::build_sheet_font(engine::TextureRef sheet,
                                                            const SheetFontInfo& sheet_font) {
    auto font = std::make_shared<engine::BitmapFont>(std::move(sheet));
    font->set_line_height(sheet_font.line_height);
    // One code point is one cell; counting bytes would shift every cell after a character outside
    // ASCII.
    const std::u32string chars = engine::utf8_to_utf32(sheet_font.characters);
    for (size_t i = 0; i < chars.size(); ++i) {
        int width = sheet_font.glyph_width;
        for (const NarrowGlyph& n : sheet_font.narrow)
            if (n.character == chars[i]) width = n.width;
        // Adding a character again replaces its rectangle: the last cell wins.
        font->add_glyph(chars[i], engine::Rect2(static_cast<double>(i) * sheet_font.cell_step, 0,
                                                width, sheet_font.glyph_height));
    }
    return font;
}

// Reads one record per line, chosen by its first word; blank lines and unknown words are skipped.
// The result is never null: a refusal gives a fresh font without glyphs on the same sheet, so a
// half-read table does not get out. `error` is written only on refusal, so the caller should pass
// it in empty.
std::shared_ptr<engine::BitmapFont> Fonts::parse_font_table(engine::TextureRef sheet,
                                                            std::string_view table,
                                                            std::string* error) {
    // Without a sheet the rectangles are held to the table's own bound.
    const double sheet_w = sheet ? sheet->width() : MAX_TABLE_VALUE;
    const double sheet_h = sheet ? sheet->height() : MAX_TABLE_VALUE;
    auto font = std::make_shared<engine::BitmapFont>(sheet);
    const auto within = [](double v, double lo, double hi) {
        return std::isfinite(v) && v >= lo && v <= hi;
    };
    std::istringstream in{std::string(table)};
    std::string line;
    int line_no = 0;
    const auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::make_shared<engine::BitmapFont>(sheet);
    };
    const auto refuse_line = [&](const char* why) {
        return refuse("line " + std::to_string(line_no) + ": " + why);
    };
    // A flag is needed because 0 is an accepted height and could not tell a missing line from a
    // given one.
    bool has_line_height = false;
    while (std::getline(in, line)) {
        ++line_no;
        std::istringstream fields(line);
        std::string word;
        fields >> word;
        if (word == "line_height") {
            double h = 0;
            if (!(fields >> h) || !within(h, 0, MAX_TABLE_VALUE))
                return refuse_line("bad line height");
            font->set_line_height(h);
            has_line_height = true;
        } else if (word == "glyph") {
            // Read wide and signed, so that a negative or oversized code point reaches the range
            // check instead of wrapping into a valid one.
            int64_t cp = 0;
            double x, y, w, h, advance, ox, oy;
            if (!(fields >> cp >> x >> y >> w >> h >> advance >> ox >> oy))
                return refuse_line("a glyph needs eight numbers");
            if (cp < 0 || cp > 0x10FFFF) return refuse_line("code point out of range");
            // The corner is checked first, then the size against what is left: on a sheet 128
            // wide, x = 120 allows a width of up to 8. A width or height of 0 passes, so a glyph
            // may be blank.
            if (!within(x, 0, sheet_w) || !within(y, 0, sheet_h) || !within(w, 0, sheet_w - x) ||
                !within(h, 0, sheet_h - y))
                return refuse_line("glyph rectangle off the sheet");
            // Unlike the rectangle, these may be negative.
            if (!within(advance, -MAX_TABLE_VALUE, MAX_TABLE_VALUE) ||
                !within(ox, -MAX_TABLE_VALUE, MAX_TABLE_VALUE) ||
                !within(oy, -MAX_TABLE_VALUE, MAX_TABLE_VALUE))
                return refuse_line("advance or offset out of range");
            font->add_glyph(static_cast<char32_t>(cp), engine::Rect2(x, y, w, h), advance,
                            engine::Vector2(ox, oy));
        }
    }
    // An empty or foreign file, or one cut before its glyphs, would draw every text as nothing.
    if (font->get_glyph_count() == 0) return refuse("it holds no glyph");
    if (!has_line_height) return refuse("it holds no line height");
    return font;
}

namespace {

// Fonts reports a missing sheet itself.
engine::TextureRef load_from_resources(std::string_view path) {
    return engine::Texture::load_resource(path, engine::Texture::IfMissing::Quiet);
}

}  // namespace

// The order of the steps matters: the CJK font first, then the two extra fonts that fall back to
// it, then the fonts that fall back to those, and the members last.
Fonts::Fonts(SheetLoader loader) {
    // The loader supplies pictures only; glyph tables are read from the resources whatever loader
    // is given.
    if (!loader) loader = load_from_resources;
    auto sheet = [&](std::string_view path) {
        engine::TextureRef t = loader(path);
        if (!t) engine::print_error("Fonts: missing font sheet " + std::string(path));
        return t;
    };
    // The base path names a pair of files, the picture and its glyph table. The picture is asked
    // for first, so its absence is reported even when the table is missing too. A table that
    // cannot be found or read within the limit of 1,048,576 bytes gives a font without glyphs,
    // never null.
    auto ready_made = [&](std::string_view base) {
        const std::string table_path = std::string(base) + std::string(paths::FONT_TABLE_EXTENSION);
        std::string text;
        const std::string full = engine::resource_path(table_path);
        const engine::TextureRef font_sheet = sheet(std::string(base) + ".png");
        if (full.empty() || engine::read_file(full, text, 1 << 20) != engine::IoStatus::Ok) {
            engine::print_error("Fonts: missing glyph table " + table_path);
            return std::make_shared<engine::BitmapFont>(font_sheet);
        }
        std::string error;
        auto font = parse_font_table(font_sheet, text, &error);
        if (!error.empty())
            engine::print_error("Fonts: glyph table " + table_path + " refused (" + error + ")");
        return font;
    };
    // The text fonts draw what they lack from the fonts after them: the two sheet fonts from
    // their faces' further glyphs, and every text font from the CJK font last.
    auto cjk = ready_made(paths::FONT_CJK);
    // Set directly and not through in_chain(), which would make this font its own fallback.
    cjk->set_baseline(paths::CJK_BASELINE);
    // Without a fallback of its own a font goes straight to the CJK font. A character missing from
    // font_pixel_5_9 is looked for in font_pixel_5_9_extra and then in font_cjk.
    const auto in_chain = [&cjk](std::shared_ptr<engine::BitmapFont> font, int baseline,
                                 FontRef fallback = nullptr) -> FontRef {
        font->set_baseline(baseline);
        font->set_fallback(fallback ? std::move(fallback) : cjk);
        return font;
    };
    const FontRef extra_5_9 =
        in_chain(ready_made(paths::FONT_PIXEL_5_9_EXTRA), paths::FACE_5_9_BASELINE);
    const FontRef extra_3_7 =
        in_chain(ready_made(paths::FONT_PIXEL_3_7_EXTRA), paths::FACE_3_7_BASELINE);
    // Only the two text fonts among the sheet fonts join the chain; the number and label fonts get
    // neither baseline nor fallback here and draw just the characters of their strings.
    for (const SheetFontInfo& sheet_font : sheet_font_infos()) {
        auto font = build_sheet_font(sheet(sheet_font.sheet), sheet_font);
        if (sheet_font.member == "font_pixel_5_9")
            by_name_.emplace_back(sheet_font.member,
                                  in_chain(font, paths::FACE_5_9_BASELINE, extra_5_9));
        else if (sheet_font.member == "font_pixel_3_7")
            by_name_.emplace_back(sheet_font.member,
                                  in_chain(font, paths::FACE_3_7_BASELINE, extra_3_7));
        else
            by_name_.emplace_back(sheet_font.member, std::move(font));
    }
    by_name_.emplace_back("font_alagard",
                          in_chain(ready_made(paths::FONT_ALAGARD), paths::FACE_5_9_BASELINE));
    by_name_.emplace_back("theme_m3x6",
                          in_chain(ready_made(paths::THEME_M3X6), paths::FACE_3_7_BASELINE));
    // Entered by name as well, so get() can hand out the fallback fonts although no member is
    // filled with them below.
    by_name_.emplace_back("font_pixel_5_9_extra", extra_5_9);
    by_name_.emplace_back("font_pixel_3_7_extra", extra_3_7);
    by_name_.emplace_back("font_cjk", cjk);

    // The members share the font objects of the list. A name that is not in it would leave its
    // member null without a message, so both spellings must change together.
    font_pixel_5_9 = get("font_pixel_5_9");
    font_pixel_3_7 = get("font_pixel_3_7");
    font_pixel_3_5 = get("font_pixel_3_5");
    font_pixel_damage_9_13 = get("font_pixel_damage_9_13");
    font_pixel_damage_reflect_9_13 = get("font_pixel_damage_reflect_9_13");
    font_change_indicator_7_11 = get("font_change_indicator_7_11");
    font_chip_numbers = get("font_chip_numbers");
    font_advantage_numbers = get("font_advantage_numbers");
    font_id_card_big_numbers = get("font_id_card_big_numbers");
    font_id_card_small_numbers = get("font_id_card_small_numbers");
    font_intent_indicator_numbers = get("font_intent_indicator_numbers");
    font_crypto_bro_numbers = get("font_crypto_bro_numbers");
    font_alagard = get("font_alagard");
    theme_m3x6 = get("theme_m3x6");
}

// These are the fonts that start a fallback chain; the extra and CJK fonts behind them are not
// listed.
const std::vector<std::string_view>& Fonts::text_font_names() {
    static const std::vector<std::string_view> names = {"font_pixel_5_9", "font_pixel_3_7",
                                                        "font_alagard", "theme_m3x6"};
    return names;
}

// Compares whole names in the order of entry and returns null for an unknown one. The caller gets
// a share in the font, which keeps it alive beyond this object.
Fonts::FontRef Fonts::get(std::string_view member) const {
    for (const auto& [name, font] : by_name_)
        if (name == member) return font;
    return nullptr;
}

}  // namespace game
