/*
 * Runs a MusicPlayer through floors of music, stepping a small scene frame by frame and checking
 * both the player's state and the sound that leaves the mixer. Sections are mostly files of one
 * constant sample value, written to a temporary resource root, so the level of an output frame
 * tells which section and stems were playing. A typical test writes a floor, makes the player,
 * starts the floor, steps to the state it needs, then acts and looks again. A stem's ACTIVE mark,
 * its volume and its bus mute are separate pieces of state, and many tests check that one changes
 * without the others.
 */
#include "game/shell/music_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/features.h"
#include "engine/io/resources.h"
#include "game/catalogue/floors.h"
#include "game/catalogue/system_parameters.h"
#include "tests/shell/sound_effect_test_world.h"

namespace game {
namespace {

using States = MusicPlayer::States;
using RoomTypes = MusicPlayer::RoomTypes;
using testing::distinct_levels;

// Writes a mono 32-bit float WAV whose every sample is `value`.
void write_constant_wav(const std::string& path, float value, double seconds) {
    // Rounded rather than truncated, so 0.51 s gives 22491 frames even if the product falls a hair
    // short. length_frames rounds the same way, which lets tests name the exact sample where a
    // section ends.
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * 44100));
    std::vector<char> b;
    // Appends the low byte first, as RIFF wants whatever the byte order of the host: put(44100, 4)
    // gives 44 AC 00 00.
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes of WAVE, 24 of the fmt chunk
    // and 8 of the data header make 36, then 4 bytes for each frame.
    put(36 + frames * 4, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(3, 2);  // IEEE float
    put(1, 2);
    put(44100, 4);
    put(44100 * 4, 4);
    put(4, 2);
    put(32, 2);
    tag("data");
    put(frames * 4, 4);
    uint32_t bits;
    // Takes the bit pattern of the float, so the file holds exactly `value`, with no rounding to
    // integer samples to allow for in the comparisons.
    std::memcpy(&bits, &value, 4);
    for (uint32_t i = 0; i < frames; ++i)
        put(bits, 4);
    // The path is several folders deep and an ofstream creates none of them. Section paths end in
    // .ogg although the bytes are WAV, so the loader has to go by content;
    // EverySectionStreamsFromDiskHoweverShort expects WAV streams back from them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
}

// Section lengths of the test pieces, in seconds, in load order. None is a whole number of
// 1/60 s frames, so sections end part-way through a frame's mix, as the game's own do.
constexpr double kLengths[5] = {0.51, 0.41, 0.31, 0.26, 0.21};
// The same in frames of sound.
int length_frames(int section) {
    return static_cast<int>(std::lround(kLengths[section] * 44100));
}
// The sample value of a stem in a section: sections and stems tell themselves apart.
float stem_level(int section, int stem) {
    // A stem adds at most 0.0016, less than the 0.01 between sections, so no two pairs share a
    // value: stem 15 of section 0 is 0.0116 and stem 0 of section 1 is 0.0201.
    return 0.01f * static_cast<float>(section + 1) + 0.0001f * static_cast<float>(stem + 1);
}

// Fixture with a private resource folder and one player in the scene. Files must be written before
// the floor is loaded, and make_player has to run before any helper that reads `music` or
// `parameters`.
class MusicPlayerTest : public testing::SoundWorld {
  protected:
    MusicPlayerTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "hitstand-music-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs the writable buffer of a non-const
        // string; the name it returns is copied into `root_dir`.
        root_dir = mkdtemp(pattern.data());
        root = std::make_unique<engine::ScopedResourceRoot>(root_dir);
        // Step 10 is 0 dB, so a stem at full volume comes out with the sample values of its file,
        // and output can be compared with stem_level directly.
        settings->music_volume = PlayerSettings::volume_step_to_db(10);
        settings->animation_speed = 1.0;
    }
    ~MusicPlayerTest() override {
        // The resource root is given up before the folder it points at is deleted. The error_code
        // overload keeps a failed removal from throwing out of the destructor.
        root.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_dir, ec);
        // Undoes the set_debug_build of the test that turns it on, so the tests after it in the
        // same process do not inherit it.
        engine::reset_features();
    }

    // Every section of every stem of a floor, except those `skip` names.
    void write_floor(
        std::string_view floor,
        std::function<bool(int, int)> skip = [](int, int) { return false; }) {
        // `s` indexes MusicPlayer::SECTIONS and kLengths alike, so the two must keep one order: 0
        // intro, 1 loop, 2 bridge, 3 success, 4 fail. Changing either alone would give sections
        // the wrong lengths and levels.
        for (int s = 0; s < 5; ++s)
            for (int i = 0; i < MusicPlayer::STEM_COUNT; ++i)
                if (!skip(s, i))
                    write_constant_wav(
                        root_dir + "/" +
                            MusicPlayer::section_path(floor, MusicPlayer::SECTIONS[s].state, i),
                        stem_level(s, i), kLengths[s]);
    }
    // The animation speed divides the fade time: 1.0 gives 0.75 s and 2.0 gives 0.375 s. The
    // player is made as a child of the scene, so `music` is a plain pointer that the fixture does
    // not delete.
    MusicPlayer* make_player(double animation_speed = 1.0) {
        parameters = std::make_unique<SystemParameters>(animation_speed);
        music = scene->make_child<MusicPlayer>(*settings, *parameters);
        return music;
    }
    // load_floor_tracks, INTRO, defaults and play, as the start of a floor does.
    void start_floor(std::string_view floor, int encounter_count = 0) {
        music->load_floor_tracks(floor);
        // The state has to be INTRO before the defaults are set, because stems brought in during
        // the intro are at full volume at once, while in a loop they would start at -40 dB and
        // fade in.
        music->current_state = States::INTRO;
        music->set_players_to_default_active_tracks(floor, encounter_count);
        music->play_music_track();
    }
    double volume(int stem) const { return music->stem_players[stem]->get_volume_db(); }
    bool muted(int stem) const { return music->is_stem_bus_muted(stem); }
    // Tells whether the stem belongs to the current arrangement, not whether it can be heard: an
    // event can fade a stem out and mute its bus while this stays true.
    bool active(int stem) const { return music->stem_has_mark(stem, MusicPlayer::ACTIVE); }
    // Steps until the state is `state` (at most `limit` seconds).
    void step_until(States state, double limit = 5.0) {
        // Looks at the state before each step, so nothing is stepped if it is already reached. A
        // time-out is reported by the ASSERT below, which returns from this helper but not from
        // the calling test.
        for (double t = 0; t < limit && music->current_state != state; t += testing::kFrame)
            steps(1);
        ASSERT_EQ(music->current_state, state);
    }
    // Long enough for a fade started just before to finish, at whatever speed the player was made
    // with; the extra 0.05 s is three frames of margin.
    void sweep() { seconds(parameters->MOVEMENT_TIME_LONG_SWEEPING + 0.05); }

    std::string root_dir;
    std::unique_ptr<engine::ScopedResourceRoot> root;
    std::unique_ptr<SystemParameters> parameters;
    MusicPlayer* music = nullptr;
};

