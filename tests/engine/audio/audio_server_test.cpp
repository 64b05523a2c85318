/*
 * These tests run the mixer without a sound device: they start voices on an AudioServer, mix a
 * chosen number of frames and compare the interleaved stereo samples that come out. Most sounds
 * are constants or ramps built on powers of two, so sums are exact in float and a sample's value
 * tells which voices sounded and how far each had moved. The later groups cover voices queued
 * behind a lead, bus state, turning time steps into frames, and being driven by a SceneTree. Order
 * matters throughout, since a voice's position, its callbacks and the kept output change only as
 * frames are mixed.
 */
#include "engine/audio/audio_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/scene_tree.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioServer;
using namespace audio_test;

// The start offset comes last here, though start_voice takes it second, so that the tests which
// begin at 0 can leave it out. The id returned is the server's own and means nothing to another
// server.
AudioServer::VoiceId start(AudioServer& s, std::shared_ptr<engine::AudioStreamWav> stream,
                           AudioServer::VoiceSettings settings = {},
                           std::function<void()> on_end = {}, double from = 0.0) {
    return s.start_voice(std::move(stream), from, settings, std::move(on_end));
}

TEST(AudioServerMix, VoicesSumWhileTheyOverlap) {
    AudioServer s;
    // Frames 0 to 49 carry both voices, 0.25 + 0.125 = 0.375, frames 50 to 99 the longer one
    // alone, and the last 20 neither. These values add without rounding, so exact comparison
    // holds.
    start(s, constant(0.25f, 50));
    start(s, constant(0.125f, 100));
    const auto out = mix(s, 120);
    for (int f = 0; f < 120; ++f) {
        const float want = f < 50 ? 0.375f : f < 100 ? 0.125f : 0.0f;
        ASSERT_EQ(out[2 * f], want) << "frame " << f;
        ASSERT_EQ(out[2 * f + 1], want) << "frame " << f;
    }
}

TEST(AudioServerMix, OutputIsClampedToFullScale) {
    AudioServer s;
    // The two voices add up to 1.5, which must come out as 1.0.
    start(s, constant(0.75f, 10));
    start(s, constant(0.75f, 10));
    EXPECT_EQ(mix(s, 1)[0], 1.0f);
}

// One row of the gain table. The dB fields are what is set on the voice, its bus and bus 0, and
// factor is the linear gain expected from all of them together.
struct GainCase {
    const char* what;
    double voice_db;
    int bus;
    double bus_db;
    bool bus_mute;
    double master_db;
    bool master_mute;
    double factor;
};

class AudioServerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(AudioServerGain, AppliesVoiceBusAndMasterVolume) {
    const GainCase& c = GetParam();
    AudioServer s;
    // Bus 0 is left to the master fields below, and a bus beyond the count is not touched at all.
    // The voice is still started on c.bus, so the row with bus 99 tests where such a voice plays.
    if (c.bus > 0 && c.bus < s.get_bus_count()) {
        s.set_bus_volume_db(c.bus, c.bus_db);
        s.set_bus_mute(c.bus, c.bus_mute);
    }
    s.set_bus_volume_db(0, c.master_db);
    s.set_bus_mute(0, c.master_mute);
    start(s, constant(0.5f, 64), {c.voice_db, 1.0, c.bus});
    const auto out = mix(s, 64);
    // Decibels go through a logarithm and a power, hence a tolerance instead of equality. It is
    // still fine enough for the -79 dB row: 0.5 * 1.122e-4 is about 5.6e-5, well clear of silence.
    for (float v : out)
        ASSERT_NEAR(v, 0.5 * c.factor, 1e-6) << c.what;
}

// About -6.02 dB, the level whose linear factor is 0.5. Used on both voice and bus it gives 0.5 *
// 0.5 = 0.25.
const double kHalfDb = 20.0 * std::log10(0.5);

// The -80 and -79 dB rows stand on either side of the silence floor: the first must give exactly
// nothing, the second still 10^(-79/20).
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioServerGain,
    ::testing::Values(GainCase{"unity", 0, 0, 0, false, 0, false, 1.0},
                      GainCase{"voice at half", kHalfDb, 0, 0, false, 0, false, 0.5},
                      GainCase{"voice at -inf", -INFINITY, 0, 0, false, 0, false, 0.0},
                      GainCase{"voice at -80 dB", -80, 0, 0, false, 0, false, 0.0},
                      GainCase{"voice at -79 dB", -79, 0, 0, false, 0, false, 1.1220184543e-4},
                      GainCase{"voice above unity", 6.0, 0, 0, false, 0, false, 1.9952623150},
                      GainCase{"bus at half", 0, 3, kHalfDb, false, 0, false, 0.5},
                      GainCase{"bus muted", 0, 3, 0, true, 0, false, 0.0},
                      GainCase{"bus at -inf", 0, 3, -INFINITY, false, 0, false, 0.0},
                      GainCase{"voice and bus multiply", kHalfDb, 20, kHalfDb, false, 0, false,
                               0.25},
                      GainCase{"master at half", 0, 2, 0, false, kHalfDb, false, 0.5},
                      GainCase{"master muted", 0, 2, 0, false, 0, true, 0.0},
                      GainCase{"a missing bus plays on master", 0, 99, 0, false, 0, false, 1.0}));

