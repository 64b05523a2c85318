/*
 * Builds small WAV files in memory and checks what AudioStreamWav makes of them, from raw bytes,
 * from disk held whole, and from disk streamed. Two parameterised suites carry most of the work:
 * one table pairs bytes with the float samples they must decode to, the other lists bytes that
 * must give an invalid stream and one error line. An Errors object collects error lines while it
 * lives, so where it is declared, or cleared, decides which loads its count covers. The plain
 * tests at the end cover truncated data, loading through engine::AudioStream, samples made in
 * code, and reading and seeking a playback.
 */
#include "engine/audio/audio_stream_wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioStreamWav;
using namespace audio_test;

// Negative values work because the mask keeps the two's complement low half: -0x4000 becomes
// 0xC000, stored as the bytes 00 C0.
std::vector<uint8_t> le16(std::initializer_list<int> values) {
    std::vector<uint8_t> b;
    for (int v : values)
        put16(b, static_cast<uint32_t>(v) & 0xFFFF);
    return b;
}

std::vector<uint8_t> lef32(std::initializer_list<float> values) {
    std::vector<uint8_t> b;
    for (float v : values) {
        uint32_t raw;
        // Copies the bit pattern; a cast would convert the value to an integer instead.
        std::memcpy(&raw, &v, sizeof raw);
        put32(b, raw);
    }
    return b;
}

// Channels and samples describe the decoded stream, not the file header: the three-channel case
// expects 2 channels and 2 samples, which is one frame.
struct FormatCase {
    const char* what;
    std::vector<uint8_t> bytes;
    int channels;
    int rate;
    std::vector<float> samples;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodeToFloatSamples) {
    const FormatCase& c = GetParam();
    Errors errors;
    auto s = AudioStreamWav::load_from_memory(c.bytes, c.what);
    ASSERT_TRUE(s->is_valid()) << c.what;
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(s->get_channels(), c.channels);
    EXPECT_EQ(s->get_sample_rate(), c.rate);
    EXPECT_EQ(s->get_frame_count(), static_cast<int64_t>(c.samples.size()) / c.channels);
    EXPECT_DOUBLE_EQ(s->get_length(), static_cast<double>(s->get_frame_count()) / c.rate);
    // Exact comparison works because the expected values are sums of powers of two, which a float
    // holds without rounding.
    EXPECT_EQ(s->get_samples(), c.samples);
}

// The same file read whole and streamed from disk: the same samples, and playbacks that read
// them as stereo.
TEST_P(WavFormats, FromAFileHeldWholeOrStreamed) {
    const FormatCase& c = GetParam();
    TempFolder dir("formats");
    const std::string path = dir.file("sound.wav");
    write_file(path, c.bytes);
    // The second argument of load_from_file decides the mode: the default limit keeps these tiny
    // files in memory, and 0 forces streaming.
    for (size_t resident : {AudioStreamWav::kResidentBytes, size_t{0}}) {
        SCOPED_TRACE(std::string(c.what) + (resident ? ", held whole" : ", streamed"));
        Errors errors;
        auto s = AudioStreamWav::load_from_file(path, resident);
        ASSERT_TRUE(s->is_valid());
        EXPECT_EQ(s->is_streamed(), resident == 0);
        EXPECT_TRUE(errors.lines.empty());
        EXPECT_EQ(s->get_channels(), c.channels);
        EXPECT_EQ(s->get_sample_rate(), c.rate);
        EXPECT_EQ(s->get_frame_count(), static_cast<int64_t>(c.samples.size()) / c.channels);
        auto p = s->instantiate_playback();
        ASSERT_NE(p, nullptr);
        // Reading two frames at a time makes a three-frame sound take a full read, a short read
        // and a final read of 0, so joins between blocks are covered too.
        EXPECT_EQ(read_all(*p, 2), as_stereo(c.samples, c.channels));
        EXPECT_EQ(s->get_samples(), c.samples);
    }
}

