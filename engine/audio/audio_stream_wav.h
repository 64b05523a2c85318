#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

// A WAV sound (PCM 8-bit, 16-bit, 32-bit float, any sample rate and channel count; the first
// two channels are played) or a sound made in code.
//
// A file loaded from a path is streamed: its header is read and checked once at load, and each
// playback opens its own handle on the file and reads kChunkFrames frames at a time as it
// plays, so a piece of music costs a few kilobytes per voice rather than its decoded size.
// Short files (at most kResidentBytes once decoded: clicks and most sound effects) are held
// whole instead: they are played often and holding them costs less than opening a file at
// every play. Sounds from bytes in memory or from samples are held whole too.
//
// The length of a streamed file is fixed at load. Frames the file no longer gives when played
// (it vanished or was cut since) play as silence, with one error line per playback, so that
// layered stems stay aligned and the end of the sound comes on time.
class AudioStreamWav : public AudioStream {
  public:
    // Frames a streamed playback reads from its file at a time.
    static constexpr int kChunkFrames = 4096;
    // Files whose sound takes at most this many bytes decoded are held whole.
    static constexpr size_t kResidentBytes = 64 * 1024;

    // Never null: failures print one error line and give an invalid stream. Files whose
    // decoded sound takes at most `resident_bytes` are read whole; others are streamed.
    static std::shared_ptr<AudioStreamWav> load_from_file(const std::string& path,
                                                          size_t resident_bytes = kResidentBytes);
    static std::shared_ptr<AudioStreamWav> load_from_memory(std::span<const uint8_t> bytes,
                                                            std::string name);
    // A sound from interleaved samples in [-1, 1]; `channels` is 1 or 2.
    static std::shared_ptr<AudioStreamWav> from_samples(std::vector<float> interleaved,
                                                        int channels, int sample_rate,
                                                        std::string name = "samples");

    bool is_valid() const override { return valid_; }
    int get_sample_rate() const override { return sample_rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_frame_count() const override { return valid_ ? frame_count_ : 0; }
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

    // True for a file played from disk rather than held in memory.
    bool is_streamed() const { return file_ != nullptr; }

    // The samples, interleaved, at the stream's channel count. A streamed file is read and
    // decoded whole at the first call and kept from then on: this is for tests and tools that
    // look at a sound, never for playing one.
    const std::vector<float>& get_samples() const;

    // How a WAV file stores its sound, as its header gives it.
    struct Layout {
        enum class Encoding { Pcm8, Pcm16, Float32 };
        Encoding encoding = Encoding::Pcm16;
        int file_channels = 1;     // channels stored; the first two are played
        int bytes_per_sample = 2;  // of one channel
        int sample_rate = 44100;
        uint64_t data_offset = 0;  // from the start of the file
        int64_t frames = 0;        // whole frames of the data chunk that the file holds
        size_t block() const {
            return static_cast<size_t>(bytes_per_sample) * static_cast<size_t>(file_channels);
        }
    };

    explicit AudioStreamWav(std::string name);  // an invalid stream; use the factories

  protected:
    std::shared_ptr<AudioStream> share() const override;

  private:
    struct File {
        std::string path;
        Layout layout;
    };
    friend class WavFilePlayback;

    bool valid_ = false;
    int sample_rate_ = 44100;
    int channels_ = 1;
    int64_t frame_count_ = 0;
    // The sound held whole; for a streamed file, filled by the first get_samples().
    mutable std::shared_ptr<const std::vector<float>> samples_;
    mutable std::once_flag samples_read_;
    std::shared_ptr<const File> file_;  // set for a streamed file
};

// The playback of a streamed WAV file: its own handle on the file (no handle is shared between
// playbacks) and one chunk of the file's bytes. Visible so that tests can check what it holds.
class WavFilePlayback : public AudioStreamPlayback {
  public:
    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;
    // Bytes this playback holds: the chunk buffer and itself. Does not depend on the length of
    // the sound.
    size_t get_memory_bytes() const;

  private:
    friend class AudioStreamWav;
    explicit WavFilePlayback(std::shared_ptr<const AudioStreamWav::File> file);
    // Reads the chunk that starts at `frame`; fewer frames (maybe none) when the file fails.
    void fill(int64_t frame);
    void report(const std::string& what);

    std::shared_ptr<const AudioStreamWav::File> file_;
    std::ifstream in_;
    std::vector<uint8_t> chunk_;  // kChunkFrames frames as the file stores them
    int64_t chunk_first_ = 0;     // frame of the chunk's first byte
    int64_t chunk_frames_ = 0;    // frames the chunk holds
    int64_t in_frame_ = -1;       // frame the handle stands at; -1 when unknown
    int64_t pos_ = 0;             // next frame read() gives
    bool reported_ = false;
};

}  // namespace engine