TEST(AudioServerMix, AMutedBusLeavesOtherBusesAlone) {
    AudioServer s;
    s.set_bus_mute(1, true);
    start(s, constant(0.25f, 10), {0, 1, 1});
    start(s, constant(0.125f, 10), {0, 1, 2});
    EXPECT_EQ(mix(s, 1)[0], 0.125f);
}

TEST(AudioServerMix, VoicesOnAMutedBusKeepMovingSoTheyStayAligned) {
    AudioServer s;
    // Frame i holds i / 1024, so an output sample names the frame it was read from. After 300
    // muted frames the first one heard must be 300 / 1024; a voice that paused while muted would
    // give 0.
    const auto r = ramp(1000, 1.0f / 1024);
    s.set_bus_mute(4, true);
    start(s, r, {0, 1, 4});
    for (float v : mix(s, 300))
        ASSERT_EQ(v, 0.0f);
    s.set_bus_mute(4, false);
    const auto out = mix(s, 10);
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(out[2 * f], (300 + f) / 1024.0f);
}

// Plays another stream's sound and counts the frames read from it: what a decoder decodes.
class CountedStream : public engine::AudioStream {
  public:
    // The inner stream is shared, not copied, so the wrapper reports the same rate, channels and
    // length as the sound it is compared with.
    explicit CountedStream(std::shared_ptr<const engine::AudioStream> inner)
        : AudioStream("counted"), inner_(std::move(inner)) {}
    bool is_valid() const override { return inner_->is_valid(); }
    int get_sample_rate() const override { return inner_->get_sample_rate(); }
    int get_channels() const override { return inner_->get_channels(); }
    int64_t get_frame_count() const override { return inner_->get_frame_count(); }
    std::unique_ptr<engine::AudioStreamPlayback> instantiate_playback() const override {
        struct Counting : engine::AudioStreamPlayback {
            std::unique_ptr<engine::AudioStreamPlayback> inner;
            // Points at the counter inside the CountedStream that made this playback, so that
            // stream must outlive the playback.
            int64_t* frames_read;
            int read(float* stereo, int frames) override {
                // Counts the frames delivered, not those asked for, so a short read at the end of
                // the sound adds only what it returned.
                const int n = inner->read(stereo, frames);
                *frames_read += n;
                return n;
            }
            bool seek(int64_t frame) override { return inner->seek(frame); }
            // Skipped frames are left out of the count. That is what lets the test below tell
            // moving past a stretch of sound from decoding it.
            int skip(int frames) override { return inner->skip(frames); }
        };
        auto p = std::make_unique<Counting>();
        p->inner = inner_->instantiate_playback();
        p->frames_read = &frames_read;
        return p;
    }
    // Mutable because instantiate_playback is const yet hands out a pointer through which the
    // count grows. Playbacks made by the same stream add to the same total.
    mutable int64_t frames_read = 0;

  protected:
    std::shared_ptr<AudioStream> share() const override {
        // The new wrapper plays the same inner sound but counts from zero on its own.
        return std::make_shared<CountedStream>(inner_);
    }

  private:
    std::shared_ptr<const engine::AudioStream> inner_;
};

// A looping sound of noise, so that a frame out of place shows.
std::shared_ptr<engine::AudioStreamWav> noise(int frames, int rate) {
    std::vector<float> s(static_cast<size_t>(frames));
    // The fixed start value makes the same samples on each run. The arithmetic below is unsigned,
    // so it wraps at 32 bits with defined behaviour.
    uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves a 24-bit number, which a float holds exactly. Scaled, the
        // samples lie between about -0.8 and 0.8, so a single voice at unity gain stays clear of
        // the clamp at 1.0.
        v = static_cast<float>(x >> 8) / static_cast<float>(1u << 24) * 1.6f - 0.8f;
    }
    auto stream = engine::AudioStreamWav::from_samples(std::move(s), 1, rate);
    stream->set_loop(true);
    return stream;
}

