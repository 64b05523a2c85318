/*
 * Takes a PNG that passes both the layout check and the decoder, damages a copy in one way per
 * case, and expects both to refuse it. The undamaged file comes from small_png, which saves and
 * rereads a picture, and put_32 overwrites its size and length fields. The byte offsets in the
 * cases rely on the fixed place of the header chunk at the start of a PNG.
 */
#include "engine/render/png_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/render/image.h"
#include "tests/engine/io/temp_dir.h"

namespace engine {
namespace {

// PNG stores integers with the high byte first. The four bytes are overwritten in place, so the
// vector must already reach at + 4.
void put_32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v >> 24);
    bytes[at + 1] = static_cast<uint8_t>(v >> 16);
    bytes[at + 2] = static_cast<uint8_t>(v >> 8);
    bytes[at + 3] = static_cast<uint8_t>(v);
}

// A real 3 by 2 picture as our own writer saves it.
std::vector<uint8_t> small_png() {
    test::TempDir dir;
    Image image(3, 2);
    image.set_pixel_rgba8(1, 1, 0xff0000ffu);
    // EXPECT rather than ASSERT, since a fatal gtest assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(image.save_png(dir.file("small.png")));
    std::string bytes;
    EXPECT_EQ(read_file(dir.file("small.png"), bytes), IoStatus::Ok);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(PngCheck, SoundFilesPassAndDamagedLayoutsAreRefusedBeforeDecoding) {
    const std::vector<uint8_t> good = small_png();
    // Without this baseline, a check that refused everything would pass all the cases below.
    ASSERT_TRUE(png_layout_is_sound(good.data(), good.size()));
    Image decoded;
    ASSERT_TRUE(decoded.load_png_from_memory(good.data(), good.size()));
    EXPECT_EQ(decoded.get_pixel_rgba8(1, 1), 0xff0000ffu);

    struct Case {
        const char* name;
        void (*damage)(std::vector<uint8_t>&);
    };
    // The header chunk starts at byte 8: length at 8, type at 12, width at 16, height at 20.
    const Case cases[] = {
        {"a header of 2^31 by 2^31 pixels",
         [](std::vector<uint8_t>& b) {
             // This is the largest width or height the format allows; the product of the two is
             // near 2^62, far beyond 32 bits.
             put_32(b, 16, 0x7fffffffu);
             put_32(b, 20, 0x7fffffffu);
         }},
        {"more pixels than the limit", [](std::vector<uint8_t>& b) { put_32(b, 16, 1u << 25); }},
        {"a width of zero", [](std::vector<uint8_t>& b) { put_32(b, 16, 0); }},
        {"a chunk that claims gigabytes",
         [](std::vector<uint8_t>& b) { put_32(b, 33, 0x7ffffff0u); }},
        {"cut short before the end chunk",
         [](std::vector<uint8_t>& b) { b.resize(b.size() - 12); }},
        {"no signature", [](std::vector<uint8_t>& b) { b[1] = 'Q'; }},
        {"an empty image-data chunk first",
         [](std::vector<uint8_t>& b) {
             // The header chunk ends at 8 + 4 + 4 + 13 + 4 = 33, so this chunk lands directly
             // behind it and before the real image data.
             const uint8_t empty_idat[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0, 0, 0, 0};
             b.insert(b.begin() + 33, empty_idat, empty_idat + 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy keeps the damage of one case out of the next.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(png_layout_is_sound(bytes.data(), bytes.size()));
        // Starts with pixels, so empty() below proves that a failed load also drops the former
        // content.
        Image image(2, 2);
        EXPECT_FALSE(image.load_png_from_memory(bytes.data(), bytes.size()));
        EXPECT_TRUE(image.empty());
    }
    EXPECT_FALSE(png_layout_is_sound(nullptr, 0));
}

}  // namespace
}  // namespace engine
