#include "engine/text/translation.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Silences and collects error lines.
struct Errors {
    std::vector<std::string> lines;
    LogCapture capture{[this](std::string_view l, bool) { lines.emplace_back(l); }};
};

constexpr const char* kTable =
    "keys,en,fr,pt\n"
    "HELLO,Hello,Bonjour,Olá\n"
    "ONLY_EN,English only,,\n"
    "QUOTED,\"Hit, then stand\",\"Dit \"\"oui\"\"\",\n"
    "MULTI,\"two\nlines\",,\n"
    "DAMAGE,Deal {damage_amount} damage,Inflige {damage_amount} dégâts,\n";

TEST(Translation, LooksUpWithFallbackToEnglishThenTheKey) {
    struct Case {
        const char* csv;
        const char* locale;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {kTable, "en", "HELLO", "Hello"},
        {kTable, "fr", "HELLO", "Bonjour"},
        {kTable, "pt", "HELLO", "Olá"},
        {kTable, "pt_BR", "HELLO", "Olá"},             // the language of a regional locale
        {kTable, "fr", "ONLY_EN", "English only"},     // empty cell: English
        {kTable, "de", "HELLO", "Hello"},              // locale not loaded: English
        {kTable, "fr", "NO_SUCH_KEY", "NO_SUCH_KEY"},  // no text anywhere: the key
        {kTable, "en", "QUOTED", "Hit, then stand"},
        {kTable, "fr", "QUOTED", "Dit \"oui\""},
        {kTable, "en", "MULTI", "two\nlines"},
        {kTable, "fr", "DAMAGE", "Inflige {damage_amount} dégâts"},
        // A byte-order mark, CRLF line ends (also inside quotes) and spaces around keys.
        {"\xEF\xBB\xBFkeys,en\r\n KEY ,\"a\r\nb\"\r\n", "en", "KEY", "a\nb"},
        // No newline at the end, a blank line, a short row and a later row for the same key.
        {"keys,en,fr\n\nA,first,\nB\nA,second", "fr", "A", "second"},
        {"keys,en,fr\n\nA,first,\nB\nA,second", "fr", "B", "B"},
        // A quote that starts after other text is a plain character.
        {"keys,en\nQ,5\" tall", "en", "Q", "5\" tall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.key);
        Translation t;
        ASSERT_TRUE(t.load_csv_text(c.csv));
        t.set_locale(c.locale);
        EXPECT_EQ(t.tr(c.key), c.expected);
    }
}

TEST(Translation, BadTablesAreRefusedAndLeaveTheLoadedOnesAlone) {
    Translation t;
    ASSERT_TRUE(t.load_csv_text("keys,en\nA,alpha\n"));
    Errors errors;
    EXPECT_FALSE(t.load_csv_text("keys,en\nA,\"never closed\nB,beta\n", "broken.csv"));
    EXPECT_FALSE(t.load_csv_text("id,en\nA,other\n", "no_header.csv"));
    EXPECT_FALSE(t.load_csv_text(""));
    ASSERT_EQ(errors.lines.size(), 3u);
    EXPECT_NE(errors.lines[0].find("broken.csv"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("line 2"), std::string::npos);
    EXPECT_EQ(t.tr("A"), "alpha");
    EXPECT_EQ(t.tr("B"), "B");
}

TEST(Translation, HasTextAndLocales) {
    Translation t;
    ASSERT_TRUE(t.load_csv_text(kTable));
    EXPECT_TRUE(t.has_text("HELLO", "fr"));
    EXPECT_FALSE(t.has_text("ONLY_EN", "fr"));
    EXPECT_TRUE(t.has_text("ONLY_EN"));
    EXPECT_EQ(t.get_loaded_locales(), (std::vector<std::string>{"en", "fr", "pt"}));
    t.clear();
    EXPECT_EQ(t.tr("HELLO"), "HELLO");
}

TEST(Translation, LoadsEveryCsvOfAFolderInNameOrder) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("translation_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "b.csv") << "keys,en\nK,from b\n";
    std::ofstream(dir / "a.csv") << "keys,en\nK,from a\nA_ONLY,a\n";
    std::ofstream(dir / "notes.txt") << "keys,en\nK,not a table\n";
    Translation t;
    EXPECT_TRUE(t.load_folder(dir.string()));
    EXPECT_EQ(t.tr("K"), "from b");
    EXPECT_EQ(t.tr("A_ONLY"), "a");

    std::ofstream(dir / "c.csv") << "keys,en\nC,\"open\n";
    Errors errors;
    Translation t2;
    EXPECT_FALSE(t2.load_folder(dir.string()));
    EXPECT_EQ(t2.tr("K"), "from b");  // the good files still loaded
    EXPECT_FALSE(t2.load_folder((dir / "missing").string()));
    fs::remove_all(dir);
}

// What keeps a language's texts or pictures hears of a switch, once, and only of a real one; a
// copy of the tables is not the lookup its listeners hear.
TEST(Translation, ASwitchOfLocaleIsSignalledOnce) {
    Translation t;
    std::vector<std::string> heard;
    t.locale_changed.connect([&](const std::string& locale) { heard.push_back(locale); });
    t.set_locale("fr");
    t.set_locale("fr");
    t.set_locale("ja");
    EXPECT_EQ(heard, (std::vector<std::string>{"fr", "ja"}));
    // Any column reads without switching: no signal.
    t.load_csv_text("keys,en,ja\nHIT,Hit,\u30D2\u30C3\u30C8\nSTAND,Stand,\n");
    EXPECT_EQ(t.text_in("HIT", "en"), "Hit");
    EXPECT_EQ(t.text_in("STAND", "ja"), "");
    EXPECT_EQ(t.text_in("NONE", "en"), "");
    EXPECT_EQ(heard.size(), 2u);
    Translation copy = t;
    EXPECT_EQ(copy.get_locale(), "ja");
    copy.set_locale("de");
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(t.get_locale(), "ja");
}

TEST(FormatNamed, FillsPlaceholdersOnceInTheGivenOrder) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> values;
        const char* expected;
    };
    const Case cases[] = {
        {"Deal {damage_amount} damage", {{"damage_amount", "7"}}, "Deal 7 damage"},
        {"{a} and {a}", {{"a", "x"}}, "x and x"},
        {"{a}{b}", {{"a", "{b}"}, {"b", "B"}}, "{b}B"},  // a value is never filled again
        {"{a}", {{"a", "first"}, {"a", "second"}}, "first"},
        {"{missing} stays", {{"a", "x"}}, "{missing} stays"},
        {"{{a}}", {{"a", "x"}}, "{x}"},
        {"open { brace {a", {{"a", "x"}}, "open { brace {a"},
        {"", {{"a", "x"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_named(c.text, c.values), c.expected);
    }
}

TEST(TextCase, ConvertsLettersOfTheSupportedScripts) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
        const char* title;
    };
    const Case cases[] = {
        {"hit stand", "HIT STAND", "hit stand", "Hit Stand"},
        {"the_ace-of spades", "THE_ACE-OF SPADES", "the_ace-of spades", "The Ace-Of Spades"},
        {"éléphant çà", "ÉLÉPHANT ÇÀ", "éléphant çà", "Éléphant Çà"},
        {"ÿ × ÷ ß", "Ÿ × ÷ ß", "ÿ × ÷ ß", "Ÿ × ÷ ß"},
        {"łódź ŵŷ", "ŁÓDŹ ŴŶ", "łódź ŵŷ", "Łódź Ŵŷ"},
        {"ΣΟΦΊΑ άλφα", "ΣΟΦΊΑ ΆΛΦΑ", "σοφία άλφα", "Σοφία Άλφα"},
        {"ς", "Σ", "σ", "Σ"},  // the final form has no capital of its own
        {"привет ёж", "ПРИВЕТ ЁЖ", "привет ёж", "Привет Ёж"},
        {"3rd card", "3RD CARD", "3rd card", "3rd Card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(to_upper(c.text), c.upper);
        EXPECT_EQ(to_lower(c.upper), c.lower);
        EXPECT_EQ(to_title_case(c.text), c.title);
    }
}

TEST(TextCase, InvalidUtf8PassesThroughUnchanged) {
    const std::string cases[] = {
        std::string("a\xFF"
                    "b"),                 // a byte that never starts a sequence
        std::string("\xC3"),              // a sequence cut short at the end
        std::string("\xC3(x"),            // a lead byte followed by a non-continuation
        std::string("\xC0\xAF"),          // an overlong form
        std::string("\xED\xA0\x80"),      // a surrogate
        std::string("\xF4\x90\x80\x80"),  // beyond U+10FFFF
    };
    for (const std::string& raw : cases) {
        std::string upper_expected;
        for (char c : raw)
            upper_expected += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        EXPECT_EQ(to_upper(raw), upper_expected);
        EXPECT_EQ(to_lower(raw).size(), raw.size());
        EXPECT_EQ(to_title_case(raw).size(), raw.size());
    }
}

}  // namespace
}  // namespace engine