// A voice that nobody hears for a while (across two passes of its loop) reads nothing of its
// sound, and once heard again plays exactly what a voice heard all along plays.
TEST(AudioServerMix, AVoiceNobodyHearsReadsNothingAndComesBackOnItsSamples) {
    enum class Silenced { Bus, Volume, Master };
    struct Case {
        int rate;
        double pitch;
        double from_seconds;
        Silenced by;
    };
    // The cases vary how the read position moves: whole frames, whole frames offset by half a
    // frame, half steps from a 22050 Hz sound, and steps of 0.75. In the first, the silent stretch
    // runs from frame 700 to 7700, past the loop's end at 3000 and again at 6000.
    for (const Case& c :
         {Case{44100, 1.0, 0.0, Silenced::Bus}, Case{44100, 1.0, 0.5 / 44100, Silenced::Volume},
          Case{22050, 1.0, 0.0, Silenced::Master}, Case{44100, 0.75, 0.01, Silenced::Bus}}) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, pitch " << c.pitch << ", from " << c.from_seconds
                     << ", silenced by " << static_cast<int>(c.by));
        const auto sound = noise(3000, c.rate);
        auto counted = std::make_shared<CountedStream>(sound);
        // The wrapper is a stream of its own, so the loop that noise() set on the inner sound is
        // set here as well.
        counted->set_loop(true);
        // Two servers with the same voice and settings: one is never silenced and gives the
        // expected output for the other.
        AudioServer heard, silenced;
        const AudioServer::VoiceSettings settings{0.0, c.pitch, 1};
        heard.start_voice(sound, c.from_seconds, settings, {});
        const auto voice = silenced.start_voice(counted, c.from_seconds, settings, {});
        // Silences or restores the voice in the way the case names. Restoring brings the volume
        // back to 0 dB, the level in settings, so both servers match again afterwards.
        auto silence = [&](bool on) {
            switch (c.by) {
                case Silenced::Bus:
                    return silenced.set_bus_mute(1, on);
                case Silenced::Volume:
                    return silenced.set_voice_volume_db(voice, on ? -INFINITY : 0.0);
                case Silenced::Master:
                    return silenced.set_bus_mute(0, on);
            }
        };
        ASSERT_EQ(mix(silenced, 700), mix(heard, 700));
        silence(true);
        // Taken after silencing but before mixing, so any frame read during the silent stretch
        // shows as a difference.
        const int64_t read_before = counted->frames_read;
        for (float v : mix(silenced, 7000))
            ASSERT_EQ(v, 0.0f);
        // The samples are dropped; this only moves the reference on by the same 7000 frames,
        // without which the comparison below would be out of step.
        mix(heard, 7000);
        EXPECT_EQ(counted->frames_read, read_before);
        silence(false);
        EXPECT_EQ(mix(silenced, 3000), mix(heard, 3000));
        // The reference voice's id was not kept. It is the first voice on a fresh server, whose id
        // is 1.
        EXPECT_EQ(silenced.get_voice_position(voice), heard.get_voice_position(1));
    }
}

// At the mix rate and pitch 1, on a frame, the mix is the sound itself, to the bit.
TEST(AudioServerMix, AtTheMixRateAndPitchOneTheMixIsTheSoundItself) {
    AudioServer s;
    const auto sound = noise(5000, 44100);
    sound->set_loop(false);
    start(s, sound);
    const std::vector<float> out = mix(s, 5100);
    // The expected samples come straight from a playback of the stream, bypassing the mixer.
    auto p = sound->instantiate_playback();
    std::vector<float> want(2 * 5100, 0.0f);
    // The read stops at the sound's 5000 frames. The other 100 keep the zeros they were created
    // with, so the comparison also covers the silence after the end.
    ASSERT_EQ(p->read(want.data(), 5100), 5000);
    EXPECT_EQ(out, want);
}

TEST(AudioServerMix, PitchScalesTheLength) {
    struct Case {
        double pitch;
        int audible;
    };
    // Length is 1000 / pitch: at pitch 4 the voice steps over four source frames per output frame
    // and lasts 250. Mixing 3000 frames outlasts even the slowest case, so no voice may remain.
    for (const Case c : {Case{1.0, 1000}, Case{2.0, 500}, Case{0.5, 2000}, Case{4.0, 250}}) {
        AudioServer s;
        start(s, constant(1.0f, 1000), {0, c.pitch, 0});
        EXPECT_EQ(audible_frames(mix(s, 3000)), c.audible) << "pitch " << c.pitch;
        EXPECT_EQ(s.get_voice_count(), 0);
    }
}

TEST(AudioServerMix, PitchTwoReadsEveryOtherFrame) {
    AudioServer s;
    // Output frame f reads source frame 2 * f, so the samples run 0, 2/128, 4/128 and so on.
    start(s, ramp(100, 1.0f / 128), {0, 2.0, 0});
    const auto out = mix(s, 5);
    for (int f = 0; f < 5; ++f)
        EXPECT_EQ(out[2 * f], (2 * f) / 128.0f);
}

TEST(AudioServerMix, OtherSampleRatesAreInterpolatedLinearly) {
    AudioServer s;
    // A 22050 Hz sound moves half a source frame per output frame. Output frame 3 falls at 1.5,
    // midway between 1/128 and 2/128, and must be 1.5/128.
    start(s, ramp(100, 1.0f / 128, 22050));
    const auto out = mix(s, 300);
    for (int f = 0; f < 8; ++f)
        EXPECT_FLOAT_EQ(out[2 * f], f * 0.5f / 128.0f) << f;
    // Twice as long at the mix rate; the last half-step fades towards silence.
    EXPECT_EQ(audible_frames(out), 200);
    // Output frame 198 lands on source frame 99, the last one. Frame 199 lies half a step beyond
    // it and is still audible, which makes the length 200.
    EXPECT_FLOAT_EQ(out[2 * 198], 99.0f / 128.0f);
}

TEST(AudioServerMix, MonoGoesToBothSidesAndStereoKeepsItsSides) {
    AudioServer s;
    start(s, constant(0.25f, 4, 1));
    auto out = mix(s, 1);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], 0.25f);

    AudioServer t;
    t.start_voice(engine::AudioStreamWav::from_samples({0.25f, -0.5f, 0.25f, -0.5f}, 2, 44100), 0,
                  {}, {});
    out = mix(t, 1);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], -0.5f);
}

TEST(AudioServerMix, StartingPartWayIn) {
    AudioServer s;
    // Half a second at 44100 Hz is frame 22050. The ramp's step of 1/65536 keeps all 44100 values
    // exact and below full scale.
    const auto id = start(s, ramp(44100, 1.0f / 65536), {}, {}, 0.5);
    EXPECT_DOUBLE_EQ(s.get_voice_position(id), 0.5);
    EXPECT_EQ(mix(s, 1)[0], 22050.0f / 65536);
    EXPECT_NEAR(s.get_voice_position(id), 0.5 + 1.0 / 44100, 1e-12);
}

