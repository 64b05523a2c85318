// WAV files streamed from disk: chunked reads, seeking, looping, one handle per playback, and
// files that change on disk after they were loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_wav.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioServer;
using engine::AudioStreamWav;
using namespace audio_test;

constexpr int kChunk = AudioStreamWav::kChunkFrames;
// More than three chunks and not a whole number of them.
constexpr int kFrames = 3 * kChunk + 123;
constexpr size_t kHeaderBytes = 44;  // of wav_bytes()

// 16-bit stereo whose every sample differs from its neighbours: left counts up, right down.
std::vector<uint8_t> stereo_ramp_file(int frames) {
    std::vector<uint8_t> data;
    for (int i = 0; i < frames; ++i) {
        put16(data, static_cast<uint32_t>(i % 30000) & 0xFFFF);
        put16(data, static_cast<uint32_t>(-(i % 30000)) & 0xFFFF);
    }
    return wav_bytes(1, 2, 44100, 16, data);
}

class WavStreaming : public ::testing::Test {
  protected:
    WavStreaming() {
        bytes = stereo_ramp_file(kFrames);
        write_file(path, bytes);
        whole = AudioStreamWav::load_from_memory(bytes, "whole")->get_samples();
    }
    std::shared_ptr<AudioStreamWav> streamed() {
        auto s = AudioStreamWav::load_from_file(path, 0);
        EXPECT_TRUE(s->is_streamed());
        return s;
    }
    // The expected stereo of frames [from, from + n).
    std::vector<float> frames(int64_t from, int64_t n) const {
        return {whole.begin() + 2 * from, whole.begin() + 2 * (from + n)};
    }

    TempFolder dir{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const std::string path = dir.file("music.wav");
    std::vector<uint8_t> bytes;
    std::vector<float> whole;  // the sound decoded whole, interleaved stereo
};

TEST_F(WavStreaming, ReadsOfAnySizeGiveTheWholeSoundAcrossChunks) {
    auto s = streamed();
    EXPECT_EQ(s->get_frame_count(), kFrames);
    for (int size : {1, 7, 256, 1000, kChunk - 1, kChunk, kChunk + 1, kFrames + 10}) {
        SCOPED_TRACE(size);
        auto p = s->instantiate_playback();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(read_all(*p, size), whole);
    }
    EXPECT_EQ(s->get_samples(), whole);
}

TEST_F(WavStreaming, SeekingLandsOnTheSameSamplesAsPlayingThrough) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    std::vector<float> buf(2 * 300);
    ASSERT_EQ(p->read(buf.data(), 50), 50);
    // Forward and back, into the chunk held and out of it, onto chunk edges and the last frame.
    for (int64_t at : {int64_t{0}, int64_t{10}, int64_t{kChunk - 1}, int64_t{kChunk}, int64_t{5},
                       int64_t{2 * kChunk + 5}, int64_t{kChunk + 1}, int64_t{kFrames - 300}}) {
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

TEST_F(WavStreaming, PlaybacksHaveTheirOwnHandleAndCursor) {
    auto s = streamed();
    auto a = s->instantiate_playback();
    auto b = s->instantiate_playback();
    ASSERT_TRUE(b->seek(2 * kChunk));
    std::vector<float> buf(2 * 700);
    for (int64_t read = 0; read + 700 <= kChunk; read += 700) {
        ASSERT_EQ(a->read(buf.data(), 700), 700);
        ASSERT_EQ(buf, frames(read, 700));
        ASSERT_EQ(b->read(buf.data(), 700), 700);
        ASSERT_EQ(buf, frames(2 * kChunk + read, 700));
    }
}

TEST_F(WavStreaming, APlaybackHoldsOneChunkNotTheSound) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    auto* file = dynamic_cast<engine::WavFilePlayback*>(p.get());
    ASSERT_NE(file, nullptr);
    const size_t at_start = file->get_memory_bytes();
    EXPECT_LT(at_start, static_cast<size_t>(kFrames) * 2 * sizeof(float) / 2);
    EXPECT_LT(at_start, 64u * 1024);
    read_all(*p, 500);
    EXPECT_EQ(file->get_memory_bytes(), at_start);
}

TEST_F(WavStreaming, LoadTellsWavByContentAndStreamsAllButShortSounds) {
    const std::string short_path = dir.file("click.ogg");  // a WAV under another name
    write_file(short_path, stereo_ramp_file(100));
    auto long_sound = std::dynamic_pointer_cast<AudioStreamWav>(engine::AudioStream::load(path));
    auto short_sound =
        std::dynamic_pointer_cast<AudioStreamWav>(engine::AudioStream::load(short_path));
    ASSERT_NE(long_sound, nullptr);
    ASSERT_NE(short_sound, nullptr);
    EXPECT_TRUE(long_sound->is_streamed());
    EXPECT_FALSE(short_sound->is_streamed());
    EXPECT_EQ(short_sound->get_frame_count(), 100);
    EXPECT_FALSE(AudioStreamWav::load_from_memory(bytes, "in memory")->is_streamed());
    EXPECT_FALSE(AudioStreamWav::from_samples({0.5f}, 1, 44100)->is_streamed());
}

TEST_F(WavStreaming, ALoopingFileStartsAgainWithoutAGap) {
    auto s = streamed();
    s->set_loop(true);
    AudioServer server;
    bool ended = false;
    server.start_voice(s, 0, {}, [&ended] { ended = true; });
    const auto out = mix(server, 3 * kFrames + 500);
    EXPECT_FALSE(ended);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], whole[i % whole.size()]) << i;
}