// A mono 16-bit file with the 40-byte format chunk: 16 basic bytes, 2 for the extension size and
// 22 of extension.
std::vector<uint8_t> extensible_pcm16() {
    std::vector<uint8_t> b;
    const auto data = le16({0x4000, -0x4000});
    put_tag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 + 8 + 40 + 8 + 4 = 64 in a file of 72
    // bytes.
    put32(b, static_cast<uint32_t>(4 + 8 + 40 + 8 + data.size()));
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 40);
    // This tag says that the real format stands in the sub-format field further down.
    put16(b, 0xFFFE);
    put16(b, 1);
    put32(b, 48000);
    put32(b, 96000);
    put16(b, 2);
    put16(b, 16);
    put16(b, 22);   // extension size
    put16(b, 16);   // valid bits
    put32(b, 0x4);  // channel mask
    put16(b, 1);    // sub-format: PCM, then the rest of the GUID
    // Two bytes of format code and these fourteen fill the 16-byte field; a wrong count would
    // shift the data chunk.
    for (int i = 0; i < 14; ++i)
        b.push_back(0);
    put_tag(b, "data");
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> with_odd_chunk_first() {
    auto plain = wav_bytes(1, 1, 8000, 16, le16({0x2000}));
    // The first 12 bytes are "RIFF", the size and "WAVE"; chunks start right after them.
    std::vector<uint8_t> b(plain.begin(), plain.begin() + 12);
    put_tag(b, "LIST");
    // The stored size is 3 though 4 bytes follow, since padding is not counted. A reader that
    // skipped just 3 would look for "fmt " one byte too early.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    b.insert(b.end(), plain.begin() + 12, plain.end());
    return b;
}

// 16-bit samples are divided by 32768, so 0x4000 gives 0.5 and -0x8000 gives -1. 8-bit samples are
// unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFormats,
    ::testing::Values(
        FormatCase{"pcm16 mono",
                   wav_bytes(1, 1, 44100, 16, le16({0x4000, -0x8000, 0})),
                   1,
                   44100,
                   {0.5f, -1.0f, 0.0f}},
        FormatCase{"pcm16 stereo",
                   wav_bytes(1, 2, 22050, 16, le16({0x4000, -0x4000, 0, 0x2000})),
                   2,
                   22050,
                   {0.5f, -0.5f, 0.0f, 0.25f}},
        FormatCase{
            "pcm8 mono", wav_bytes(1, 1, 11025, 8, {192, 0, 128}), 1, 11025, {0.5f, -1.0f, 0.0f}},
        FormatCase{"float mono",
                   wav_bytes(3, 1, 96000, 32, lef32({0.25f, -0.75f})),
                   1,
                   96000,
                   {0.25f, -0.75f}},
        FormatCase{"float stereo",
                   wav_bytes(3, 2, 44100, 32, lef32({0.25f, -0.75f, 1.0f, 0.0f})),
                   2,
                   44100,
                   {0.25f, -0.75f, 1.0f, 0.0f}},
        FormatCase{"three channels keep the first two",
                   wav_bytes(1, 3, 44100, 16, le16({0x4000, 0x2000, 0x1000})),
                   2,
                   44100,
                   {0.5f, 0.25f}},
        FormatCase{"extensible pcm16", extensible_pcm16(), 1, 48000, {0.5f, -0.5f}},
        FormatCase{
            "an odd-sized chunk before the format", with_odd_chunk_first(), 1, 8000, {0.25f}}));

struct DamagedCase {
    const char* what;
    std::vector<uint8_t> bytes;
};

class WavDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(WavDamaged, GiveAnInvalidStreamAndOneErrorLine) {
    const DamagedCase& c = GetParam();
    Errors errors;
    auto s = AudioStreamWav::load_from_memory(c.bytes, "damaged.wav");
    EXPECT_FALSE(s->is_valid()) << c.what;
    EXPECT_EQ(errors.lines.size(), 1u) << c.what;
    // A failed EXPECT does not stop the test, so the check for an empty list guards the index. The
    // line must name the source it was given.
    if (!errors.lines.empty()) EXPECT_NE(errors.lines[0].find("damaged.wav"), std::string::npos);
    EXPECT_EQ(s->get_length(), 0.0);
    EXPECT_EQ(s->get_frame_count(), 0);
    EXPECT_EQ(s->instantiate_playback(), nullptr);
}

