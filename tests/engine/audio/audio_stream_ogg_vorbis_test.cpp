/*
 * Loads short test tones as Ogg Vorbis streams and checks the sound that comes out, both by
 * reading a playback directly and by mixing voices through an AudioServer. The tests compare the
 * ways a sound can be kept: read from its file, held as compressed bytes, or decoded once at load;
 * the samples must agree between the file and the decoded copy. Small helpers turn a stream into
 * interleaved stereo and measure pitch and peak, so a decoded tone can be checked without a stored
 * reference. Further helpers damage a good file byte by byte, and repair page checksums where the
 * damage should be found deeper than the page layer.
 */
#include "engine/audio/audio_stream_ogg_vorbis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/ogg_check.h"
#include "engine/io/resources.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioServer;
using engine::AudioStreamOggVorbis;
using namespace audio_test;

// Made with oggenc from synthesised tones: 1 s at 44100 Hz, 440 Hz left and 660 Hz right;
// 4 s mono at 22050 Hz, 330 Hz.
const std::string kStereo = std::string(HITSTAND_TEST_DATA_DIR) + "/audio/tone_stereo_1s.ogg";
const std::string kMono = std::string(HITSTAND_TEST_DATA_DIR) + "/audio/tone_mono_22k_4s.ogg";

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads through a playback of its own in blocks of 500 frames until read() returns 0. The count is
// in frames and the output is stereo even for a mono source, hence two floats per frame. A stream
// that gives no playback yields an empty vector.
std::vector<float> decode_all(const engine::AudioStream& s) {
    auto p = s.instantiate_playback();
    std::vector<float> out;
    std::vector<float> buf(2 * 500);
    int n;
    while (p && (n = p->read(buf.data(), 500)) > 0)
        out.insert(out.end(), buf.begin(), buf.begin() + 2 * n);
    return out;
}

// Frequency of one channel of interleaved stereo, from its rising zero crossings.
double frequency(const std::vector<float>& stereo, int channel, int rate) {
    int crossings = 0;
    // Starts at the channel's second frame, because each step looks back one frame, two floats
    // earlier. Counting only the step from negative to zero or above gives one crossing per
    // period.
    for (size_t i = 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2)
        if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
    // Crossings divided by seconds: 88200 floats are 44100 frames, or 1 s at 44100 Hz, so about
    // 440 crossings read as 440 Hz. Over 1 s a crossing lost at an edge shifts the result by 1 Hz,
    // which the tests' tolerance of 3 Hz absorbs.
    return crossings / (static_cast<double>(stereo.size() / 2) / rate);
}

float peak(const std::vector<float>& stereo, int channel) {
    float m = 0;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2)
        m = std::max(m, std::abs(stereo[i]));
    return m;
}

TEST(OggVorbis, DecodesAStereoFile) {
    Errors errors;
    auto s = engine::AudioStream::load(kStereo);
    // load() is given only a path, so the cast proves that it chose the Vorbis class.
    ASSERT_NE(dynamic_cast<AudioStreamOggVorbis*>(s.get()), nullptr);
    ASSERT_TRUE(s->is_valid());
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(s->get_channels(), 2);
    EXPECT_EQ(s->get_sample_rate(), 44100);
    EXPECT_EQ(s->get_frame_count(), 44100);
    EXPECT_DOUBLE_EQ(s->get_length(), 1.0);

    const auto pcm = decode_all(*s);
    ASSERT_EQ(pcm.size(), 2u * 44100);
    EXPECT_NEAR(frequency(pcm, 0, 44100), 440.0, 3.0);
    EXPECT_NEAR(frequency(pcm, 1, 44100), 660.0, 3.0);
    EXPECT_NEAR(peak(pcm, 0), 0.5f, 0.08f);
    EXPECT_NEAR(peak(pcm, 1), 0.5f, 0.08f);
}

