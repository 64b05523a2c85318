// Checks the sounds and music that tools/audio_gen writes into the build's assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/ogg_check.h"
#include "engine/io/resources.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/encounter_assets.h"
#include "game/shell/music_player.h"
#include "game/shell/sound_effect.h"
#include "tests/shell/sound_effect_test_world.h"

namespace game {
namespace {

using States = MusicPlayer::States;

using testing::samples_of;

// Sums in double, so the small squares of a long stem are not lost against a large total. An empty
// vector gives 0 instead of dividing by zero, and so fails the loudness checks below. For {0.5,
// -0.5} the sum is 0.5, and the root of 0.5 / 2 is 0.5.
double rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v)
        sum += static_cast<double>(x) * x;
    return v.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(v.size()));
}

// Takes absolute values, so a negative swing counts as much as a positive one: {0.2, -0.7} gives
// 0.7. An empty vector gives 0.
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
        // The index s picks both a list here and a folder in SECTIONS, so the two must keep the
        // same order, or a failure is reported under the wrong folder.
        const MusicPlayer::Sections* lists[5] = {&music->current_intro, &music->current_loop,
                                                 &music->current_bridge, &music->current_success,
                                                 &music->current_fail};
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(std::string(MusicPlayer::SECTIONS[s].folder));
            const auto& list = *lists[s];
            // Fatal, because the loop below indexes 0 to 15 without looking at the size.
            ASSERT_EQ(list.size(), 16u);
            for (int i = 0; i < 16; ++i) {
                // Both checks are fatal and come before the first use of the stem. As i starts at
                // 0, they also cover list[0], which every later stem is compared with.
                ASSERT_NE(list[i], nullptr) << "stem " << i;
                ASSERT_TRUE(list[i]->is_valid()) << "stem " << i;
                // Frames and rate must both agree for stems to last equally long: 44100 frames
                // take one second at 44100 Hz but two at 22050 Hz.
                EXPECT_EQ(list[i]->get_frame_count(), list[0]->get_frame_count()) << "stem " << i;
                EXPECT_EQ(list[i]->get_sample_rate(), list[0]->get_sample_rate()) << "stem " << i;
            }
            // Stem 0 speaks for all 16 here, since the loop has just compared their lengths.
            EXPECT_GT(list[0]->get_length(), 1.0);
            EXPECT_LT(list[0]->get_length(), 16.0);
        }
        EXPECT_GT(music->current_loop[0]->get_length(), music->current_bridge[0]->get_length());
    }
    for (auto path : {MusicPlayer::TITLE_TRACK, MusicPlayer::ELEVATOR_TRACK}) {
        ASSERT_TRUE(engine::resource_exists(path)) << path;
        auto s = engine::AudioStream::load_resource(path);
        EXPECT_TRUE(s->is_valid()) << path;
        // A silent file can still be valid, so the level is checked too; 0.02 is about -34 dB.
        EXPECT_GT(rms(samples_of(s)), 0.02) << path;
    }
}

