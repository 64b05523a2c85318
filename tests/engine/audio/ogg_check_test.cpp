/*
 * Checks that ogg_pages_are_sound accepts an intact Ogg file and refuses damaged copies of it, and
 * that AudioStreamOggVorbis gives an invalid stream for the same copies.
 */
#include "engine/audio/ogg_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/core/log.h"
#include "engine/io/file_system.h"

namespace engine {
namespace {

// EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one to
// return.
std::vector<uint8_t> stereo_tone() {
    std::string bytes;
    EXPECT_EQ(read_file(std::string(HITSTAND_TEST_DATA_DIR) + "/audio/tone_stereo_1s.ogg", bytes),
              IoStatus::Ok);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(OggCheck, WholePagesPassAndDamagedOnesAreRefusedBeforeDecoding) {
    const std::vector<uint8_t> good = stereo_tone();
    // Stops here if the intact file fails, since the refusals below would then prove nothing.
    ASSERT_TRUE(ogg_pages_are_sound(good.data(), good.size()));
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*damage)(std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"one byte of the comment header changed", [](std::vector<uint8_t>& b) { b[90] ^= 0x40; }},
        {"one byte of the sound changed", [](std::vector<uint8_t>& b) { b[b.size() - 9] ^= 1; }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 100); }},
        {"no capture pattern", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
        {"a stream version of 1", [](std::vector<uint8_t>& b) { b[4] = 1; }},
        {"bytes after the last page", [](std::vector<uint8_t>& b) { b.push_back(0); }},
    };
    engine::LogCapture quiet([](std::string_view, bool) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from the intact bytes again, so damage does not add up from case to case.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(ogg_pages_are_sound(bytes.data(), bytes.size()));
        EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(bytes, "damaged")->is_valid());
    }
    EXPECT_FALSE(ogg_pages_are_sound(nullptr, 0));
    EXPECT_TRUE(AudioStreamOggVorbis::load_from_memory(good, "whole")->is_valid());
}

}  // namespace
}  // namespace engine
