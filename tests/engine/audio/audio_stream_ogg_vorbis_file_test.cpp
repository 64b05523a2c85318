// Ogg Vorbis files streamed from disk: the loop's seam, reads across pages, seeking, one handle
// per playback, what a playback holds, and files that change on disk after they were loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioServer;
using engine::AudioStreamOggVorbis;
using namespace audio_test;

// Made with the audio generator's encoder at the music's quality: 6 s of mono at 22050 Hz, a
// 110 Hz tone with twelve harmonics, 440 Hz swelling twice a second and 1320 Hz. Every part
// fits a whole number of periods into the file, so played in a loop it has no seam.
const std::string kLoop = std::string(HITSTAND_TEST_DATA_DIR) + "/audio/loop_mono_22k_6s.ogg";
constexpr int kRate = 22050;
constexpr int64_t kFrames = 6 * kRate;
// Where the file's pages start: two of headers, then three of sound, the first ending at
// frame 46464.
constexpr uintmax_t kSoundPagesAt = 3454;
constexpr uintmax_t kSecondSoundPageAt = 7696;
constexpr int64_t kFirstSoundPageEnds = 46464;

// The sound the file was made from, at frame `i` of the loop.
float made_from(int64_t i) {
    const double t = static_cast<double>(i % kFrames) / kRate;
    const double two_pi = 2.0 * std::numbers::pi;
    double v = 0.0;
    for (int h = 1; h <= 12; ++h)
        v += std::sin(two_pi * 110.0 * h * t) / h;
    v *= 0.15;
    v += 0.2 * std::sin(two_pi * 440.0 * t) * (0.5 + 0.5 * std::sin(two_pi * 2.0 * t));
    v += 0.1 * std::sin(two_pi * 1320.0 * t);
    return static_cast<float>(v);
}

class OggStreaming : public ::testing::Test {
  protected:
    OggStreaming() {
        std::filesystem::copy_file(kLoop, path);
        whole = read_all(
            *AudioStreamOggVorbis::load_from_file(kLoop, SIZE_MAX)->instantiate_playback(), 4096);
    }
    std::shared_ptr<AudioStreamOggVorbis> streamed() {
        auto s = AudioStreamOggVorbis::load_from_file(path, 0);
        EXPECT_TRUE(s->is_streamed());
        return s;
    }
    // The expected stereo of frames [from, from + n).
    std::vector<float> frames(int64_t from, int64_t n) const {
        return {whole.begin() + 2 * from, whole.begin() + 2 * (from + n)};
    }

    TempFolder dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const std::string path = dir.file("loop.ogg");
    std::vector<float> whole;  // the sound decoded from memory, interleaved stereo
};

TEST_F(OggStreaming, TheLengthIsTheLastGranuleAndTheLoopsLastFrameMeetsItsFirst) {
    auto s = streamed();
    EXPECT_EQ(s->get_frame_count(), kFrames);
    ASSERT_EQ(whole.size(), 2u * kFrames);
    // The encoder's padding is gone and nothing is missing at the start: the sound lies on the
    // one it was made from everywhere, across the seam of two passes as well.
    auto p = s->instantiate_playback();
    std::vector<float> twice = read_all(*p, 1000);
    ASSERT_TRUE(p->seek(0));
    const std::vector<float> again = read_all(*p, 1000);
    EXPECT_EQ(again, twice);
    twice.insert(twice.end(), again.begin(), again.end());
    auto worst_error = [&twice](int64_t from, int64_t to) {
        float worst = 0.0f;
        for (int64_t i = from; i < to; ++i)
            worst = std::max(worst, std::abs(twice[2 * static_cast<size_t>(i)] - made_from(i)));
        return worst;
    };
    const float within = worst_error(kRate, kFrames - kRate);
    EXPECT_LT(within, 0.05f);
    EXPECT_LE(worst_error(kFrames - 512, kFrames + 512), 1.5f * within);
    EXPECT_LE(worst_error(0, 512), 1.5f * within);
}

// Skipped frames are not decoded until sound is read again, and then it is the sound that
// would have been read; a stem silenced in the mixer over the loop's seam comes back on the
// same samples as one heard all along.
TEST_F(OggStreaming, SkippingAndSilencedStemsLandOnTheSameSamplesAsPlayingThrough) {
    auto s = streamed();
    {
        auto p = s->instantiate_playback();
        std::vector<float> buf(2 * 300);
        ASSERT_EQ(p->read(buf.data(), 100), 100);
        EXPECT_EQ(p->skip(kFirstSoundPageEnds), kFirstSoundPageEnds);
        ASSERT_EQ(p->read(buf.data(), 300), 300);
        EXPECT_EQ(buf, frames(kFirstSoundPageEnds + 100, 300));
        EXPECT_EQ(p->skip(static_cast<int>(kFrames)), kFrames - kFirstSoundPageEnds - 400);
        EXPECT_EQ(p->read(buf.data(), 300), 0);
    }
    s->set_loop(true);
    AudioServer heard, silenced;
    heard.start_voice(s, 1.0, {0.0, 1.0, 1}, {});
    const auto voice = silenced.start_voice(s, 1.0, {0.0, 1.0, 1}, {});
    ASSERT_EQ(mix(silenced, 5000), mix(heard, 5000));
    silenced.set_bus_mute(1, true);
    mix(silenced, 260000);  // past the seam: 6 s at 22050 Hz is 264600 mixed frames
    mix(heard, 260000);
    silenced.set_bus_mute(1, false);
    EXPECT_EQ(mix(silenced, 20000), mix(heard, 20000));
    EXPECT_EQ(silenced.get_voice_position(voice), heard.get_voice_position(1));
}