TEST(OggVorbis, LoadsByResourcePath) {
    engine::ScopedResourceRoot root(HITSTAND_TEST_DATA_DIR);
    Errors errors;
    auto s = engine::AudioStream::load_resource("audio/tone_stereo_1s.ogg");
    EXPECT_TRUE(s->is_valid());
    // A resource that was found is named by its full path, while a missing one keeps the path it
    // was asked for.
    EXPECT_EQ(s->get_name(), kStereo);
    auto missing = engine::AudioStream::load_resource("audio/missing.ogg");
    EXPECT_FALSE(missing->is_valid());
    EXPECT_EQ(missing->get_name(), "audio/missing.ogg");
    // A path that climbs out of the resource root with ".." is refused. This and the missing file
    // account for the two error lines counted below.
    EXPECT_FALSE(
        engine::AudioStream::load_resource("../data/audio/tone_stereo_1s.ogg")->is_valid());
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST(OggVorbis, AMonoFileAtAnotherRatePlaysOnBothSidesAtTheMixRate) {
    auto s = AudioStreamOggVorbis::load_from_file(kMono);
    ASSERT_TRUE(s->is_valid());
    EXPECT_EQ(s->get_channels(), 1);
    EXPECT_EQ(s->get_sample_rate(), 22050);
    EXPECT_EQ(s->get_frame_count(), 4 * 22050);

    AudioServer server;
    bool ended = false;
    server.start_voice(s, 0, {}, [&ended] { ended = true; });
    // The 88200 source frames become 176400 at the mix rate; the 100 extra frames let the voice
    // run past its end, so that the callback has fired when it is checked.
    const auto out = mix(server, 4 * 44100 + 100);
    EXPECT_TRUE(ended);
    EXPECT_NEAR(audible_frames(out), 4 * 44100, 4);
    for (size_t i = 0; i < out.size(); i += 2)
        ASSERT_EQ(out[i], out[i + 1]);
    EXPECT_NEAR(frequency(out, 0, 44100), 330.0, 3.0);
}

TEST(OggVorbis, ALongSoundFromBytesKeepsItsCompressedFileNotTheDecodedSound) {
    // The last argument limits the decoded size that may be held in memory. With 0 the sound stays
    // compressed, and since it came from bytes there is no file to stream from.
    auto s = AudioStreamOggVorbis::load_from_memory(file_bytes(kMono), "in memory", 0);
    ASSERT_TRUE(s->is_valid());
    EXPECT_FALSE(s->is_streamed());
    EXPECT_FALSE(s->is_held_decoded());
    EXPECT_EQ(s->get_compressed_size(), file_bytes(kMono).size());
    auto p = s->instantiate_playback();
    auto* ogg = dynamic_cast<engine::OggVorbisPlayback*>(p.get());
    ASSERT_NE(ogg, nullptr);
    // The bound is the size of the decoded mono sound: 88200 frames of 4 bytes, 352800 bytes.
    EXPECT_LT(ogg->get_memory_bytes(), static_cast<size_t>(s->get_frame_count()) * sizeof(float));
}

// Sound effects are played far more often than they are loaded, and building a decoder takes
// longer than decoding one: a short sound is decoded once at load, and its voices only read.
TEST(OggVorbis, AShortSoundIsDecodedOnceAtLoadAndPlaysTheSameSamples) {
    const std::string kLoop = std::string(HITSTAND_TEST_DATA_DIR) + "/audio/loop_mono_22k_6s.ogg";
    for (const std::string& path : {kStereo, kMono, kLoop}) {
        // The limits 0 and SIZE_MAX force the two ways of keeping the same file, whatever the
        // default limit is.
        const auto streamed = AudioStreamOggVorbis::load_from_file(path, 0);
        const auto held = AudioStreamOggVorbis::load_from_file(path, SIZE_MAX);
        ASSERT_TRUE(held->is_valid()) << path;
        EXPECT_TRUE(held->is_held_decoded()) << path;
        EXPECT_FALSE(held->is_streamed()) << path;
        EXPECT_EQ(held->get_frame_count(), streamed->get_frame_count()) << path;
        EXPECT_EQ(held->get_channels(), streamed->get_channels()) << path;
        auto p = held->instantiate_playback();
        // A held sound must not be played through the decoding class, or each voice would build a
        // decoder again.
        EXPECT_EQ(dynamic_cast<engine::OggVorbisPlayback*>(p.get()), nullptr) << path;
        const auto pcm = decode_all(*held);
        EXPECT_EQ(pcm.size(), 2 * static_cast<size_t>(held->get_frame_count())) << path;
        EXPECT_EQ(pcm, decode_all(*streamed)) << path;

        // Seeking and looping read the held samples as they read the file.
        auto a = held->instantiate_playback();
        auto b = streamed->instantiate_playback();
        std::vector<float> from_held(2 * 300), from_file(2 * 300);
        // Frame 20000 lies inside all three files, the shortest of which has 44100 frames.
        ASSERT_TRUE(a->seek(20000));
        ASSERT_TRUE(b->seek(20000));
        ASSERT_EQ(a->read(from_held.data(), 300), 300);
        ASSERT_EQ(b->read(from_file.data(), 300), 300);
        EXPECT_EQ(from_held, from_file) << path;
        EXPECT_FALSE(a->seek(held->get_frame_count() + 1));
    }
}

TEST(OggVorbis, ResourcesAreLoadedOnceAndEachCallGetsItsOwnLoopFlag) {
    TempFolder dir("ogg-resources");
    const std::string path = dir.file("click.ogg");
    std::filesystem::copy_file(kStereo, path);
    engine::ScopedResourceRoot root(dir.file(""));
    Errors errors;
    auto first = engine::AudioStream::load_resource("click.ogg");
    auto second = engine::AudioStream::load_resource("click.ogg");
    ASSERT_TRUE(first->is_valid());
    // Two calls return distinct stream objects even though the file is loaded once; otherwise the
    // loop flag set on the first would show up on the second.
    EXPECT_NE(first, second);
    first->set_loop(true);
    EXPECT_FALSE(second->get_loop());
    EXPECT_FALSE(engine::AudioStream::load_resource("click.ogg")->get_loop());
    // Asked for streamed, the same file streams.
    auto music = std::dynamic_pointer_cast<AudioStreamOggVorbis>(
        engine::AudioStream::load_resource("click.ogg", engine::AudioStream::Keep::Streamed));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->is_streamed());
    EXPECT_TRUE(std::dynamic_pointer_cast<AudioStreamOggVorbis>(second)->is_held_decoded());

    // Loaded once: bytes changed behind the file's back (same size, same time) are not read.
    const auto stamp = std::filesystem::last_write_time(path);
    {
        // Opening for both reading and writing does not truncate, so the six bytes are overwritten
        // in place and the size stays the same.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.write("NotOgg", 6);
    }
    // The time is put back only after the block above has closed the stream, since its buffered
    // write reaches the file at the close and would stamp it anew.
    std::filesystem::last_write_time(path, stamp);
    // The file no longer begins with the Ogg capture pattern, so a valid stream here can only come
    // from what was loaded before.
    EXPECT_TRUE(engine::AudioStream::load_resource("click.ogg")->is_valid());

    // A file changed since it was loaded is loaded again.
    std::filesystem::remove(path);
    std::filesystem::copy_file(kMono, path);
    auto changed = engine::AudioStream::load_resource("click.ogg");
    EXPECT_EQ(changed->get_channels(), 1);  // another file: loaded again
    EXPECT_TRUE(errors.lines.empty());
}

