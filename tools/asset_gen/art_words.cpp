/*
 * Supplies the words drawn into generated pictures: it loads the translations, looks words up, and
 * measures, wraps and draws them. A character comes from the face's own glyph table when it is
 * there and from a CJK bitmap font otherwise. Measuring and drawing choose the face and the
 * spacing by the same rules, so a measured width matches what is drawn. The translations and the
 * font are each loaded once and then shared, and in_every_language loads both before it starts its
 * threads. Failures are collected in the AssetWriter.
 */
#include "tools/asset_gen/art_words.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "game/catalogue/asset_paths.h"

#ifndef HITSTAND_CJK_BITMAP_FONT
#define HITSTAND_CJK_BITMAP_FONT ""
#endif

namespace asset_gen {

namespace {

struct CjkSource {
    PcfFont font;
    std::string problem;  // empty when the font loaded
};

// A local static is initialised once even when several threads arrive together. A failed load is
// kept too and is not tried again.
const CjkSource& cjk_source() {
    static const CjkSource source = [] {
        CjkSource s;
        const std::string path = HITSTAND_CJK_BITMAP_FONT;
        std::string data, error;
        // The order matters: parsing runs only after a successful read, so error stays empty when
        // the file itself could not be read, and the message then has no bracketed detail.
        if (path.empty() || engine::read_file(path, data, 64 << 20) != engine::IoStatus::Ok ||
            !parse_pcf(data, s.font, &error))
            s.problem = "the CJK bitmap font " + (path.empty() ? "(not found)" : path) +
                        " cannot be read" + (error.empty() ? "" : " (" + error + ")") +
                        "; install the package xfonts-wqy (./dev does) and configure again";
        return s;
    }();
    return source;
}

// The pointer leads into the static font, so it stays valid while the program runs. Null means
// that the font has no such glyph.
const PcfGlyph* cjk_glyph(char32_t c) {
    const auto& glyphs = cjk_source().font.glyphs;
    const auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

// Full-width brackets take half their advance: their ink is a narrow stroke on one side.
bool is_opening(char32_t c) {
    return std::u32string_view(U"（「『【〈《").find(c) != std::u32string_view::npos;
}
bool is_closing(char32_t c) {
    return std::u32string_view(U"）」』】〉》、。，．：；！？").find(c) !=
           std::u32string_view::npos;
}
// What never starts a line: closing punctuation, small kana, the long vowel mark.
bool never_starts_a_line(char32_t c) {
    return is_closing(c) ||
           std::u32string_view(U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー・…").find(c) !=
               std::u32string_view::npos;
}

// The ideographic full stop and comma count as closing marks for line breaks, yet keep the full
// advance here.
int cjk_advance(char32_t c) {
    return (is_opening(c) || (is_closing(c) && c != U'。' && c != U'、')) ? CJK_WORD_ADVANCE / 2
                                                                          : CJK_WORD_ADVANCE;
}

// Uses our glyph when the face has one, the CJK glyph otherwise.
bool drawn_by_table(const WordFace& face, char32_t c) {
    return face.table->count(c) > 0;
}

int glyph_advance(const WordFace& face, char32_t c) {
    const auto it = face.table->find(c);
    // A space is as wide as the first row of its table entry. A character that neither source can
    // draw gets 0.
    if (it != face.table->end())
        return c == U' ' ? static_cast<int>(it->second.empty() ? 0 : it->second[0].size())
                         : glyph_width(it->second);
    return cjk_glyph(c) ? cjk_advance(c) : 0;
}

// Beside CJK glyphs our letters and digits come from the text face, whatever the line's face:
// the small one would look like an index next to them.
WordFace beside_cjk(const WordFace& face, std::u32string_view text) {
    // One CJK glyph changes the face for the whole line, so this needs the complete text and not a
    // part of it. Faces 9 or more high are kept.
    for (char32_t c : text)
        if (!face.table->count(c) && cjk_glyph(c))
            return face.height < 9
                       ? WordFace{&glyphs_5x9(), 9, game::asset_paths::FACE_5_9_BASELINE}
                       : face;
    return face;
}

// The text's pieces for breaking: runs of our glyphs between spaces, and single CJK characters
// with what may not be parted from them.
struct WordPiece {
    std::u32string text;
    bool joined = false;  // follows the piece before without a space
};

// With `strict`, small kana and the long vowel mark stay with the character before them too.
std::vector<WordPiece> cjk_pieces(const WordFace& face, std::u32string_view text, bool strict) {
    // Splits at spaces and between CJK characters, but glues closing marks to the piece before,
    // anything after an opening bracket to that bracket, and our own letters to each other. "「茶」
    // OK" gives "「茶」" and "OK", the second not joined because a space came before it. A piece is
    // created with one character, so reading its last one is valid.
    std::vector<WordPiece> out;
    bool after_space = true;
    for (char32_t c : text) {
        if (c == U' ') {
            after_space = true;
            continue;
        }
        const bool cjk = !drawn_by_table(face, c);
        const bool glue_to_previous =
            !out.empty() && !after_space &&
            ((strict ? never_starts_a_line(c) : is_closing(c)) ||
             is_opening(out.back().text.back()) ||
             (!cjk && !has_cjk(std::u32string(1, out.back().text.back()))));
        if (glue_to_previous) {
            out.back().text.push_back(c);
        } else {
            out.push_back({std::u32string(1, c), !after_space && !out.empty()});
        }
        after_space = false;
    }
    return out;
}

}  // namespace

// A file that cannot be read or parsed is reported and makes the result false, but the remaining
// files are still loaded. A missing folder or one without tables is a failure as well.
bool load_text_tables(AssetWriter& out, const std::string& folder, engine::Translation& tables) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        out.add_failure("no translation tables found (the words the pictures carry)");
        return false;
    }
    bool ok = true;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".csv") files.push_back(entry.path());
    // Directory iteration has no defined order, so sorting makes the load order the same on each
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text;
        if (engine::read_file(file.string(), text) != engine::IoStatus::Ok ||
            !tables.load_csv_text(text, file.string())) {
            out.add_failure("cannot read " + file.string() + " (words the pictures carry)");
            ok = false;
        }
    }
    if (files.empty()) {
        out.add_failure("no translation tables in " + folder);
        ok = false;
    }
    return ok;
}