TEST_F(OggStreaming, ReadsOfAnySizeGiveTheSoundHeldInMemory) {
    auto s = streamed();
    for (int size : {1, 7, 1000, 4096, 50000, static_cast<int>(kFrames) + 10}) {
        SCOPED_TRACE(size);
        auto p = s->instantiate_playback();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(read_all(*p, size), whole);
    }
}

TEST_F(OggStreaming, SeekingLandsOnTheSameSamplesAsPlayingThrough) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    std::vector<float> buf(2 * 300);
    ASSERT_EQ(p->read(buf.data(), 50), 50);
    // Forward and back, onto the edges of the first page of sound and into the last page.
    for (int64_t at : {int64_t{0}, int64_t{10}, kFirstSoundPageEnds - 1, kFirstSoundPageEnds,
                       int64_t{5}, kFirstSoundPageEnds + 1, int64_t{100000}, kFrames - 300}) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(p->seek(at));
        ASSERT_EQ(p->read(buf.data(), 300), 300);
        EXPECT_EQ(buf, frames(at, 300));
    }
    ASSERT_TRUE(p->seek(kFrames - 1));
    EXPECT_EQ(p->read(buf.data(), 300), 1);
    EXPECT_EQ(p->read(buf.data(), 300), 0);
    EXPECT_TRUE(p->seek(kFrames));
    EXPECT_EQ(p->read(buf.data(), 300), 0);
    EXPECT_FALSE(p->seek(kFrames + 1));
    EXPECT_FALSE(p->seek(-1));
    // A refused seek leaves the cursor where it was.
    ASSERT_TRUE(p->seek(100));
    EXPECT_FALSE(p->seek(kFrames + 1));
    ASSERT_EQ(p->read(buf.data(), 300), 300);
    EXPECT_EQ(buf, frames(100, 300));
}

TEST_F(OggStreaming, PlaybacksHaveTheirOwnHandleAndCursor) {
    auto s = streamed();
    auto a = s->instantiate_playback();
    auto b = s->instantiate_playback();
    ASSERT_TRUE(b->seek(kFirstSoundPageEnds));
    std::vector<float> buf(2 * 700);
    for (int64_t read = 0; read + 700 <= kFirstSoundPageEnds; read += 700) {
        ASSERT_EQ(a->read(buf.data(), 700), 700);
        ASSERT_EQ(buf, frames(read, 700));
        ASSERT_EQ(b->read(buf.data(), 700), 700);
        ASSERT_EQ(buf, frames(kFirstSoundPageEnds + read, 700));
    }
}

TEST_F(OggStreaming, APlaybackHoldsADecoderAndAPageNotTheSound) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    auto* ogg = dynamic_cast<engine::OggVorbisPlayback*>(p.get());
    ASSERT_NE(ogg, nullptr);
    // The decoder is built at the first read, so that a stem nobody hears holds none; it has
    // small tables: every playing stem holds one.
    const size_t unread = ogg->get_memory_bytes();
    std::vector<float> buf(2 * 500);
    ASSERT_EQ(p->read(buf.data(), 1), 1);
    const size_t at_start = ogg->get_memory_bytes();
    EXPECT_LT(unread, at_start / 4);
    EXPECT_LT(at_start, 128u * 1024);
    EXPECT_LT(at_start, static_cast<size_t>(kFrames) * sizeof(float));
    size_t most = at_start;
    while (p->read(buf.data(), 500) > 0)
        most = std::max(most, ogg->get_memory_bytes());
    // Beside the decoder, no more than the pages waiting for it: never the rest of the file.
    EXPECT_LT(most - at_start, 2 * (s->get_compressed_size() - kSoundPagesAt) / 3);
}

TEST_F(OggStreaming, LoadTellsOggByContentAndStreamsAllButShortSounds) {
    auto long_sound =
        std::dynamic_pointer_cast<AudioStreamOggVorbis>(engine::AudioStream::load(path));
    ASSERT_NE(long_sound, nullptr);
    EXPECT_TRUE(long_sound->is_streamed());
    EXPECT_EQ(long_sound->get_compressed_size(), std::filesystem::file_size(path));
    // Short enough once decoded: held in memory.
    EXPECT_FALSE(
        AudioStreamOggVorbis::load_from_file(path, kFrames * sizeof(float))->is_streamed());
    EXPECT_TRUE(
        AudioStreamOggVorbis::load_from_file(path, kFrames * sizeof(float) - 1)->is_streamed());
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    EXPECT_FALSE(AudioStreamOggVorbis::load_from_memory(bytes, "in memory")->is_streamed());
}

