/*
 * Checks a rendered picture against a stored PNG and reports through non-fatal gtest failures, so
 * the calling test goes on after a mismatch. One name gives both paths, the golden's and the one
 * for the actual picture. A rewrite request is handled first, then an unreadable golden, then
 * unequal sizes, and each of these returns before the pixel loop.
 */
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

bool update_requested() {
    // Only the exact value "1" asks for a rewrite; "true" or "0" still compares.
    const char* v = std::getenv("HITSTAND_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

bool write_png(const engine::Image& image, const std::string& path) {
    std::error_code ec;
    // The error code overload keeps a failed creation from throwing, so the result rests on the
    // save alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return image.save_png(path);
}

}  // namespace

std::string golden_path(const std::string& name) {
    return std::string(HITSTAND_GOLDEN_DIR) + "/" + name + ".png";
}

std::string test_output_path(const std::string& name) {
    return std::string(HITSTAND_TEST_OUTPUT_DIR) + "/" + name + ".png";
}

void expect_matches_golden(const engine::Image& actual, const std::string& name,
                           int max_channel_difference) {
    const std::string path = golden_path(name);
    if (update_requested()) {
        EXPECT_TRUE(write_png(actual, path)) << "cannot write golden " << path;
        return;
    }
    engine::Image expected;
    if (!std::filesystem::exists(path) || !expected.load_png(path)) {
        ADD_FAILURE() << "golden '" << name << "' is missing or unreadable (" << path
                      << "). Create it by running this test with HITSTAND_UPDATE_GOLDEN=1, "
                         "then look at the picture before committing it.";
        return;
    }
    const std::string out = test_output_path(name);
    // The loop below indexes both buffers with the actual picture's width, so unequal sizes must
    // not reach it.
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        write_png(actual, out);
        ADD_FAILURE() << "golden '" << name << "' is " << expected.width() << "x"
                      << expected.height() << " but the picture is " << actual.width() << "x"
                      << actual.height() << "; actual written to " << out;
        return;
    }
    long differing = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Four bytes per pixel, row by row: at width 100, pixel (3, 2) starts at byte (2 * 100
            // + 3) * 4 = 812.
            const uint8_t* a = actual.data() + (static_cast<size_t>(y) * actual.width() + x) * 4;
            const uint8_t* e = expected.data() + (static_cast<size_t>(y) * actual.width() + x) * 4;
            bool same = true;
            // With a tolerance of 2, bytes 10 and 12 match but 10 and 13 do not; alpha counts too.
            for (int k = 0; k < 4; ++k)
                if (std::abs(a[k] - e[k]) > max_channel_difference) same = false;
            if (!same) {
                // The count is still zero only at the first mismatch in row order.
                if (differing == 0) {
                    first_x = x;
                    first_y = y;
                }
                ++differing;
            }
        }
    }
    if (differing > 0) {
        write_png(actual, out);
        std::ostringstream first;
        // A separate stream keeps hex formatting away from the decimal count and coordinates.
        first << std::hex << "expected 0x" << expected.get_pixel_rgba8(first_x, first_y)
              << ", got 0x" << actual.get_pixel_rgba8(first_x, first_y);
        ADD_FAILURE() << "picture differs from golden '" << name << "' in " << differing
                      << " pixel(s); first at (" << first_x << ", " << first_y
                      << "): " << first.str() << " (0xAABBGGRR). Actual written to " << out
                      << ". If the change is intended, rerun with HITSTAND_UPDATE_GOLDEN=1 and "
                         "look at the new golden.";
    }
}
