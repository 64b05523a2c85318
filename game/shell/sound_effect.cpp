/*
 * Fills the sound members by walking one table of names, paths and member pointers, which lookup
 * by name walks too.
 */
#include "game/shell/sound_effect.h"

#include "engine/audio/audio_stream.h"

namespace game {

SoundEffect::SoundEffect() {
    for (const Entry& e : ENTRIES)
        this->*e.member = engine::AudioStream::load_resource(e.path);
}

SoundEffect::Sound SoundEffect::get(std::string_view name) const {
    for (const Entry& e : ENTRIES)
        if (e.name == name) return this->*e.member;
    return nullptr;
}

}  // namespace game
