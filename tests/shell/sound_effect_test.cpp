#include "game/shell/sound_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream.h"

namespace game {
namespace {

TEST(SoundEffectTest, LoadsEveryNamedSoundOfTheCatalogue) {
    engine::AudioServer::get().reset();
    const SoundEffect sounds;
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

TEST(SoundEffectTest, UnknownNameGivesNoSound) {
    const SoundEffect sounds;
    EXPECT_EQ(sounds.get("BOING"), nullptr);
    EXPECT_EQ(sounds.get(""), nullptr);
}

}  // namespace
}  // namespace game