TEST(MusicFloorsTest, EveryFloorHasItsStemsInClimbingOrder) {
    ASSERT_EQ(game::MUSIC_FLOORS.size(), game::FLOOR_NAMES.size());
    // The two tables are matched by position, so a floor added to one has to be added at the same
    // index in the other.
    for (size_t i = 0; i < game::FLOOR_NAMES.size(); ++i)
        EXPECT_EQ(game::MUSIC_FLOORS[i].floor, game::FLOOR_NAMES[i]);
}

TEST_F(MusicPlayerTest, StartsWithSixteenSilentStemsOnTheirOwnBuses) {
    make_player();
    ASSERT_EQ(music->stem_players.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // Stem i plays on bus i + 1, which leaves bus 0 out of the stems. A stem has its own bus
        // so that it can be muted apart from the others.
        EXPECT_EQ(music->stem_players[i]->get_bus(), i + 1);
        EXPECT_EQ(volume(i), -INFINITY);
        EXPECT_FALSE(active(i));
    }
    EXPECT_DOUBLE_EQ(music->volume_db, 0.0);
    EXPECT_FALSE(music->playing);
}

TEST_F(MusicPlayerTest, SectionPathsFollowTheFileTable) {
    // Stems count from 0 in code and from 1 in file names, so stem 0 is "Insert 1". The success
    // section also has two spellings, "success" for the folder and "succ" in the file name.
    EXPECT_EQ(MusicPlayer::section_path("tavern", States::LOOP, 0),
              "music/tavern/loop/tavern_loop_Insert 1.ogg");
    EXPECT_EQ(MusicPlayer::section_path("dungeon", States::SUCCESS, 15),
              "music/dungeon/success/dungeon_succ_Insert 16.ogg");
    EXPECT_EQ(MusicPlayer::section_path("lounge", States::FAIL, 3),
              "music/lounge/fail/lounge_fail_Insert 4.ogg");
    // No path is made from anything but the ten floor names and the sixteen stems.
    for (std::string_view bad : {"", "Tavern", "../tavern", "tavern/../..", "title", "/tmp"})
        EXPECT_EQ(MusicPlayer::section_path(bad, States::INTRO, 0), "") << bad;
    EXPECT_EQ(MusicPlayer::section_path("tavern", States::TITLE_OR_ELEVATOR, 0), "");
    EXPECT_EQ(MusicPlayer::section_path("tavern", States::INTRO, 16), "");
    EXPECT_EQ(MusicPlayer::section_path("tavern", States::INTRO, -1), "");
}

// Short sounds are otherwise held decoded; music stays on disk, however short a section is.
TEST_F(MusicPlayerTest, EverySectionStreamsFromDiskHoweverShort) {
    write_floor("tavern");
    make_player();
    music->load_floor_tracks("tavern");
    for (const auto* sections :
         {&music->current_intro, &music->current_loop, &music->current_bridge,
          &music->current_success, &music->current_fail})
        for (const auto& stem : *sections) {
            auto wav = std::dynamic_pointer_cast<engine::AudioStreamWav>(stem);
            ASSERT_NE(wav, nullptr);
            EXPECT_TRUE(wav->is_streamed()) << wav->get_name();
        }
}

