#include "engine/audio/audio_stream_wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace detail {
bool read_audio_file(const std::string& path, std::vector<uint8_t>& out);
}

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 384000;

uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

class WavPlayback : public AudioStreamPlayback {
  public:
    WavPlayback(std::shared_ptr<const std::vector<float>> samples, int channels)
        : samples_(std::move(samples)),
          channels_(channels),
          frames_(static_cast<int64_t>(samples_->size()) / channels) {}

    int read(float* stereo, int frames) override {
        const int64_t n = std::clamp<int64_t>(frames_ - pos_, 0, frames);
        const float* src = samples_->data() + pos_ * channels_;
        for (int64_t i = 0; i < n; ++i) {
            const float l = src[i * channels_];
            stereo[2 * i] = l;
            stereo[2 * i + 1] = channels_ > 1 ? src[i * channels_ + 1] : l;
        }
        pos_ += n;
        return static_cast<int>(n);
    }

    bool seek(int64_t frame) override {
        if (frame < 0 || frame > frames_) return false;
        pos_ = frame;
        return true;
    }

  private:
    std::shared_ptr<const std::vector<float>> samples_;
    int channels_;
    int64_t frames_;
    int64_t pos_ = 0;
};

}  // namespace

AudioStreamWav::AudioStreamWav(std::string name)
    : AudioStream(std::move(name)), samples_(std::make_shared<std::vector<float>>()) {}

int64_t AudioStreamWav::get_frame_count() const {
    return valid_ ? static_cast<int64_t>(samples_->size()) / channels_ : 0;
}

std::unique_ptr<AudioStreamPlayback> AudioStreamWav::instantiate_playback() const {
    if (!valid_) return nullptr;
    return std::make_unique<WavPlayback>(samples_, channels_);
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::from_samples(std::vector<float> interleaved,
                                                             int channels, int sample_rate,
                                                             std::string name) {
    auto s = std::make_shared<AudioStreamWav>(std::move(name));
    if ((channels != 1 && channels != 2) || sample_rate <= 0 || sample_rate > kMaxSampleRate ||
        interleaved.size() % static_cast<size_t>(channels) != 0 || interleaved.empty()) {
        print_error("audio: '" + s->get_name() + "': unusable samples (channels " +
                    std::to_string(channels) + ", rate " + std::to_string(sample_rate) + ", " +
                    std::to_string(interleaved.size()) + " values)");
        return s;
    }
    s->channels_ = channels;
    s->sample_rate_ = sample_rate;
    s->samples_ = std::make_shared<const std::vector<float>>(std::move(interleaved));
    s->valid_ = true;
    return s;
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::load_from_file(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!detail::read_audio_file(path, bytes)) {
        print_error("audio: cannot open '" + path + "'");
        return std::make_shared<AudioStreamWav>(path);
    }
    return load_from_memory(bytes, path);
}

std::shared_ptr<AudioStreamWav> AudioStreamWav::load_from_memory(std::span<const uint8_t> bytes,
                                                                 std::string name) {
    auto invalid = [&name](const std::string& why) {
        print_error("audio: '" + name + "' is not a usable WAV file: " + why);
        return std::make_shared<AudioStreamWav>(name);
    };
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return invalid("no RIFF/WAVE header");

    // Find the format and data chunks; chunks are padded to an even size.
    const uint8_t* fmt = nullptr;
    size_t fmt_size = 0;
    const uint8_t* data = nullptr;
    size_t data_size = 0;
    bool truncated = false;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const uint8_t* id = b + pos;
        size_t chunk = u32(b + pos + 4);
        pos += 8;
        if (chunk > size - pos) {
            chunk = size - pos;
            truncated = true;
        }
        if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
            fmt = b + pos;
            fmt_size = chunk;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + pos;
            data_size = chunk;
        }
        pos += chunk + (chunk & 1);
    }
    if (!fmt || fmt_size < 16) return invalid("no format chunk");
    if (!data) return invalid("no data chunk");

    uint16_t format = u16(fmt);
    const int channels = u16(fmt + 2);
    const uint32_t rate = u32(fmt + 4);
    const int bits = u16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmt_size < 26) return invalid("short extensible format chunk");
        format = u16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    if (channels < 1) return invalid("no channels");
    if (rate == 0 || rate > static_cast<uint32_t>(kMaxSampleRate))
        return invalid("sample rate " + std::to_string(rate));
    const bool pcm8 = format == kFormatPcm && bits == 8;
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool f32 = format == kFormatFloat && bits == 32;
    if (!pcm8 && !pcm16 && !f32)
        return invalid("sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                       " bits (8-bit, 16-bit PCM and 32-bit float are read)");

    const size_t bytes_per_sample = static_cast<size_t>(bits / 8);
    const size_t block = bytes_per_sample * static_cast<size_t>(channels);
    const size_t frames = data_size / block;
    if (frames == 0) return invalid("no samples");
    if (truncated) print_error("audio: '" + name + "' is cut short; playing what is there");

    // Keep at most two channels: the mixer is stereo.
    const int kept = std::min(channels, 2);
    std::vector<float> samples(frames * static_cast<size_t>(kept));
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < kept; ++c) {
            const uint8_t* p = data + f * block + static_cast<size_t>(c) * bytes_per_sample;
            float v;
            if (pcm8) {
                v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
            } else if (pcm16) {
                v = static_cast<float>(static_cast<int16_t>(u16(p))) / 32768.0f;
            } else {
                const uint32_t raw = u32(p);
                std::memcpy(&v, &raw, sizeof v);
                if (!std::isfinite(v)) v = 0.0f;
            }
            samples[f * static_cast<size_t>(kept) + static_cast<size_t>(c)] = v;
        }
    }
    auto s = std::make_shared<AudioStreamWav>(std::move(name));
    s->channels_ = kept;
    s->sample_rate_ = static_cast<int>(rate);
    s->samples_ = std::make_shared<const std::vector<float>>(std::move(samples));
    s->valid_ = true;
    return s;
}

}  // namespace engine
