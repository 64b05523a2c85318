/*
 * Plays constant-valued sounds through a SoundEffectPlayer and reads the mixer's output back as
 * sample levels, so the sum of the levels tells which sounds are audible. The fixture hangs the
 * player under the scene of a stepped tree, and sound is mixed only as a test calls steps().
 * Because take() hands over what was mixed since the last call, each check sees just the stretch
 * after the previous one. The pitch tests need no mixing: they read the pitch scale from the voice
 * right after the play call.
 */
#include "game/shell/sound_effect_player.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/core/clock.h"
#include "game/catalogue/seeded_rng.h"
#include "game/shell/sound_effect.h"
#include "tests/shell/sound_effect_test_world.h"

namespace game {
namespace {

using testing::constant_sound;
using testing::distinct_levels;

class SoundEffectPlayerTest : public testing::SoundWorld {
  protected:
    // The player works on the fixture's own settings object and the tree's clock, so a test can
    // change a setting between two plays and hear the effect.
    SoundEffectPlayerTest() {
        // Step 10 is 0 dB, so a sound of 0.1 comes out of the mixer as 0.1 and the expected levels
        // are plain sums.
        settings->sound_volume = PlayerSettings::volume_step_to_db(10);
        sfx = scene->make_child<SoundEffectPlayer>(*settings, tree.clock());
    }
    SoundEffectPlayer* sfx = nullptr;
};

TEST_F(SoundEffectPlayerTest, HasTheThreeNamedVoices) {
    for (auto name : {SoundEffectPlayer::CARD_CHANNEL, SoundEffectPlayer::MOVEMENT_CHANNEL,
                      SoundEffectPlayer::HIGHLIGHT_CHANNEL})
        EXPECT_NE(sfx->get_node_as<CardSoundEffectPlayer>(name), nullptr) << name;
}

TEST_F(SoundEffectPlayerTest, ASoundCutsThePreviousOneOnItsChannelOnly) {
    sfx->play_card_sound(constant_sound(0.1f, 2.0), false);
    sfx->play_card_movement_sound(constant_sound(0.05f, 2.0), false);
    sfx->play_card_highlight_sound(constant_sound(0.02f, 2.0), false);
    steps(3);
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.17f}));

    // 0.3 replaces 0.1 on the card channel: 0.3 + 0.05 + 0.02 = 0.37. Had the old sound kept
    // playing, the level would be 0.47.
    sfx->play_card_sound(constant_sound(0.3f, 2.0), false);
    steps(3);
    // The first card sound is gone; movement and highlight play on.
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.37f}));

    // 0.2 replaces 0.05 on the movement channel: 0.3 + 0.2 + 0.02 = 0.52.
    sfx->play_card_movement_sound(constant_sound(0.2f, 2.0), false);
    steps(3);
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.52f}));
    EXPECT_TRUE(sfx->card_voice()->is_playing());
    EXPECT_TRUE(sfx->highlight_voice()->is_playing());
}

TEST_F(SoundEffectPlayerTest, PitchVariesBetweenHalfAndOneAndAHalfOnlyWhenAsked) {
    // The set both drops repeated pitches and sorts them, so its size counts the distinct draws
    // and its two ends are the lowest and highest pitch.
    std::set<double> pitches;
    for (int i = 0; i < 200; ++i) {
        sfx->play_card_movement_sound(constant_sound(0.1f, 0.1), true);
        const double p = sfx->movement_voice()->get_pitch_scale();
        EXPECT_GE(p, 0.5);
        EXPECT_LT(p, 1.5);
        pitches.insert(p);
    }
    EXPECT_GT(pitches.size(), 150u);  // each play draws its own pitch
    // The extremes must come near both ends of the range. If the draws are even, the chance that
    // 200 of them all miss the part below 0.7 is 0.8 to the power 200, so this does not fail by
    // luck.
    EXPECT_LT(*pitches.begin(), 0.7);
    EXPECT_GT(*pitches.rbegin(), 1.3);

    // The voice still carries the pitch of the last varied play, so a plain play has to set it
    // back to exactly 1.
    sfx->play_card_movement_sound(constant_sound(0.1f, 0.1), false);
    EXPECT_EQ(sfx->movement_voice()->get_pitch_scale(), 1.0);
}