TEST_F(MusicPlayerTest, TheLoopPlaysTwiceThenTheBridgeAndAgain) {
    // Set before the floor starts so that the lines about section changes can be captured from the
    // first one on.
    engine::set_debug_build(true);
    write_floor("tavern");
    make_player();
    std::vector<std::string> lines;
    engine::LogCapture capture([&](std::string_view l, bool) { lines.emplace_back(l); });
    start_floor("tavern");
    std::vector<std::pair<States, int>> seen{{music->current_state, music->loop_count}};
    // 260 steps are about 4.3 s, and the plan below is complete after 2.77 s: 0.51 + 2 x 0.41 +
    // 0.31 + 2 x 0.41 + 0.31. The shortest section lasts over 12 steps, so looking once a step
    // misses no change.
    for (int i = 0; i < 260; ++i) {
        steps(1);
        const std::pair<States, int> now{music->current_state, music->loop_count};
        if (now != seen.back()) seen.push_back(now);
    }
    // loop_count is the number of passes already finished, so the second pass shows as {LOOP, 1}
    // and the count is back at 0 in the bridge. More may follow in `seen`, hence the comparison
    // with its first entries alone.
    const std::vector<std::pair<States, int>> plan{
        {States::INTRO, 0}, {States::LOOP, 0}, {States::LOOP, 1},   {States::BRIDGE, 0},
        {States::LOOP, 0},  {States::LOOP, 1}, {States::BRIDGE, 0}, {States::LOOP, 0}};
    ASSERT_GE(seen.size(), plan.size());
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + plan.size()), plan);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "music: intro -> loop");
    EXPECT_EQ(lines[1], "music: loop -> loop: 1");
    EXPECT_EQ(lines[2], "music: loop -> bridge");
    EXPECT_EQ(lines[3], "music: bridge -> loop");
}

TEST_F(MusicPlayerTest, EveryStemOfASectionStartsOnTheSameSample) {
    write_floor("tavern");
    make_player();
    music->load_floor_tracks("tavern");
    // With the state at INTRO the stems below are at full volume at once. Fades would fill the
    // output with in-between levels that match neither sum.
    music->current_state = States::INTRO;
    for (int i = 0; i < 16; ++i)
        music->make_stem_active({i, std::nullopt, false});
    music->play_music_track();
    take();
    float intro_sum = 0, loop_sum = 0;
    for (int i = 0; i < 16; ++i) {
        intro_sum += stem_level(0, i);
        loop_sum += stem_level(1, i);
    }
    // Across the intro and into the loop every frame holds all sixteen stems of one section:
    // never a part of them, nor a silence between the two.
    seconds(0.8);
    // 0.8 s covers the 0.51 s intro and 0.29 s of the 0.41 s loop. The sums are 0.1736 and 0.3336,
    // and one missing stem would lower them by at least 0.0101, far more than the tolerance of
    // 0.0002.
    const std::vector<float> levels = distinct_levels(take());
    for (float v : levels)
        EXPECT_TRUE(std::abs(v - intro_sum) < 2e-4f || std::abs(v - loop_sum) < 2e-4f) << v;
    EXPECT_EQ(music->current_state, States::LOOP);
    const double at = music->stem_players[0]->get_playback_position();
    EXPECT_GT(at, 0.0);
    // Compared for equality, not nearness: the stems have to stand on the same sample, since a
    // small offset would be heard between parts of one piece.
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(music->stem_players[i]->get_playback_position(), at) << i;
}

// Every section follows the one before on the sample after stem 0's last, through the plan:
// a stem longer than stem 0 is cut there, a shorter one is silent until then.
TEST_F(MusicPlayerTest, EachSectionBeginsOnTheSampleAfterStemZerosLast) {
    write_floor("tavern");
    // Replaces two files that write_floor has just made: stem 1 now runs 0.1 s past stem 0 and
    // stem 2 ends 0.15 s before it. Both are among the tavern's default stems, so both differences
    // reach the output.
    write_constant_wav(root_dir + "/" + MusicPlayer::section_path("tavern", States::INTRO, 1),
                       stem_level(0, 1), kLengths[0] + 0.1);
    write_constant_wav(root_dir + "/" + MusicPlayer::section_path("tavern", States::INTRO, 2),
                       stem_level(0, 2), kLengths[0] - 0.15);
    make_player();
    start_floor("tavern");
    auto sum = [](int section, std::initializer_list<int> stems) {
        float v = 0.0f;
        for (int stem : stems)
            v += stem_level(section, stem);
        return v;
    };
    struct Stretch {
        int frames;
        float level;
    };
    const int shorter = static_cast<int>(std::lround((kLengths[0] - 0.15) * 44100));
    // Frames and level of each stretch in turn. Stem 2 ends after 15876 frames, the intro goes on
    // without it for 6615 more, and the loop starts at frame 22491. In total 90405 frames are
    // checked, of the 110250 that 150 steps mix.
    const std::vector<Stretch> plan{
        {shorter, sum(0, {0, 1, 2, 7})},  // the intro until stem 2's ends
        {length_frames(0) - shorter, sum(0, {0, 1, 7})},
        {length_frames(1), sum(1, {0, 1, 2, 7})},  // the loop, twice
        {length_frames(1), sum(1, {0, 1, 2, 7})},
        {length_frames(2), sum(2, {0, 1, 2, 7})},  // the bridge
        {length_frames(1), sum(1, {0, 1, 2, 7})},
    };
    const std::vector<float> left = left_of_steps(150);
    ASSERT_GE(left.size(), 44100u * 2);
    size_t f = 0;
    for (const Stretch& stretch : plan)
        for (int i = 0; i < stretch.frames; ++i, ++f)
            ASSERT_NEAR(left[f], stretch.level, 1e-6f) << "frame " << f;
}

