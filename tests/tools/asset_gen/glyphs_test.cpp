// Text layout with the generator's glyph tables, and the card names its banners print.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_table.h"

// The generator is a program of its own, not a library: its glyph tables and its reader of the
// card names are compiled in here.
#include "tools/asset_gen/art_words.cpp"
#include "tools/asset_gen/card_kit.h"
#include "tools/asset_gen/card_names.cpp"
#include "tools/asset_gen/glyphs.cpp"
#include "tools/asset_gen/glyphs_extra.cpp"
#include "tools/asset_gen/paint.cpp"
#include "tools/asset_gen/pcf_font.cpp"
#include "tools/asset_gen/writer.cpp"

namespace {

using asset_gen::glyphs_3x7;
using asset_gen::measure_text;
using asset_gen::utf8_to_u32;
using asset_gen::wrap_text;

// The card faces' banner: the small face, 47 pixels wide, three lines at most.
constexpr int kBannerWidth = game::asset_paths::CARD_WIDTH - 10;
constexpr int kBannerLines = 3;

// The lines a card's banner has room for: three, or fewer where the face's art leaves it less
// (a line of the small face is 6 rows, of CJK 11 at the closest, under 4 rows of margin).
int banner_lines(const game::CardRecord& r, bool cjk) {
    const std::string stem = r.name.substr(5, r.name.size() - 10);  // CARD_<stem>_NAME
    return std::min(kBannerLines, (asset_gen::banner_room(stem) - 4) / (cjk ? 11 : 6));
}

std::vector<std::string> to_utf8_lines(const std::vector<std::u32string>& lines) {
    std::vector<std::string> out;
    for (const std::u32string& l : lines) {
        std::string s;
        for (char32_t c : l)
            s.push_back(static_cast<char>(c));  // the cases below are ASCII
        out.push_back(s);
    }
    return out;
}

TEST(GlyphsTest, MeasureTextCountsInkSpacingAndTheSpaceBox) {
    const auto& font = glyphs_3x7();
    EXPECT_EQ(measure_text(font, U""), 0);
    EXPECT_EQ(measure_text(font, U"A"), 3);
    EXPECT_EQ(measure_text(font, U"AB"), 7);
    EXPECT_EQ(measure_text(font, U"A B"), 11);
    EXPECT_EQ(measure_text(font, U"AB", 2), 8);
    // A character without a glyph takes no room.
    EXPECT_EQ(measure_text(font, U"A\u4E2DB"), 7);
    EXPECT_EQ(asset_gen::missing_glyphs(font, U"A\u4E2DB\u4E2D\u3042"), U"\u4E2D\u3042");
}

TEST(GlyphsTest, WrapTextBreaksAtSpacesAfterHyphensAndInsideLongWords) {
    struct Case {
        std::u32string text;
        int width;
        int max_lines;
        std::vector<std::string> lines;
    };
    // Every capital of the small face is 3 wide: n letters take 4n - 1 pixels.
    const Case cases[] = {
        {U"", 47, 3, {}},
        {U"   ", 47, 3, {}},
        {U"JOKER", 47, 3, {"JOKER"}},
        {U"LOYALTY CARD", 47, 3, {"LOYALTY CARD"}},  // exactly 47
        {U"BIRTHDAY CARD", 47, 3, {"BIRTHDAY", "CARD"}},
        {U"  TWO   WORDS ", 47, 3, {"TWO WORDS"}},
        {U"THE MAGICIAN, REVERSED", 47, 3, {"THE", "MAGICIAN,", "REVERSED"}},
        {U"STORM OF THE FOURTH REALM", 47, 3, {"STORM OF THE", "FOURTH REALM"}},
        {U"JACK-IN-THE-BOX", 47, 3, {"JACK-IN-THE-", "BOX"}},
        {U"DOUBLE-BACKED CARD", 47, 3, {"DOUBLE-", "BACKED CARD"}},
        // A cut leaves at least three letters to the next line.
        {U"ABCDEFGHIJKLMNOP", 31, 3, {"ABCDEFG-", "HIJKLM-", "NOP"}},
        {U"ONE TWO THREE FOUR", 15, 2, {"ONE", "T..."}},
        {U"ONE TWO THREE FOUR", 23, 2, {"ONE", "TWO..."}},
        {U"ONE TWO", 23, 0, {}},
    };
    for (const Case& c : cases) {
        const auto lines = wrap_text(glyphs_3x7(), c.text, c.width, c.max_lines);
        EXPECT_EQ(to_utf8_lines(lines), c.lines) << to_utf8_lines({c.text})[0];
        for (const auto& l : lines)
            EXPECT_LE(measure_text(glyphs_3x7(), l), c.width) << to_utf8_lines({l})[0];
    }
}

// The tables, as the generator reads them, with the names of every card that carries a banner
// and the words the other pictures carry.
class BannerNamesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        asset_gen::AssetWriter out("unused");
        tables_ = &asset_gen::text_tables(out);
        ASSERT_TRUE(out.failures().empty()) << out.failures().front();
        ASSERT_NE(asset_gen::cjk_source_font(out), nullptr);
    }
    static const engine::Translation* tables_;
};
const engine::Translation* BannerNamesTest::tables_ = nullptr;

