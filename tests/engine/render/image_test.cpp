/*
 * Checks that images survive being saved and loaded as PNG, that bad input is refused, and that
 * pixels and texture samples read back as exact colours. The tests that need files get their paths
 * from one helper, which places them in a shared output folder.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

using engine::Color;
using engine::Image;

// Creates the folder if needed but not the file, so a name meant to be missing must not be written
// by any test.
std::string temp_path(const std::string& file) {
    const auto dir = std::filesystem::path(HITSTAND_TEST_OUTPUT_DIR) / "engine_render";
    std::filesystem::create_directories(dir);
    return (dir / file).string();
}

TEST(ImageTest, PngRoundTripKeepsEveryByte) {
    Image image(7, 5);
    // Alpha runs from 10 to 210, so no pixel is fully clear or opaque, and losing or
    // premultiplying alpha would break the comparison.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            image.set_pixel_rgba8(x, y,
                                  static_cast<uint32_t>(x * 37 + y * 11) |
                                      static_cast<uint32_t>(y * 50) << 8 |
                                      static_cast<uint32_t>(x * 30) << 16 |
                                      static_cast<uint32_t>((x + y) * 20 + 10) << 24);
    const std::string path = temp_path("round_trip.png");
    ASSERT_TRUE(image.save_png(path));
    Image loaded;
    ASSERT_TRUE(loaded.load_png(path));
    EXPECT_EQ(loaded, image);

    const auto texture = engine::Texture::load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_size(), engine::Vector2(7, 5));
    EXPECT_EQ(texture->image(), image);
}

TEST(ImageTest, MissingOrDamagedFilesLoadAsNothing) {
    engine::LogCapture quiet([](std::string_view, bool) {});
    // Starts with pixels so that the check for emptiness proves a failed load drops the old
    // content.
    Image image(2, 2);
    EXPECT_FALSE(image.load_png(temp_path("does_not_exist.png")));
    EXPECT_TRUE(image.empty());

    const std::string junk = temp_path("junk.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(junk) << "this is not a picture";
    EXPECT_FALSE(image.load_png(junk));
    EXPECT_EQ(engine::Texture::load(junk), nullptr);
    EXPECT_EQ(engine::Texture::load(temp_path("does_not_exist.png")), nullptr);

    // Begins like a PNG signature but then departs from it and ends too early.
    const uint8_t bytes[] = {0x89, 'P', 'N', 'G', 0, 1, 2};
    EXPECT_FALSE(image.load_png_from_memory(bytes, sizeof bytes));
    EXPECT_FALSE(Image().save_png(temp_path("empty.png")));
}

TEST(ImageTest, TextureSamplingIsNearestAndClamped) {
    Image image(2, 1);
    image.set_pixel(0, 0, Color(1, 0, 0));
    image.set_pixel(1, 0, Color(0, 0, 1));
    const engine::Texture texture(image);
    // Over two texels, 0.49 lands at 0.98, in the first, and 0.5 at 1.0, in the second.
    EXPECT_EQ(texture.sample({0.49, 0.5}), Color(1, 0, 0));
    EXPECT_EQ(texture.sample({0.5, 0.5}), Color(0, 0, 1));
    EXPECT_EQ(texture.sample({-3, 9}), Color(1, 0, 0));
    EXPECT_EQ(texture.sample({7, 0}), Color(0, 0, 1));
    // An empty image has no edge texel to clamp to, so the sample is transparent black.
    EXPECT_EQ(engine::Texture(Image()).sample({0, 0}), Color(0, 0, 0, 0));
}

TEST(ImageTest, PixelsReadAsEachByteOver255) {
    // Every byte value in every channel reads as the floats Color::from_rgba8 gives.
    Image image(256, 1);
    // Each channel takes all 256 values once, since XOR with a constant only reorders them.
    for (int x = 0; x < 256; ++x)
        image.set_pixel_rgba8(
            x, 0, static_cast<uint32_t>(x | (255 - x) << 8 | x << 16 | (x ^ 0x5a) << 24));
    for (int x = 0; x < 256; ++x) {
        const uint8_t r = x, g = 255 - x, b = x, a = x ^ 0x5a;
        EXPECT_EQ(image.get_pixel(x, 0), Color::from_rgba8(r, g, b, a)) << x;
    }
    EXPECT_EQ(image.get_pixel(256, 0), Color(0, 0, 0, 0));
    EXPECT_EQ(image.get_pixel(0, -1), Color(0, 0, 0, 0));
}

}  // namespace