// The longest run of frames quieter than -80 dB in [from, to) of a channel.
int longest_silence(const std::vector<float>& v, size_t from, size_t to) {
    int longest = 0, run = 0;
    for (size_t i = from; i < to && i < v.size(); ++i) {
        // An amplitude of 1e-4 is -80 dB. One louder frame resets the run, so a wave crossing zero
        // counts as a frame or so, while a real gap adds up.
        run = std::abs(v[i]) < 1e-4f ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The game's own tavern stems, streamed and decoded as they play: the intro hands over to the
// loop and the loop to itself without a gap, every heard stem in step with the others.
TEST_F(MusicPlayerTest, TheTavernsOwnStemsJoinWithoutAGapAndStayInStep) {
    make_player();
    start_floor("tavern");
    // No test files are written here, so the streams come from the game's own assets; without them
    // the test ends at this point rather than reading through a null stream.
    ASSERT_NE(music->current_intro[0], nullptr);
    ASSERT_NE(music->current_loop[0], nullptr);
    const size_t intro = static_cast<size_t>(music->current_intro[0]->get_frame_count());
    const size_t loop = static_cast<size_t>(music->current_loop[0]->get_frame_count());
    const int rate = music->current_intro[0]->get_sample_rate();
    ASSERT_EQ(engine::AudioServer::kMixRate % rate, 0);
    // Output frames for each frame of a stem, which the check above keeps whole. A stem at half
    // the mix rate gives 2, so its frame i is found at output frame 2i.
    const size_t per_frame = static_cast<size_t>(engine::AudioServer::kMixRate / rate);

    // What the heard stems hold, back to back: intro, loop, loop; summed as the mixer sums buses.
    const size_t margin = static_cast<size_t>(rate) / 10;
    std::vector<float> music_itself(intro + loop + margin, 0.0f);
    for (int stem : MusicPlayer::default_stems("tavern")) {
        std::vector<float> stem_frames;
        for (const auto* list : {&music->current_intro, &music->current_loop, &music->current_loop})
            for (float v : testing::samples_of((*list)[static_cast<size_t>(stem)]))
                stem_frames.push_back(v);
        // The frames gathered are intro, loop, loop, so this holds only if the loop is at least as
        // long as the margin. It also guards the indexing in the loop below.
        ASSERT_GE(stem_frames.size(), music_itself.size());
        for (size_t i = 0; i < music_itself.size(); ++i)
            music_itself[i] += stem_frames[i];
    }

    const size_t frames = per_frame * music_itself.size();
    // One step mixes 735 frames, a sixtieth of a second at 44100 Hz. Rounding up keeps the last
    // compared frame inside the output.
    const std::vector<float> left = left_of_steps(static_cast<int>(std::ceil(frames / 735.0)));
    ASSERT_GE(left.size(), frames);
    // Where the output meets the stems' own frames, it holds their sum, on every one of them.
    for (size_t i = 0; i < music_itself.size(); ++i)
        ASSERT_NEAR(left[per_frame * i], music_itself[i], 1e-5f) << "stem frame " << i;
    for (const size_t join : {intro, intro + loop}) {
        SCOPED_TRACE(join);
        const size_t around = static_cast<size_t>(rate) / 20;
        // Looks 50 ms to either side of a join. The music may be quiet there by itself, so the
        // limit is the stems' own longest silence scaled to output frames, plus one: 3 quiet stem
        // frames at 2 output frames each allow 7.
        EXPECT_LE(longest_silence(left, per_frame * (join - around), per_frame * (join + around)),
                  static_cast<int>(per_frame) *
                          longest_silence(music_itself, join - around, join + around) +
                      1);
    }
    EXPECT_EQ(music->current_state, States::LOOP);
    EXPECT_EQ(music->loop_count, 1);
    const double at = music->stem_players[0]->get_playback_position();
    for (int i = 1; i < 16; ++i)
        EXPECT_EQ(music->stem_players[i]->get_playback_position(), at) << i;
}

TEST_F(MusicPlayerTest, AStemBroughtInDuringTheIntroIsFullAtOnceAndInALoopFadesIn) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    music->make_stem_active({5, std::nullopt, false});
    EXPECT_DOUBLE_EQ(volume(5), 0.0);
    EXPECT_FALSE(muted(5));
    EXPECT_FALSE(music->is_fading(5));

    step_until(States::LOOP);
    music->make_stem_active({6, std::nullopt, false});
    // The fade in starts at -40 dB with the bus already unmuted, since a mute held until the end
    // would hide the whole curve.
    EXPECT_DOUBLE_EQ(volume(6), -40.0);
    EXPECT_FALSE(muted(6));
    EXPECT_TRUE(music->is_fading(6));
    // A quadratic in-out curve over the volume in decibels.
    steps(15);
    // 15 steps are 0.25 s, a third of the 0.75 s fade. The curve gives 2 x (1/3)^2 = 0.222 there,
    // so the stem stands at about -31.1 dB.
    const double t = 15 * testing::kFrame / 0.75;
    EXPECT_NEAR(
        volume(6),
        -40.0 + 40.0 * engine::ease(engine::TransitionType::Quad, engine::EaseType::InOut, t),
        1e-6);
    sweep();
    EXPECT_DOUBLE_EQ(volume(6), 0.0);
    EXPECT_FALSE(music->is_fading(6));
    // The solo mark belongs to the stem brought in last, so it moved from 5 to 6.
    EXPECT_TRUE(music->stem_has_mark(6, MusicPlayer::CURRENT_SOLO));
    EXPECT_FALSE(music->stem_has_mark(5, MusicPlayer::CURRENT_SOLO));
}

TEST_F(MusicPlayerTest, FadesTakeTheSweepTimeOfTheAnimationSpeed) {
    write_floor("tavern");
    make_player(2.0);
    start_floor("tavern");
    step_until(States::LOOP);
    music->fade_player_to_mute(1);
    // The fade lasts 22.5 frames, so it is still running after 22 steps and ends in the 23rd. The
    // bus is muted at that end and not before, or the fade would not be heard.
    steps(22);  // 0.367 s of 0.375
    EXPECT_TRUE(music->is_fading(1));
    EXPECT_FALSE(muted(1));
    steps(1);
    EXPECT_FALSE(music->is_fading(1));
    EXPECT_DOUBLE_EQ(volume(1), -40.0);
    EXPECT_TRUE(muted(1));
}

TEST_F(MusicPlayerTest, BringingInAnActiveStemJumpsToFullEvenAfterAnEventFadedItOut) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    // The event fades stem 0 out and mutes it but leaves it ACTIVE. That mark is why
    // make_stem_active then goes straight to full, where an inactive stem would fade in during a
    // loop.
    music->set_room_type(RoomTypes::EVENT);
    sweep();
    ASSERT_TRUE(muted(0));
    ASSERT_TRUE(active(0));
    music->make_stem_active({0, std::nullopt, false});
    EXPECT_DOUBLE_EQ(volume(0), 0.0);
    EXPECT_FALSE(muted(0));
    EXPECT_FALSE(music->is_fading(0));
}