// Without its tables the generator would draw blank banners and buttons: a missing or damaged
// table fails the run instead.
TEST(CardNamesTest, AMissingOrDamagedTableFailsTheRun) {
    const std::filesystem::path damaged =
        std::filesystem::temp_directory_path() / "hitstand_damaged_tables";
    std::filesystem::create_directories(damaged);
    { std::ofstream(damaged / "cards.csv") << "keys,en\n\"unterminated"; }
    { std::ofstream(damaged / "menus.csv") << "keys,en\nA,a\n"; }
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / "hitstand_no_tables";
    std::filesystem::create_directories(empty);
    for (const std::string& folder : {std::string(), std::string("/nonexistent/translations"),
                                      damaged.string(), empty.string()}) {
        SCOPED_TRACE(folder);
        asset_gen::AssetWriter out("unused");
        engine::Translation tables;
        EXPECT_FALSE(asset_gen::load_text_tables(out, folder, tables));
        EXPECT_EQ(out.failures().size(), 1u);
    }
    std::filesystem::remove_all(damaged);
    std::filesystem::remove_all(empty);
}

// In every language: a text of its own, every character drawn, and room on the banner. Latin and
// Cyrillic names take the small face on three lines; Chinese and Japanese ones CJK glyphs, four
// to a line, on three lines too.
TEST_F(BannerNamesTest, EveryBannerNameIsTranslatedDrawableAndFitsInEveryLanguage) {
    const std::vector<std::string> languages = asset_gen::picture_languages(*tables_);
    EXPECT_EQ(languages.size(), 9u);
    EXPECT_EQ(languages.front(), "en");
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        int banners = 0;
        for (const game::CardTableEntry& e : game::card_table()) {
            const game::CardRecord& r = e.record;
            // Number cards, aces and court cards show pips; the action card names itself.
            if (r.name.rfind("CARD_NAME_PREFIX_", 0) == 0 || r.name.rfind("CARD_", 0) != 0)
                continue;
            ++banners;
            EXPECT_TRUE(tables_->has_text(r.name, language)) << e.id << " " << r.name;
            if (r.name_format) {
                for (const auto& [placeholder, key] : *r.name_format) {
                    EXPECT_TRUE(tables_->has_text(key, language)) << e.id << " " << key;
                }
            }
            const std::string name = asset_gen::face_name(r, *tables_, language);
            EXPECT_EQ(name.find('{'), std::string::npos) << e.id << " " << name;
            const std::u32string upper = utf8_to_u32(engine::to_upper(name));
            const asset_gen::WordFace face = asset_gen::word_face_3x7();
            EXPECT_TRUE(asset_gen::missing_in(face, upper).empty()) << e.id << " " << name;
            const bool cjk = asset_gen::has_cjk(upper);
            const auto lines =
                asset_gen::wrap_words(face, upper, cjk ? 48 : kBannerWidth, banner_lines(r, cjk));
            ASSERT_FALSE(lines.empty()) << e.id;
            EXPECT_FALSE(lines.back().ends_with(U"...") || lines.back().ends_with(U"…"))
                << e.id << " " << name << " is cut";
        }
        EXPECT_GT(banners, 100);
    }
}

