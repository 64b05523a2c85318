// Every language the settings offer shows the whole game: a text for every key, with the
// English text's placeholders and colour tags, and a glyph for every character in the fonts
// that draw texts.
//
// A language whose texts have not been folded into the tables yet (no text at all) is skipped;
// from its first folded text on, it must be complete.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/resources.h"
#include "engine/render/label.h"
#include "game/shell/fonts.h"
#include "tests/support/language_audit.h"
#include "tools/translation_fold/fold.h"

namespace {

using hitstand_test::audit_language;

class LanguagesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        fonts_ = new game::Fonts();
        tables_ = new engine::Translation();
        const std::string any = engine::resource_path("translations/menus.csv");
        ASSERT_FALSE(any.empty());
        ASSERT_TRUE(tables_->load_folder(std::filesystem::path(any).parent_path().string()));
    }
    static void TearDownTestSuite() {
        delete fonts_;
        delete tables_;
    }
    static std::vector<const engine::BitmapFont*> text_fonts() {
        std::vector<const engine::BitmapFont*> out;
        for (std::string_view name : game::Fonts::text_font_names())
            out.push_back(fonts_->get(name).get());
        return out;
    }
    static game::Fonts* fonts_;
    static engine::Translation* tables_;
};
game::Fonts* LanguagesTest::fonts_ = nullptr;
engine::Translation* LanguagesTest::tables_ = nullptr;

TEST_F(LanguagesTest, EveryEnglishTextIsDrawnByEveryTextFont) {
    const auto audit = audit_language(*tables_, "en", text_fonts());
    EXPECT_TRUE(audit.complete()) << audit.summary();
    EXPECT_GT(tables_->get_keys("en").size(), 1000u);
}

class TranslatedLanguageTest : public LanguagesTest,
                               public ::testing::WithParamInterface<std::string_view> {};

TEST_P(TranslatedLanguageTest, ShowsEveryTextWhole) {
    const std::string locale(GetParam());
    const auto loaded = tables_->get_loaded_locales();
    if (std::find(loaded.begin(), loaded.end(), locale) == loaded.end())
        GTEST_SKIP() << "no " << locale << " texts in the tables yet";
    const auto audit = audit_language(*tables_, locale, text_fonts());
    EXPECT_TRUE(audit.complete()) << audit.summary();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLanguageTest,
                         ::testing::ValuesIn(translation_fold::kLocales),
                         [](const auto& info) { return std::string(info.param); });

// The audit itself, on a table made to hold one of each fault.
TEST_F(LanguagesTest, TheAuditFindsEachKindOfGap) {
    engine::Translation table;
    ASSERT_TRUE(table.load_csv_text(
        "keys,en,fr,ja\n"
        "HIT,Hit,Tirer,\u30D2\u30C3\u30C8\n"
        "STAND,Stand,,\n"
        "DAMAGE,Deal {damage_amount} damage.,Inflige {montant} d\u00E9g\u00E2ts.,"
        "{damage_amount}\u30C0\u30E1\u30FC\u30B8\u3002\n"
        "LOCKED,[color={color}]Locked.[/color] Win,[color={color}]Verrouill\u00E9. Gagne,"
        "[color={color}]\u30ED\u30C3\u30AF[/color]\n"
        "PRICE,Costs 5,Co\u00FBte 5 \u20AC,5\u20AC\n"
        "LETTERS,Ace,\u00AB \u00C9b\u00E8ne \u00BB \u0416\u0436 "
        "\u0153,\u3042\u3044\u3046\uFF01\n"));
    const auto fr = audit_language(table, "fr", text_fonts());
    EXPECT_EQ(fr.untranslated, std::vector<std::string>{"STAND"});
    ASSERT_EQ(fr.placeholders.size(), 1u);
    EXPECT_EQ(fr.placeholders[0], "DAMAGE: {damage_amount} in English, {montant} here");
    EXPECT_EQ(fr.colour_tags, std::vector<std::string>{"LOCKED"});
    ASSERT_EQ(fr.missing_glyphs.size(), 1u);  // the euro sign; accents, guillemets, Cyrillic draw
    EXPECT_EQ(fr.missing_glyphs.begin()->first, U'\u20AC');
    EXPECT_EQ(fr.missing_glyphs.begin()->second, std::vector<std::string>{"PRICE"});
    EXPECT_NE(fr.summary().find("U+20AC in PRICE"), std::string::npos) << fr.summary();

    const auto ja = audit_language(table, "ja", text_fonts());
    EXPECT_EQ(ja.untranslated, std::vector<std::string>{"STAND"});
    EXPECT_TRUE(ja.placeholders.empty());
    EXPECT_TRUE(ja.colour_tags.empty());
    ASSERT_EQ(ja.missing_glyphs.size(), 1u);  // kana and full-width punctuation draw
    EXPECT_EQ(ja.missing_glyphs.begin()->first, U'\u20AC');
    EXPECT_FALSE(ja.complete());
}

}  // namespace