TEST_F(MusicPlayerTest, TheTavernsEventFadesOutStemZeroOnlyAndTheNextEncounterBringsItBack) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->set_room_type(RoomTypes::EVENT);
    EXPECT_TRUE(music->is_fading(0));
    // These default stems carry the mark for playing during events; stem 0 does not, so it alone
    // drops out.
    for (int i : {1, 2, 7})
        EXPECT_FALSE(music->is_fading(i)) << i;
    sweep();
    EXPECT_DOUBLE_EQ(volume(0), -40.0);
    EXPECT_TRUE(muted(0));
    for (int i : {1, 2, 7}) {
        EXPECT_DOUBLE_EQ(volume(i), 0.0) << i;
        EXPECT_FALSE(muted(i)) << i;
    }

    music->set_players_to_default_active_tracks("tavern", 1);
    music->set_room_type(RoomTypes::ENCOUNTER);
    sweep();
    for (int i : {0, 1, 2, 7}) {
        EXPECT_DOUBLE_EQ(volume(i), 0.0) << i;
        EXPECT_FALSE(muted(i)) << i;
    }
}

TEST_F(MusicPlayerTest, EncountersFadeOutStemsThatNeitherStayForEventsNorAreTheSolo) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->make_stem_active({9, std::nullopt, false});
    music->make_stem_active({10, std::nullopt, false});  // the new solo
    sweep();
    music->set_room_type(RoomTypes::ENCOUNTER);
    // Stem 9 lost the solo mark to stem 10 and is not kept for events, so nothing exempts it from
    // the fade.
    EXPECT_TRUE(music->is_fading(9));
    EXPECT_TRUE(music->is_fading(0));  // fading in to where it is
    EXPECT_FALSE(music->is_fading(10));
    EXPECT_FALSE(music->is_fading(1));
    sweep();
    EXPECT_TRUE(muted(9));
    EXPECT_FALSE(muted(10));
}