TEST(OggVorbis, SeekingLandsOnTheSameSamplesAsPlayingThrough) {
    auto s = AudioStreamOggVorbis::load_from_file(kStereo);
    const auto all = decode_all(*s);
    auto p = s->instantiate_playback();
    ASSERT_TRUE(p->seek(30000));
    std::vector<float> buf(2 * 100);
    ASSERT_EQ(p->read(buf.data(), 100), 100);
    // 200 floats are 100 stereo frames, and frame 30000 starts at float 60000 of the full decode.
    for (int i = 0; i < 200; ++i)
        ASSERT_NEAR(buf[i], all[2 * 30000 + i], 1e-5) << i;
    EXPECT_TRUE(p->seek(0));
    ASSERT_EQ(p->read(buf.data(), 100), 100);
    for (int i = 0; i < 200; ++i)
        ASSERT_NEAR(buf[i], all[i], 1e-5) << i;
}

TEST(OggVorbis, ALoopingFileStartsAgainWithoutAGap) {
    auto s = AudioStreamOggVorbis::load_from_file(kStereo);
    const auto once = decode_all(*s);
    s->set_loop(true);
    AudioServer server;
    bool ended = false;
    const auto id = server.start_voice(s, 0, {}, [&ended] { ended = true; });
    const auto out = mix(server, 3 * 44100);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(server.is_voice_active(id));
    // The file is already at the mix rate, so mixed and decoded samples line up one to one, and
    // float 88200 must equal float 0 again. The clamp is needed because decoded samples may
    // overshoot 1 while the mix is limited to that range.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], std::clamp(once[i % once.size()], -1.0f, 1.0f), 1e-5) << i;
}

// Flips bits in the half-open range [from, to), cut off at the end of the data. XOR with a nonzero
// value changes every byte it touches, whatever the byte was.
std::vector<uint8_t> altered(std::vector<uint8_t> b, size_t from, size_t to) {
    for (size_t i = from; i < std::min(to, b.size()); ++i)
        b[i] = static_cast<uint8_t>(b[i] ^ 0x5A);
    return b;
}

