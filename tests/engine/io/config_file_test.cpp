/*
 * Pins down the text form of ConfigFile: how each value type is written, what the parser accepts,
 * and what it refuses. Values go through set_value and to_text, come back through parse or load,
 * and are compared by value, type and exact text. Two tables drive the broad tests, one of
 * literals with their written form and one of malformed texts. The rule running through the
 * failure tests is that parsing is all or nothing: a refused text leaves the config as it was and
 * reports the line.
 */
#include "engine/io/config_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

// `name` doubles as the config key in the round trip test, so it must be unique and valid as a
// key.
struct LiteralCase {
    const char* name;
    Variant value;
    const char* text;  // how it is written
};

std::vector<LiteralCase> literal_cases() {
    // A list of three: a map, an empty list, and a list holding a list with a null. The explicit
    // Variant around the innermost list makes it an element of the one outside it, giving
    // [[null]].
    const VariantList nested{
        Variant(VariantMap{
            {"deck", VariantList{1, 2, 3}}, {"pos", Vector2(3, -4.25)}, {"empty", VariantMap{}}}),
        VariantList{}, VariantList{Variant(VariantList{nullptr})}};
    return {
        {"null", Variant(), "null"},
        {"true", true, "true"},
        {"false", false, "false"},
        {"zero", 0, "0"},
        {"int", 12, "12"},
        {"negative_int", -3, "-3"},
        {"minus_one", -1, "-1"},
        {"int64_max", std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {"int64_min", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {"real", 2.5, "2.5"},
        {"whole_real", 2.0, "2.0"},
        {"negative_zero", -0.0, "-0.0"},
        {"tenth", 0.1, "0.1"},
        {"big_real", 1e300, "1e+300"},
        {"huge_whole_real", 1e22, "1e+22"},
        {"max_real", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {"denormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
        {"third", 1.0 / 3.0, "0.3333333333333333"},
        {"inf", std::numeric_limits<double>::infinity(), "inf"},
        {"minus_inf", -std::numeric_limits<double>::infinity(), "-inf"},
        {"empty_string", "", "\"\""},
        {"string", "text", "\"text\""},
        {"escapes", "a\"b\\c\nd\te\rf", "\"a\\\"b\\\\c\\nd\\te\\rf\""},
        {"control", std::string("\x01\x7f\0z", 4), "\"\\u0001\\u007f\\u0000z\""},
        {"utf8", "caf\xC3\xA9 \xF0\x9F\x82\xA1", "\"caf\xC3\xA9 \xF0\x9F\x82\xA1\""},
        {"looks_like_syntax", "[a]=1; {\"k\"}", "\"[a]=1; {\\\"k\\\"}\""},
        {"list", VariantList{1, "a", nullptr}, "[1, \"a\", null]"},
        {"map", VariantMap{{"k", 1}, {"a b", "x"}}, "{\"k\": 1, \"a b\": \"x\"}"},
        {"point", Vector2(1, 2), "Vector2(1, 2)"},
        {"point_reals", Vector2(-0.5, 1e20), "Vector2(-0.5, 1e+20)"},
        {"nested", nested,
         "[{\"deck\": [1, 2, 3], \"pos\": Vector2(3, -4.25), \"empty\": {}}, [], [[null]]]"},
    };
}

TEST(ConfigFile, EveryLiteralTypeRoundTripsExactly) {
    ConfigFile cfg;
    for (const LiteralCase& c : literal_cases()) {
        ASSERT_TRUE(cfg.set_value("values", c.name, c.value)) << c.name;
        EXPECT_EQ(ConfigFile::value_to_text(c.value), c.text) << c.name;
    }
    ConfigFile back;
    std::string error;
    ASSERT_EQ(back.parse(cfg.to_text(), &error), IoStatus::Ok) << error << "\n" << cfg.to_text();
    for (const LiteralCase& c : literal_cases()) {
        const Variant got = back.get_value("values", c.name);
        // Checked apart from the value, so that 2.0 coming back as the integer 2 fails however the
        // two compare.
        EXPECT_EQ(got.type(), c.value.type()) << c.name;
        EXPECT_EQ(got, c.value) << c.name << ": " << got.to_debug_string();
    }
    EXPECT_EQ(back, cfg);
    // Also catches what value equality can miss: -0.0 equals 0.0 as a double, but their texts
    // differ.
    EXPECT_EQ(back.to_text(), cfg.to_text());
}

TEST(ConfigFile, NanRoundTrips) {
    ConfigFile cfg;
    cfg.set_value("s", "k", std::nan(""));
    EXPECT_EQ(cfg.to_text(), "[s]\nk=nan\n");
    ConfigFile back;
    ASSERT_EQ(back.parse(cfg.to_text()), IoStatus::Ok);
    EXPECT_TRUE(back.get_value("s", "k").is_real());
    // NaN is not equal to itself, so it cannot sit in the literal table and is tested with isnan.
    EXPECT_TRUE(std::isnan(back.get_value("s", "k").as_real()));
}

TEST(ConfigFile, ExactIntegersSurviveAFile) {
    test::TempDir dir;
    ConfigFile cfg;
    cfg.set_value("ids", "max", std::numeric_limits<int64_t>::max());
    cfg.set_value("ids", "minus_one", -1);
    ASSERT_EQ(cfg.save(dir.file("ids.cfg")), IoStatus::Ok);
    ConfigFile back;
    ASSERT_EQ(back.load(dir.file("ids.cfg")), IoStatus::Ok);
    // A detour through double would round this to 9223372036854775808, so integers must be parsed
    // as integers.
    EXPECT_EQ(back.get_value("ids", "max").as_int(), 9223372036854775807);
    EXPECT_EQ(back.get_value("ids", "minus_one").as_int(), -1);
    EXPECT_TRUE(back.get_value("ids", "max").is_int());
}

TEST(ConfigFile, WritesSectionsAndKeysInInsertionOrder) {
    ConfigFile cfg;
    cfg.set_value("zeta", "b", 1);
    cfg.set_value("alpha", "z", 2);
    cfg.set_value("zeta", "a", 3);
    cfg.set_value("zeta", "b", 4);  // replaced in place
    EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"zeta", "alpha"}));
    EXPECT_EQ(cfg.get_section_keys("zeta"), (std::vector<std::string>{"b", "a"}));
    // Keys are grouped under their section even though "alpha" was set between two keys of "zeta".
    // A blank line separates sections, with none after the last.
    EXPECT_EQ(cfg.to_text(), "[zeta]\nb=4\na=3\n\n[alpha]\nz=2\n");
}

TEST(ConfigFile, ReadsHandWrittenText) {
    // Mixes what an editor may leave behind: a byte order mark, both kinds of line ending,
    // indentation, comments, loose spacing, and a section opened twice.
    const std::string text =
        "\xEF\xBB\xBF; settings written by hand\r\n"
        "\r\n"
        "  [audio]  \r\n"
        "master = -6.5\r\n"
        "\tmuted=false\n"
        "; a comment between keys\n"
        "title=\"\\u00e9\\ud83c\\udca1\"\n"
        "spot = Vector2( 1.5 ,-2 )\n"
        "list=[ 1 ,2, [ ] ]\n"
        "map={ \"a\" : 1 , \"b\":{}}\n"
        "exp=1E5\n"
        "[video]\n"
        "[audio]\n"
        "master=-3.0\n";
    ConfigFile cfg;
    std::string error;
    ASSERT_EQ(cfg.parse(text, &error), IoStatus::Ok) << error;
    EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"audio", "video"}));
    // The second [audio] header continues the first. Its "master" replaces -6.5 with -3.0 but
    // keeps the first position.
    EXPECT_EQ(cfg.get_section_keys("audio"),
              (std::vector<std::string>{"master", "muted", "title", "spot", "list", "map", "exp"}));
    EXPECT_EQ(cfg.get_value("audio", "master"), Variant(-3.0));
    EXPECT_EQ(cfg.get_value("audio", "muted"), Variant(false));
    EXPECT_EQ(cfg.get_value("audio", "title"), Variant("\xC3\xA9\xF0\x9F\x82\xA1"));
    EXPECT_EQ(cfg.get_value("audio", "spot"), Variant(Vector2(1.5, -2)));
    EXPECT_EQ(cfg.get_value("audio", "list"), Variant(VariantList{1, 2, VariantList{}}));
    EXPECT_EQ(cfg.get_value("audio", "map"), Variant(VariantMap{{"a", 1}, {"b", VariantMap{}}}));
    // An exponent is enough to make a number real, even without a dot.
    EXPECT_EQ(cfg.get_value("audio", "exp"), Variant(1e5));
    // A header with no keys under it still creates its section.
    EXPECT_TRUE(cfg.has_section("video"));
    EXPECT_TRUE(cfg.get_section_keys("video").empty());
}

