#pragma once

#include <cstdint>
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
// never finishes, and stop() or a new play() ends a sound without it. Freeing the player stops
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
    void stop();
    bool is_playing() const;
    // Seconds into the stream; 0 when not playing.
    double get_playback_position() const;

    Signal<> finished;

  private:
    void voice_ended();

    std::shared_ptr<AudioStream> stream_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    int bus_ = 0;
    AudioServer::VoiceId voice_ = 0;
    uint64_t wait_order_ = 0;
};

}  // namespace engine
