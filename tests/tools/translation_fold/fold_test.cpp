// Folding the translators' two-column tables into the repository's tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/translation.h"

// The tool is a program of its own, not a library: its fold is compiled in here.
#include "tools/translation_fold/fold.cpp"

namespace {

using translation_fold::Delivery;
using translation_fold::fold_table;

// English cells written in every way the tables write them: plain, quoted for a comma, with
// doubled quotes, over two lines, and quoted without need.
constexpr std::string_view kTable =
    "keys,en\n"
    "PLAIN,Hit or stand\n"
    "COMMA,\"The Magician, Reversed\"\n"
    "QUOTES,\"They say \"\"go\"\".\"\n"
    "TWO_LINES,\"First line\n"
    "second line\"\n"
    "NEEDLESS,\"quoted anyway\"\n";

TEST(FoldTest, EnglishStaysByteForByteAndEachLanguageGetsItsColumnInOrder) {
    const std::vector<Delivery> deliveries = {
        {"fr", "fr/t.csv",
         "keys,fr\nPLAIN,Tirer ou rester\nCOMMA,\"Le Magicien, renversé\"\n"
         "QUOTES,\"Ils disent « va ».\"\nTWO_LINES,\"Première ligne\ndeuxième ligne\"\n"
         "NEEDLESS,entre guillemets\n"},
        {"ru", "ru/t.csv",
         "\xEF\xBB\xBFkeys,ru\r\nPLAIN,Ещё или хватит\r\nQUOTES,\"Говорят: \"\"иди\"\".\"\r\n"},
    };
    const auto result = fold_table(kTable, "t.csv", deliveries);
    ASSERT_TRUE(result.errors.empty()) << result.errors[0];
    EXPECT_EQ(result.table,
              "keys,en,zh_CN,zh_TW,fr,de,es,pt_BR,ja,ru\n"
              "PLAIN,Hit or stand,,,Tirer ou rester,,,,,Ещё или хватит\n"
              "COMMA,\"The Magician, Reversed\",,,\"Le Magicien, renversé\",,,,,\n"
              "QUOTES,\"They say \"\"go\"\".\",,,Ils disent « va ».,,,,,\"Говорят: \"\"иди\"\".\"\n"
              "TWO_LINES,\"First line\nsecond line\",,,\"Première ligne\ndeuxième ligne\",,,,,\n"
              "NEEDLESS,\"quoted anyway\",,,entre guillemets,,,,,\n");
    EXPECT_EQ(result.missing.at("fr"), 0);
    EXPECT_EQ(result.missing.at("ru"), 3);
    EXPECT_EQ(result.missing.at("ja"), 5);

    // The game reads back exactly what was delivered.
    engine::Translation tr;
    ASSERT_TRUE(tr.load_csv_text(result.table));
    tr.set_locale("fr");
    EXPECT_EQ(tr.tr("TWO_LINES"), "Première ligne\ndeuxième ligne");
    EXPECT_EQ(tr.tr("COMMA"), "Le Magicien, renversé");
    tr.set_locale("ru");
    EXPECT_EQ(tr.tr("QUOTES"), "Говорят: \"иди\".");
    EXPECT_EQ(tr.tr("COMMA"), "The Magician, Reversed");  // no text yet: English shows

    // Folding the folded table again with nothing new changes nothing.
    EXPECT_EQ(fold_table(result.table, "t.csv", {}).table, result.table);
}

TEST(FoldTest, ALaterDeliveryReplacesItsKeysAndKeepsTheOthers) {
    const auto first = fold_table(kTable, "t.csv",
                                  {{"de", "de/t.csv", "keys,de\nPLAIN,Ziehen\nCOMMA,Zauberer\n"}});
    ASSERT_TRUE(first.errors.empty());
    const auto second =
        fold_table(first.table, "t.csv", {{"de", "de/t.csv", "keys,de\nPLAIN,Karte ziehen\n"}});
    ASSERT_TRUE(second.errors.empty());
    engine::Translation tr;
    ASSERT_TRUE(tr.load_csv_text(second.table));
    tr.set_locale("de");
    EXPECT_EQ(tr.tr("PLAIN"), "Karte ziehen");
    EXPECT_EQ(tr.tr("COMMA"), "Zauberer");
}

TEST(FoldTest, ADeliveryThatWouldLoseOrGarbleTextsIsRefusedWithItsPlace) {
    struct Case {
        const char* name;
        std::string locale;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"wrong header", "fr", "keys,de\nPLAIN,x\n", "header must be keys,fr"},
        {"three columns", "fr", "keys,fr,de\nPLAIN,x,y\n", "header must be keys,fr"},
        {"unknown key", "fr", "keys,fr\nPLAIN,x\nNO_SUCH_KEY,y\n", "row 3 (NO_SUCH_KEY)"},
        {"key twice", "fr", "keys,fr\nPLAIN,x\nPLAIN,y\n", "given twice"},
        {"unquoted comma", "fr", "keys,fr\nPLAIN,Tirer, ou rester\n", "more than two fields"},
        {"open quote", "fr", "keys,fr\nPLAIN,\"Tirer\n", "line 2 is never closed"},
        {"unknown language", "it", "keys,it\nPLAIN,x\n", "unknown language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = fold_table(kTable, "t.csv", {{c.locale, "d.csv", c.text}});
        ASSERT_EQ(result.errors.size(), 1u);
        EXPECT_NE(result.errors[0].find(c.reason), std::string::npos) << result.errors[0];
        EXPECT_TRUE(result.table.empty());
    }
    // The repository's own table: a column the fold does not know would be dropped.
    const auto foreign = fold_table("keys,en,it\nPLAIN,Hit,Pesca\n", "t.csv", {});
    ASSERT_EQ(foreign.errors.size(), 1u);
    EXPECT_NE(foreign.errors[0].find("unknown column 'it'"), std::string::npos);
}

}  // namespace