TEST(AudioServerMix, ALoopingStreamWrapsWithoutAGapAndNeverEnds) {
    AudioServer s;
    // Ten frames looped through a mix of 10000 make 1000 passes. Frame 10 must be frame 0 again,
    // so one extra or missing sample at a wrap would shift all that follow.
    auto r = ramp(10, 1.0f / 16);
    r->set_loop(true);
    bool ended = false;
    const auto id = start(s, r, {}, [&ended] { ended = true; });
    const auto out = mix(s, 10000);
    for (int f = 0; f < 10000; ++f)
        ASSERT_EQ(out[2 * f], (f % 10) / 16.0f) << f;
    EXPECT_FALSE(ended);
    EXPECT_TRUE(s.is_voice_active(id));
}

TEST(AudioServerMix, TheEndCallbackRunsAfterTheMixThatPlayedTheLastFrame) {
    AudioServer s;
    int ended = 0;
    const auto id = start(s, constant(0.5f, 100), {}, [&ended] { ++ended; });
    // One frame short of the end: the voice must still be active and the callback not yet run. The
    // next single frame completes it, and the mix after that shows that the callback does not
    // repeat.
    mix(s, 99);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(s.is_voice_active(id));
    mix(s, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s.is_voice_active(id));
    mix(s, 100);
    EXPECT_EQ(ended, 1);
}

TEST(AudioServerMix, AVoiceStartedFromAnEndCallbackBeginsAtTheNextMix) {
    AudioServer s;
    const auto tail = constant(0.5f, 10);
    // The callback starts a voice on the server that is running it. The first voice ends at frame
    // 10 of 15, and the remaining 5 must stay silent, with the new voice starting from its first
    // frame in the next mix.
    start(s, constant(0.25f, 10), {}, [&] { start(s, tail); });
    auto out = mix(s, 15);
    EXPECT_EQ(audible_frames(out), 10);
    out = mix(s, 15);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(audible_frames(out), 10);
}

TEST(AudioServerMix, VoicesStartedBetweenTwoMixesBeginOnTheSameSample) {
    AudioServer s;
    const auto r = ramp(2000, 1.0f / 4096);
    start(s, constant(0.0f, 5000));
    mix(s, 37);
    start(s, r, {0, 1, 1});
    // An empty mix between the two starts must not move the first voice. In step, the ramps add up
    // to 2 * f / 4096; one frame apart, they would give an odd multiple of 1/4096.
    mix(s, 0);
    start(s, r, {0, 1, 2});
    const auto out = mix(s, 1500);
    for (int f = 0; f < 1500; ++f)
        ASSERT_EQ(out[2 * f], 2.0f * f / 4096) << f;
}

TEST(AudioServerMix, StoppedAndUnplayableVoices) {
    AudioServer s;
    bool ended = false;
    const auto id = start(s, constant(0.5f, 100), {}, [&ended] { ended = true; });
    // Stopping takes effect at once and is not an end: the callback stays unrun however much is
    // mixed afterwards.
    s.stop_voice(id);
    EXPECT_FALSE(s.is_voice_active(id));
    EXPECT_EQ(audible_frames(mix(s, 200)), 0);
    EXPECT_FALSE(ended);

    Errors errors;
    // 0 is the id that stands for no voice. A null stream and one without samples both get it, and
    // neither adds to the voice count.
    EXPECT_EQ(s.start_voice(nullptr, 0, {}, {}), 0u);
    EXPECT_EQ(s.start_voice(std::make_shared<engine::AudioStreamWav>("none"), 0, {}, {}), 0u);
    EXPECT_EQ(s.get_voice_count(), 0);
}

TEST(AudioServerMix, StartingPastTheEndEndsAtTheNextMix) {
    AudioServer s;
    bool ended = false;
    // The sound lasts 100 frames and the start is 10 seconds in. The voice is accepted, plays
    // nothing, and still reports its end in the next mix.
    start(
        s, constant(0.5f, 100), {}, [&ended] { ended = true; }, 10.0);
    EXPECT_EQ(audible_frames(mix(s, 10)), 0);
    EXPECT_TRUE(ended);
}

// A mono stream at 44100 Hz whose frame i holds (i + 1) * step: never silent, every frame its own.
std::shared_ptr<engine::AudioStreamWav> counting(int frames, float step) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i + 1) * step;
    return engine::AudioStreamWav::from_samples(std::move(s), 1, 44100);
}

// The left channel of `frames` frames of a stream mixed alone from its start.
std::vector<float> alone(const std::shared_ptr<engine::AudioStreamWav>& stream, int frames) {
    AudioServer s;
    start(s, stream);
    const auto out = mix(s, frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f)
        left.push_back(out[2 * static_cast<size_t>(f)]);
    return left;
}

// Frames of a left channel until its last one that is not silent.
int heard_frames(const std::vector<float>& left) {
    int n = static_cast<int>(left.size());
    // Searching from the back means a zero sample inside the sound does not cut the count short. A
    // fully silent channel gives 0.
    while (n > 0 && left[static_cast<size_t>(n) - 1] == 0.0f)
        --n;
    return n;
}