TEST_P(WavDamaged, FromAFileToo) {
    const DamagedCase& c = GetParam();
    TempFolder dir("damaged");
    const std::string path = dir.file("damaged.wav");
    write_file(path, c.bytes);
    for (size_t resident : {AudioStreamWav::kResidentBytes, size_t{0}}) {
        // Declared inside the loop so that each load is counted from zero.
        Errors errors;
        auto s = AudioStreamWav::load_from_file(path, resident);
        EXPECT_FALSE(s->is_valid()) << c.what;
        EXPECT_EQ(errors.lines.size(), 1u) << c.what;
        EXPECT_EQ(s->get_frame_count(), 0);
        EXPECT_EQ(s->instantiate_playback(), nullptr);
    }
    // The captures of the loop are gone by now; this one counts the load through the base class
    // alone.
    Errors errors;
    EXPECT_FALSE(engine::AudioStream::load(path)->is_valid()) << c.what;
    EXPECT_EQ(errors.lines.size(), 1u) << c.what;
}

// Takes its own copy, so the caller's bytes stay whole. A size above the current one would append
// zeros instead of cutting.
std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t n) {
    b.resize(n);
    return b;
}

std::vector<uint8_t> without_chunk(const char* tag) {
    auto b = wav_bytes(1, 1, 44100, 16, le16({1, 2}));
    // Overwrites the tag instead of removing the chunk, so sizes and offsets still hold and the
    // chunk just becomes an unknown one. The search starts after the 12-byte file header.
    for (size_t i = 12; i + 4 <= b.size(); ++i)
        if (std::memcmp(b.data() + i, tag, 4) == 0) std::memcpy(b.data() + i, "junk", 4);
    return b;
}

// The cut at 24 leaves 12 bytes of file header, 8 of chunk header and 4 of the 16 format bytes. In
// the last case a stereo 16-bit frame needs 4 bytes and 2 are there.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavDamaged,
    ::testing::Values(
        DamagedCase{"empty", {}}, DamagedCase{"only RIFF", {'R', 'I', 'F', 'F'}},
        DamagedCase{"not WAVE",
                    [] {
                        auto b = wav_bytes(1, 1, 44100, 16, le16({1}));
                        b[8] = 'A';
                        return b;
                    }()},
        DamagedCase{"no format chunk", without_chunk("fmt ")},
        DamagedCase{"no data chunk", without_chunk("data")},
        DamagedCase{"cut inside the format chunk", cut(wav_bytes(1, 1, 44100, 16, le16({1})), 24)},
        DamagedCase{"24-bit", wav_bytes(1, 1, 44100, 24, {1, 2, 3})},
        DamagedCase{"64-bit float", wav_bytes(3, 1, 44100, 64, std::vector<uint8_t>(8))},
        DamagedCase{"ADPCM", wav_bytes(2, 1, 44100, 4, {1, 2})},
        DamagedCase{"no channels", wav_bytes(1, 0, 44100, 16, le16({1}))},
        DamagedCase{"rate 0", wav_bytes(1, 1, 0, 16, le16({1}))},
        DamagedCase{"a huge rate", wav_bytes(1, 1, 0xFFFFFFFF, 16, le16({1}))},
        DamagedCase{"less than one frame", wav_bytes(1, 2, 44100, 16, {1, 2})}));