TEST_F(AudioGenTest, EveryStemAddsSomethingAudibleAndTheDefaultsSumWithoutClipping) {
    auto* music = scene->make_child<MusicPlayer>(*settings, parameters);
    for (const auto& floor : MusicPlayer::FLOORS) {
        SCOPED_TRACE(std::string(floor.floor));
        music->load_floor_tracks(floor.floor);
        // The decoded loops are kept because the comparison and the mix below both need them
        // again.
        std::vector<std::vector<float>> loops;
        for (int i = 0; i < 16; ++i) {
            loops.push_back(samples_of(music->current_loop[i]));
            EXPECT_GT(rms(loops[i]), 0.008) << "stem " << i;  // about -42 dB or louder
            // Two stems at this limit add up to 1.0 at worst, but three can pass it, which is why
            // the mix is measured separately below.
            EXPECT_LE(peak(loops[i]), 0.5f) << "stem " << i;
            EXPECT_GT(rms(samples_of(music->current_success[i])), 0.003) << "stem " << i;
        }
        // Layers are different parts, not copies.
        for (int i = 1; i < 16; ++i)
            EXPECT_NE(loops[i], loops[0]);
        // Adds the stems sample by sample over the length of stem 0; a shorter stem would count as
        // silence after its end. Float sums may pass 1, so an overshoot stays visible: 0.45 + 0.4
        // + 0.2 gives 1.05 and fails.
        std::vector<float> mix(loops[0].size(), 0.0f);
        for (int stem : MusicPlayer::default_stems(floor.floor, 2)) {
            const auto& s = loops[static_cast<size_t>(stem)];
            for (size_t k = 0; k < mix.size() && k < s.size(); ++k)
                mix[k] += s[k];
        }
        EXPECT_LT(peak(mix), 1.0f);
        // Stems of opposite phase can cancel each other, so their separate levels do not prove
        // that the mix is audible.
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
    // Each sound is compared with those before it, so every pair is met once. Equality is exact:
    // one differing sample or another length makes a sound its own. A path listed twice would
    // fail, as it would be compared with itself.
    std::vector<std::vector<float>> seen;
    for (auto path : paths) {
        SCOPED_TRACE(std::string(path));
        ASSERT_TRUE(engine::resource_exists(path));
        auto s = engine::AudioStream::load_resource(path);
        ASSERT_TRUE(s->is_valid());
        EXPECT_GE(s->get_length(), 0.05);
        EXPECT_LE(s->get_length(), 2.5);
        const auto v = samples_of(s);
        EXPECT_GT(peak(v), 0.5f);
        EXPECT_LT(peak(v), 1.0f);
        for (const auto& other : seen)
            EXPECT_NE(v, other);
        seen.push_back(v);
    }
}

// Every section of every stem has the length of its bars to the frame, and starts and ends at
// rest: the encoder's padding never reaches the game, so a loop's last frame meets its first and
// any section follows another without a gap or a click.
TEST_F(AudioGenTest, EverySectionJoinsTheNextWithoutPaddingOrAClick) {
    // A fatal check in a lambda leaves only the lambda, so the caller goes on to the next stem.
    auto joins = [](const std::shared_ptr<engine::AudioStream>& s) {
        constexpr float kAtRest = 0.03f;  // -30 dB: within what the encoder changes of an onset
        const std::vector<float> v = samples_of(s);
        // Padding left in by the decoder would show here as samples beyond the stated frame count.
        ASSERT_EQ(static_cast<int64_t>(v.size()), s->get_frame_count());
        EXPECT_LT(std::abs(v.front()), kAtRest);
        EXPECT_LT(std::abs(v.back()), kAtRest);
    };
    auto* music = scene->make_child<MusicPlayer>(*settings, parameters);
    for (const auto& floor : MusicPlayer::FLOORS) {
        SCOPED_TRACE(std::string(floor.floor));
        music->load_floor_tracks(floor.floor);
        // Reading stem 0 is enough, as the first test holds the other stems to the same length.
        auto frames = [](const MusicPlayer::Sections& list) { return list[0]->get_frame_count(); };
        // Whole bars at one tempo: two of intro and of bridge, four of loop, one of the endings.
        EXPECT_EQ(frames(music->current_intro), frames(music->current_bridge));
        // A bar need not be a whole number of frames, so rounding may cost one. With bars of
        // 1000.25 frames, the bridge rounds from 2000.5 to 2001 and the loop is 4001, one less
        // than twice the bridge.
        EXPECT_NEAR(frames(music->current_loop), 2 * frames(music->current_bridge), 1);
        EXPECT_NEAR(frames(music->current_bridge), 2 * frames(music->current_success), 1);
        EXPECT_EQ(frames(music->current_success), frames(music->current_fail));
        for (const auto* list :
             {&music->current_intro, &music->current_loop, &music->current_bridge,
              &music->current_success, &music->current_fail})
            for (const auto& stem : *list) {
                SCOPED_TRACE(stem->get_name());
                joins(stem);
            }
    }
    for (auto path : {MusicPlayer::TITLE_TRACK, MusicPlayer::ELEVATOR_TRACK}) {
        SCOPED_TRACE(std::string(path));
        joins(engine::AudioStream::load_resource(path));
    }
}

// What a build lays out for the game: its generated assets and the authored ones.
TEST(GameAssets, EveryOggFileIsOggVorbisAndAllFitInThirtyMegabytes) {
    uintmax_t total = 0;
    int ogg_files = 0;
    for (const std::string& root : engine::resource_roots())
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            // Added before the extension is looked at, so the size limit covers all regular files
            // and not just the sounds.
            total += entry.file_size();
            if (entry.path().extension() != ".ogg") continue;
            ++ogg_files;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
            // The first page holds the Vorbis identification header alone.
            ASSERT_GT(bytes.size(), 35u);
            EXPECT_EQ(std::memcmp(bytes.data(), "OggS", 4), 0);
            // An Ogg page header takes 27 bytes plus one for each segment. With a single segment
            // the packet starts at byte 28, and its 7 bytes end at 35, which the size check above
            // guarantees.
            EXPECT_EQ(std::memcmp(bytes.data() + 28, "\x01vorbis", 7), 0);
            EXPECT_TRUE(engine::ogg_pages_are_sound(bytes.data(), bytes.size()));
        }
    EXPECT_GT(ogg_files, 10 * 5 * 16);  // the floors' music alone
    // Decimal megabytes: 30 * 1024 * 1024 would allow 31,457,280 bytes.
    EXPECT_LE(total, 30'000'000u);
}

}  // namespace
}  // namespace game
