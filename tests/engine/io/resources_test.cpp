#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

void make_file(const std::string& path, const std::string& text) {
    ASSERT_TRUE(ensure_dir(parent_dir(path)));
    ASSERT_EQ(write_file_atomic(path, text), IoStatus::Ok);
}

TEST(Resources, PushedRootsComeFirstLastPushedFirst) {
    test::TempDir low, high;
    make_file(low.file("art/cards/card_art.png"), "low");
    make_file(low.file("art/only_low.png"), "low");
    make_file(high.file("art/cards/card_art.png"), "high");
    {
        ScopedResourceRoot a(low.path());
        ScopedResourceRoot b(high.path());
        EXPECT_EQ(resource_path("art/cards/card_art.png"), high.file("art/cards/card_art.png"));
        EXPECT_EQ(resource_path("art/only_low.png"), low.file("art/only_low.png"));
        EXPECT_TRUE(resource_exists("art/only_low.png"));
        EXPECT_EQ(resource_path("art/missing.png"), "");
        EXPECT_FALSE(resource_exists("art/missing.png"));
        EXPECT_FALSE(resource_exists("art/cards"));  // folders are not resources
        const std::vector<std::string> roots = resource_roots();
        ASSERT_GE(roots.size(), 2u);
        EXPECT_EQ(roots[0], high.path());
        EXPECT_EQ(roots[1], low.path());
    }
    EXPECT_FALSE(resource_exists("art/only_low.png"));
}

TEST(Resources, PathsThatLeaveARootAreNeverFound) {
    test::TempDir dir;
    make_file(dir.file("root/inside.txt"), "x");
    make_file(dir.file("outside.txt"), "x");
    ScopedResourceRoot root(dir.file("root"));
    EXPECT_TRUE(resource_exists("inside.txt"));
    EXPECT_TRUE(resource_exists("./inside.txt"));
    const std::string absolute = dir.file("outside.txt");
    for (const char* bad :
         {"../outside.txt", "a/../../outside.txt", "..", "", "/etc/hostname", absolute.c_str()})
        EXPECT_FALSE(resource_exists(bad)) << bad;
}

TEST(Resources, BuiltInRootsAreGeneratedThenAuthoredAssets) {
    // The test folders' locations give the build folder and the source tree.
    const std::string build = parent_dir(HITSTAND_TEST_OUTPUT_DIR);
    const std::string source = parent_dir(parent_dir(HITSTAND_GOLDEN_DIR));
    const std::vector<std::string> roots = resource_roots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], build + "/assets");
    EXPECT_EQ(roots[1], source + "/assets");

    pop_resource_root();  // popping with nothing pushed keeps the built-in roots
    EXPECT_EQ(resource_roots().size(), 2u);
}

// An installed game reads the assets beside its program and nothing else, so the folder runs
// wherever it is moved and never borrows from a build folder left on the machine.
TEST(Resources, AnInstalledProgramReadsOnlyTheAssetsBesideIt) {
    test::TempDir installed;
    ASSERT_TRUE(ensure_dir(installed.file("assets")));
    EXPECT_EQ(built_in_resource_roots(installed.path()),
              std::vector<std::string>{installed.file("assets")});
    // A program without that folder (one run from the build folder) reads the build's assets.
    test::TempDir bare;
    const std::vector<std::string> build_roots = built_in_resource_roots(bare.path());
    ASSERT_EQ(build_roots.size(), 2u);
    EXPECT_EQ(build_roots, built_in_resource_roots(""));
}

// A picture with words is looked for in the language's variant, its base language's, then as
// itself (the English picture); a code that is no language never builds a path.
TEST(Resources, LocalizedPicturesFallBackThroughTheBaseLanguageToEnglish) {
    struct Case {
        const char* language;
        std::vector<std::string> candidates;
    };
    const Case cases[] = {
        {"fr", {"localized/fr/art/x.png", "art/x.png"}},
        {"pt_BR", {"localized/pt_BR/art/x.png", "localized/pt/art/x.png", "art/x.png"}},
        {"zh-TW", {"localized/zh-TW/art/x.png", "localized/zh/art/x.png", "art/x.png"}},
        {"en", {"art/x.png"}},
        {"en_GB", {"localized/en_GB/art/x.png", "art/x.png"}},
        {"", {"art/x.png"}},
        {"../fr", {"art/x.png"}},
        {"fr/../..", {"art/x.png"}},
        {"a b", {"art/x.png"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localized_candidates("art/x.png", c.language), c.candidates) << c.language;

    test::TempDir root;
    make_file(root.file("art/x.png"), "en");
    make_file(root.file("art/set.png"), "en");
    make_file(root.file("localized/fr/art/x.png"), "fr");
    make_file(root.file("localized/pt/art/x.png"), "pt");
    make_file(root.file("localized/de/art/set.png"), "de");
    ScopedResourceRoot pushed(root.path());
    EXPECT_EQ(localized_resource("art/x.png", "fr"), "localized/fr/art/x.png");
    EXPECT_EQ(localized_resource("art/x.png", "pt_BR"), "localized/pt/art/x.png");
    EXPECT_EQ(localized_resource("art/x.png", "de"), "art/x.png");
    EXPECT_EQ(localized_resource("art/x.png", "en"), "art/x.png");
    // A sprite-frame set is found by its sheet.
    EXPECT_EQ(localized_resource("art/set", "de", ".png"), "localized/de/art/set");
    EXPECT_EQ(localized_resource("art/set", "fr", ".png"), "art/set");
    // Nothing at all: the path itself, for the caller to report as missing.
    EXPECT_EQ(localized_resource("art/none.png", "fr"), "art/none.png");
}

}  // namespace
}  // namespace engine
