/*
 * Plays card sounds on three child players that share one settings reference and one pitch
 * generator. The outer node's play calls hand a stream to the matching child, which sets stream,
 * volume and pitch before it starts playback. The overload that takes a path turns it into a
 * stream first and then ends in the stream overload, so both go through the same steps.
 */
#include "game/shell/sound_effect_player.h"

#include <utility>

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "game/shell/player_settings.h"

namespace game {

CardSoundEffectPlayer::CardSoundEffectPlayer(std::string name, const PlayerSettings& settings,
                                             engine::RandomNumberGenerator& pitch_source)
    : engine::AudioPlayer(std::move(name)), settings_(settings), pitch_source_(pitch_source) {}

void CardSoundEffectPlayer::play_card_sound(std::shared_ptr<engine::AudioStream> sound_to_play,
                                            bool pitch_variation) {
    set_stream(std::move(sound_to_play));
    set_volume_db(settings_.sound_volume);
    // randf() gives a number from 0 to 1, so a draw of 0.25 plays at pitch 0.75. Without variation
    // no number is drawn.
    set_pitch_scale(pitch_variation ? pitch_source_.randf() + PITCH_MIN : 1.0);
    play();
}

void CardSoundEffectPlayer::play_card_sound(std::string_view sound_path, bool pitch_variation) {
    // Stays null when the resource is missing; the call below is still made, so the previous sound
    // ends in that case too.
    std::shared_ptr<engine::AudioStream> sound;
    if (engine::resource_exists(sound_path))
        sound = engine::AudioStream::load_resource(sound_path);
    else
        engine::print_error("sound: no sound file '" + std::string(sound_path) + "'");
    play_card_sound(std::move(sound), pitch_variation);
}

SoundEffectPlayer::SoundEffectPlayer(const PlayerSettings& settings, engine::Clock& clock)
    : engine::Node("SoundEffectPlayer") {
    // Seeded once, before the children get their reference to it; their pitches come from one
    // common sequence.
    pitch_source_.randomize(clock);
    card_ = make_child<CardSoundEffectPlayer>(std::string(CARD_CHANNEL), settings, pitch_source_);
    movement_ =
        make_child<CardSoundEffectPlayer>(std::string(MOVEMENT_CHANNEL), settings, pitch_source_);
    highlight_ =
        make_child<CardSoundEffectPlayer>(std::string(HIGHLIGHT_CHANNEL), settings, pitch_source_);
}

void SoundEffectPlayer::play_card_sound(std::shared_ptr<engine::AudioStream> sound_to_play,
                                        bool pitch_variation) {
    card_->play_card_sound(std::move(sound_to_play), pitch_variation);
}

void SoundEffectPlayer::play_card_movement_sound(std::shared_ptr<engine::AudioStream> sound_to_play,
                                                 bool pitch_variation) {
    movement_->play_card_sound(std::move(sound_to_play), pitch_variation);
}

void SoundEffectPlayer::play_card_highlight_sound(
    std::shared_ptr<engine::AudioStream> sound_to_play, bool pitch_variation) {
    highlight_->play_card_sound(std::move(sound_to_play), pitch_variation);
}

}  // namespace game
