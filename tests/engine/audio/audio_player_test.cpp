#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioPlayer;
using engine::AudioServer;
using namespace audio_test;

constexpr double kFrame = 1.0 / 60;

class AudioPlayerTest : public ::testing::Test {
  protected:
    AudioPlayerTest() {
        AudioServer::get().reset();
        AudioServer::get().attach(tree);
        scene = tree.set_current_scene(std::make_unique<engine::Node>("Scene"));
    }
    ~AudioPlayerTest() override { AudioServer::get().reset(); }

    AudioPlayer* player(std::shared_ptr<engine::AudioStream> stream, const char* name = "Player") {
        auto* p = scene->make_child<AudioPlayer>(name);
        p->set_stream(std::move(stream));
        return p;
    }
    std::vector<float> take() {
        std::vector<float> out;
        AudioServer::get().take_output(out);
        return out;
    }

    engine::SceneTree tree;
    engine::Node* scene = nullptr;
};

// The steps (counted from 1 after play()) in which `finished` fired.
std::vector<int> finishing_steps(engine::SceneTree& tree, AudioPlayer* p, double delta, int steps) {
    std::vector<int> fired;
    int step = 0;
    p->finished.connect([&] { fired.push_back(step); });
    for (step = 1; step <= steps; ++step)
        tree.step(delta);
    return fired;
}

struct FinishCase {
    const char* what;
    int frames;
    int rate;
    double pitch;
    double from;
    double delta;
    int step;
};

class AudioPlayerFinish : public AudioPlayerTest,
                          public ::testing::WithParamInterface<FinishCase> {};

TEST_P(AudioPlayerFinish, FiresInTheStepWhoseMixPlayedTheLastFrame) {
    const FinishCase& c = GetParam();
    AudioPlayer* p = player(constant(0.5f, c.frames, 1, c.rate));
    p->set_pitch_scale(c.pitch);
    p->play(c.from);
    EXPECT_TRUE(p->is_playing());
    std::vector<bool> playing;
    p->finished.connect([&] { playing.push_back(p->is_playing()); });
    const auto fired = finishing_steps(tree, p, c.delta, c.step + 20);
    ASSERT_EQ(fired.size(), 1u) << c.what;
    EXPECT_EQ(fired[0], c.step) << c.what;
    EXPECT_FALSE(playing[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioPlayerFinish,
    ::testing::Values(FinishCase{"0.5 s at 1/60 s steps", 22050, 44100, 1.0, 0.0, kFrame, 30},
                      FinishCase{"one frame more", 22051, 44100, 1.0, 0.0, kFrame, 31},
                      FinishCase{"one frame less", 22049, 44100, 1.0, 0.0, kFrame, 30},
                      FinishCase{"pitch 2 halves the length", 22050, 44100, 2.0, 0.0, kFrame, 15},
                      FinishCase{"pitch 0.5 doubles it", 22050, 44100, 0.5, 0.0, kFrame, 60},
                      FinishCase{"from the middle", 22050, 44100, 1.0, 0.25, kFrame, 15},
                      FinishCase{"another sample rate", 22050, 22050, 1.0, 0.0, kFrame, 60},
                      FinishCase{"steps of fractional frames", 22050, 44100, 1.0, 0.0, 1.0 / 144,
                                 72},
                      FinishCase{"one long step", 22050, 44100, 1.0, 0.0, 2.0, 1}));

// How long a sound plays (its length, its pitch) never decides when the tree comes to rest:
// a tree with a timer rests when the timer is done, whatever still sounds.
TEST_F(AudioPlayerTest, APlayingSoundIsNoWorkTheTreeWaitsFor) {
    for (const double pitch : {0.5, 1.0, 1.5}) {
        SCOPED_TRACE(pitch);
        AudioPlayer* p = player(constant(0.5f, 44100 * 4));
        p->set_pitch_scale(pitch);
        p->play();
        tree.create_timer(0.1);
        int steps = 0;
        while (tree.has_pending_work() && steps < 1000) {
            tree.step(kFrame);
            ++steps;
        }
        EXPECT_EQ(steps, 6);
        EXPECT_TRUE(p->is_playing());
        p->queue_free();
        tree.step(kFrame);
        take();
    }
}

TEST_F(AudioPlayerTest, APlayStartedDuringAFrameBeginsWithTheNextFramesMix) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    tree.step(kFrame);
    p->play();
    take();
    EXPECT_EQ(p->get_playback_position(), 0.0);
    const auto fired = finishing_steps(tree, p, kFrame, 40);
    EXPECT_EQ(fired, std::vector<int>{30});
}

TEST_F(AudioPlayerTest, PlayersStartedInTheSameFrameStartOnTheSameSample) {
    const auto r = ramp(4000, 1.0f / 8192);
    AudioPlayer* a = player(r, "A");
    AudioPlayer* b = player(r, "B");
    a->set_bus(1);
    b->set_bus(2);
    // Something else plays already, so the mixer is mid-way through its frames.
    player(constant(0.0f, 10000), "Other")->play();
    tree.step(kFrame / 3);
    tree.step(kFrame);
    take();
    // Two nodes start their players from their own calls within one frame.
    tree.call_deferred([a] { a->play(); });
    tree.step(kFrame);
    b->play();
    take();
    tree.step(kFrame);
    tree.step(kFrame);
    const auto out = take();
    ASSERT_EQ(out.size(), 2u * 1470);
    for (int f = 0; f < 1470; ++f)
        ASSERT_EQ(out[2 * f], 2.0f * f / 8192) << f;
}

TEST_F(AudioPlayerTest, ALoopingStreamPlaysOnAndNeverFinishes) {
    auto s = ramp(4410, 1.0f / 8192);
    s->set_loop(true);
    AudioPlayer* p = player(s);
    p->play();
    const auto fired = finishing_steps(tree, p, kFrame, 120);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->get_playback_position(), 0.0, 1e-9);  // twenty whole loops
    const auto out = take();
    for (int f = 0; f < 4410 * 3; ++f)
        ASSERT_EQ(out[2 * f], (f % 4410) / 8192.0f) << f;
}