TEST(WavLoad, ADataChunkCutShortPlaysWhatIsThere) {
    Errors errors;
    auto bytes = wav_bytes(1, 1, 44100, 16, le16({0x4000, 0x4000, 0x4000, 0x4000}));
    // Of 8 data bytes 5 remain: two whole samples and a stray byte, hence 2 frames. Unlike the
    // damaged cases the stream stays valid, but an error line still reports the cut.
    bytes.resize(bytes.size() - 3);  // one and a half samples missing
    auto s = AudioStreamWav::load_from_memory(bytes, "short.wav");
    ASSERT_TRUE(s->is_valid());
    EXPECT_EQ(s->get_frame_count(), 2);
    EXPECT_EQ(errors.lines.size(), 1u);

    // Streamed, the cut is found at load and the playback reads what is there without more.
    TempFolder dir("cut_short");
    write_file(dir.file("short.wav"), bytes);
    // Drops the line of the load from memory, so the last count covers the streamed load and its
    // playback together.
    errors.lines.clear();
    auto streamed = AudioStreamWav::load_from_file(dir.file("short.wav"), 0);
    ASSERT_TRUE(streamed->is_valid());
    ASSERT_TRUE(streamed->is_streamed());
    EXPECT_EQ(streamed->get_frame_count(), 2);
    // Asks for 8 frames where 2 exist; two mono frames come back as four floats.
    EXPECT_EQ(read_all(*streamed->instantiate_playback(), 8), std::vector<float>(4, 0.5f));
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(WavLoad, FromFilesByContentAndMissingFiles) {
    const auto dir = std::filesystem::temp_directory_path() / "hitstand_audio_wav_test";
    std::filesystem::create_directories(dir);
    const auto path = (dir / "tone.wav").string();
    {
        const auto bytes = wav_bytes(1, 1, 44100, 16, le16({0x4000, 0, 0}));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    auto s = engine::AudioStream::load(path);
    ASSERT_TRUE(s->is_valid());
    // The base class loader must have picked the WAV type itself.
    EXPECT_NE(dynamic_cast<AudioStreamWav*>(s.get()), nullptr);
    EXPECT_EQ(s->get_frame_count(), 3);
    EXPECT_EQ(s->get_name(), path);
    EXPECT_TRUE(AudioStreamWav::load_from_file(path)->is_valid());

    const auto garbage = (dir / "garbage.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(garbage) << "this is no sound at all";
    Errors errors;
    EXPECT_FALSE(engine::AudioStream::load(garbage)->is_valid());
    EXPECT_FALSE(engine::AudioStream::load((dir / "missing.wav").string())->is_valid());
    EXPECT_FALSE(AudioStreamWav::load_from_file((dir / "missing.wav").string())->is_valid());
    EXPECT_EQ(errors.lines.size(), 3u);
    std::filesystem::remove_all(dir);
}

// The refusals are no samples, three samples that do not divide into stereo frames, three
// channels, and a rate of 0; each adds one error line.
TEST(WavLoad, SamplesMadeInCode) {
    Errors errors;
    EXPECT_TRUE(AudioStreamWav::from_samples({0.1f, 0.2f}, 2, 44100)->is_valid());
    EXPECT_FALSE(AudioStreamWav::from_samples({}, 1, 44100)->is_valid());
    EXPECT_FALSE(AudioStreamWav::from_samples({0.1f, 0.2f, 0.3f}, 2, 44100)->is_valid());
    EXPECT_FALSE(AudioStreamWav::from_samples({0.1f}, 3, 44100)->is_valid());
    EXPECT_FALSE(AudioStreamWav::from_samples({0.1f}, 1, 0)->is_valid());
    EXPECT_EQ(errors.lines.size(), 4u);
}

TEST(WavLoad, PlaybackReadsStereoAndSeeks) {
    auto s = AudioStreamWav::from_samples({0.1f, 0.2f, 0.3f}, 1, 44100);
    auto p = s->instantiate_playback();
    // Counts are in stereo frames, so 8 floats have room for 4 frames, the largest read below.
    float buf[8] = {};
    EXPECT_EQ(p->read(buf, 2), 2);
    EXPECT_EQ(buf[0], 0.1f);
    EXPECT_EQ(buf[1], 0.1f);
    EXPECT_EQ(buf[3], 0.2f);
    EXPECT_EQ(p->read(buf, 4), 1);
    EXPECT_EQ(buf[0], 0.3f);
    EXPECT_EQ(p->read(buf, 4), 0);
    EXPECT_TRUE(p->seek(1));
    // After seeking to frame 1 of 3, two frames are left although four are asked for.
    EXPECT_EQ(p->read(buf, 4), 2);
    EXPECT_FALSE(p->seek(4));
    EXPECT_FALSE(p->seek(-1));
}

}  // namespace