TEST(ConfigFile, UnknownSectionsAndKeysSurviveLoadAndSave) {
    test::TempDir dir;
    const std::string path = dir.file("settings.cfg");
    // Written exactly as to_text would lay it out, so the saved file can be compared byte for
    // byte, with only the volume differing.
    const std::string original =
        "[known]\nvolume=0.5\nfuture_key={\"x\": [1, 2]}\n\n[from_a_newer_version]\nflag=true\n";
    ASSERT_EQ(write_file_atomic(path, original), IoStatus::Ok);

    ConfigFile cfg;
    ASSERT_EQ(cfg.load(path), IoStatus::Ok);
    cfg.set_value("known", "volume", 0.75);
    ASSERT_EQ(cfg.save(path), IoStatus::Ok);

    std::string saved;
    ASSERT_EQ(read_file(path, saved), IoStatus::Ok);
    EXPECT_EQ(saved,
              "[known]\nvolume=0.75\nfuture_key={\"x\": [1, 2]}\n\n[from_a_newer_version]\n"
              "flag=true\n");
}

TEST(ConfigFile, GetValueFallsBackOnlyWhenMissing) {
    ConfigFile cfg;
    cfg.set_value("s", "k", "text");
    EXPECT_EQ(cfg.get_value("s", "missing", 7), Variant(7));
    EXPECT_EQ(cfg.get_value("missing", "k", 7), Variant(7));
    EXPECT_EQ(cfg.get_value("s", "k", 7), Variant("text"));  // stored type wins
    // Without a fallback a missing key reads as nil, just like a stored null. find_value tells
    // them apart, because it returns a null pointer only for the missing one.
    EXPECT_TRUE(cfg.get_value("s", "missing").is_nil());
    ASSERT_NE(cfg.find_value("s", "k"), nullptr);
    EXPECT_EQ(cfg.find_value("s", "nope"), nullptr);
}