TEST_F(AudioPlayerTest, StopAndReplayEndASoundWithoutFinished) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    p->play();
    tree.step(kFrame);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    tree.step(kFrame);
    take();
    tree.step(kFrame);
    EXPECT_EQ(audible_frames(take()), 0);

    p->play();
    for (int i = 0; i < 10; ++i)
        tree.step(kFrame);
    p->play();  // from the start again
    EXPECT_EQ(p->get_playback_position(), 0.0);
    const auto fired = finishing_steps(tree, p, kFrame, 40);
    EXPECT_EQ(fired, std::vector<int>{30});

    p->play();
    p->set_stream(constant(0.5f, 100));  // a new stream stops the old one
    EXPECT_FALSE(p->is_playing());
}

TEST_F(AudioPlayerTest, AFinishedHandlerMayPlayAgain) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    p->finished.connect([p] { p->play(); }, p);
    p->play();
    const auto fired = finishing_steps(tree, p, kFrame, 95);
    EXPECT_EQ(fired, (std::vector<int>{30, 60, 90}));
}

TEST_F(AudioPlayerTest, FinishedSignalsFollowTheOrderOfTheirPlays) {
    AudioPlayer* first = player(constant(0.5f, 22050), "First");
    AudioPlayer* second = player(constant(0.5f, 22050), "Second");
    std::vector<std::string> order;
    first->finished.connect([&] { order.push_back("first"); });
    second->finished.connect([&] { order.push_back("second"); });
    second->play();
    first->play();
    for (int i = 0; i < 30; ++i)
        tree.step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(AudioPlayerTest, AFreedPlayerStopsItsSound) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    bool fired = false;
    p->finished.connect([&fired] { fired = true; });
    p->play();
    tree.step(kFrame);
    EXPECT_EQ(AudioServer::get().get_voice_count(), 1);
    p->queue_free();
    tree.step(kFrame);
    EXPECT_EQ(AudioServer::get().get_voice_count(), 0);
    take();
    for (int i = 0; i < 40; ++i)
        tree.step(kFrame);
    EXPECT_EQ(audible_frames(take()), 0);
    EXPECT_FALSE(fired);
}