struct FollowCase {
    const char* what;
    int lead_frames;
    int lead_rate;
    int frames_a_mix;  // how the mixing is cut up; blocks are 1024 frames within a mix
};

// Lets GoogleTest print a case by its description instead of dumping the struct's bytes.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.what;
}

class AudioServerFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(AudioServerFollow, AQueuedVoiceStartsOnTheSampleAfterItsLeadsLast) {
    const FollowCase& c = GetParam();
    const auto lead = constant(0.25f, c.lead_frames, 1, c.lead_rate);
    // Its first frame is 1/8192 rather than 0, so the exact sample where it starts can be seen. At
    // 8000 frames it outlasts the 6000 mixed and never ends within the test.
    const auto next = counting(8000, 1.0f / 8192);
    const int total = 6000;
    const std::vector<float> lead_alone = alone(lead, total);
    const std::vector<float> next_alone = alone(next, total);
    // Measured from the mixed sound, because the lead's own frame count is in its own rate: 555
    // frames at 22050 Hz last 1110 frames in the mix.
    const int ends_at = heard_frames(lead_alone);

    AudioServer s;
    std::vector<std::string> calls;
    int mixes = 0;
    const auto id = start(s, lead, {}, [&] { calls.push_back("end " + std::to_string(mixes)); });
    const auto queued = s.queue_voice(
        id, next, 0.0, {}, [&] { calls.push_back("start " + std::to_string(mixes)); }, {});
    ASSERT_NE(queued, 0u);
    // Until its lead ends, a queued voice has an id and counts as queued, but is neither active
    // nor part of the voice count.
    EXPECT_TRUE(s.is_voice_queued(queued));
    EXPECT_FALSE(s.is_voice_active(queued));
    EXPECT_EQ(s.get_voice_count(), 1);
    std::vector<float> left;
    int switched_in = -1;
    // The last piece is cut to what is left: 6000 frames in mixes of 4096 are 4096 and then 1904.
    for (int done = 0; done < total; done += c.frames_a_mix) {
        const auto out = mix(s, std::min(c.frames_a_mix, total - done));
        // Raised only after mix returns, so a callback run inside a mix records that mix's index
        // from 0.
        ++mixes;
        for (size_t i = 0; i < out.size(); i += 2)
            left.push_back(out[i]);
        if (switched_in < 0 && s.is_voice_active(queued)) switched_in = done;
    }
    for (int f = 0; f < total; ++f) {
        const float want = f < ends_at ? lead_alone[static_cast<size_t>(f)]
                                       : next_alone[static_cast<size_t>(f - ends_at)];
        ASSERT_EQ(left[static_cast<size_t>(f)], want) << c.what << ", frame " << f;
    }
    // Both callbacks run after the mix that played the lead's last frame, the end first.
    const int mix_of_switch = (ends_at - 1) / c.frames_a_mix;
    EXPECT_EQ(calls, (std::vector<std::string>{"end " + std::to_string(mix_of_switch),
                                               "start " + std::to_string(mix_of_switch)}))
        << c.what;
    EXPECT_EQ(switched_in, mix_of_switch * c.frames_a_mix) << c.what;
}

// The lengths 1000, 1024 and 1025 put the lead's last frame inside a block, on its final frame and
// on the first frame of the next one, the places where a switch could slip by a sample.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioServerFollow,
    ::testing::Values(FollowCase{"the lead ends inside a block", 1000, 44100, 4096},
                      FollowCase{"on the last frame of a block", 1024, 44100, 4096},
                      FollowCase{"on the first frame of a block", 1025, 44100, 4096},
                      FollowCase{"inside a frame's worth of mixing", 1000, 44100, 735},
                      FollowCase{"on the last frame of a mix", 1470, 44100, 735},
                      FollowCase{"after its first frame", 1, 44100, 64},
                      FollowCase{"resampled from 22050 Hz", 555, 22050, 735}));

// Layers switching together: a longer one is cut on the lead's end, a shorter one has ended by
// itself and stays silent until then, and what follows each starts on that one sample. The
// longer layer started first, so it is mixed before the lead that cuts it.
TEST(AudioServerMix, VoicesSetToEndWithALeadAreCutOnItsEnd) {
    AudioServer s;
    std::vector<std::string> ends;
    const auto longer =
        start(s, constant(0.125f, 5000), {0.0, 1.0, 2}, [&] { ends.push_back("longer"); });
    const auto lead =
        start(s, constant(0.25f, 1000), {0.0, 1.0, 1}, [&] { ends.push_back("lead"); });
    const auto shorter =
        start(s, constant(0.0625f, 300), {0.0, 1.0, 3}, [&] { ends.push_back("shorter"); });
    s.end_voice_with(longer, lead);
    s.end_voice_with(shorter, lead);
    // Three voices wait on the same lead, and all must start on frame 1000, including the one that
    // takes over the bus whose layer fell silent at frame 300.
    s.queue_voice(lead, constant(0.5f, 500), 0.0, {0.0, 1.0, 1}, {}, {});
    s.queue_voice(lead, constant(0.03125f, 500), 0.0, {0.0, 1.0, 2}, {}, {});
    s.queue_voice(lead, constant(0.015625f, 500), 0.0, {0.0, 1.0, 3}, {}, {});
    const auto out = mix(s, 2000);
    for (int f = 0; f < 2000; ++f) {
        // Each layer has its own power of two, so a sum shows which layers sound: 0.4375 for all
        // three, 0.375 once the short one is over, then 0.546875 for the three followers.
        const float want = f < 300    ? 0.125f + 0.25f + 0.0625f
                           : f < 1000 ? 0.125f + 0.25f
                           : f < 1500 ? 0.5f + 0.03125f + 0.015625f
                                      : 0.0f;
        ASSERT_EQ(out[2 * f], want) << "frame " << f;
    }
    EXPECT_EQ(ends, (std::vector<std::string>{"shorter", "lead"}));  // a cut is no end
    EXPECT_FALSE(s.is_voice_active(longer));
    EXPECT_EQ(s.get_voice_count(), 0);
}