TEST_F(MusicPlayerTest, TheLandlordsOfficeFadesOutNoStemAndAddsStemZeroFromTheThirdEncounter) {
    write_floor("landlords_office");
    make_player();
    start_floor("landlords_office");
    EXPECT_FALSE(active(0));
    for (int i : {1, 2, 4, 5, 6, 7})
        EXPECT_TRUE(active(i)) << i;
    step_until(States::LOOP);
    music->make_stem_active({9, std::nullopt, false});
    music->make_stem_active({10, std::nullopt, false});
    sweep();
    music->set_room_type(RoomTypes::ENCOUNTER);
    // Stem 9 is neither the solo nor kept for events here either, yet it stays in: this floor is
    // exempt from the fades that the tavern has.
    for (int i = 1; i < 16; ++i)
        EXPECT_FALSE(music->is_fading(i)) << i;

    // The count is of encounters before this one, so 2 means the third. Here stem 0 also gets the
    // mark for events, unlike in the tavern, and the EVENT below leaves it alone.
    music->set_players_to_default_active_tracks("landlords_office", 2);
    EXPECT_TRUE(active(0));
    EXPECT_TRUE(music->stem_has_mark(0, MusicPlayer::PLAY_DURING_EVENTS));
    sweep();
    music->set_room_type(RoomTypes::EVENT);
    EXPECT_FALSE(music->is_fading(0));
}

TEST_F(MusicPlayerTest, InTheDungeonStemOneFollowsStemZero) {
    write_floor("dungeon");
    make_player();
    start_floor("dungeon");
    step_until(States::LOOP);
    EXPECT_FALSE(music->stem_has_mark(1, MusicPlayer::PLAY_DURING_EVENTS));
    music->set_room_type(RoomTypes::EVENT);
    EXPECT_TRUE(music->is_fading(0));
    EXPECT_TRUE(music->is_fading(1));
    EXPECT_FALSE(music->is_fading(2));
    sweep();
    // The start of a floor brings stem 0 back, and stem 1 has to return with it, unmuted as well
    // as at full volume.
    music->set_room_type(RoomTypes::START_OF_FLOOR);
    sweep();
    EXPECT_DOUBLE_EQ(volume(0), 0.0);
    EXPECT_DOUBLE_EQ(volume(1), 0.0);
    EXPECT_FALSE(muted(1));
}

TEST_F(MusicPlayerTest, LowHealthStemComesInOnceAndIsCutAtOnce) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->enable_low_health_track("tavern");
    EXPECT_TRUE(active(3));
    EXPECT_TRUE(music->is_fading(3));
    sweep();
    // Moves the solo mark to stem 9. If the second enable did anything, the mark would go back to
    // stem 3 and the check would show it.
    music->make_stem_active({9, std::nullopt, false});
    music->enable_low_health_track("tavern");  // already in: nothing, not even the solo mark
    EXPECT_FALSE(music->stem_has_mark(3, MusicPlayer::CURRENT_SOLO));

    music->disable_low_health_track("tavern");
    EXPECT_FALSE(active(3));
    EXPECT_FALSE(music->is_fading(3));
    // Volume and mute are set directly, with no step in between. Only the ACTIVE mark goes; the
    // mark for events stays.
    EXPECT_DOUBLE_EQ(volume(3), -40.0);
    EXPECT_TRUE(muted(3));
    EXPECT_TRUE(music->stem_has_mark(3, MusicPlayer::PLAY_DURING_EVENTS));
}

TEST_F(MusicPlayerTest, LowHealthComesBackInTheNextEncounter) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->enable_low_health_track("tavern");
    sweep();
    // The next encounter restores the defaults; the low-health stem leaves the arrangement, so
    // the table side's next low hit points bring it in again.
    music->set_players_to_default_active_tracks("tavern", 1);
    EXPECT_FALSE(active(3));
    EXPECT_TRUE(muted(3));
    music->enable_low_health_track("tavern");
    EXPECT_TRUE(active(3));
    EXPECT_FALSE(muted(3));
    // And a change of the music setting does not bring back a stem left out.
    music->make_stem_active({9, std::nullopt, false});
    // Setting the defaults takes ACTIVE off stem 9, and reset_volume brings back active stems
    // alone, so stem 9 remains muted.
    music->set_players_to_default_active_tracks("tavern", 2);
    music->reset_volume();
    EXPECT_TRUE(muted(9));
}

TEST_F(MusicPlayerTest, AFadeOutFollowedAtOnceByAFadeInLeavesTheStemAudible) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    // Directly, and the way rooms do it: an event fades a stem out, then it is brought in.
    music->fade_player_to_mute(1);
    // The end of a fade out mutes the bus. A replaced fade must lose that ending too, or it would
    // silence the stem 0.75 s later, under the new fade; the 2 s below run well past that moment.
    music->fade_player_to_new_volume(1, music->volume_db);
    music->set_room_type(RoomTypes::EVENT);
    steps(3);
    music->make_stem_active({0, std::nullopt, false});
    seconds(2.0);
    for (int i : {0, 1}) {
        EXPECT_FALSE(muted(i)) << i;
        EXPECT_DOUBLE_EQ(volume(i), 0.0) << i;
    }
}