// Each word a picture carries, with the face and the room its picture gives it on one line.
struct ArtWord {
    const char* key;
    bool text_face;  // the 5x9 face, else the small one
    int room;
};
constexpr ArtWord kArtWords[] = {
    {"ART_COIN_TAILS", false, 47},
    {"ART_HIT_BUTTON", true, 64},  // at least as they are; doubled where both captions fit
    {"ART_STAND_BUTTON", true, 64},
    {"ART_MAT_BLACKJACK_BONUS", true, 144},  // over the bonuses, clear of the hand
    {"ART_MAT_OVER_21_BUSTS", true, 200},
    {"ART_MAT_DEALER_STANDS", false, 200},
    {"ART_MAT_LOGO_TAVERN", true, 200},
    {"ART_MAT_LOGO_LOUNGE", true, 200},
    {"ART_MAT_LOGO_VIP_AREA", true, 200},
    {"ART_MAT_LOGO_BASEMENT", true, 200},
    {"ART_MAT_LOGO_UNDERGROUND_CASINO", true, 200},
    {"ART_MAT_LOGO_LANDLORDS_OFFICE", true, 200},
    {"ART_INTENT_STANDS", false, 30},
    {"ART_INTENT_STOOD", false, 30},
    {"ART_ROLL_BUTTON", false, 42},  // the text face where it fits, else the small one
    {"ART_SPIN_BUTTON", false, 42},
    {"ART_SELL_BUTTON", false, 42},
    {"ART_BOOT_SHUFFLING", true, 600},
    {"ART_SPLASH_TAGLINE", true, 600},
};

// Every word in every language: a text of its own, drawn whole, and in its room uncut.
TEST_F(BannerNamesTest, EveryWordOfThePicturesIsTranslatedDrawableAndFits) {
    for (const std::string& language : asset_gen::picture_languages(*tables_)) {
        for (const ArtWord& w : kArtWords) {
            SCOPED_TRACE(language + " " + w.key);
            EXPECT_TRUE(tables_->has_text(w.key, language));
            asset_gen::AssetWriter out("unused");
            const std::u32string word = asset_gen::picture_word(out, w.key, language);
            EXPECT_TRUE(out.failures().empty());
            ASSERT_FALSE(word.empty());
            const asset_gen::WordFace face =
                w.text_face ? asset_gen::word_face_5x9() : asset_gen::word_face_3x7();
            EXPECT_TRUE(asset_gen::missing_in(face, word).empty());
            EXPECT_LE(asset_gen::word_width(face, word), w.room);
        }
        // The bonuses stand in one row under their title, each after its suit, clear of the
        // player's hand; or in two rows of two, each clear of it.
        std::u32string bonuses[4];
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(language + " " + asset_gen::MAT_BONUS_KEYS[i]);
            EXPECT_TRUE(tables_->has_text(asset_gen::MAT_BONUS_KEYS[i], language));
            asset_gen::AssetWriter out("unused");
            bonuses[i] = asset_gen::picture_word(out, asset_gen::MAT_BONUS_KEYS[i], language);
            EXPECT_TRUE(asset_gen::missing_in(asset_gen::word_face_3x7(), bonuses[i]).empty());
        }
        const asset_gen::WordFace small = asset_gen::word_face_3x7();
        if (asset_gen::bonus_row_width(small, bonuses, 4) > asset_gen::MAT_BONUS_ROOM) {
            EXPECT_LE(asset_gen::bonus_row_width(small, bonuses, 2), asset_gen::MAT_BONUS_ROOM)
                << language;
            EXPECT_LE(asset_gen::bonus_row_width(small, bonuses + 2, 2), asset_gen::MAT_BONUS_ROOM)
                << language;
        }
    }
    // A key without English text fails the run: the picture would go blank.
    asset_gen::AssetWriter out("unused");
    EXPECT_TRUE(asset_gen::picture_word(out, "ART_NO_SUCH_WORD", "fr").empty());
    EXPECT_EQ(out.failures().size(), 1u);
}

