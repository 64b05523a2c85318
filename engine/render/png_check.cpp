/*
 * Walks the chunks of a PNG in memory from the signature to the end chunk, checking lengths and
 * picture size without decoding anything.
 */
#include "engine/render/png_check.h"

#include <cstring>

namespace engine {

namespace {

uint32_t big_endian_32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool png_layout_is_sound(const uint8_t* bytes, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes == nullptr || size < sizeof kSignature ||
        std::memcmp(bytes, kSignature, sizeof kSignature) != 0)
        return false;
    size_t at = sizeof kSignature;
    bool first = true;
    // at never exceeds size here, so size - at cannot wrap around.
    while (true) {
        // Length, type, data, checksum.
        if (size - at < 12) return false;
        const uint32_t length = big_endian_32(bytes + at);
        const uint8_t* type = bytes + at + 4;
        // Compares with the bytes left instead of adding length to at, which could overflow a
        // narrow size_t. The check above ensures that 12 can be subtracted.
        if (length > size - at - 12) return false;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            const int64_t width = big_endian_32(type + 4);
            const int64_t height = big_endian_32(type + 8);
            // Each side is bounded before the product is taken, so it stays within 2^48 and fits
            // int64_t.
            if (width <= 0 || height <= 0 || width > kMaxPngPixels || height > kMaxPngPixels ||
                width * height > kMaxPngPixels)
                return false;
            first = false;
        }
        if (std::memcmp(type, "IDAT", 4) == 0 && length == 0) return false;
        at += 12 + length;
        // Bytes after the end chunk are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0) return true;
    }
}

}  // namespace engine
