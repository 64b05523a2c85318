/*
 * Plays streams of known sample values through the shared AudioServer and checks when `finished`
 * fires and which samples come out of the mix. Sound is mixed inside tree.step(), as many frames
 * as the step's length covers, and take_output() then hands over what was mixed since the last
 * call. The signal comes later in the same step than the mix, so tests can act on a player in
 * between. Calls made between steps take effect in the next mix.
 */
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "tests/engine/audio/audio_test_util.h"

namespace {

using engine::AudioPlayer;
using engine::AudioServer;
using namespace audio_test;

// At 44100 frames per second a step of this length mixes 735 frames. The expected steps and sample
// positions below rest on that number.
constexpr double kFrame = 1.0 / 60;

// The server is a single object shared by all tests, so it is reset before it is attached to this
// test's tree.
class AudioPlayerTest : public ::testing::Test {
  protected:
    AudioPlayerTest() {
        AudioServer::get().reset();
        AudioServer::get().attach(tree);
        scene = tree.set_current_scene(std::make_unique<engine::Node>("Scene"));
    }
    // A destructor's body runs before its members are destroyed, so the server is reset while the
    // tree and its players still exist.
    ~AudioPlayerTest() override { AudioServer::get().reset(); }

    AudioPlayer* player(std::shared_ptr<engine::AudioStream> stream, const char* name = "Player") {
        auto* p = scene->make_child<AudioPlayer>(name);
        p->set_stream(std::move(stream));
        return p;
    }
    // Hands over the mixed output, left and right samples alternating, so the left sample of frame
    // f is at 2 * f. Several tests call this just to discard what came before the part they check.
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
    // Declared outside the loop because the handler reads it at the moment the signal fires.
    int step = 0;
    p->finished.connect([&] { fired.push_back(step); });
    for (step = 1; step <= steps; ++step)
        tree.step(delta);
    return fired;
}

// The expected `step` is the playing time divided by `delta`, rounded up. The playing time is
// `frames` / `rate` less `from` in seconds, divided by `pitch`. For 22051 frames, 30 steps of 735
// cover 22050, and the one left over needs step 31.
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
    // Records the state as a handler sees it: the player must already count as stopped when the
    // signal arrives.
    p->finished.connect([&] { playing.push_back(p->is_playing()); });
    // Runs 20 steps past the expected one, so that a late or second signal shows up in the list.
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
        // The timer of 0.1 s takes 6 steps of 1/60 s, while the sound lasts 4 s at pitch 1. The
        // limit of 1000 keeps a tree that never rests from hanging the test.
        while (tree.has_pending_work() && steps < 1000) {
            tree.step(kFrame);
            ++steps;
        }
        EXPECT_EQ(steps, 6);
        EXPECT_TRUE(p->is_playing());
        // Removes the player and empties the output so that the next pitch starts with nothing
        // sounding.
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
    // Nothing is mixed between steps, so the position is still 0, and the sound then needs its
    // full 30 steps.
    EXPECT_EQ(p->get_playback_position(), 0.0);
    const auto fired = finishing_steps(tree, p, kFrame, 40);
    EXPECT_EQ(fired, std::vector<int>{30});
}

// Both players sound the same ramp, so frame f must be exactly 2 * f / 8192. If one started a
// frame late, the sum would be smaller by 1 / 8192. Dividing by a power of two keeps the values
// exact in a float.
TEST_F(AudioPlayerTest, PlayersStartedInTheSameFrameStartOnTheSameSample) {
    const auto r = ramp(4000, 1.0f / 8192);
    AudioPlayer* a = player(r, "A");
    AudioPlayer* b = player(r, "B");
    a->set_bus(1);
    b->set_bus(2);
    // Something else plays already, so the mixer is mid-way through its frames.
    player(constant(0.0f, 10000), "Other")->play();
    // A third of a step, 245 frames, puts the mixer at a position that is no multiple of 735.
    tree.step(kFrame / 3);
    tree.step(kFrame);
    take();
    // Two nodes start their players from their own calls within one frame.
    tree.call_deferred([a] { a->play(); });
    // The deferred play of `a` runs inside this step and the play of `b` comes after it. Both must
    // wait for the next mix, so this step's output is thrown away.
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

// 120 steps mix 88200 frames, exactly 20 loops of 4410, which is why the position is back at 0.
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
    // At each wrap, sample 4409 must be followed directly by sample 0, with no gap and no repeat.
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
    // Ten steps in, the first play would need 20 more. A signal at step 30 alone shows that the
    // replaced play sent none and that the new one ran its full length.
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
    // A play started in the handler begins with the next step's mix, so each round takes the same
    // 30 steps.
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
    // Played in the reverse of the order in which they were made, so that creation order cannot
    // pass for play order.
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
    // 40 steps are more than the 29 the sound had left, so neither samples nor a signal may appear
    // in them.
    for (int i = 0; i < 40; ++i)
        tree.step(kFrame);
    EXPECT_EQ(audible_frames(take()), 0);
    EXPECT_FALSE(fired);
}