TEST(ConfigFile, EraseAndClear) {
    ConfigFile cfg;
    cfg.set_value("a", "x", 1);
    cfg.set_value("a", "y", 2);
    cfg.set_value("b", "z", 3);
    EXPECT_TRUE(cfg.erase_section_key("a", "x"));
    EXPECT_FALSE(cfg.erase_section_key("a", "x"));
    EXPECT_FALSE(cfg.has_section_key("a", "x"));
    EXPECT_TRUE(cfg.has_section_key("a", "y"));
    EXPECT_TRUE(cfg.erase_section_key("a", "y"));
    EXPECT_TRUE(cfg.has_section("a"));  // an emptied section stays
    EXPECT_TRUE(cfg.erase_section("a"));
    EXPECT_FALSE(cfg.erase_section("a"));
    EXPECT_EQ(cfg.get_sections(), (std::vector<std::string>{"b"}));
    cfg.clear();
    EXPECT_TRUE(cfg.empty());
    EXPECT_EQ(cfg.to_text(), "");
}

TEST(ConfigFile, SetValueRefusesWhatTheTextFormCannotHold) {
    ConfigFile cfg;
    // Each of these would be read back differently or not at all: "a=b" splits at the equals sign,
    // "a]" closes the header early, ";c" reads as a comment, and outer spaces are trimmed.
    for (const char* bad : {"", " lead", "trail ", "a=b", "[a", "a]", "q\"", ";c", "new\nline"}) {
        EXPECT_FALSE(cfg.set_value(bad, "k", 1)) << "section '" << bad << "'";
        EXPECT_FALSE(cfg.set_value("s", bad, 1)) << "key '" << bad << "'";
    }
    // Section "s" was valid in half of the calls, so this also shows that a refused key does not
    // leave an empty section behind.
    EXPECT_TRUE(cfg.empty());
    EXPECT_TRUE(cfg.set_value("card ids/2", "x.y-z:1;", 1));  // inner spaces and punctuation

    Variant deep = 1;
    // Starts from a plain 1 and wraps it kMaxDepth times, so the value has exactly kMaxDepth
    // brackets; the number itself does not count as a level. One more list around it is refused.
    for (int i = 0; i < ConfigFile::kMaxDepth; ++i)
        deep = Variant(VariantList{deep});
    EXPECT_TRUE(cfg.set_value("s", "deepest", deep));
    EXPECT_FALSE(cfg.set_value("s", "too_deep", Variant(VariantList{deep})));
    ConfigFile back;
    // The limits of set_value and parse have to agree, or a config could be saved that cannot be
    // loaded.
    EXPECT_EQ(back.parse(cfg.to_text()), IoStatus::Ok);
    EXPECT_EQ(back, cfg);
}

