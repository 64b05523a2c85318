#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_player.h"
#include "engine/core/node.h"
#include "engine/random/random_number_generator.h"

namespace engine {
class AudioStream;
class Clock;
}  // namespace engine

namespace game {

class PlayerSettings;

// One voice of a sound channel: a new sound cuts off the one it was playing.
class CardSoundEffectPlayer : public engine::AudioPlayer {
  public:
    // Pitch factors with variation lie in [PITCH_MIN, PITCH_MIN + 1).
    static constexpr double PITCH_MIN = 0.5;

    // `pitch_source` is a generator owned by the caller; never a seeded run stream.
    CardSoundEffectPlayer(std::string name, const PlayerSettings& settings,
                          engine::RandomNumberGenerator& pitch_source);

    // Plays the sound from its start at the settings' sound volume (read now), at a random
    // pitch between 0.5 and 1.5 with `pitch_variation`, else at pitch 1. A null sound plays
    // nothing but still ends the previous one.
    void play_card_sound(std::shared_ptr<engine::AudioStream> sound_to_play, bool pitch_variation);
    // The same for a resource path, loaded now; a missing resource prints one error line and
    // plays nothing.
    void play_card_sound(std::string_view sound_path, bool pitch_variation);

  private:
    const PlayerSettings& settings_;
    engine::RandomNumberGenerator& pitch_source_;
};

// The three sound channels of cards and table games: card sounds, card movement sounds and
// highlight sounds. Each is one voice; the channels sound independently of each other.
class SoundEffectPlayer : public engine::Node {
  public:
    static constexpr std::string_view CARD_CHANNEL = "CardSoundEffectPlayer";
    static constexpr std::string_view MOVEMENT_CHANNEL = "CardMovementSoundEffectPlayer";
    static constexpr std::string_view HIGHLIGHT_CHANNEL = "CardHighlightSoundEffectPlayer";

    // Makes the three voices as children. The pitch source is its own generator, seeded with
    // the clock's fresh seed (the tree's clock), so sounds never draw from the run's seeded
    // streams.
    SoundEffectPlayer(const PlayerSettings& settings, engine::Clock& clock);

    void play_card_sound(std::shared_ptr<engine::AudioStream> sound_to_play, bool pitch_variation);
    void play_card_movement_sound(std::shared_ptr<engine::AudioStream> sound_to_play,
                                  bool pitch_variation);
    void play_card_highlight_sound(std::shared_ptr<engine::AudioStream> sound_to_play,
                                   bool pitch_variation);

    CardSoundEffectPlayer* card_voice() const { return card_; }
    CardSoundEffectPlayer* movement_voice() const { return movement_; }
    CardSoundEffectPlayer* highlight_voice() const { return highlight_; }

  private:
    engine::RandomNumberGenerator pitch_source_;
    CardSoundEffectPlayer* card_ = nullptr;
    CardSoundEffectPlayer* movement_ = nullptr;
    CardSoundEffectPlayer* highlight_ = nullptr;
};

}  // namespace game