// Destroys a player in its own advance, after the mixer's node has advanced.
struct Destroyer : engine::Node {
    AudioPlayer* player = nullptr;
    void _advance(double) override {
        // remove_child() hands back ownership, and reset() destroys the player at once. The
        // pointer is cleared afterwards so that later frames do nothing.
        if (player) player->get_parent()->remove_child(player).reset();
        player = nullptr;
    }
};

TEST_F(AudioPlayerTest, APlayerDestroyedAfterItsSoundEndedInTheFrameDoesNotSignal) {
    // 735 frames fill exactly one step: the sound ends in this step's mix, and its signal is still
    // waiting when the Destroyer takes the player away.
    AudioPlayer* p = player(constant(0.5f, 735));
    bool fired = false;
    p->finished.connect([&fired] { fired = true; });
    p->play();
    scene->make_child<Destroyer>()->player = p;
    tree.step(kFrame);
    EXPECT_FALSE(fired);
    EXPECT_EQ(AudioServer::get().get_voice_count(), 0);
}

// Acts on a player in its own advance, after the mixer's node has advanced.
struct Actor : engine::Node {
    std::function<void()> act;
    void _advance(double) override {
        if (act) act();
        // Cleared after one call. Actors from earlier cases stay in the scene, and their functions
        // refer to variables of a loop pass that is over.
        act = nullptr;
    }
};