TEST(AudioServerMix, StoppingALeadDropsWhatWaitsOnItAndLetsTheRestPlayOn) {
    AudioServer s;
    const auto lead = start(s, constant(0.25f, 100));
    const auto other = start(s, constant(0.125f, 300));
    s.end_voice_with(other, lead);
    bool started = false;
    const auto queued =
        s.queue_voice(lead, constant(0.5f, 100), 0.0, {}, [&started] { started = true; }, {});
    mix(s, 50);
    s.stop_voice(lead);
    EXPECT_FALSE(s.is_voice_queued(queued));
    // The other voice had played 50 of its 300 frames, so 250 remain. Stopping the lead released
    // it from the link instead of cutting it.
    const auto out = mix(s, 300);
    for (int f = 0; f < 300; ++f)
        ASSERT_EQ(out[2 * f], f < 250 ? 0.125f : 0.0f) << "frame " << f;
    EXPECT_FALSE(started);

    // Nothing waits on a voice that is not sounding, nor on itself.
    EXPECT_EQ(s.queue_voice(lead, constant(0.5f, 100), 0.0, {}, {}, {}), 0u);
    EXPECT_EQ(s.queue_voice(0, constant(0.5f, 100), 0.0, {}, {}, {}), 0u);
    const auto alone = start(s, constant(0.5f, 100));
    EXPECT_EQ(s.queue_voice(alone, nullptr, 0.0, {}, {}, {}), 0u);
    // Neither link may take hold, one being to itself and the other to the voice stopped above.
    // The voice therefore plays its full 100 frames.
    s.end_voice_with(alone, alone);
    s.end_voice_with(alone, lead);
    EXPECT_EQ(audible_frames(mix(s, 200)), 100);
}

// A voice that is to end with one lead and is itself the lead of another: cut before its own
// end, what waits on it is dropped; ended first on its own, what waits on it starts.
TEST(AudioServerMix, ALeadCutBeforeItsEndDropsItsFollowers) {
    struct Case {
        int first_frames;
        int second_frames;
        float want_after;  // the output once both have ended or been cut
    };
    // In the first case the second voice is cut at frame 500 of its 1000, so its follower is
    // dropped and frame 1100 is silent. In the other it ends by itself at 300, its follower starts
    // there, and at 1100 that follower sounds alone at 0.5.
    for (const Case c : {Case{500, 1000, 0.0f}, Case{1000, 300, 0.5f}}) {
        SCOPED_TRACE(c.first_frames);
        AudioServer s;
        const auto first = start(s, constant(0.25f, c.first_frames));
        const auto second = start(s, constant(0.125f, c.second_frames));
        s.end_voice_with(second, first);
        s.queue_voice(second, constant(0.5f, 5000), 0.0, {}, {}, {});
        const auto out = mix(s, 1200);
        // The second voice stops at whichever comes first, its own end or the first voice's. On
        // the frame before that, both still sound.
        const int second_ends = std::min(c.first_frames, c.second_frames);
        EXPECT_EQ(out[2 * (second_ends - 1)], 0.25f + 0.125f);
        EXPECT_EQ(out[2 * 1100], c.want_after);
    }
}

// A link that would close a ring is refused and the links made before it hold, wherever the
// ring is entered: here the earliest voice's own link is the one refused.
TEST(AudioServerMix, ALinkThatClosesARingIsRefused) {
    AudioServer s;
    const auto a = start(s, constant(0.25f, 300));
    const auto b = start(s, constant(0.125f, 600));
    const auto c = start(s, constant(0.0625f, 5000));
    s.end_voice_with(a, a);  // refused
    // c now waits on b and, by the next call, b on a. Linking a to c would then make each wait on
    // the next in a circle.
    s.end_voice_with(c, b);
    s.end_voice_with(b, a);
    s.end_voice_with(a, c);  // refused
    const auto out = mix(s, 2000);
    // Frame 299 is the last of a, with all three sounding: 0.25 + 0.125 + 0.0625.
    EXPECT_EQ(out[2 * 299], 0.4375f);
    // b is cut on a's end, and c, whose lead never reached its end, plays on.
    EXPECT_EQ(out[2 * 300], 0.0625f);
    EXPECT_EQ(out[2 * 1999], 0.0625f);
    EXPECT_EQ(s.get_voice_count(), 1);
}

