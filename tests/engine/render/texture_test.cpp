/*
 * Checks how textures are loaded from the resource root: by relative path, with an error line for
 * a missing file, and through the shared lookup that hands out one object per path. The fixture
 * gives each test an empty folder as its root and collects the error lines, so tests write
 * pictures, load them and count the reports.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace {

using engine::Texture;

// A fresh resource root of its own per test, so that paths never meet other tests' pictures.
class TextureResourceTest : public ::testing::Test {
  protected:
    TextureResourceTest()
        : root_((std::filesystem::path(HITSTAND_TEST_OUTPUT_DIR) / "engine_render" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())
                    .string()) {
        // Pictures left by an earlier run must go: the shared lookup test expects its first load
        // to find no file.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(std::filesystem::path(root_) / "art");
    }

    void write_picture(const std::string& relative, int width) {
        ASSERT_TRUE(engine::Image(width, 1, engine::Color(1, 0, 0, 1))
                        .save_png((std::filesystem::path(root_) / relative).string()));
    }

    // The order of these members matters: scoped_ is built from root_, and the log callback of
    // capture_ writes into errors_, so both must be constructed before their users and destroyed
    // after them.
    std::string root_;
    engine::ScopedResourceRoot scoped_{root_};
    std::vector<std::string> errors_;
    engine::LogCapture capture_{[this](std::string_view line, bool is_error) {
        if (is_error) errors_.emplace_back(line);
    }};
};

TEST_F(TextureResourceTest, LoadsByRelativePathAndReportsAMissingPictureOnce) {
    write_picture("art/present.png", 3);
    const engine::TextureRef present = Texture::load_resource("art/present.png");
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->width(), 3);
    EXPECT_TRUE(errors_.empty());

    // The report comes once per picture, so the path carries the test's name to keep it distinct
    // from what other tests ask for.
    const std::string missing =
        "art/missing_" +
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png";
    EXPECT_EQ(Texture::load_resource(missing), nullptr);
    EXPECT_EQ(Texture::load_resource(missing), nullptr);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(missing), std::string::npos);

    EXPECT_EQ(Texture::load_resource("art/quiet_missing.png", Texture::IfMissing::Quiet), nullptr);
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(TextureResourceTest, SharedPicturesAreLoadedOnceAndAMissingOneIsLookedForAgain) {
    const std::string path = "art/shared_later.png";
    EXPECT_EQ(Texture::load_shared_resource(path), nullptr);
    write_picture(path, 2);
    const engine::TextureRef first = Texture::load_shared_resource(path);
    ASSERT_NE(first, nullptr);
    // The file is now 5 wide, yet the lookup returns the same object with width 2: a loaded
    // picture is not read again, while the earlier null result was not kept.
    write_picture(path, 5);
    EXPECT_EQ(Texture::load_shared_resource(path), first);
    EXPECT_EQ(Texture::load_shared_resource(path)->width(), 2);
}

}  // namespace
