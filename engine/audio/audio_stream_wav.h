#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

namespace engine {

// A sound held whole in memory as float samples: WAV files (PCM 8-bit, 16-bit, 32-bit float,
// any sample rate and channel count) and sounds made in code. Meant for short effects.
class AudioStreamWav : public AudioStream {
  public:
    // Never null: failures print one error line and give an invalid stream.
    static std::shared_ptr<AudioStreamWav> load_from_file(const std::string& path);
    static std::shared_ptr<AudioStreamWav> load_from_memory(std::span<const uint8_t> bytes,
                                                            std::string name);
    // A sound from interleaved samples in [-1, 1]; `channels` is 1 or 2.
    static std::shared_ptr<AudioStreamWav> from_samples(std::vector<float> interleaved,
                                                        int channels, int sample_rate,
                                                        std::string name = "samples");

    bool is_valid() const override { return valid_; }
    int get_sample_rate() const override { return sample_rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_frame_count() const override;
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

    // The samples, interleaved, at the stream's channel count.
    const std::vector<float>& get_samples() const { return *samples_; }

    explicit AudioStreamWav(std::string name);  // an invalid stream; use the factories

  private:
    bool valid_ = false;
    int sample_rate_ = 44100;
    int channels_ = 1;
    std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