TEST(AudioServerMix, AQueuedVoiceTakesWhatIsSetWhileItWaits) {
    AudioServer s;
    const auto lead = start(s, constant(0.25f, 100));
    // Queued to start a quarter of a second into a one-second sound. Its position reads 0.25 while
    // it waits, before any of it has been mixed.
    const auto queued = s.queue_voice(lead, constant(0.5f, 44100), 0.25, {}, {}, {});
    EXPECT_DOUBLE_EQ(s.get_voice_position(queued), 0.25);
    s.set_voice_volume_db(queued, AudioServer::linear_to_db(0.5));
    s.set_voice_bus(queued, 4);
    s.set_bus_mute(4, true);
    // The lead fills the first 100 frames; the queued voice then runs through the other 100
    // unheard, because the bus it was moved to is muted.
    auto out = mix(s, 200);
    EXPECT_EQ(out[2 * 99], 0.25f);
    EXPECT_EQ(out[2 * 100], 0.0f);
    // Muted, it moved on from where it was asked to start.
    EXPECT_NEAR(s.get_voice_position(queued), 0.25 + 100.0 / 44100, 1e-9);
    s.set_bus_mute(4, false);
    out = mix(s, 1);
    // Unmuted, 0.5 at half volume gives 0.25, so the volume set while it waited was kept. The
    // tolerance covers the trip through decibels.
    EXPECT_NEAR(out[0], 0.25f, 1e-6f);
}

TEST(AudioServerBuses, DefaultsNamesAndReset) {
    AudioServer s;
    EXPECT_EQ(s.get_bus_count(), AudioServer::kDefaultBusCount);
    EXPECT_GE(s.get_bus_count(), 20);
    EXPECT_EQ(s.get_bus_name(0), "Master");
    EXPECT_EQ(s.get_bus_index("Master"), 0);
    EXPECT_EQ(s.get_bus_index("Bus 7"), 7);
    EXPECT_EQ(s.get_bus_index("nothing"), -1);
    s.set_bus_name(1, "Music 1");
    s.set_bus_mute(1, true);
    s.set_bus_volume_db(2, -12);
    start(s, constant(0.5f, 100));
    // One bus name, one mute, one volume and one voice were changed beforehand, so each kind of
    // state is seen to return to its default.
    s.reset();
    EXPECT_EQ(s.get_bus_name(1), "Bus 1");
    EXPECT_FALSE(s.is_bus_mute(1));
    EXPECT_EQ(s.get_bus_volume_db(2), 0.0);
    EXPECT_EQ(s.get_voice_count(), 0);

    Errors errors;
    // A bus index out of range is reported once and changes nothing, and asking for its mute state
    // gives false.
    s.set_bus_mute(500, true);
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_FALSE(s.is_bus_mute(500));
}

TEST(AudioServerBuses, DecibelConversion) {
    EXPECT_EQ(AudioServer::db_to_linear(0), 1.0);
    EXPECT_NEAR(AudioServer::db_to_linear(-20), 0.1, 1e-12);
    EXPECT_NEAR(AudioServer::db_to_linear(20), 10.0, 1e-12);
    EXPECT_EQ(AudioServer::db_to_linear(-INFINITY), 0.0);
    // The floor gives exactly 0, not a tiny factor, while -79.9 dB still gives about 1.01e-4. NaN
    // also becomes 0, which keeps it from spreading into mixed samples.
    EXPECT_EQ(AudioServer::db_to_linear(AudioServer::kSilentDb), 0.0);
    EXPECT_EQ(AudioServer::db_to_linear(-120), 0.0);
    EXPECT_EQ(AudioServer::db_to_linear(NAN), 0.0);
    EXPECT_GT(AudioServer::db_to_linear(-79.9), 0.0);
    // Minus infinity is what silence converts to, and db_to_linear turns it back into 0.
    EXPECT_EQ(AudioServer::linear_to_db(0.0), -INFINITY);
    EXPECT_NEAR(AudioServer::linear_to_db(0.5), kHalfDb, 1e-12);
}

TEST(AudioServerAdvance, StepsMixWholeFramesAndCarryTheRest) {
    struct Case {
        double delta;
        int steps;
        int64_t frames;
    };
    // A step need not be a whole number of frames. 1/144 s is 306.25 frames, and 144 such steps
    // must still total 44100; a third of a frame taken nine times must give 3. Dropping the
    // remainder at each step would fall short.
    for (const Case c :
         {Case{1.0 / 60, 600, 441000}, Case{1.0 / 144, 144, 44100}, Case{1.0 / 30, 7, 10290},
          Case{0.1, 10, 44100}, Case{1.0 / 44100 / 3, 9, 3}}) {
        AudioServer s;
        for (int i = 0; i < c.steps; ++i) {
            s.advance(c.delta);
            // Taking the output at each step leaves the total alone: get_mixed_frames counts all
            // that was mixed, not what is still kept.
            std::vector<float> taken;
            s.take_output(taken);
        }
        EXPECT_EQ(s.get_mixed_frames(), c.frames) << "delta " << c.delta;
    }
    AudioServer s;
    for (int i = 0; i < 60; ++i) {
        s.advance(1.0 / 60);
        // At 60 steps a second each one is worth exactly 735 frames, so the count is checked after
        // each step for one that comes a frame early or late.
        ASSERT_EQ(s.get_mixed_frames(), 735 * (i + 1));
    }
    // Zero, negative and NaN steps mix nothing and leave the count as it was.
    s.advance(0.0);
    s.advance(-1.0);
    s.advance(NAN);
    EXPECT_EQ(s.get_mixed_frames(), 735 * 60);
}