// CJK in a line: glyphs twelve pixels apart, brackets at half, our letters beside them from the
// text face; breaks between characters but not before closing marks and small kana, unless a
// line more would be wanted.
TEST_F(BannerNamesTest, CjkWordsMeasureAndBreakByTheirOwnRules) {
    const asset_gen::WordFace small = asset_gen::word_face_3x7();
    EXPECT_EQ(asset_gen::word_width(small, U"\u751F\u65E5"), 24);
    EXPECT_EQ(asset_gen::word_width(small, U"\uFF08\u9006\uFF09"), 24);
    EXPECT_EQ(asset_gen::word_height(small, U"\u751F"), asset_gen::CJK_WORD_LINE_HEIGHT);
    EXPECT_EQ(asset_gen::word_height(small, U"AB"), 7);
    // "J" beside CJK is the text face's (5 wide), not the small one's.
    EXPECT_EQ(asset_gen::word_width(small, U"\u5168J"), 12 + 5);
    struct Case {
        std::u32string text;
        int lines;
        std::vector<std::u32string> expected;
    };
    const Case cases[] = {
        // The long vowel mark stays with its kana...
        {U"\u30B8\u30E7\u30FC\u30AB\u30FC", 3, {U"\u30B8\u30E7\u30FC", U"\u30AB\u30FC"}},
        // ... unless that costs a line the banner has not got.
        {U"\u30D0\u30FC\u30B9\u30C7\u30FC\u30AB\u30FC\u30C9",
         2,
         {U"\u30D0\u30FC\u30B9\u30C7", U"\u30FC\u30AB\u30FC\u30C9"}},
        // A bracket opens the next line with what it holds.
        {U"\u547D\u8FD0\u4E4B\u8F6E\uFF08\u9006\u4F4D\uFF09",
         3,
         {U"\u547D\u8FD0\u4E4B\u8F6E", U"\uFF08\u9006\u4F4D\uFF09"}},
        // Too long even so: the last line ends in an ellipsis.
        {U"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D",
         2,
         {U"\u4E00\u4E8C\u4E09\u56DB", U"\u4E94\u516D\u4E03\u2026"}},
    };
    for (const Case& c : cases) {
        const auto lines = asset_gen::wrap_words(small, c.text, 48, c.lines);
        EXPECT_EQ(lines, c.expected) << to_utf8_lines(lines).size();
        for (const auto& l : lines)
            EXPECT_LE(asset_gen::word_width(small, l), 48);
    }
}

// --- the letters beyond ASCII ---

// The letters our languages write with, and the signs the translators were told are safe.
std::u32string language_letters() {
    std::u32string out;
    for (char32_t c = 0x00C0; c <= 0x00FF; ++c)
        out.push_back(c);
    out += U"\u0152\u0153\u0178\u0401\u0451";
    for (char32_t c = 0x0410; c <= 0x044F; ++c)
        out.push_back(c);
    return out;
}
constexpr std::u32string_view kLanguageSigns =
    U";\"&*#\u00A1\u00BF\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E\u2026\u2013\u2014\u00B0\u00B7";

TEST(GlyphsTest, BothFacesDrawEveryLetterAndSignOfOurLanguagesWithinTheirCells) {
    struct Face {
        const char* name;
        const asset_gen::GlyphTable& table;
        size_t rows;
        int max_width;
    };
    const Face faces[] = {{"5x9", asset_gen::glyphs_5x9(), 9, 5},
                          {"3x7", asset_gen::glyphs_3x7(), 7, 5}};
    for (const Face& f : faces) {
        SCOPED_TRACE(f.name);
        const std::u32string wanted = language_letters() + std::u32string(kLanguageSigns);
        EXPECT_EQ(asset_gen::missing_glyphs(f.table, wanted), U"");
        for (char32_t c : wanted) {
            const auto it = f.table.find(c);
            if (it == f.table.end()) continue;
            EXPECT_LE(it->second.size(), f.rows) << static_cast<uint32_t>(c);
            EXPECT_LE(asset_gen::glyph_width(it->second), f.max_width) << static_cast<uint32_t>(c);
            EXPECT_GT(asset_gen::glyph_width(it->second), 0) << static_cast<uint32_t>(c);
        }
    }
}

TEST(GlyphsTest, AnAccentedLetterIsItsBaseUnderItsMark) {
    const auto& big = asset_gen::glyphs_5x9();
    // A small letter keeps its shape; the mark takes the rows above it.
    const asset_gen::GlyphRows e_acute = big.at(U'\u00E9');
    EXPECT_EQ(e_acute[0], "...#.");
    EXPECT_EQ(e_acute[1], "..#..");
    EXPECT_EQ(asset_gen::GlyphRows(e_acute.begin() + 2, e_acute.end()),
              asset_gen::GlyphRows(big.at(U'e').begin() + 2, big.at(U'e').end()));
    // The dot of the i gives way to the mark.
    EXPECT_EQ(big.at(U'\u00EE')[0], "..#..");
    EXPECT_EQ(big.at(U'\u00EE')[1], ".#.#.");
    // A capital loses one of two equal rows to make room for a one-row mark, so it stays
    // within the cap height.
    const asset_gen::GlyphRows E_grave = big.at(U'\u00C8');
    ASSERT_EQ(E_grave.size(), 7u);
    EXPECT_EQ(E_grave[0], ".#...");
    EXPECT_EQ(asset_gen::GlyphRows(E_grave.begin() + 1, E_grave.end()),
              (asset_gen::GlyphRows{"#####", "#....", "####.", "#....", "#....", "#####"}));
    // The small face likewise: a capital of five rows becomes four under its mark.
    const asset_gen::GlyphRows O_umlaut = asset_gen::glyphs_3x7().at(U'\u00D6');
    EXPECT_EQ(O_umlaut, (asset_gen::GlyphRows{"#.#", ".#.", "#.#", "#.#", ".#."}));
}

