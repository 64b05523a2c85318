#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class AudioStream;
class SceneTree;

// Our mixer: 44100 Hz stereo float, numbered buses, voices. There is no audio thread: the main
// loop drives it. attach() puts a hidden node under a tree's root that mixes each frame's share
// of samples in the advance phase (also while the tree is paused) into an output buffer, which
// the platform's sound device takes with take_output(). Headless, nobody takes it: the buffer is
// a ring that keeps only the last second.
//
// One process-wide server, AudioServer::get(), which AudioPlayer nodes use. Tests call reset()
// for a fresh state; a server may also be constructed on its own to test mixing alone.
//
// Buses: bus 0 is "Master"; every other bus feeds Master. A bus has a mute and a volume in dB.
// Volumes in dB become gains by 10^(dB/20); at or below kSilentDb (-80 dB, minus infinity
// included) the gain is exactly 0. Muted and silent voices still move on, so layers stay aligned,
// but cost no decoding.
//
// A voice may be queued to follow another (its lead) and a sounding voice may be set to end with
// one: on the sample after the lead plays its last frame, those end and these begin, wherever in
// a block that falls. Layers that change section together thus switch on one sample.
class AudioServer {
  public:
    static constexpr int kMixRate = 44100;
    static constexpr int kDefaultBusCount = 32;
    static constexpr double kSilentDb = -80.0;
    // The output buffer keeps at most this many frames, dropping the oldest.
    static constexpr int kOutputCapFrames = kMixRate;

    using VoiceId = uint64_t;
    struct VoiceSettings {
        double volume_db = 0.0;
        double pitch_scale = 1.0;  // playback rate; 2 plays an octave up in half the time
        int bus = 0;
    };

    static AudioServer& get();

    AudioServer();
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    // Stops every voice (no end callbacks), restores the default buses, empties the output and
    // detaches from its tree (the hidden node stays but does nothing).
    void reset();

    // --- buses ---
    int get_bus_count() const { return static_cast<int>(buses_.size()); }
    // At least 1 (Master); new buses are named "Bus <n>", unmuted at 0 dB.
    void set_bus_count(int count);
    const std::string& get_bus_name(int bus) const;
    void set_bus_name(int bus, std::string name);
    // -1 when no bus has that name.
    int get_bus_index(std::string_view name) const;
    void set_bus_mute(int bus, bool mute);
    bool is_bus_mute(int bus) const;
    void set_bus_volume_db(int bus, double db);
    double get_bus_volume_db(int bus) const;

    // --- mixing ---
    // Writes `frames` stereo frames (interleaved, overwritten, clamped to [-1, 1]) and advances
    // every voice by as many. Voices started since the last mix begin together at its first frame.
    // The start and end callbacks of voices that started and ended in it run after it.
    void mix(float* interleaved_stereo, int frames);
    // Mixes delta seconds' worth of frames (the fraction carried to the next call) into the
    // output buffer. What the hidden node calls each frame.
    void advance(double delta);
    // Puts the hidden mixing node under the tree's root (once per tree; a server drives one
    // tree at a time, attaching elsewhere detaches from the previous one).
    void attach(SceneTree& tree);
    bool is_attached() const;
    // Hands over the frames mixed since the last take (interleaved stereo) and clears them.
    void take_output(std::vector<float>& out);
    int get_output_frames() const { return static_cast<int>(output_size_ / 2); }
    // Frames mixed since construction or reset.
    int64_t get_mixed_frames() const { return mixed_frames_; }