TEST(AudioServerAdvance, TakeOutputHandsOverWhatWasMixedSinceTheLastTake) {
    AudioServer s;
    start(s, constant(0.5f, 2000));
    s.advance(1.0 / 60);
    s.advance(1.0 / 60);
    std::vector<float> out;
    s.take_output(out);
    ASSERT_EQ(out.size(), 2u * 1470);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2 * 1469], 0.5f);
    EXPECT_EQ(s.get_output_frames(), 0);
    // Nothing was mixed since the last take, so the vector that still held the earlier samples
    // must come back empty.
    s.take_output(out);
    EXPECT_TRUE(out.empty());
    s.advance(1.0 / 60);
    s.take_output(out);
    EXPECT_EQ(out.size(), 2u * 735);
    EXPECT_EQ(out[0], 0.5f);
    // The first take used 1470 of the voice's 2000 frames, leaving 530. Frame 529 of this take is
    // the voice's last and frame 530 is silent.
    EXPECT_EQ(out[2 * (2000 - 1470) - 2], 0.5f);
    EXPECT_EQ(out[2 * (2000 - 1470)], 0.0f);
}

TEST(AudioServerAdvance, UntakenOutputKeepsOnlyTheNewestSecond) {
    AudioServer s;
    // The ramp's 220500 frames times 1/262144 stay below 1.0 and are exact in float, so samples
    // name their frame even 5 seconds in.
    const float step = 1.0f / 262144;
    start(s, ramp(5 * 44100, step));
    for (int i = 0; i < 5 * 60 - 1; ++i)
        s.advance(1.0 / 60);
    EXPECT_EQ(s.get_output_frames(), AudioServer::kOutputCapFrames);
    s.advance(1.0 / 60);
    EXPECT_EQ(s.get_output_frames(), AudioServer::kOutputCapFrames);
    // A single step longer than the whole kept span must also leave just the cap. The ramp ended
    // at the 5 seconds already mixed, so these 3 seconds are silent.
    s.advance(3.0);  // one long step
    EXPECT_EQ(s.get_output_frames(), AudioServer::kOutputCapFrames);
    std::vector<float> out;
    s.take_output(out);
    ASSERT_EQ(out.size(), 2u * AudioServer::kOutputCapFrames);
    // The kept second is the last one mixed: silence after the ramp ended at 5 s.
    EXPECT_EQ(audible_frames(out), 0);

    AudioServer t;
    start(t, ramp(5 * 44100, step));
    for (int i = 0; i < 4 * 60; ++i)
        t.advance(1.0 / 60);
    t.take_output(out);
    ASSERT_EQ(out.size(), 2u * AudioServer::kOutputCapFrames);
    // After 4 seconds the kept part runs from second 3 to second 4, from frame 3 * 44100 up to
    // frame 4 * 44100 - 1.
    EXPECT_EQ(out[0], 3 * 44100 * step);
    EXPECT_EQ(out.back(), (4 * 44100 - 1) * step);
    // In order throughout, however often the kept second wrapped around.
    size_t out_of_order = 0;
    // Neighbouring frames differ by exactly one step, so a single frame lost, repeated or swapped
    // counts here.
    for (size_t i = 2; i < out.size(); i += 2)
        if (out[i] != out[i - 2] + step) ++out_of_order;
    EXPECT_EQ(out_of_order, 0u);
    // Taken, it starts again from nothing.
    t.advance(1.0 / 60);
    t.take_output(out);
    ASSERT_EQ(out.size(), 2u * 735);
    // The first sample after the take follows directly on the last one taken, so taking neither
    // loses nor repeats a frame.
    EXPECT_EQ(out[0], 4 * 44100 * step);
}

TEST(AudioServerAttach, TheTreeDrivesTheMixerAlsoWhilePaused) {
    AudioServer s;
    engine::SceneTree tree;
    s.attach(tree);
    // Attaching again to the same tree must not add a second node, which would mix each step
    // twice. The child count and the 735 frames below both show it.
    s.attach(tree);
    EXPECT_TRUE(s.is_attached());
    EXPECT_EQ(tree.get_root()->get_child_count(), 1);
    tree.step(1.0 / 60);
    EXPECT_EQ(s.get_mixed_frames(), 735);
    tree.set_paused(true);
    tree.step(1.0 / 60);
    EXPECT_EQ(s.get_mixed_frames(), 1470);

    // Attached elsewhere, the first tree no longer drives it.
    engine::SceneTree other;
    // Attaching moves the server. Stepping the first tree then leaves the count at 1470, and only
    // the second tree brings it to 3 * 735 = 2205.
    s.attach(other);
    tree.step(1.0 / 60);
    EXPECT_EQ(s.get_mixed_frames(), 1470);
    other.step(1.0 / 60);
    EXPECT_EQ(s.get_mixed_frames(), 2205);
}

TEST(AudioServerAttach, ServerAndTreeMayEndInEitherOrder) {
    {
        engine::SceneTree tree;
        {
            AudioServer s;
            s.attach(tree);
        }
        tree.step(1.0 / 60);  // the node outlives its server and does nothing
    }
    AudioServer s;
    {
        engine::SceneTree tree;
        s.attach(tree);
    }
    // The tree ended first this time, and the server must notice that it is no longer attached.
    // The reset after it must then work without the tree.
    EXPECT_FALSE(s.is_attached());
    s.reset();
}

}  // namespace
