#include "engine/audio/audio_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"

namespace engine {

AudioPlayer::AudioPlayer(std::string name) : Node(std::move(name)) {}

AudioPlayer::~AudioPlayer() {
    stop();
}

void AudioPlayer::set_stream(std::shared_ptr<AudioStream> stream) {
    stop();
    stream_ = std::move(stream);
}

void AudioPlayer::set_volume_db(double db) {
    volume_db_ = db;
    AudioServer::get().set_voice_volume_db(voice_, db);
}

void AudioPlayer::set_volume_linear(double linear) {
    set_volume_db(AudioServer::linear_to_db(linear));
}

double AudioPlayer::get_volume_linear() const {
    return AudioServer::db_to_linear(volume_db_);
}

void AudioPlayer::set_pitch_scale(double pitch_scale) {
    if (!(pitch_scale > 0.0)) {
        print_error("audio: pitch scale must be above 0; keeping " + std::to_string(pitch_scale_));
        return;
    }
    pitch_scale_ = std::clamp(pitch_scale, 0.01, 64.0);
    AudioServer::get().set_voice_pitch_scale(voice_, pitch_scale_);
}

void AudioPlayer::set_bus(int bus) {
    if (bus < 0 || bus >= AudioServer::get().get_bus_count())
        print_error("audio: no bus " + std::to_string(bus) + "; '" + get_name() +
                    "' plays on Master while it is missing");
    bus_ = bus;
    AudioServer::get().set_voice_bus(voice_, bus);
}

void AudioPlayer::play(double from_position) {
    stop();
    if (!stream_ || !stream_->is_valid()) return;
    wait_order_ = SceneTree::next_wait_order();
    const ObjectId self = get_instance_id();
    voice_ = AudioServer::get().start_voice(stream_, from_position,
                                            {volume_db_, pitch_scale_, bus_}, [this, self] {
                                                if (is_instance_valid(self)) voice_ended();
                                            });
}

void AudioPlayer::voice_ended() {
    voice_ = 0;
    if (SceneTree* tree = get_tree())
        tree->post_completion(
            wait_order_, [this] { finished.emit(); }, this);
    else
        finished.emit();
}

void AudioPlayer::stop() {
    if (voice_ == 0) return;
    AudioServer::get().stop_voice(voice_);
    voice_ = 0;
}

bool AudioPlayer::is_playing() const {
    return AudioServer::get().is_voice_active(voice_);
}

double AudioPlayer::get_playback_position() const {
    return AudioServer::get().get_voice_position(voice_);
}

}  // namespace engine