// Destroys a player in its own advance, after the mixer's node has advanced.
struct Destroyer : engine::Node {
    AudioPlayer* player = nullptr;
    void _advance(double) override {
        if (player) player->get_parent()->remove_child(player).reset();
        player = nullptr;
    }
};

TEST_F(AudioPlayerTest, APlayerDestroyedAfterItsSoundEndedInTheFrameDoesNotSignal) {
    AudioPlayer* p = player(constant(0.5f, 735));
    bool fired = false;
    p->finished.connect([&fired] { fired = true; });
    p->play();
    scene->make_child<Destroyer>()->player = p;
    tree.step(kFrame);
    EXPECT_FALSE(fired);
    EXPECT_EQ(AudioServer::get().get_voice_count(), 0);
}

TEST_F(AudioPlayerTest, WithoutAPlayableStreamNothingPlays) {
    Errors errors;
    AudioPlayer* none = player(nullptr, "None");
    none->play();
    AudioPlayer* bad = player(engine::AudioStream::load("/nonexistent/sound.wav"), "Bad");
    bad->play();
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_FALSE(none->is_playing());
    EXPECT_FALSE(bad->is_playing());
    EXPECT_FALSE(tree.has_pending_work());
    int fired = 0;
    none->finished.connect([&fired] { ++fired; });
    bad->finished.connect([&fired] { ++fired; });
    for (int i = 0; i < 10; ++i)
        tree.step(kFrame);
    EXPECT_EQ(fired, 0);
}

TEST_F(AudioPlayerTest, VolumeAndBusApplyAlsoWhilePlaying) {
    AudioPlayer* p = player(constant(0.5f, 44100));
    p->set_volume_linear(0.5);
    EXPECT_NEAR(p->get_volume_db(), 20.0 * std::log10(0.5), 1e-12);
    EXPECT_NEAR(p->get_volume_linear(), 0.5, 1e-12);
    p->play();
    tree.step(kFrame);
    EXPECT_NEAR(take()[0], 0.25f, 1e-6);
    p->set_volume_db(-INFINITY);
    tree.step(kFrame);
    EXPECT_EQ(audible_frames(take()), 0);
    p->set_volume_db(0);
    p->set_bus(5);
    AudioServer::get().set_bus_mute(5, true);
    tree.step(kFrame);
    EXPECT_EQ(audible_frames(take()), 0);
    AudioServer::get().set_bus_mute(5, false);
    AudioServer::get().set_bus_volume_db(5, 20.0 * std::log10(0.5));
    tree.step(kFrame);
    EXPECT_NEAR(take()[0], 0.25f, 1e-6);
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->get_playback_position(), 4.0 / 60, 1e-9);
}

TEST_F(AudioPlayerTest, PitchScaleRejectsNonPositiveValues) {
    Errors errors;
    AudioPlayer* p = player(constant(0.5f, 100));
    p->set_pitch_scale(1.5);
    p->set_pitch_scale(0.0);
    p->set_pitch_scale(-2.0);
    p->set_pitch_scale(NAN);
    EXPECT_EQ(p->get_pitch_scale(), 1.5);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST_F(AudioPlayerTest, SoundGoesOnWhileTheTreeIsPaused) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    p->play();
    tree.set_paused(true);
    const auto fired = finishing_steps(tree, p, kFrame, 35);
    EXPECT_EQ(fired, std::vector<int>{30});
}

}  // namespace