TEST_F(MusicPlayerTest, ANewFadeEndsTheOneRunningOnTheStem) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->fade_player_to_new_volume(2, -10.0);
    steps(20);
    const double midway = volume(2);
    // Fading out goes 40 dB down from wherever the stem stands, not to a fixed level: one caught
    // at -4 dB ends at -44 dB.
    music->fade_player_to_mute(2);
    sweep();
    EXPECT_NEAR(volume(2), midway - 40.0, 1e-9);
    EXPECT_TRUE(muted(2));
}

TEST_F(MusicPlayerTest, FadingOutTwiceLeavesTheStemEightyDecibelsDown) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    music->fade_player_to_mute(1);
    sweep();
    music->fade_player_to_mute(1);
    sweep();
    // Two fades of 40 dB each, from 0 to -40 and on to -80, as the second starts from where the
    // first ended.
    EXPECT_DOUBLE_EQ(volume(1), -80.0);
    EXPECT_TRUE(active(1));  // a fade changes no mark
}

TEST_F(MusicPlayerTest, TheMusicSettingSetsTheVolumeAndBringsBackActiveStemsAtOnce) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->set_room_type(RoomTypes::EVENT);
    // Ten steps are about 0.17 s of the 0.75 s fade, so the setting changes while stem 0 is still
    // on its way down.
    steps(10);
    settings->music_volume = PlayerSettings::volume_step_to_db(5);
    music->reset_volume();
    const double db = PlayerSettings::volume_step_to_db(5);
    for (int i : {0, 1, 2, 7}) {
        EXPECT_DOUBLE_EQ(volume(i), db) << i;
        EXPECT_FALSE(muted(i)) << i;
    }
    seconds(1.0);  // the event's fade was ended by the new volume
    EXPECT_DOUBLE_EQ(volume(0), db);
    EXPECT_TRUE(muted(5));

    settings->music_volume = PlayerSettings::volume_step_to_db(0);
    music->reset_volume();
    EXPECT_DOUBLE_EQ(music->volume_db, -80.0);
    EXPECT_DOUBLE_EQ(volume(0), -80.0);
    steps(2);
    // Drops the sound mixed up to here, which may still hold the louder volume, so that the last
    // check sees just the silent setting.
    take();
    steps(5);
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.0f}));
}

// Calls `act` in its advance of the `at`th step, after the mixer has mixed that step.
struct AtStep : engine::Node {
    int at = 0;
    int step = 0;
    std::function<void()> act;
    void _advance(double) override {
        // Counts from 1, so `at` = 1 acts in the first advance and the default of 0 matches no
        // step.
        if (++step == at) act();
    }
};

// The win comes in the frame whose mix ended the intro: the end of the intro is past news, and
// the success section plays.
TEST_F(MusicPlayerTest, ASuccessInTheFrameASectionEndsStillPlays) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    auto* win = scene->make_child<AtStep>();
    // The intro is 22491 frames or 30.6 steps, so the division gives 30 and the mix of step 31
    // ends it. The + 1 relies on the length not being a whole number of steps.
    win->at = length_frames(0) / 735 + 1;
    win->act = [this] { music->change_to_succ(); };
    // One step beyond the win, so that any late handling of the intro's end has had its chance to
    // replace the success section with the loop.
    steps(win->at + 1);
    EXPECT_EQ(music->current_state, States::SUCCESS);
    EXPECT_TRUE(music->stem_players[0]->is_playing());
    EXPECT_EQ(music->stem_players[0]->get_stream(), music->current_success[0]);
}

TEST_F(MusicPlayerTest, SuccessPlaysOnceOnEveryStemAndTheMusicStops) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    music->change_to_succ();
    EXPECT_EQ(music->current_state, States::SUCCESS);
    steps(1);
    for (int i : {0, 1, 2, 7})
        EXPECT_TRUE(music->stem_players[i]->is_playing()) << i;
    take();
    // The success section lasts 15.6 steps. One has been played and 0.2 s are 12 more, so this
    // stretch lies wholly inside it, and one level is expected: 0.16 + 0.0014 = 0.1614.
    seconds(0.2);
    float sum = 0;
    for (int i : {0, 1, 2, 7})
        sum += stem_level(3, i);
    for (float v : distinct_levels(take()))
        EXPECT_NEAR(v, sum, 2e-4f);
    seconds(1.0);
    EXPECT_EQ(music->current_state, States::SUCCESS);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(music->stem_players[i]->is_playing()) << i;
    take();
    seconds(1.0);
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.0f}));
    // With the music over, nothing may keep the tree busy.
    EXPECT_FALSE(tree.has_pending_work());
}