TEST_F(WavStreaming, VoicesStartedTogetherStartOnTheSameSample) {
    auto s = streamed();
    AudioServer server;
    server.start_voice(AudioStreamWav::from_samples(std::vector<float>(10000, 0.0f), 1, 44100), 0,
                       {}, {});
    mix(server, 777);  // the mixer is part way through its frames
    server.start_voice(s, 0, {0.0, 1.0, 1}, {});
    server.start_voice(s, 0, {0.0, 1.0, 2}, {});
    const auto out = mix(server, 2 * kChunk);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], std::clamp(2.0f * whole[i], -1.0f, 1.0f)) << i;
}

// What becomes of the file between load and play, and how many frames of the sound are left.
struct FileChange {
    const char* what;
    void (*change)(const std::string& path);
    int64_t frames_left;
};

void resize(const std::string& path, uintmax_t size) {
    std::filesystem::resize_file(path, size);
}

class WavFileChanged : public WavStreaming, public ::testing::WithParamInterface<FileChange> {};

// The sound keeps its length: what the file no longer holds is silence, with one error line,
// and a voice ends on time.
TEST_P(WavFileChanged, PlaysWhatIsLeftThenSilenceAndEndsOnTime) {
    const FileChange& c = GetParam();
    auto s = streamed();
    c.change(path);
    std::vector<float> expected = frames(0, c.frames_left);
    expected.resize(whole.size(), 0.0f);
    {
        Errors errors;
        auto p = s->instantiate_playback();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(read_all(*p, 1000), expected);
        ASSERT_TRUE(p->seek(0));
        EXPECT_EQ(read_all(*p, 1000), expected);
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    // A voice ends in the same mix as one of the sound held whole.
    auto ending_mix = [](std::shared_ptr<const engine::AudioStream> sound) {
        AudioServer server;
        int ended_in = -1;
        int mix_count = 0;
        server.start_voice(std::move(sound), 0, {}, [&] { ended_in = mix_count; });
        for (; mix_count < 200 && ended_in < 0; ++mix_count)
            mix(server, 100);
        return ended_in;
    };
    EXPECT_EQ(ending_mix(s), ending_mix(AudioStreamWav::load_from_memory(bytes, "whole")));
    EXPECT_GT(ending_mix(s), 0);
    {
        // Looping, it goes on without end or crash.
        s->set_loop(true);
        AudioServer server;
        bool ended = false;
        server.start_voice(s, 0, {}, [&ended] { ended = true; });
        const auto out = mix(server, 2 * kFrames + 10);
        EXPECT_FALSE(ended);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], expected[i % expected.size()]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavFileChanged,
    ::testing::Values(
        FileChange{"removed", [](const std::string& p) { std::filesystem::remove(p); }, 0},
        FileChange{"emptied", [](const std::string& p) { resize(p, 0); }, 0},
        FileChange{"cut to its header", [](const std::string& p) { resize(p, kHeaderBytes); }, 0},
        FileChange{"cut in a frame of the second chunk",
                   [](const std::string& p) { resize(p, kHeaderBytes + 4 * (kChunk + 10) + 3); },
                   kChunk + 10},
        FileChange{"replaced by a short text",
                   [](const std::string& p) {
                       std::filesystem::remove(p);
                       write_file(p, {'n', 'o', 'n', 'e'});
                   },
                   0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(WavStreaming, AFileCutWhilePlayingGoesSilentWhereItEnds) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    std::vector<float> buf(2 * 100);
    ASSERT_EQ(p->read(buf.data(), 100), 100);
    const int64_t left = 2 * kChunk + 7;
    resize(path, kHeaderBytes + 4 * static_cast<uintmax_t>(left));
    Errors errors;
    std::vector<float> expected = frames(100, left - 100);
    expected.resize(whole.size() - 200, 0.0f);
    EXPECT_EQ(read_all(*p, 333), expected);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(WavStreaming, AFileRemovedWhilePlayingDoesNotCrash) {
    auto s = streamed();
    auto p = s->instantiate_playback();
    std::vector<float> buf(2 * 100);
    ASSERT_EQ(p->read(buf.data(), 100), 100);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Where the system lets an open file be removed, the open handle goes on reading it.
    EXPECT_EQ(read_all(*p, 500).size(), whole.size() - 200);
}

}  // namespace
