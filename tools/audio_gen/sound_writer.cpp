/*
 * Turns a mono buffer of float samples into a complete sound file in memory and then puts it on
 * disk. The path's extension picks the encoder, and a failed encoding or write comes back as
 * false.
 */
#include "tools/audio_gen/sound_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace audio_gen {

namespace {

// Bytes are split off by shifting, low byte first as WAV wants, so the result does not depend on
// the host's byte order.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

}  // namespace

std::vector<uint8_t> encode_wav16(const Buffer& mono, int rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(mono.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data_bytes);
    tag(b, "RIFF");
    // Counts everything after this field: three samples give 6 data bytes, 42 here and a file of
    // 50 bytes.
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
        // The clamp keeps the scaled value within -32767 to 32767, so the narrowing below cannot
        // wrap round.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))));
    }
    return b;
}

bool write_sound(const std::string& path, const Buffer& mono, int rate, float vorbis_quality) {
    const std::filesystem::path file(path);
    const std::vector<uint8_t> bytes = file.extension() == ".ogg"
                                           ? encode_ogg_vorbis(mono, rate, vorbis_quality)
                                           : encode_wav16(mono, rate);
    // Returning before the file is opened leaves an existing file untouched when encoding fails.
    if (bytes.empty()) return false;
    std::error_code ec;
    // Errors go into ec instead of being thrown; if the folder is really missing, opening the file
    // fails.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace audio_gen