TEST(GlyphsTest, TheTextFaceTellsEveryLetterFromTheOthers) {
    // Letters drawn alike on purpose: Cyrillic letters that are Latin ones.
    const std::u32string same_as_latin =
        U"\u0410\u0412\u0415\u041A\u041C\u041D\u041E\u0420"
        U"\u0421\u0422\u0425\u0430\u0435\u043E\u0440\u0441"
        U"\u0443\u0445\u0401\u0451";
    std::u32string letters = language_letters();
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        letters.push_back(c);
    for (char32_t c = U'a'; c <= U'z'; ++c)
        letters.push_back(c);
    const auto& big = asset_gen::glyphs_5x9();
    std::map<asset_gen::GlyphRows, char32_t> seen;
    for (char32_t c : letters) {
        if (same_as_latin.find(c) != std::u32string::npos || c == 0xD7 || c == 0xF7) continue;
        const auto [it, fresh] = seen.emplace(big.at(c), c);
        EXPECT_TRUE(fresh) << static_cast<uint32_t>(c) << " looks like "
                           << static_cast<uint32_t>(it->second);
    }
}

// --- the packaged CJK bitmap font ---

class PcfFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (engine::read_file(HITSTAND_CJK_BITMAP_FONT, data_, 64 << 20) != engine::IoStatus::Ok)
            GTEST_SKIP() << "no CJK bitmap font (install xfonts-wqy)";
    }
    std::string data_;
};

TEST_F(PcfFontTest, ReadsTheGlyphsOfHanKanaAndPunctuationWithTheirMetrics) {
    asset_gen::PcfFont font;
    std::string error;
    ASSERT_TRUE(asset_gen::parse_pcf(data_, font, &error)) << error;
    EXPECT_EQ(font.ascent + font.descent, 15);
    EXPECT_GT(font.glyphs.size(), 20000u);
    for (char32_t c : std::u32string(U"\u4E2D\u3042\u30A2\u30FC\u3002\u300C\uFF01"))
        EXPECT_TRUE(font.glyphs.count(c)) << static_cast<uint32_t>(c);
    const asset_gen::PcfGlyph& zhong = font.glyphs.at(U'\u4E2D');
    EXPECT_EQ(zhong.advance, 12);
    EXPECT_EQ(zhong.ascent, 10);
    const char* rows[] = {".....#.....", ".....#.....", ".#########.", ".#...#...#.",
                          ".#...#...#.", ".#...#...#.", ".#########.", ".#...#...#.",
                          ".....#.....", ".....#.....", ".....#....."};
    ASSERT_EQ(zhong.width, 11);
    ASSERT_EQ(zhong.height, 11);
    for (int y = 0; y < zhong.height; ++y) {
        std::string row;
        for (int x = 0; x < zhong.width; ++x)
            row += zhong.at(x, y) ? '#' : '.';
        EXPECT_EQ(row, rows[y]) << "row " << y;
    }
}

TEST_F(PcfFontTest, ADamagedOrForeignFileIsRefusedWithAReason) {
    std::vector<std::string> inputs = {"", "\1fcp", "not a font at all", data_.substr(0, 8)};
    // Cut anywhere: the tables point past the end.
    for (size_t cut = 16; cut < data_.size(); cut += data_.size() / 23)
        inputs.push_back(data_.substr(0, cut));
    std::string huge_count = data_;
    huge_count[4] = '\x7f';  // a table of contents of absurd length
    inputs.push_back(huge_count);
    for (const std::string& input : inputs) {
        asset_gen::PcfFont font;
        std::string error;
        EXPECT_FALSE(asset_gen::parse_pcf(input, font, &error)) << input.size();
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(font.glyphs.empty());
    }
}

}  // namespace