    // --- voices (AudioPlayer's side) ---
    // Starts a voice at the next mix. 0 when the stream cannot play (missing, invalid).
    // `on_end` runs after the mix in which a non-looping voice played its last frame.
    VoiceId start_voice(std::shared_ptr<const AudioStream> stream, double from_seconds,
                        const VoiceSettings& settings, std::function<void()> on_end);
    // Queues a voice to start on the sample after `lead` plays its last frame, within the same
    // mix, so that what follows a sound joins it without a gap. `on_start` runs after the mix in
    // which it started, before the end callbacks of later ends in that mix. Stopping the lead,
    // or its being ended by another voice's end, drops the queued voice unstarted and without a
    // callback. Its stream is opened when it starts. 0 when the lead is not sounding or the
    // stream cannot play.
    VoiceId queue_voice(VoiceId lead, std::shared_ptr<const AudioStream> stream,
                        double from_seconds, const VoiceSettings& settings,
                        std::function<void()> on_start, std::function<void()> on_end);
    // Ends a sounding voice on the sample after `lead` plays its last frame, without its end
    // callback, unless it has ended by then; what is queued after it is dropped as for a stop.
    // Replaces an earlier such link of the voice. Nothing when either is not sounding, nor when
    // the lead ends with the voice itself, directly or down a chain of such links.
    void end_voice_with(VoiceId voice, VoiceId lead);
    // Stops a sounding or a queued voice, without its callbacks. What was queued after a sounding
    // one is dropped; what was to end with it plays on.
    void stop_voice(VoiceId id);
    // True from start_voice (or the start of a queued voice) until the voice ends or is stopped.
    bool is_voice_active(VoiceId id) const;
    // True while a queued voice waits for its lead.
    bool is_voice_queued(VoiceId id) const;
    void set_voice_volume_db(VoiceId id, double db);
    void set_voice_pitch_scale(VoiceId id, double pitch_scale);
    void set_voice_bus(VoiceId id, int bus);
    // Seconds into the stream, at the voice's playing point (a queued voice's: where it starts).
    double get_voice_position(VoiceId id) const;
    // Sounding voices; queued ones are not counted.
    int get_voice_count() const { return static_cast<int>(voices_.size()); }

    static double db_to_linear(double db);
    static double linear_to_db(double linear);

  private:
    struct Bus {
        std::string name;
        bool mute = false;
        double volume_db = 0.0;
        std::vector<float> buffer;
        bool used = false;
    };
    struct Voice;
    // What one sounding voice renders in a block: frames [start, stop) are heard.
    struct Lane {
        int start = 0;
        int stop = 0;
        bool rendered = false;
        bool ends = false;  // it played its last frame at `stop`
        bool cut = false;   // ended at `stop` by its lead's end
    };
    // A start or end callback of a block, at the sample where it happened.
    struct BlockCall {
        int at;
        size_t voice;  // the voice that ended there
        int starts;    // 0 for its end, 1 for a start of what waited on it
        std::function<void()> fn;
    };

    friend class AudioDriverNode;
    // Mixes one block. The start and end callbacks of the voices that started and ended in it are
    // appended in the order of their samples.
    void mix_block(float* out, int frames, std::vector<std::function<void()>>& callbacks);
    void render_voice(size_t index, int frames, std::vector<BlockCall>& calls);
    // False when the voice's gain, its bus or Master makes it silent: then it is not decoded
    // nor mixed, only moved on, and it fetches its sound again where it is once heard.
    bool is_heard(const Voice& v) const;
    // Adds frames [start, stop) of the rendered voice, at its gain, to its bus (marked used
    // even when the voice is not heard).
    void add_to_bus(const Voice& v, int start, int stop, int frames, bool heard);
    // Drops what is queued after a voice that will not reach its end and unlinks what was to end
    // with it.
    void release_followers(VoiceId id);
    void run_callbacks(std::vector<std::function<void()>>& callbacks);
    Voice* find_voice(VoiceId id) const;
    Voice* find_sounding(VoiceId id) const;
    // The index of a sounding voice in voices_; voices_.size() when it is not sounding.
    size_t sounding_index(VoiceId id) const;
    bool valid_bus(int bus) const { return bus >= 0 && bus < get_bus_count(); }
    void default_buses();
    // Appends interleaved samples to the output ring, dropping the oldest beyond its size.
    void push_output(const float* samples, size_t count);

    std::vector<Bus> buses_;
    std::vector<std::unique_ptr<Voice>> voices_;  // sounding, in the order they started
    std::vector<std::unique_ptr<Voice>> queued_;  // waiting for their leads, in queue order
    VoiceId next_voice_id_ = 1;
    std::vector<Lane> lanes_;     // one per sounding voice, in a block
    std::vector<float> scratch_;  // the voice being rendered
    // The output ring: output_size_ samples from output_start_ on, wrapping at its end.
    std::vector<float> output_;
    size_t output_start_ = 0;
    size_t output_size_ = 0;
    std::vector<float> block_;
    double carry_frames_ = 0.0;
    int64_t mixed_frames_ = 0;
    ObjectId driver_;
};

}  // namespace engine