// The bytes with every page's checksum made right again, so that only what the pages hold is
// wrong.
std::vector<uint8_t> with_checksums(std::vector<uint8_t> b) {
    // Steps from page to page by each page's own length and stops at the first place that holds no
    // complete page, leaving the rest as it is. The zero check also keeps the loop from standing
    // still.
    for (size_t at = 0; at < b.size();) {
        const size_t length = engine::ogg_page_length(b.data() + at, b.size() - at);
        if (length == 0 || length > b.size() - at) break;
        const uint32_t crc = engine::ogg_page_checksum(b.data() + at, length);
        // An Ogg page stores its checksum at bytes 22 to 25, lowest byte first.
        for (size_t i = 0; i < 4; ++i)
            b[at + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
        at += length;
    }
    return b;
}

// The last page (from `at`) claiming that the sound ends at `granule`.
std::vector<uint8_t> with_last_granule(std::vector<uint8_t> b, size_t at, uint64_t granule) {
    // The granule position fills bytes 6 to 13 of a page, lowest byte first: 44100 is 0xAC44,
    // written as 44 AC and six zeros. `at` must be the exact start of a page, which is not checked
    // here. The checksum is redone afterwards, so the page still passes as intact.
    for (size_t i = 0; i < 8; ++i)
        b[at + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
    return with_checksums(std::move(b));
}

TEST(OggVorbis, DamagedFilesAreRejectedWithOneErrorLine) {
    const auto good = file_bytes(kStereo);
    // Guards the fixed offsets used below, the furthest being the granule of the page at 3932.
    ASSERT_GT(good.size(), 4000u);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Noise behind a genuine capture pattern, so the start looks like Ogg. The bytes come from a
    // formula, which makes each run the same.
    std::vector<uint8_t> garbage = {'O', 'g', 'g', 'S'};
    for (int i = 0; i < 3000; ++i)
        garbage.push_back(static_cast<uint8_t>((i * 7919) >> 3));
    // The first page has a 28-byte header for its single packet, so bytes 28 to 57 are the
    // identification header. Scrambled alone, it breaks the page checksum; with checksums redone
    // the page is intact and the header's content has to be refused.
    const Case cases[] = {
        {"empty", {}},
        {"only the capture pattern", {'O', 'g', 'g', 'S'}},
        {"cut to 100 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 100)},
        {"identification header scrambled", altered(good, 28, 58)},
        {"identification header scrambled in whole pages", with_checksums(altered(good, 28, 58))},
        {"a length far past what the pages hold", with_last_granule(good, 3932, uint64_t{1} << 40)},
        {"pages of noise", garbage},
    };
    // The control for the length case: the same patch with the true length is accepted, so the
    // claim of 2^40 frames is what gets the other one rejected.
    ASSERT_TRUE(AudioStreamOggVorbis::load_from_memory(with_last_granule(good, 3932, 44100), "")
                    ->is_valid());
    for (const Case& c : cases) {
        Errors errors;
        auto s = AudioStreamOggVorbis::load_from_memory(c.bytes, "damaged.ogg");
        EXPECT_FALSE(s->is_valid()) << c.what;
        EXPECT_EQ(errors.lines.size(), 1u) << c.what;
        EXPECT_EQ(s->get_frame_count(), 0) << c.what;
        EXPECT_EQ(s->get_length(), 0.0);
        EXPECT_EQ(s->instantiate_playback(), nullptr);
        AudioServer server;
        // A rejected stream is still an object that can be handed to the mixer, which answers with
        // voice id 0 and starts nothing.
        EXPECT_EQ(server.start_voice(s, 0, {}, {}), 0u);
    }
    Errors errors;
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_file("/nonexistent/music.ogg")->is_valid());
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(OggVorbis, DamagedAudioDataPlaysWithoutCrashingAndEnds) {
    const auto good = file_bytes(kMono);
    const size_t audio_start = 3500;  // past the header pages
    // Makes sure that the file reaches past the cut at 5000 and the altered ranges below.
    ASSERT_GT(good.size(), audio_start + 2000);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + 5000)},
        {"scrambled audio pages", altered(good, audio_start + 500, audio_start + 1500)},
        {"both", altered(std::vector<uint8_t>(good.begin(), good.end() - 1000), 4000, 4300)},
    };
    for (const Case& c : cases) {
        Errors errors;
        auto s = AudioStreamOggVorbis::load_from_memory(c.bytes, "cut.ogg");
        // Either outcome is allowed for damaged sound: refusal at load with one error line, or a
        // stream that plays to its end.
        if (!s->is_valid()) {
            EXPECT_EQ(errors.lines.size(), 1u) << c.what;
            continue;
        }
        EXPECT_LE(s->get_length(), 4.0 + 1e-9) << c.what;
        AudioServer server;
        bool ended = false;
        server.start_voice(s, 0, {}, [&ended] { ended = true; });
        // 9 s is more than twice the longest length allowed above, so a voice still running by
        // then would be stuck.
        mix(server, 9 * 44100);
        EXPECT_TRUE(ended) << c.what;
    }
}

}  // namespace
