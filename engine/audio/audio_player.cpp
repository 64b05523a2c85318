/*
 * Holds up to two voices of the shared AudioServer by id, one sounding and one queued, with 0 for
 * none. Settings are stored here for later voices and also pushed to both ids. The server reports
 * back through callbacks run after a mix: a start moves the queued id, stream and wait order into
 * the current ones, and an end posts `finished` to the scene tree, or emits it at once without a
 * tree.
 */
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
    AudioServer::get().set_voice_volume_db(queued_, db);
}

void AudioPlayer::set_volume_linear(double linear) {
    set_volume_db(AudioServer::linear_to_db(linear));
}

double AudioPlayer::get_volume_linear() const {
    return AudioServer::db_to_linear(volume_db_);
}

void AudioPlayer::set_pitch_scale(double pitch_scale) {
    // Written as a negation so that NaN is refused along with 0 and negatives. A small positive
    // value passes and is clamped: 0.001 becomes 0.01.
    if (!(pitch_scale > 0.0)) {
        print_error("audio: pitch scale must be above 0; keeping " + std::to_string(pitch_scale_));
        return;
    }
    pitch_scale_ = std::clamp(pitch_scale, 0.01, 64.0);
    AudioServer::get().set_voice_pitch_scale(voice_, pitch_scale_);
    AudioServer::get().set_voice_pitch_scale(queued_, pitch_scale_);
}

void AudioPlayer::set_bus(int bus) {
    if (bus < 0 || bus >= AudioServer::get().get_bus_count())
        print_error("audio: no bus " + std::to_string(bus) + "; '" + get_name() +
                    "' plays on Master while it is missing");
    // A missing index is kept too: the mixer looks the bus up in each block, so the sound moves
    // there once the bus exists.
    bus_ = bus;
    AudioServer::get().set_voice_bus(voice_, bus);
    AudioServer::get().set_voice_bus(queued_, bus);
}

std::function<void()> AudioPlayer::on_voice_end() {
    // A mix collects its callbacks and runs them at the end, so an earlier one may free this
    // player. The id is captured by value and tested before `this` is used.
    const ObjectId self = get_instance_id();
    return [this, self] {
        if (is_instance_valid(self)) voice_ended();
    };
}

void AudioPlayer::play(double from_position) {
    stop();
    if (!stream_ || !stream_->is_valid()) return;
    wait_order_ = SceneTree::next_wait_order();
    voice_ =
        AudioServer::get().start_voice(stream_, from_position, voice_settings(), on_voice_end());
}

void AudioPlayer::queue(std::shared_ptr<AudioStream> stream, const AudioPlayer& lead) {
    drop_queued();
    AudioServer& server = AudioServer::get();
    const AudioServer::VoiceId after = lead.voice_;
    if (!server.is_voice_active(after)) return;
    // Another player's end cuts this player's sound; this player's own ends by itself.
    if (after != voice_) server.end_voice_with(voice_, after);
    // Comes after the link to the lead, so that a null stream still cuts this player's sound
    // there.
    if (!stream || !stream->is_valid()) return;
    const ObjectId self = get_instance_id();
    queued_ = server.queue_voice(
        after, stream, 0.0, voice_settings(),
        [this, self] {
            if (is_instance_valid(self)) queued_started();
        },
        on_voice_end());
    if (queued_ == 0) return;
    queued_stream_ = std::move(stream);
    queued_wait_order_ = SceneTree::next_wait_order();
}

bool AudioPlayer::has_queued() const {
    return AudioServer::get().is_voice_queued(queued_);
}

void AudioPlayer::queued_started() {
    voice_ = queued_;
    stream_ = std::move(queued_stream_);
    wait_order_ = queued_wait_order_;
    queued_ = 0;
}

void AudioPlayer::drop_queued() {
    AudioServer::get().stop_voice(queued_);
    queued_ = 0;
    queued_stream_.reset();
}

void AudioPlayer::voice_ended() {
    // The queued sound may have taken over on the very sample this one ended.
    if (!AudioServer::get().is_voice_active(voice_)) voice_ = 0;
    if (SceneTree* tree = get_tree())
        tree->post_completion(
            wait_order_,
            [this, stops = stops_] {
                if (stops == stops_) finished.emit();
            },
            this);
    else
        finished.emit();
}

void AudioPlayer::stop() {
    // Counted even with no voice left, because voice_ended() may have zeroed voice_ while its
    // `finished` is still pending.
    ++stops_;
    // Must precede the early return: a sound can wait on another player's lead while voice_ is 0.
    drop_queued();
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
