#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.h"

struct stb_vorbis;  // the decoder, compiled in stb_vorbis_impl.cpp

namespace engine {

// An Ogg Vorbis sound. Only the compressed file is held in memory; each voice decodes it in
// small chunks as it plays, so a long piece of music costs its file size, not its decoded size.
class AudioStreamOggVorbis : public AudioStream {
  public:
    // Frames one playback decodes ahead of the voice at most.
    static constexpr int kChunkFrames = 1024;

    // Never null: failures print one error line and give an invalid stream.
    static std::shared_ptr<AudioStreamOggVorbis> load_from_file(const std::string& path);
    static std::shared_ptr<AudioStreamOggVorbis> load_from_memory(std::vector<uint8_t> bytes,
                                                                  std::string name);

    bool is_valid() const override { return valid_; }
    int get_sample_rate() const override { return sample_rate_; }
    int get_channels() const override { return channels_; }
    int64_t get_frame_count() const override { return frame_count_; }
    std::unique_ptr<AudioStreamPlayback> instantiate_playback() const override;

    size_t get_compressed_size() const { return data_ ? data_->size() : 0; }

    explicit AudioStreamOggVorbis(std::string name);  // an invalid stream; use the factories

  private:
    bool valid_ = false;
    int sample_rate_ = 44100;
    int channels_ = 1;
    int64_t frame_count_ = 0;
    std::shared_ptr<const std::vector<uint8_t>> data_;
};

// The playback of an Ogg stream, visible so that tests can check what it holds.
class OggVorbisPlayback : public AudioStreamPlayback {
  public:
    ~OggVorbisPlayback() override;
    int read(float* stereo, int frames) override;
    bool seek(int64_t frame) override;
    // Bytes this playback holds beside the shared compressed file: the decoder's tables and
    // work memory and the chunk buffer. Does not depend on the length of the sound.
    size_t get_memory_bytes() const;

  private:
    friend class AudioStreamOggVorbis;
    OggVorbisPlayback() = default;

    std::shared_ptr<const std::vector<uint8_t>> data_;
    ::stb_vorbis* decoder_ = nullptr;
    int channels_ = 1;
    std::vector<float> chunk_;  // kChunkFrames frames at the file's channel count
};

}  // namespace engine
