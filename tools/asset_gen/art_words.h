#pragma once

// Words the pictures carry, in every language of the translation tables: the texts, where each
// language's variant of a picture goes, and the faces the words are set in (our glyph tables,
// with the packaged 12-pixel CJK glyphs beside them for Chinese and Japanese).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/translation.h"
#include "tools/asset_gen/glyphs.h"
#include "tools/asset_gen/paint.h"
#include "tools/asset_gen/pcf_font.h"
#include "tools/asset_gen/writer.h"

namespace asset_gen {

// Every translation table of the folder, read once for the run. A folder or table that cannot
// be read is a failure of the run (recorded in `out`); what did load stays.
const engine::Translation& text_tables(AssetWriter& out);
// Loads the tables of `folder` into `tables`; false (and `out` says why) when the folder or one
// of its tables cannot be read.
bool load_text_tables(AssetWriter& out, const std::string& folder, engine::Translation& tables);

// The languages a picture with words is drawn in: "en" first, then every other language the
// tables hold, in code order.
std::vector<std::string> picture_languages(const engine::Translation& tables);
// Runs `draw` for every picture language: English first, then the others side by side on
// threads of their own (each writes its own files, so the output stays the same bytes).
void in_every_language(AssetWriter& out, const std::function<void(const std::string&)>& draw);
// Where the variant of a picture in a language goes (the path itself for English).
std::string picture_path(std::string_view path, std::string_view language);

// The key's text in the language, in capitals (the pictures print their words in capitals); the
// English text where the language has none. A key without English text fails the run and
// gives "".
std::u32string picture_word(AssetWriter& out, std::string_view key, std::string_view language);

// A face for words: one of our glyph tables, and the CJK glyphs for what it lacks.
struct WordFace {
    const GlyphTable* table;
    int height;    // of a line without CJK
    int baseline;  // the row under its capitals
};
WordFace word_face_5x9();
WordFace word_face_3x7();

// A line holding a CJK glyph is this high: the glyphs' eleven rows of ink and one between lines.
inline constexpr int CJK_WORD_LINE_HEIGHT = 12;
inline constexpr int CJK_WORD_ADVANCE = 12;

// The packaged CJK bitmap font (HITSTAND_CJK_BITMAP_FONT), parsed once for the run; nullptr,
// with the reason in `out` the first time, when it cannot be read (CJK words then draw
// nothing).
const PcfFont* cjk_source_font(AssetWriter& out);

bool has_cjk(std::u32string_view text);
// The height of a line of text: the face's, or CJK_WORD_LINE_HEIGHT when it holds CJK.
int word_height(const WordFace& face, std::u32string_view text);
// Its width: our glyphs `spacing` apart, CJK glyphs at their full advance (brackets at half).
int word_width(const WordFace& face, std::u32string_view text, int spacing = 1);
// Draws one line with its top at y, every glyph on one baseline; returns the width drawn.
int draw_word(Image& img, const WordFace& face, int x, int y, std::u32string_view text, Rgba c,
              int spacing = 1);
// The characters neither the face nor the CJK font draws, each once.
std::u32string missing_in(const WordFace& face, std::u32string_view text);

// Breaks text into lines at most max_width wide, at most max_lines of them. Text without CJK
// breaks as wrap_text does; CJK breaks between any two characters, except before closing
// punctuation, small kana and the long vowel mark and after opening brackets. Text that needs
// more lines is cut, and its last line ends in an ellipsis.
std::vector<std::u32string> wrap_words(const WordFace& face, std::u32string_view text,
                                       int max_width, int max_lines);

// Lines of text stacked from y: the sum of their heights.
int lines_height(const WordFace& face, const std::vector<std::u32string>& lines);

// The mat's row of blackjack bonuses, a suit and a word each, printed from x = 22 under its
// title: it ends where the player's hand begins (MAT_BONUS_ROOM), else it takes two rows of two.
inline constexpr const char* MAT_BONUS_KEYS[4] = {"ART_MAT_BONUS_HEAL", "ART_MAT_BONUS_CHIPS",
                                                  "ART_MAT_BONUS_SHIELD", "ART_MAT_BONUS_DAMAGE"};
inline constexpr int MAT_BONUS_ROOM = 143;
inline constexpr int MAT_BONUS_SUIT_ROOM = 9;  // the suit and the gap after it
inline constexpr int MAT_BONUS_GAP = 6;        // between a word and the next suit
// The width of `count` bonuses in a row.
int bonus_row_width(const WordFace& face, const std::u32string* words, int count);

}  // namespace asset_gen
