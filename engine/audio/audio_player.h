#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class AudioStream;

// A node that plays one stream on one voice of AudioServer::get().
//
// play() starts the sound at the start of the next mix, so players started in the same frame
// start on the same sample. `finished` fires in the advance phase of the frame whose mix played
// the last frame of the sound (completions ordered by when play() was called); a looping stream
// never finishes, and stop() or a new play() ends a sound without it, also one that ended in the
// frame's mix while its `finished` waits for the frame's completions. Freeing the player stops
// its sound. Players go on sounding while the tree is paused.
//
// A sound is never work the tree waits for: how long it plays (its length, its pitch) never
// decides when a headless run comes to rest, so nothing in the game's flow may wait for
// `finished`.
class AudioPlayer : public Node {
  public:
    explicit AudioPlayer(std::string name = "AudioPlayer");
    ~AudioPlayer() override;

    // Setting another stream stops the one playing.
    void set_stream(std::shared_ptr<AudioStream> stream);
    const std::shared_ptr<AudioStream>& get_stream() const { return stream_; }

    // Minus infinity (and anything at or below AudioServer::kSilentDb) is silence.
    void set_volume_db(double db);
    double get_volume_db() const { return volume_db_; }
    void set_volume_linear(double linear);
    double get_volume_linear() const;
    // Playback rate: 2 plays an octave higher in half the time. Kept within [0.01, 64].
    void set_pitch_scale(double pitch_scale);
    double get_pitch_scale() const { return pitch_scale_; }
    // An index of AudioServer's buses; 0 is Master.
    void set_bus(int bus);
    int get_bus() const { return bus_; }

    // Plays the stream from `from_position` seconds, ending whatever this player was playing.
    // Without a valid stream nothing plays and nothing finishes.
    void play(double from_position = 0.0);
    // Queues `stream` to follow the sound `lead` plays now (this player's own sound when lead is
    // this player): on the sample after that sound's last frame, within the same mix, this
    // player's sound ends and `stream` plays from its start, becoming the player's stream, so
    // that sections of music join without a gap. Null, or a stream that cannot play, queues
    // silence: this player's sound just ends there. `finished` still fires for a sound that
    // reached its end. A new queue replaces the one waiting; nothing is queued while lead plays
    // nothing. stop(), play() or a new stream on this player drop it, and so do they on lead,
    // whose sound then never reaches its end: this player's sound then plays on.
    void queue(std::shared_ptr<AudioStream> stream, const AudioPlayer& lead);
    void queue(std::shared_ptr<AudioStream> stream) { queue(std::move(stream), *this); }
    // True while a queued sound waits for its lead.
    bool has_queued() const;
    void stop();
    bool is_playing() const;
    // Seconds into the stream; 0 when not playing.
    double get_playback_position() const;

    Signal<> finished;

  private:
    std::function<void()> on_voice_end();
    void voice_ended();
    void queued_started();
    void drop_queued();
    AudioServer::VoiceSettings voice_settings() const { return {volume_db_, pitch_scale_, bus_}; }

    std::shared_ptr<AudioStream> stream_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    int bus_ = 0;
    AudioServer::VoiceId voice_ = 0;
    uint64_t wait_order_ = 0;
    // Counts stops (every play and new stream stops first): a `finished` posted before the
    // latest of them belongs to a sound the player has left.
    uint64_t stops_ = 0;
    // The sound waiting to follow, and its wait order from the call that queued it.
    AudioServer::VoiceId queued_ = 0;
    std::shared_ptr<AudioStream> queued_stream_;
    uint64_t queued_wait_order_ = 0;
};

}  // namespace engine
