// Checks the sounds and music that tools/audio_gen writes into the build's assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/io/resources.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/encounter_assets.h"
#include "game/shell/music_player.h"
#include "game/shell/sound_effect.h"
#include "tests/shell/sound_effect_test_world.h"

namespace game {
namespace {

using States = MusicPlayer::States;

const std::vector<float>& samples_of(const std::shared_ptr<engine::AudioStream>& s) {
    static const std::vector<float> none;
    auto wav = std::dynamic_pointer_cast<engine::AudioStreamWav>(s);
    return wav ? wav->get_samples() : none;
}

double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v)
        sum += static_cast<double>(x) * x;
    return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

float peak(const std::vector<float>& v) {
    float m = 0;
    for (float x : v)
        m = std::max(m, std::abs(x));
    return m;
}

class AudioGenTest : public testing::SoundWorld {
  protected:
    SystemParameters parameters;
};

TEST_F(AudioGenTest, EveryFloorHasEverySectionOfEveryStemWithEqualLengths) {
    auto* music = scene->make_child<MusicPlayer>(*settings, parameters);
    for (const auto& floor : MusicPlayer::FLOORS) {
        SCOPED_TRACE(std::string(floor.floor));
        // The player itself asks for the files: no plan can stall for want of stem 0.
        music->load_floor_tracks(floor.floor);
        const MusicPlayer::Sections* lists[5] = {&music->current_intro, &music->current_loop,
                                                 &music->current_bridge, &music->current_success,
                                                 &music->current_fail};
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(std::string(MusicPlayer::SECTIONS[s].folder));
            const auto& list = *lists[s];
            ASSERT_EQ(list.size(), 16u);
            for (int i = 0; i < 16; ++i) {
                ASSERT_NE(list[i], nullptr) << "stem " << i;
                ASSERT_TRUE(list[i]->is_valid()) << "stem " << i;
                EXPECT_EQ(list[i]->get_frame_count(), list[0]->get_frame_count()) << "stem " << i;
                EXPECT_EQ(list[i]->get_sample_rate(), list[0]->get_sample_rate()) << "stem " << i;
            }
            EXPECT_GT(list[0]->get_length(), 1.0);
            EXPECT_LT(list[0]->get_length(), 16.0);
        }
        EXPECT_GT(music->current_loop[0]->get_length(), music->current_bridge[0]->get_length());
    }
    for (auto path : {MusicPlayer::TITLE_TRACK, MusicPlayer::ELEVATOR_TRACK}) {
        ASSERT_TRUE(engine::resource_exists(path)) << path;
        auto s = engine::AudioStream::load_resource(path);
        EXPECT_TRUE(s->is_valid()) << path;
        EXPECT_GT(rms(samples_of(s)), 0.02) << path;
    }
}

TEST_F(AudioGenTest, EveryStemAddsSomethingAudibleAndTheDefaultsSumWithoutClipping) {
    auto* music = scene->make_child<MusicPlayer>(*settings, parameters);
    for (const auto& floor : MusicPlayer::FLOORS) {
        SCOPED_TRACE(std::string(floor.floor));
        music->load_floor_tracks(floor.floor);
        for (int i = 0; i < 16; ++i) {
            const auto& loop = samples_of(music->current_loop[i]);
            EXPECT_GT(rms(loop), 0.008) << "stem " << i;  // about -42 dB or louder
            EXPECT_LE(peak(loop), 0.5f) << "stem " << i;
            EXPECT_GT(rms(samples_of(music->current_success[i])), 0.003) << "stem " << i;
        }
        // Layers are different parts, not copies.
        for (int i = 1; i < 16; ++i)
            EXPECT_NE(samples_of(music->current_loop[i]), samples_of(music->current_loop[0]));
        std::vector<float> mix(samples_of(music->current_loop[0]).size(), 0.0f);
        for (int stem : MusicPlayer::default_stems(floor.floor, 2)) {
            const auto& s = samples_of(music->current_loop[stem]);
            for (size_t k = 0; k < mix.size() && k < s.size(); ++k)
                mix[k] += s[k];
        }
        EXPECT_LT(peak(mix), 1.0f);
        EXPECT_GT(rms(mix), 0.05);
    }
}

TEST_F(AudioGenTest, EverySoundEffectIsShortAudibleAndItsOwn) {
    std::vector<std::string_view> paths;
    for (const auto& e : SoundEffect::ENTRIES)
        paths.push_back(e.path);
    paths.insert(paths.end(), SoundEffect::WIDGET_SOUNDS.begin(), SoundEffect::WIDGET_SOUNDS.end());
    for (auto path : {encounter_assets::BUST_SOUND, encounter_assets::SUIT_ICON_BLIP_SOUND,
                      encounter_assets::HIT_CARDS_TOGETHER_SOUND})
        paths.push_back(path);
    std::vector<std::vector<float>> seen;
    for (auto path : paths) {
        SCOPED_TRACE(std::string(path));
        ASSERT_TRUE(engine::resource_exists(path));
        auto s = engine::AudioStream::load_resource(path);
        ASSERT_TRUE(s->is_valid());
        EXPECT_GE(s->get_length(), 0.05);
        EXPECT_LE(s->get_length(), 2.5);
        const auto& v = samples_of(s);
        EXPECT_GT(peak(v), 0.5f);
        EXPECT_LT(peak(v), 1.0f);
        for (const auto& other : seen)
            EXPECT_NE(v, other);
        seen.push_back(v);
    }
}

}  // namespace
}  // namespace game