// A sound that ended in this frame's mix, while its `finished` waits for the frame's
// completions: a new play or a stop before then ends it without the signal, like any other.
TEST_F(AudioPlayerTest, AFinishedNotYetFiredIsDroppedByAPlayOrStopBeforeIt) {
    struct Case {
        const char* what;
        std::function<void(AudioPlayer*)> act;
        std::vector<int> fired;
    };
    const std::vector<Case> cases{
        {"played again", [](AudioPlayer* p) { p->play(); }, {2}},
        {"stopped", [](AudioPlayer* p) { p->stop(); }, {}},
        {"given a new stream", [](AudioPlayer* p) { p->set_stream(constant(0.5f, 700)); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioPlayer* p = player(constant(0.5f, 700));
        p->play();
        scene->make_child<Actor>()->act = [&] { c.act(p); };
        EXPECT_EQ(finishing_steps(tree, p, kFrame, 3), c.fired);
        p->queue_free();
        tree.step(kFrame);
    }
}

TEST_F(AudioPlayerTest, WithoutAPlayableStreamNothingPlays) {
    Errors errors;
    AudioPlayer* none = player(nullptr, "None");
    none->play();
    AudioPlayer* bad = player(engine::AudioStream::load("/nonexistent/sound.wav"), "Bad");
    bad->play();
    // One error in all: playing a null stream reports nothing, and playing the stream that failed
    // to load adds nothing to the one line already there.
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
    // Half the amplitude is about -6.02 dB, so the constant 0.5 is heard as 0.25.
    p->set_volume_linear(0.5);
    EXPECT_NEAR(p->get_volume_db(), 20.0 * std::log10(0.5), 1e-12);
    EXPECT_NEAR(p->get_volume_linear(), 0.5, 1e-12);
    p->play();
    tree.step(kFrame);
    EXPECT_NEAR(take()[0], 0.25f, 1e-6);
    // Minus infinity in dB is a factor of 0, which means silence but not a stop.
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
    // Four steps were mixed, two of them silent, and the position counts them all.
    EXPECT_NEAR(p->get_playback_position(), 4.0 / 60, 1e-9);
}

TEST_F(AudioPlayerTest, PitchScaleRejectsNonPositiveValues) {
    Errors errors;
    AudioPlayer* p = player(constant(0.5f, 100));
    p->set_pitch_scale(1.5);
    p->set_pitch_scale(0.0);
    p->set_pitch_scale(-2.0);
    // NAN is false in every ordered comparison, so a plain test for values of 0 or less would let
    // it through.
    p->set_pitch_scale(NAN);
    EXPECT_EQ(p->get_pitch_scale(), 1.5);
    EXPECT_EQ(errors.lines.size(), 3u);
}

// The left channel of everything mixed in `n` steps.
std::vector<float> left_of_steps(engine::SceneTree& tree, int n) {
    // Takes the output after each step and keeps every other sample, so index f in the result is
    // the frame number counted from the first step run here.
    std::vector<float> left;
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        tree.step(kFrame);
        AudioServer::get().take_output(out);
        for (size_t k = 0; k < out.size(); k += 2)
            left.push_back(out[k]);
    }
    return left;
}

// The first sound covers frames 0 to 999 and ends in step 2, which mixes 735 to 1469. The second
// runs to frame 2999 and ends in step 5, which mixes 2940 to 3674.
TEST_F(AudioPlayerTest, AQueuedSoundFollowsOnTheNextSampleAndBecomesThePlayersSound) {
    const auto first = constant(0.25f, 1000);
    const auto second = constant(0.5f, 2000);
    AudioPlayer* p = player(first);
    p->play();
    p->queue(second);
    EXPECT_TRUE(p->has_queued());
    std::vector<int> fired;
    int step = 1;
    bool took_over = false;
    p->finished.connect([&] {
        fired.push_back(step);
        // By the time the first signal arrives the player must already show the second sound as
        // its own and count as playing.
        if (fired.size() == 1) took_over = p->is_playing() && p->get_stream() == second;
    });
    std::vector<float> left;
    for (; step <= 6; ++step) {
        const auto part = left_of_steps(tree, 1);
        left.insert(left.end(), part.begin(), part.end());
    }
    for (size_t f = 0; f < left.size(); ++f)
        ASSERT_EQ(left[f], f < 1000 ? 0.25f : f < 3000 ? 0.5f : 0.0f) << "frame " << f;
    EXPECT_EQ(fired, (std::vector<int>{2, 5}));  // both sounds reached their ends
    EXPECT_TRUE(took_over);
    EXPECT_FALSE(p->has_queued());
    EXPECT_FALSE(p->is_playing());
}

// Stems of one piece: the second player's sound is cut where the first's ends, and what each
// queued starts on that sample. A cut is no end: only the lead's sound finishes there.
TEST_F(AudioPlayerTest, ASoundQueuedAfterAnotherPlayersEndsThisOneThere) {
    AudioPlayer* lead = player(constant(0.25f, 1000), "Lead");
    AudioPlayer* layer = player(constant(0.125f, 5000), "Layer");
    lead->set_bus(1);
    layer->set_bus(2);
    int layer_finished = 0;
    layer->finished.connect([&layer_finished] { ++layer_finished; });
    lead->play();
    layer->play();
    lead->queue(constant(0.5f, 500));
    // Given another player, queue() starts this sound where that player's current one ends and
    // cuts the layer's own sound there, at frame 1000 of its 5000.
    layer->queue(constant(0.0625f, 2000), *lead);
    const auto left = left_of_steps(tree, 5);
    for (size_t f = 0; f < left.size(); ++f) {
        // The sums of what sounds: 0.25 + 0.125 up to 1000, 0.5 + 0.0625 up to 1500 where the lead
        // ends, then 0.0625 alone until 3000.
        const float want = f < 1000 ? 0.375f : f < 1500 ? 0.5625f : f < 3000 ? 0.0625f : 0.0f;
        ASSERT_EQ(left[f], want) << "frame " << f;
    }
    // The one signal is for the queued sound that ran out at frame 3000; the cut at 1000 gives
    // none.
    EXPECT_EQ(layer_finished, 1);
}

// A handler that queues the sound again after each end keeps it looping on the sample.
TEST_F(AudioPlayerTest, QueueingTheSoundAgainAtEachEndLoopsWithoutAGap) {
    const auto r = ramp(1000, 1.0f / 2048);
    AudioPlayer* p = player(r);
    int ends = 0;
    p->finished.connect([&] {
        ++ends;
        // Ends lie 1000 frames apart and a step mixes 735, so no step holds two ends and the
        // handler has time to queue the next round.
        p->queue(p->get_stream());
    });
    p->play();
    // The first repeat is queued by hand, because the handler does not run before the first end.
    p->queue(r);
    const auto left = left_of_steps(tree, 180);
    for (size_t f = 0; f < left.size(); ++f)
        ASSERT_EQ(left[f], static_cast<float>(f % 1000) / 2048) << "frame " << f;
    // 180 steps mix 132300 frames, which is 132 whole rounds.
    EXPECT_EQ(ends, static_cast<int>(left.size() / 1000));
}

TEST_F(AudioPlayerTest, WhatDropsAQueuedSound) {
    const auto sound = constant(0.25f, 1000);
    const auto next = constant(0.5f, 1000);
    struct Case {
        const char* what;
        std::function<void(AudioPlayer* lead, AudioPlayer* layer)> act;
        float layer_after;  // what is heard of the layer once the lead's sound would have ended
    };
    const std::vector<Case> cases{
        {"the layer stops", [](AudioPlayer*, AudioPlayer* layer) { layer->stop(); }, 0.0f},
        {"the layer plays again", [](AudioPlayer*, AudioPlayer* layer) { layer->play(); }, 0.125f},
        {"the layer gets a new stream",
         [](AudioPlayer*, AudioPlayer* layer) { layer->set_stream(constant(0.25f, 100)); }, 0.0f},
        {"the lead stops: the layer plays on",
         [](AudioPlayer* lead, AudioPlayer*) { lead->stop(); }, 0.125f},
        {"the lead plays again", [](AudioPlayer* lead, AudioPlayer*) { lead->play(); }, 0.125f},
        {"the lead is freed", [](AudioPlayer* lead, AudioPlayer*) { lead->queue_free(); }, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioPlayer* lead = player(sound, "Lead");
        AudioPlayer* layer = player(constant(0.125f, 44100), "Layer");
        lead->set_bus(1);
        layer->set_bus(2);
        lead->play();
        layer->play();
        layer->queue(next, *lead);
        ASSERT_TRUE(layer->has_queued());
        c.act(lead, layer);
        take();
        tree.step(kFrame);
        tree.step(kFrame);
        const auto out = take();
        EXPECT_FALSE(layer->has_queued());
        // Frame 1200 lies after the lead's end at 1000 and within the 1470 frames mixed. A queued
        // sound that had survived would be heard here as 0.5.
        EXPECT_EQ(out[2 * 1200], c.layer_after);
        if (is_instance_valid(lead->get_instance_id())) lead->queue_free();
        layer->queue_free();
        tree.step(kFrame);
    }
}

// A sound can only be queued after one that is playing. Refused requests leave the layer's own
// sound alone: it plays through frame 999 and silence follows.
TEST_F(AudioPlayerTest, NothingIsQueuedAfterAPlayerThatPlaysNothing) {
    AudioPlayer* lead = player(constant(0.25f, 1000), "Lead");
    AudioPlayer* layer = player(constant(0.125f, 1000), "Layer");
    layer->play();
    layer->queue(constant(0.5f, 1000), *lead);
    EXPECT_FALSE(layer->has_queued());
    lead->queue(constant(0.5f, 1000));
    EXPECT_FALSE(lead->has_queued());
    const auto left = left_of_steps(tree, 3);
    EXPECT_EQ(left[999], 0.125f);
    EXPECT_EQ(left[1000], 0.0f);
}

TEST_F(AudioPlayerTest, AQueuedSoundTakesTheVolumePitchAndBusSetWhileItWaits) {
    AudioPlayer* p = player(constant(0.25f, 1000));
    p->play();
    p->queue(constant(0.5f, 44100));
    p->set_volume_linear(0.5);
    p->set_pitch_scale(2.0);
    p->set_bus(3);
    AudioServer::get().set_bus_volume_db(3, 20.0 * std::log10(0.5));
    const auto left = left_of_steps(tree, 3);
    // Three factors: the sample 0.25, the player's volume 0.5 and the bus volume 0.5.
    EXPECT_NEAR(left[100], 0.25f * 0.5f * 0.5f, 1e-6f);  // the sound at pitch 2 on bus 3
    // At pitch 2 the first sound's 1000 frames last 500 frames of output, so frame 600 already
    // belongs to the queued one.
    EXPECT_NEAR(left[600], 0.5f * 0.5f * 0.5f, 1e-6f);
    // Three steps mix 2205 frames. The last 1705 belong to the queued sound and move through it at
    // double speed, which gives 3410 / 44100 s.
    EXPECT_NEAR(p->get_playback_position(), (3 * 735 - 500) * 2.0 / 44100, 1e-9);
}

TEST_F(AudioPlayerTest, SoundGoesOnWhileTheTreeIsPaused) {
    AudioPlayer* p = player(constant(0.5f, 22050));
    p->play();
    // Mixing and the signal both go on under pause: the sound ends in step 30, as it does in a
    // running tree.
    tree.set_paused(true);
    const auto fired = finishing_steps(tree, p, kFrame, 35);
    EXPECT_EQ(fired, std::vector<int>{30});
}

}  // namespace