// What becomes of the file between load and play, and how many of its frames are still heard
// (a damaged page takes the frames that lap into it).
struct FileChange {
    const char* what;
    void (*change)(const std::string& path);
    int64_t fewest_left;
    int64_t most_left;
};

void resize(const std::string& path, uintmax_t size) {
    std::filesystem::resize_file(path, size);
}

void flip_byte(const std::string& path, uintmax_t at) {
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekg(static_cast<std::streamoff>(at));
    const char c = static_cast<char>(f.get() ^ 0x5A);
    f.seekp(static_cast<std::streamoff>(at));
    f.put(c);
}

// The frames of `out` that match the sound before it falls silent to its end; -1 when it does
// not fall silent there.
int64_t frames_heard(const std::vector<float>& out, const std::vector<float>& whole) {
    size_t same = 0;
    while (same < out.size() && same < whole.size() && out[same] == whole[same])
        ++same;
    for (size_t i = same; i < out.size(); ++i)
        if (out[i] != 0.0f) return -1;
    return static_cast<int64_t>(same / 2);
}

class OggFileChanged : public OggStreaming, public ::testing::WithParamInterface<FileChange> {};

// The sound keeps its length: what the file no longer gives is silence, with one error line,
// and a voice ends on time.
TEST_P(OggFileChanged, PlaysWhatIsLeftThenSilenceAndEndsOnTime) {
    const FileChange& c = GetParam();
    auto s = streamed();
    c.change(path);
    {
        Errors errors;
        auto p = s->instantiate_playback();
        ASSERT_NE(p, nullptr);
        const std::vector<float> out = read_all(*p, 1000);
        ASSERT_EQ(out.size(), whole.size());
        const int64_t heard = frames_heard(out, whole);
        EXPECT_GE(heard, c.fewest_left);
        EXPECT_LE(heard, c.most_left);
        ASSERT_TRUE(p->seek(0));
        EXPECT_EQ(read_all(*p, 1000), out);
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    // A voice ends in the same mix as one of the sound held whole.
    auto ending_mix = [](std::shared_ptr<const engine::AudioStream> sound) {
        AudioServer server;
        int ended_in = -1;
        int mix_count = 0;
        server.start_voice(std::move(sound), 0, {}, [&] { ended_in = mix_count; });
        for (; mix_count < 400 && ended_in < 0; ++mix_count)
            mix(server, 1000);
        return ended_in;
    };
    Errors errors;
    EXPECT_EQ(ending_mix(s), ending_mix(AudioStreamOggVorbis::load_from_file(kLoop, SIZE_MAX)));
    EXPECT_GT(ending_mix(s), 0);
    // Looping, it goes on without end or crash.
    s->set_loop(true);
    AudioServer server;
    bool ended = false;
    server.start_voice(s, 0, {}, [&ended] { ended = true; });
    mix(server, 3 * 2 * static_cast<int>(kFrames));
    EXPECT_FALSE(ended);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OggFileChanged,
    ::testing::Values(
        FileChange{"removed", [](const std::string& p) { std::filesystem::remove(p); }, 0, 0},
        FileChange{"emptied", [](const std::string& p) { resize(p, 0); }, 0, 0},
        FileChange{"cut to its headers", [](const std::string& p) { resize(p, kSoundPagesAt); }, 0,
                   0},
        FileChange{"cut in the second page of sound",
                   [](const std::string& p) { resize(p, kSecondSoundPageAt + 1000); },
                   kFirstSoundPageEnds - 2048, kFirstSoundPageEnds},
        FileChange{"a byte changed in the second page of sound",
                   [](const std::string& p) { flip_byte(p, kSecondSoundPageAt + 1000); },
                   kFirstSoundPageEnds - 2048, kFirstSoundPageEnds},
        FileChange{"replaced by a short text",
                   [](const std::string& p) {
                       std::filesystem::remove(p);
                       write_file(p, {'n', 'o', 'n', 'e'});
                   },
                   0, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(OggStreaming, AFileCutWhilePlayingGoesSilentWhereItEnds) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    std::vector<float> buf(2 * 100);
    ASSERT_EQ(p->read(buf.data(), 100), 100);
    resize(path, kSecondSoundPageAt + 1000);
    Errors errors;
    std::vector<float> out(buf.begin(), buf.end());
    const std::vector<float> rest = read_all(*p, 333);
    out.insert(out.end(), rest.begin(), rest.end());
    ASSERT_EQ(out.size(), whole.size());
    const int64_t heard = frames_heard(out, whole);
    EXPECT_GE(heard, kFirstSoundPageEnds - 2048);
    EXPECT_LE(heard, kFirstSoundPageEnds);
    EXPECT_EQ(errors.lines.size(), 1u);
}

}  // namespace