// `text` is a std::string and not a literal, because the deep nesting cases are assembled at run
// time.
struct BadText {
    const char* why;
    std::string text;
};

std::vector<BadText> bad_texts() {
    // An entry should be wrong in one way only, so that its label names the real cause. The "too
    // deep" text, for example, has balanced brackets and fails by a single level. Integers outside
    // the int64 range are errors and are not turned into reals.
    return {
        {"key outside a section", "key=1\n"},
        {"garbage line", "[s]\nhello world\n"},
        {"empty key", "[s]\n=1\n"},
        {"missing value", "[s]\nk=\n"},
        {"unterminated string", "[s]\nk=\"abc\n"},
        {"string ends in a backslash", "[s]\nk=\"abc\\\n"},
        {"unknown escape", "[s]\nk=\"\\q\"\n"},
        {"short unicode escape", "[s]\nk=\"\\u12\"\n"},
        {"bad hex in escape", "[s]\nk=\"\\u12g4\"\n"},
        {"lone high surrogate", "[s]\nk=\"\\ud83c\"\n"},
        {"lone low surrogate", "[s]\nk=\"\\udca1\"\n"},
        {"unknown word", "[s]\nk=tru\n"},
        {"word prefix", "[s]\nk=nul\n"},
        {"bare text", "[s]\nk=hello\n"},
        {"trailing text", "[s]\nk=1 2\n"},
        {"number with letters", "[s]\nk=12abc\n"},
        {"lone minus", "[s]\nk=-\n"},
        {"double minus", "[s]\nk=--1\n"},
        {"plus sign", "[s]\nk=+1\n"},
        {"dot without digits", "[s]\nk=1.\n"},
        {"leading dot", "[s]\nk=.5\n"},
        {"empty exponent", "[s]\nk=1e\n"},
        {"two dots", "[s]\nk=1.2.3\n"},
        {"int above int64", "[s]\nk=9223372036854775808\n"},
        {"int below int64", "[s]\nk=-9223372036854775809\n"},
        {"real overflow", "[s]\nk=1e999\n"},
        {"minus word", "[s]\nk=-nan\n"},
        {"unclosed list", "[s]\nk=[1, 2\n"},
        {"trailing comma", "[s]\nk=[1,]\n"},
        {"missing comma", "[s]\nk=[1 2]\n"},
        {"unclosed map", "[s]\nk={\"a\": 1\n"},
        {"map without colon", "[s]\nk={\"a\" 1}\n"},
        {"map with bare key", "[s]\nk={a: 1}\n"},
        {"map with number key", "[s]\nk={1: 1}\n"},
        {"point with one coordinate", "[s]\nk=Vector2(1)\n"},
        {"point with text", "[s]\nk=Vector2(\"a\", 1)\n"},
        {"point without parentheses", "[s]\nk=Vector2 1, 2\n"},
        {"point with three coordinates", "[s]\nk=Vector2(1, 2, 3)\n"},
        {"point inside a point", "[s]\nk=Vector2(Vector2(1, 2), 3)\n"},
        {"point with null", "[s]\nk=Vector2(null, 3)\n"},
        {"unclosed section", "[s\nk=1\n"},
        {"empty section name", "[]\n"},
        {"text after section", "[s] x\n"},
        {"section name with spaces at the ends", "[ s ]\n"},
        {"too deep", "[s]\nk=" + std::string(ConfigFile::kMaxDepth + 1, '[') +
                         std::string(ConfigFile::kMaxDepth + 1, ']') + "\n"},
        {"very deep", "[s]\nk=" + std::string(200000, '[') + "\n"},
        {"very deep map", "[s]\nk=" +
                              [] {
                                  std::string s;
                                  // Repeats a whole fragment, which the string constructor used
                                  // above cannot do. With 100000 levels, a parser that recursed
                                  // before checking the depth could run out of stack.
                                  for (int i = 0; i < 100000; ++i)
                                      s += "{\"a\":";
                                  return s;
                              }() +
                              "\n"},
        {"error after good lines", "[s]\na=1\nb=2\nc=oops\n"},
    };
}