// The tables load on the first call, so load failures go to that call's writer and later calls do
// not repeat them. The tables are returned even if loading failed, and may then lack texts.
const engine::Translation& text_tables(AssetWriter& out) {
    static const engine::Translation tables = [&out] {
        engine::Translation loaded;
        // This one file serves to find the folder, from which all the .csv tables are then read.
        const std::string any = engine::resource_path("translations/menus.csv");
        load_text_tables(
            out, any.empty() ? std::string() : std::filesystem::path(any).parent_path().string(),
            loaded);
        return loaded;
    }();
    return tables;
}

// English comes first and appears once, even if the tables list it too. in_every_language relies
// on this when it draws the front entry on its own.
std::vector<std::string> picture_languages(const engine::Translation& tables) {
    std::vector<std::string> out = {"en"};
    for (const std::string& locale : tables.get_loaded_locales())
        if (locale != "en") out.push_back(locale);
    return out;
}

// The calling thread first loads the translations and the font, then draws English to the end.
// After that each other language gets its own thread, so draw must allow concurrent calls. The
// threads hold references to draw and languages, so they must be joined before this returns.
void in_every_language(AssetWriter& out, const std::function<void(const std::string&)>& draw) {
    const std::vector<std::string> languages = picture_languages(text_tables(out));
    cjk_source_font(out);
    draw(languages.front());
    std::vector<std::thread> others;
    for (size_t i = 1; i < languages.size(); ++i)
        others.emplace_back([&draw, &languages, i] { draw(languages[i]); });
    for (std::thread& t : others)
        t.join();
}

std::string picture_path(std::string_view path, std::string_view language) {
    return language == "en" ? std::string(path) : engine::localized_variant(path, language);
}

// Falls back from the wanted language to English, and with no English text either it reports a
// failure and returns an empty word. The capitals are made before the conversion to UTF-32.
std::u32string picture_word(AssetWriter& out, std::string_view key, std::string_view language) {
    const engine::Translation& tables = text_tables(out);
    const std::string_view from = tables.has_text(key, language) ? language : "en";
    if (!tables.has_text(key, from)) {
        out.add_failure("no English text for " + std::string(key) + " (a word a picture carries)");
        return {};
    }
    return utf8_to_u32(engine::to_upper(tables.text_in(key, from)));
}

WordFace word_face_5x9() {
    return {&glyphs_5x9(), 9, game::asset_paths::FACE_5_9_BASELINE};
}

WordFace word_face_3x7() {
    return {&glyphs_3x7(), 7, game::asset_paths::FACE_3_7_BASELINE};
}

// Returns null if the font did not load. The exchange yields the old value, so a single caller
// reports the problem even when several threads ask at once.
const PcfFont* cjk_source_font(AssetWriter& out) {
    static std::atomic<bool> reported{false};
    if (cjk_source().problem.empty()) return &cjk_source().font;
    if (!reported.exchange(true)) out.add_failure(cjk_source().problem);
    return nullptr;
}

bool has_cjk(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return is_cjk(c); });
}

// A single CJK glyph gives the whole line the CJK height. Characters that cannot be drawn do not
// count.
int word_height(const WordFace& face, std::u32string_view text) {
    for (char32_t c : text)
        if (!drawn_by_table(face, c) && cjk_glyph(c)) return CJK_WORD_LINE_HEIGHT;
    return face.height;
}

// Spacing goes between one of our glyphs and whatever is drawn next, not after a CJK glyph and not
// at the end. Two letters 5 wide with spacing 1 take 5 + 1 + 5 = 11, and a CJK glyph after them
// adds 1 plus its advance.
int word_width(const WordFace& line_face, std::u32string_view text, int spacing) {
    const WordFace face = beside_cjk(line_face, text);
    int w = 0;
    bool after_ours = false;
    for (char32_t c : text) {
        const int a = glyph_advance(face, c);
        // Characters without any glyph are skipped and leave after_ours alone, so the spacing
        // round them is that of their neighbours.
        if (a == 0 && !drawn_by_table(face, c)) continue;
        if (after_ours) w += spacing;
        w += a;
        after_ours = drawn_by_table(face, c);
    }
    return w;
}

