/*
 * Builds the whole WAV file in memory, a 44-byte header followed by two bytes per sample, then
 * writes it in one call. The helpers append to one byte vector, so the order of the calls is the
 * file's layout.
 */
#include "tools/audio_gen/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace audio_gen {

namespace {

// Low byte first whatever the host's byte order, as RIFF requires: 0x1234 becomes 34 12.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Needs at least four characters in `t`; the closing zero is not copied.
void tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

}  // namespace

bool write_wav16(const std::string& path, const Buffer& mono, int rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(mono.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data_bytes);
    tag(b, "RIFF");
    // The RIFF size excludes its own tag and size field: 44 - 8 = 36.
    put32(b, 36 + data_bytes);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<uint32_t>(rate));
    put32(b, static_cast<uint32_t>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, data_bytes);
    for (float v : mono) {
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // The casts keep the two's complement bits: -1.0 gives -32767, stored as 01 80.
        put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))));
    }

    std::error_code ec;
    // The error is ignored here because a folder that could not be made shows up as a failed open
    // below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(out);
}

}  // namespace audio_gen