TEST_F(MusicPlayerTest, ASectionFileThatDoesNotLoadLeavesThatStemSilentForIt) {
    // Every floor's files exist in the generated assets, so this one is damaged instead.
    write_floor("tavern", [](int section, int stem) { return section == 1 && stem == 2; });
    const std::string damaged =
        root_dir + "/" + MusicPlayer::section_path("tavern", States::LOOP, 2);
    std::ofstream(damaged, std::ios::binary) << "RIFF....not a sound";
    make_player();
    {
        testing::ErrorLines errors;
        start_floor("tavern");
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    // The slot stays in the list as null instead of being dropped, so the index still is the stem
    // number. Other sections of the same stem are not affected.
    EXPECT_EQ(music->current_loop[2], nullptr);
    EXPECT_NE(music->current_bridge[2], nullptr);
    step_until(States::LOOP);
    steps(1);
    EXPECT_FALSE(music->stem_players[2]->is_playing());
    EXPECT_TRUE(music->stem_players[1]->is_playing());
}

TEST_F(MusicPlayerTest, AFloorOutsideTheTableLoadsNothingAndSilencesEveryStem) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    testing::ErrorLines errors;
    music->load_floor_tracks("../tavern");
    // One error for the whole floor, not one for each of its 80 section files. The streams of the
    // floor before are cleared as well, so its music cannot go on under the new name.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(music->current_floor_name, "../tavern");
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(music->current_intro[i], nullptr);
        EXPECT_EQ(music->current_loop[i], nullptr);
        EXPECT_TRUE(muted(i)) << i;
        EXPECT_FALSE(active(i)) << i;
    }
}

TEST_F(MusicPlayerTest, StemDataNamingAStemThatDoesNotExistIsRefused) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    struct Case {
        int stem;
        std::optional<int> replace;
    };
    // The last two cases name a good stem with a bad replacement. The request is refused as a
    // whole: stem 4 does not come in, and the solo mark stays on stem 7, where the tavern's
    // defaults put it.
    for (const Case& c :
         {Case{16, std::nullopt}, Case{-1, std::nullopt}, Case{4, 16}, Case{4, -3}}) {
        testing::ErrorLines errors;
        music->make_stem_active({c.stem, c.replace, true});
        EXPECT_EQ(errors.lines.size(), 1u) << c.stem;
        EXPECT_FALSE(active(4));
        EXPECT_TRUE(music->stem_has_mark(7, MusicPlayer::CURRENT_SOLO));
    }
    testing::ErrorLines errors;
    music->fade_player_to_mute(99);
    music->fade_player_to_new_volume(-1, 0.0);
    // The argument is a stem number, not a bus number: 16 is refused although stem 15 plays on bus
    // 16.
    music->mute_bus(16);
    EXPECT_EQ(errors.lines.size(), 3u);
}

TEST_F(MusicPlayerTest, ReplacingAStemTakesItOutWithAFade) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    step_until(States::LOOP);
    // Brings in stem 12 and takes out stem 0 in one call. Stem 0 loses ACTIVE at once, while its
    // sound goes out over the fade.
    music->make_stem_active({12, 0, false});
    EXPECT_FALSE(active(0));
    EXPECT_TRUE(music->is_fading(0));
    sweep();
    EXPECT_TRUE(muted(0));
    EXPECT_DOUBLE_EQ(volume(12), 0.0);
}

TEST_F(MusicPlayerTest, TitleAndElevatorLoopOnStemZeroAlone) {
    write_floor("tavern");
    write_constant_wav(root_dir + "/" + std::string(MusicPlayer::TITLE_TRACK), 0.3f, 0.31);
    write_constant_wav(root_dir + "/" + std::string(MusicPlayer::ELEVATOR_TRACK), 0.2f, 0.31);
    make_player();
    music->play_title_track();
    EXPECT_TRUE(music->playing);
    EXPECT_EQ(music->current_state, States::TITLE_OR_ELEVATOR);
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(muted(0));
    for (int i = 1; i < 16; ++i)
        EXPECT_TRUE(muted(i)) << i;
    seconds(1.0);  // past three ends of the piece, each restarting on the sample
    EXPECT_TRUE(music->stem_players[0]->is_playing());
    // A single level means no gap at any of the three restarts, since a gap would add a level of 0
    // to the list.
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.3f}));

    start_floor("tavern");
    step_until(States::LOOP);
    // Called in the middle of a floor, so the marks of the floor's default stems have to be taken
    // off, leaving stem 0 alone.
    music->play_elevator_track();
    EXPECT_EQ(music->current_state, States::TITLE_OR_ELEVATOR);
    for (int i = 1; i < 16; ++i)
        EXPECT_FALSE(active(i)) << i;
    EXPECT_TRUE(music->stem_has_mark(0, MusicPlayer::PLAY_DURING_EVENTS));
    // Discards what the floor left in the output, so that the elevator piece's level is the only
    // one expected.
    take();
    seconds(1.0);
    EXPECT_TRUE(music->stem_players[0]->is_playing());
    EXPECT_EQ(distinct_levels(take()), (std::vector<float>{0.2f}));
}

TEST_F(MusicPlayerTest, FadeAllFadesEveryStemMarkedOrNot) {
    write_floor("tavern");
    make_player();
    start_floor("tavern");
    music->fade_all_players_to_mute();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(music->is_fading(i)) << i;
    // Running fades count as pending work, so the tree keeps advancing until they are done.
    EXPECT_TRUE(tree.has_pending_work());
    sweep();
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(muted(i)) << i;
    EXPECT_TRUE(active(0));
}

}  // namespace
}  // namespace game