// Returns the width used, following the same steps as word_width. A change to the spacing or to
// the skipping in one has to be made in the other, or centred and wrapped text would be off.
int draw_word(Image& img, const WordFace& line_face, int x, int y, std::u32string_view text, Rgba c,
              int spacing) {
    const WordFace face = beside_cjk(line_face, text);
    const bool cjk_line = word_height(face, text) == CJK_WORD_LINE_HEIGHT;
    // Our capitals stand on the CJK glyphs' last row of ink.
    const int ours_y = cjk_line ? y + (CJK_WORD_LINE_HEIGHT - 1) - face.baseline : y;
    const int x0 = x;
    bool after_ours = false;
    for (char32_t ch : text) {
        if (const auto it = face.table->find(ch); it != face.table->end()) {
            if (after_ours) x += spacing;
            bitmap(img, x, ours_y, it->second, c);
            x += glyph_advance(face, ch);
            after_ours = true;
            continue;
        }
        const PcfGlyph* g = cjk_glyph(ch);
        if (!g) continue;
        if (after_ours) x += spacing;
        after_ours = false;
        // The glyph's cell row (baseline at CJK_BASELINE) one row up: its ink starts at row 1.
        const int left =
            is_opening(ch) && cjk_advance(ch) < CJK_WORD_ADVANCE ? -CJK_WORD_ADVANCE / 2 : 0;
        const int top = y + game::asset_paths::CJK_BASELINE - 1 - g->ascent;
        for (int gy = 0; gy < g->height; ++gy)
            for (int gx = 0; gx < g->width; ++gx) {
                const int px = left + g->left + gx;
                const int py = top + gy;
                // Ink is clipped to the glyph's cell. An opening bracket is shifted left by half
                // an advance, so what falls left of 0 is cut instead of being drawn over the
                // character before it.
                if (g->at(gx, gy) && px >= 0 && px < CJK_WORD_ADVANCE && py >= y &&
                    py < y + CJK_WORD_LINE_HEIGHT)
                    blend(img, x + px, py, c);
            }
        x += cjk_advance(ch);
    }
    return x - x0;
}

// Lists each undrawable character once, in the order of first appearance. An empty result means
// that the text can be drawn in full.
std::u32string missing_in(const WordFace& face, std::u32string_view text) {
    std::u32string missing;
    for (char32_t c : text)
        if (!drawn_by_table(face, c) && !cjk_glyph(c) && missing.find(c) == std::u32string::npos)
            missing.push_back(c);
    return missing;
}

// Fills lines greedily with unbreakable pieces, and a piece wider than max_width still gets a line
// to itself. With glyphs of one advance and room for three, five plain characters give lines of
// three and two. Text without CJK characters goes to wrap_text instead.
std::vector<std::u32string> wrap_words(const WordFace& face, std::u32string_view text,
                                       int max_width, int max_lines) {
    if (!has_cjk(text)) return wrap_text(*face.table, text, max_width, max_lines);
    if (max_lines <= 0) return {};
    // Kinsoku first; where it would cost a line the text has not got, the kana may start one.
    std::vector<std::u32string> lines;
    for (bool strict : {true, false}) {
        lines.clear();
        for (const WordPiece& p : cjk_pieces(face, text, strict)) {
            if (!lines.empty()) {
                // A piece that followed a space gets that space back only when it stays on the
                // same line, and a line break swallows it.
                std::u32string longer = lines.back() + (p.joined ? U"" : U" ") + p.text;
                if (word_width(face, longer) <= max_width) {
                    lines.back() = std::move(longer);
                    continue;
                }
            }
            lines.push_back(p.text);
        }
        if (static_cast<int>(lines.size()) <= max_lines) return lines;
    }
    // Both passes needed too many lines, so this cuts the result of the looser one.
    lines.resize(static_cast<size_t>(max_lines));
    std::u32string& last = lines.back();
    // Drops characters until the ellipsis fits: with room for three equal glyphs, a full line
    // keeps two and the ellipsis. If not even the ellipsis fits, it is still added to an empty
    // line.
    while (!last.empty() && word_width(face, last + U"…") > max_width)
        last.pop_back();
    last += U"…";
    return lines;
}

// Heights are added line by line, since lines with and without CJK glyphs can differ.
int lines_height(const WordFace& face, const std::vector<std::u32string>& lines) {
    int h = 0;
    for (const std::u32string& l : lines)
        h += word_height(face, l);
    return h;
}

int bonus_row_width(const WordFace& face, const std::u32string* words, int count) {
    // Starting at minus one gap cancels the gap that the loop adds after the last word: two words
    // take two suit rooms, their widths and one gap. This needs a count of at least 1, with as
    // many entries in words.
    int width = -MAT_BONUS_GAP;
    for (int i = 0; i < count; ++i)
        width += MAT_BONUS_SUIT_ROOM + word_width(face, words[i]) + MAT_BONUS_GAP;
    return width;
}

}  // namespace asset_gen