TEST_F(SoundEffectPlayerTest, PitchDrawsLeaveTheSeededStreamsAlone) {
    SeededRNG rng;
    // One slot for each stream: the size must keep up with SeededRNG::STREAMS, whose length bounds
    // both loops.
    std::array<uint64_t, 5> before{};
    for (size_t i = 0; i < SeededRNG::STREAMS.size(); ++i)
        before[i] = (rng.*SeededRNG::STREAMS[i].member).get_state();
    for (int i = 0; i < 50; ++i) {
        sfx->play_card_sound(constant_sound(0.1f, 0.1), true);
        sfx->play_card_movement_sound(constant_sound(0.1f, 0.1), true);
        sfx->play_card_highlight_sound(constant_sound(0.1f, 0.1), true);
    }
    for (size_t i = 0; i < SeededRNG::STREAMS.size(); ++i)
        EXPECT_EQ((rng.*SeededRNG::STREAMS[i].member).get_state(), before[i])
            << SeededRNG::STREAMS[i].save_key;
    // Two players are not seeded alike: their pitch sequences differ.
    auto* other = scene->make_child<SoundEffectPlayer>(*settings, tree.clock());
    sfx->play_card_sound(constant_sound(0.1f, 0.1), true);
    other->play_card_sound(constant_sound(0.1f, 0.1), true);
    EXPECT_NE(sfx->card_voice()->get_pitch_scale(), other->card_voice()->get_pitch_scale());
}

// A stepped game plays the same pitches at every launch (each launch has a clock of its own).
TEST_F(SoundEffectPlayerTest, OnAManualClockThePitchesRepeatFromLaunchToLaunch) {
    std::vector<std::vector<double>> launches;
    for (int launch = 0; launch < 2; ++launch) {
        // Each pass builds a new manual clock and a new player, and nothing else differs between
        // the two passes. The pitches are compared exactly, without a tolerance.
        engine::Clock clock(engine::Clock::Mode::Manual);
        auto* player = scene->make_child<SoundEffectPlayer>(*settings, clock);
        std::vector<double> pitches;
        for (int i = 0; i < 20; ++i) {
            player->play_card_sound(constant_sound(0.1f, 0.1), true);
            pitches.push_back(player->card_voice()->get_pitch_scale());
        }
        launches.push_back(pitches);
        player->queue_free();
        // Gives the queued deletion a step to run while `clock`, which the player was built on, is
        // still alive; the clock goes at the end of this pass.
        steps(1);
    }
    EXPECT_EQ(launches[0], launches[1]);
}

TEST_F(SoundEffectPlayerTest, VolumeComesFromTheSoundSettingAtEachPlay) {
    struct Case {
        double step;
        float level;
    };
    // The setting scales the samples linearly: step 5 halves 0.5 to 0.25 and step 0 gives silence.
    // The sound of the previous case would last 1 s, but the new play cuts it, so one level is
    // left.
    for (const Case& c : {Case{10, 0.5f}, Case{5, 0.25f}, Case{0, 0.0f}}) {
        settings->sound_volume = PlayerSettings::volume_step_to_db(c.step);
        sfx->play_card_sound(constant_sound(0.5f, 1.0), false);
        steps(2);
        EXPECT_EQ(distinct_levels(take()), (std::vector<float>{c.level})) << "step " << c.step;
    }
    settings->sound_volume = PlayerSettings::volume_step_to_db(10);
    sfx->play_card_sound(constant_sound(0.5f, 1.0), false);
    EXPECT_DOUBLE_EQ(sfx->card_voice()->get_volume_db(), 0.0);
}

TEST_F(SoundEffectPlayerTest, APathIsLoadedWhenPlayedAndAMissingOneIsSilent) {
    sfx->card_voice()->play_card_sound(SoundEffect::ENTRIES[6].path, false);  // the lock
    EXPECT_TRUE(sfx->card_voice()->is_playing());

    testing::ErrorLines errors;
    // No step lies between the two plays, so the lock sound is still on the voice here. The failed
    // load must therefore also end the previous sound, and report itself in exactly one error
    // line.
    sfx->card_voice()->play_card_sound(std::string_view("sound_effects/no_such_sound.wav"), false);
    EXPECT_FALSE(sfx->card_voice()->is_playing());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("no_such_sound"), std::string::npos);
}

TEST_F(SoundEffectPlayerTest, NullSoundEndsThePreviousOneAndPlaysNothing) {
    sfx->play_card_sound(constant_sound(0.1f, 2.0), false);
    // One step of a 2 s sound: the voice is certainly still busy when the null sound arrives, so
    // only that call can have stopped it.
    steps(1);
    sfx->play_card_sound(nullptr, false);
    EXPECT_FALSE(sfx->card_voice()->is_playing());
}

}  // namespace
}  // namespace game