TEST(ConfigFile, DamagedTextIsRejectedAndChangesNothing) {
    // The same config faces every bad text, so any partly applied line, such as a=1 from the last
    // entry, would show in the comparison.
    ConfigFile cfg;
    cfg.set_value("keep", "me", 1);
    const ConfigFile before = cfg;
    for (const BadText& bad : bad_texts()) {
        std::string error;
        EXPECT_EQ(cfg.parse(bad.text, &error), IoStatus::ParseError) << bad.why;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << bad.why << ": " << error;
        EXPECT_EQ(cfg, before) << bad.why;
    }
}

TEST(ConfigFile, NestingUpToTheLimitIsAccepted) {
    const int d = ConfigFile::kMaxDepth;
    ConfigFile cfg;
    // An empty innermost list counts as a level, so d brackets reach the limit exactly. The text
    // has no final newline, and none is required.
    ASSERT_EQ(cfg.parse("[s]\nk=" + std::string(d, '[') + std::string(d, ']')), IoStatus::Ok);
    EXPECT_EQ(ConfigFile::value_to_text(cfg.get_value("s", "k")),
              std::string(d, '[') + std::string(d, ']'));
}

TEST(ConfigFile, ErrorNamesTheLine) {
    ConfigFile cfg;
    std::string error;
    EXPECT_EQ(cfg.parse("[s]\na=1\n\nb=\"open\n", &error), IoStatus::ParseError);
    EXPECT_EQ(error, "line 4: unterminated string");
}

TEST(ConfigFile, ParseValueReadsOneLiteral) {
    Variant v;
    EXPECT_TRUE(ConfigFile::parse_value(" [1, {\"a\": -2.5}] ", v));
    EXPECT_EQ(v, Variant(VariantList{1, VariantMap{{"a", -2.5}}}));
    v = 5;
    // "1," starts with a valid literal, but the whole text must be used up, so it fails and `v`
    // keeps its 5.
    EXPECT_FALSE(ConfigFile::parse_value("1,", v));
    EXPECT_EQ(v, Variant(5));
}

