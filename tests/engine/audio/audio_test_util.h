#pragma once

// Small helpers shared by the audio tests: synthetic sounds, WAV bytes, captured error lines.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/log.h"

namespace audio_test {

// A mono or stereo stream at 44100 Hz whose every frame is `value` (both channels).
inline std::shared_ptr<engine::AudioStreamWav> constant(float value, int frames, int channels = 1,
                                                        int rate = 44100) {
    return engine::AudioStreamWav::from_samples(
        std::vector<float>(static_cast<size_t>(frames * channels), value), channels, rate);
}

// A mono ramp: frame i holds i * step.
inline std::shared_ptr<engine::AudioStreamWav> ramp(int frames, float step, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] = static_cast<float>(i) * step;
    return engine::AudioStreamWav::from_samples(std::move(s), 1, rate);
}

// A mono sine of `hz` at half scale.
inline std::shared_ptr<engine::AudioStreamWav> sine(double hz, int frames, int rate = 44100) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[static_cast<size_t>(i)] =
            static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * i / rate));
    return engine::AudioStreamWav::from_samples(std::move(s), 1, rate);
}

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
inline void put_tag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// The bytes of a WAV file with the given format and raw sample data.
inline std::vector<uint8_t> wav_bytes(uint16_t format, int channels, uint32_t rate, int bits,
                                      const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    put_tag(b, "RIFF");
    put32(b, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, static_cast<uint32_t>(channels));
    put32(b, rate);
    put32(b, rate * static_cast<uint32_t>(channels * bits / 8));
    put16(b, static_cast<uint32_t>(channels * bits / 8));
    put16(b, static_cast<uint32_t>(bits));
    put_tag(b, "data");
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Mixes `frames` frames and returns them (interleaved stereo).
inline std::vector<float> mix(engine::AudioServer& server, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames));
    server.mix(out.data(), frames);
    return out;
}

// Frames of interleaved stereo audio until the last frame that is not silent.
inline int audible_frames(const std::vector<float>& stereo) {
    for (size_t i = stereo.size(); i >= 2; i -= 2)
        if (stereo[i - 1] != 0.0f || stereo[i - 2] != 0.0f) return static_cast<int>(i / 2);
    return 0;
}

// Writes `bytes` as the whole file at `path`.
inline void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Interleaved samples at `channels` (1 or 2) as the interleaved stereo a playback reads.
inline std::vector<float> as_stereo(const std::vector<float>& samples, int channels) {
    if (channels == 2) return samples;
    std::vector<float> out;
    out.reserve(2 * samples.size());
    for (float v : samples)
        out.insert(out.end(), {v, v});
    return out;
}

// Reads a playback to its end, `frames` at a time (interleaved stereo).
inline std::vector<float> read_all(engine::AudioStreamPlayback& p, int frames) {
    std::vector<float> out;
    std::vector<float> buf(2 * static_cast<size_t>(frames));
    int n;
    while ((n = p.read(buf.data(), frames)) > 0)
        out.insert(out.end(), buf.begin(), buf.begin() + 2 * n);
    return out;
}

// A fresh folder under the system's temporary folder for one test, removed at its end.
class TempFolder {
  public:
    explicit TempFolder(std::string_view name)
        : path_(std::filesystem::temp_directory_path() /
                ("hitstand-audio-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(std::string_view name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

// Collects error lines while alive.
struct Errors {
    std::vector<std::string> lines;
    engine::LogCapture capture{[this](std::string_view line, bool is_error) {
        if (is_error) lines.emplace_back(line);
    }};
};

}  // namespace audio_test
