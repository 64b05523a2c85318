/*
 * Checks the catalogue of named sound effects against the files behind it: each entry loads, is
 * found by its name and has a plausible length. A second test walks the folder on disk instead of
 * the catalogue, so it also covers files that no entry names.
 */
#include "game/shell/sound_effect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/io/resources.h"

namespace game {
namespace {

TEST(SoundEffectTest, LoadsEveryNamedSoundOfTheCatalogue) {
    engine::AudioServer::get().reset();
    const SoundEffect sounds;
    // Sets collapse repeats, so the two counts of 19 below fail if two entries share a name or a
    // file, as well as when an entry is added or removed.
    std::set<std::string_view> names, paths;
    for (const auto& e : SoundEffect::ENTRIES) {
        const SoundEffect::Sound& s = sounds.*e.member;
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_TRUE(s->is_valid()) << e.name << " " << e.path;
        EXPECT_GT(s->get_length(), 0.03) << e.name;
        EXPECT_LT(s->get_length(), 3.0) << e.name;
        EXPECT_EQ(sounds.get(e.name), s) << e.name;
        names.insert(e.name);
        paths.insert(e.path);
    }
    EXPECT_EQ(names.size(), 19u);
    EXPECT_EQ(paths.size(), 19u);
}

// Every play of a sound effect reads samples decoded at load, never a decoder of its own; all of
// them held decoded take little memory.
TEST(SoundEffectTest, EverySoundEffectFileIsHeldDecoded) {
    const std::string_view one = SoundEffect::ENTRIES[0].path;
    const std::string one_file = engine::resource_path(one);
    ASSERT_FALSE(one_file.empty());
    // Cuts the relative path off the full one to find the resource root: "/r/sound_effects/a.ogg"
    // less "sound_effects/a.ogg" leaves "/r/". This relies on resource_path returning a path that
    // ends in the one it was given.
    const std::string folder = one_file.substr(0, one_file.size() - one.size()) + "sound_effects";
    size_t files = 0, held_bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") continue;
        const std::string relative =
            "sound_effects/" + entry.path().lexically_relative(folder).generic_string();
        auto sound = std::dynamic_pointer_cast<engine::AudioStreamOggVorbis>(
            engine::AudioStream::load_resource(relative));
        ASSERT_NE(sound, nullptr) << relative;
        EXPECT_TRUE(sound->is_held_decoded()) << relative;
        // Four bytes for each sample of each channel: one second of mono at 44100 Hz takes 176400
        // bytes. The limit for all files together is 4 MiB.
        held_bytes += static_cast<size_t>(sound->get_frame_count()) *
                      static_cast<size_t>(sound->get_channels()) * sizeof(float);
        ++files;
    }
    EXPECT_GE(files, SoundEffect::ENTRIES.size());
    EXPECT_LT(held_bytes, size_t{4} << 20);
}

TEST(SoundEffectTest, UnknownNameGivesNoSound) {
    const SoundEffect sounds;
    EXPECT_EQ(sounds.get("BOING"), nullptr);
    EXPECT_EQ(sounds.get(""), nullptr);
}

}  // namespace
}  // namespace game