TEST(ConfigFile, LoadFailuresLeaveTheConfigAsItWas) {
    test::TempDir dir;
    ConfigFile cfg;
    cfg.set_value("keep", "me", 1);
    const ConfigFile before = cfg;
    EXPECT_EQ(cfg.load(dir.file("missing.cfg")), IoStatus::NotFound);
    // Something that exists but cannot be read as a file is told apart from a missing one.
    EXPECT_EQ(cfg.load(dir.path()), IoStatus::ReadFailed);  // a folder
    ASSERT_EQ(write_file_atomic(dir.file("bad.cfg"), "[s]\nk=\"open\n"), IoStatus::Ok);
    std::string error;
    EXPECT_EQ(cfg.load(dir.file("bad.cfg"), &error), IoStatus::ParseError);
    EXPECT_EQ(error, "line 2: unterminated string");
    EXPECT_EQ(cfg, before);
}

TEST(ConfigFile, LoadReplacesTheWholeContent) {
    ConfigFile cfg;
    cfg.set_value("old", "k", 1);
    // A successful parse does not merge: the new content takes the place of the old, so defaults
    // set beforehand would be lost.
    ASSERT_EQ(cfg.parse("[new]\nk=2\n"), IoStatus::Ok);
    EXPECT_FALSE(cfg.has_section("old"));
    EXPECT_EQ(cfg.get_value("new", "k"), Variant(2));
}

// Many sections, as a hand-edited or hostile file may hold: a repeated header still continues
// its section, and sections are found after a parse, an erase and a later set.
TEST(ConfigFile, ManySectionsAreFoundAfterParseEraseAndSet) {
    constexpr int kSections = 300;
    std::string text;
    // The first pass writes k0 under s0 to s299, the second repeats the 300 headers with k1. That
    // makes 600 headers but only 300 sections, each with two keys.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kSections; ++i)
            text += "[s" + std::to_string(i) + "]\nk" + std::to_string(pass) + "=" +
                    std::to_string(i) + "\n";
    ConfigFile cfg;
    ASSERT_EQ(cfg.parse(text), IoStatus::Ok);
    ASSERT_EQ(cfg.get_sections().size(), size_t{kSections});
    for (int i = 0; i < kSections; ++i) {
        const std::string s = "s" + std::to_string(i);
        ASSERT_EQ(cfg.get_section_keys(s), (std::vector<std::string>{"k0", "k1"})) << s;
        ASSERT_EQ(cfg.get_value(s, "k1"), Variant(i)) << s;
    }
    ASSERT_TRUE(cfg.erase_section("s100"));
    EXPECT_FALSE(cfg.has_section("s100"));
    // s101 and s299 come after the erased section, so they would be the ones missed or mixed up if
    // the lookup did not follow the removal.
    EXPECT_EQ(cfg.get_value("s101", "k0"), Variant(101));
    EXPECT_EQ(cfg.get_value("s299", "k0"), Variant(299));
    ASSERT_TRUE(cfg.set_value("s100", "again", 1));
    // A section set again after an erase is a new one and goes to the end, not back to its old
    // place.
    EXPECT_EQ(cfg.get_sections().back(), "s100");
    ASSERT_TRUE(cfg.set_value("s5", "k2", 2));
    EXPECT_EQ(cfg.get_section_keys("s5"), (std::vector<std::string>{"k0", "k1", "k2"}));
    // The copy must be able to find its sections by name as well, including one near the end.
    const ConfigFile copy = cfg;
    EXPECT_EQ(copy.get_value("s299", "k1"), Variant(299));
}

TEST(IoStatus, HasReadableNames) {
    // The names are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(to_string(IoStatus::Ok), "ok");
    EXPECT_STREQ(to_string(IoStatus::CorruptOrWrongPassword), "corrupt or wrong password");
    EXPECT_STREQ(to_string(IoStatus::WriteFailed), "write failed");
}

}  // namespace
}  // namespace engine
