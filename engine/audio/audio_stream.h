#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One cursor over a stream's sound, owned by the voice that plays it. Reads come out as
// interleaved stereo floats at the stream's own sample rate; mono is copied to both sides and
// channels past the second are dropped.
class AudioStreamPlayback {
  public:
    virtual ~AudioStreamPlayback() = default;
    // Writes up to `frames` stereo frames; fewer (0 at the end) once the sound runs out.
    virtual int read(float* stereo, int frames) = 0;
    // Moves the cursor to a frame of the stream. False when the frame lies past the end.
    virtual bool seek(int64_t frame) = 0;
    // Moves the cursor on by up to `frames` frames without giving them, as read() would; fewer
    // (0 at the end) once the sound runs out. What a voice nobody hears does instead of read():
    // a decoder may put off the work until sound is read again.
    virtual int skip(int frames);
};

// The playback of a sound held whole as samples (one or two channels, interleaved), which every
// voice playing it shares: it costs no decoding and no file.
class PcmPlayback : public AudioStreamPlayback {
  public:
    PcmPlayback(std::shared_ptr<const std::vector<float>> samples, int channels);
    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;
    int skip(int frames) override;

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    int channels_;
    int64_t frames_;
    int64_t pos_ = 0;
};

// A sound that can be played by any number of voices at once. Streams are shared and never
// change their sound once made; only the loop flag may be set later (read when a voice starts).
class AudioStream {
  public:
    virtual ~AudioStream() = default;

    // False for a stream that failed to load: it plays nothing and reports length 0.
    virtual bool is_valid() const = 0;
    virtual int get_sample_rate() const = 0;
    virtual int get_channels() const = 0;
    // Length in frames at the stream's own sample rate.
    virtual int64_t get_frame_count() const = 0;
    // Length in seconds.
    double get_length() const;
    virtual std::unique_ptr<AudioStreamPlayback> instantiate_playback() const = 0;

    // A looping stream starts again from its first frame without a gap and never ends.
    void set_loop(bool loop) { loop_ = loop; }
    bool get_loop() const { return loop_; }

    // Where the sound came from (a path, or a name given by its maker), for messages.
    const std::string& get_name() const { return name_; }

    // How a file's sound is kept. ShortWhole: a short sound (each loader's kResidentBytes
    // once decoded, enough for any sound effect) is decoded once at load and held as samples, so
    // that a voice costs no decoding; a longer one is streamed. Streamed: played from disk
    // whatever its length, as music is.
    enum class Keep { ShortWhole, Streamed };

    // Loads a WAV or Ogg Vorbis file, told apart by its content. Never null: a missing or
    // damaged file prints one error line and gives an invalid (silent) stream.
    static std::shared_ptr<AudioStream> load(const std::string& path, Keep keep = Keep::ShortWhole);
    // The same for a resource path ("sound_effects/cards/lockCard.ogg"), found by
    // resource_path(). A missing resource is an error too: test resource_exists() first
    // where a file is optional. A sound held whole is loaded once and kept for the process
    // while its file stays the same; each call gives a stream of its own (its own loop flag)
    // sharing the samples.
    static std::shared_ptr<AudioStream> load_resource(std::string_view relative,
                                                      Keep keep = Keep::ShortWhole);

  protected:
    explicit AudioStream(std::string name) : name_(std::move(name)) {}
    // A new stream of the same sound, sharing what this one holds, with the loop flag unset.
    virtual std::shared_ptr<AudioStream> share() const = 0;

  private:
    std::string name_;
    bool loop_ = false;
};

}  // namespace engine
