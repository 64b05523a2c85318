// Text layout with the generator's glyph tables, and the card names its banners print.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/asset_paths.h"
#include "game/catalogue/card_table.h"

// The generator is a program of its own, not a library: its glyph tables and its reader of the
// card names are compiled in here.
#include "tools/asset_gen/card_names.cpp"
#include "tools/asset_gen/glyphs.cpp"

namespace {

using asset_gen::glyphs_3x7;
using asset_gen::measure_text;
using asset_gen::utf8_to_u32;
using asset_gen::wrap_text;

// The card faces' banner: the small face, 47 pixels wide, three lines at most.
constexpr int kBannerWidth = game::asset_paths::CARD_WIDTH - 10;
constexpr int kBannerLines = 3;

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
    EXPECT_EQ(measure_text(font, U"A\u00C9B"), 7);
    EXPECT_EQ(asset_gen::missing_glyphs(font, U"A\u00C9B\u00C9\u00D1"), U"\u00C9\u00D1");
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
        {U"ABCDEFGHIJKLMNOP", 31, 3, {"ABCDEFG-", "HIJKLMN-", "OP"}},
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

// The English names, as the generator reads them, of every card that carries a banner.
class BannerNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        asset_gen::AssetWriter out("unused");
        names_ =
            asset_gen::english_card_names(out, engine::resource_path("translations/cards.csv"));
        ASSERT_TRUE(out.failures().empty());
    }
    engine::Translation names_;
};

// Without its name table the generator would draw blank banners: a missing or damaged table
// fails the run instead.
TEST(CardNamesTest, AMissingOrDamagedTableFailsTheRun) {
    const std::string damaged =
        (std::filesystem::temp_directory_path() / "hitstand_damaged_cards.csv").string();
    { std::ofstream(damaged) << "keys,en\n\"unterminated"; }
    for (const std::string& path :
         {std::string(), std::string("/nonexistent/cards.csv"), damaged}) {
        SCOPED_TRACE(path);
        asset_gen::AssetWriter out("unused");
        (void)asset_gen::english_card_names(out, path);
        EXPECT_EQ(out.failures().size(), 1u);
    }
    std::filesystem::remove(damaged);
}

TEST_F(BannerNamesTest, EveryBannerNameIsTranslatedDrawableAndFits) {
    int banners = 0;
    for (const game::CardTableEntry& e : game::card_table()) {
        const game::CardRecord& r = e.record;
        // Number cards, aces and court cards show pips; the action card names itself.
        if (r.name.rfind("CARD_NAME_PREFIX_", 0) == 0 || r.name.rfind("CARD_", 0) != 0) continue;
        ++banners;
        ASSERT_TRUE(names_.has_text(r.name)) << e.id << " " << r.name;
        std::vector<std::pair<std::string, std::string>> values;
        if (r.name_format)
            for (const auto& [placeholder, key] : *r.name_format) {
                EXPECT_TRUE(names_.has_text(key)) << e.id << " " << key;
                values.emplace_back(placeholder, names_.tr(key));
            }
        const std::string name = engine::format_named(names_.tr(r.name), values);
        EXPECT_EQ(name.find('{'), std::string::npos) << e.id << " " << name;
        const std::u32string upper = utf8_to_u32(engine::to_upper(name));
        EXPECT_TRUE(asset_gen::missing_glyphs(glyphs_3x7(), upper).empty()) << e.id << " " << name;
        const auto lines = wrap_text(glyphs_3x7(), upper, kBannerWidth, kBannerLines);
        ASSERT_FALSE(lines.empty()) << e.id;
        EXPECT_FALSE(lines.back().ends_with(U"...")) << e.id << " " << name << " is cut";
    }
    EXPECT_GT(banners, 100);
}

}  // namespace
