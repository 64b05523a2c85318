/*
 * Checks Ogg data page by page before it is decoded. ogg_pages_are_sound walks the buffer, using
 * ogg_page_length to find where each page ends and ogg_page_is_sound to compare its checksum, and
 * it stops at the first page that fails.
 */
#include "engine/audio/ogg_check.h"

#include <array>
#include <cstring>

namespace engine {

namespace {

// The page checksum of Ogg: CRC-32 with the polynomial 0x04c11db7, not reflected, from 0.
constexpr std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        // The byte starts at the top, as the unreflected CRC shifts left; entry 1 comes out as the
        // polynomial itself.
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
        table[i] = r;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = make_crc_table();

}  // namespace

uint32_t ogg_page_checksum(const uint8_t* page, size_t length) {
    constexpr size_t kCrcAt = 22;
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        // The checksum's own four bytes count as zero, as they did when it was computed.
        const uint8_t byte = (i >= kCrcAt && i < kCrcAt + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

size_t ogg_page_length(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < kOggPageHeaderBytes || std::memcmp(bytes, "OggS", 4) != 0 ||
        bytes[4] != 0)
        return 0;
    const size_t segments = bytes[26];
    if (size < kOggPageHeaderBytes + segments) return 0;
    size_t body = 0;
    // Segment sizes 255 and 10 give 27 + 2 + 265 = 294.
    for (size_t i = 0; i < segments; ++i)
        body += bytes[kOggPageHeaderBytes + i];
    return kOggPageHeaderBytes + segments + body;
}

bool ogg_page_is_sound(const uint8_t* page, size_t length) {
    if (ogg_page_length(page, length) != length) return false;
    const uint32_t stored = uint32_t{page[22]} | (uint32_t{page[23]} << 8) |
                            (uint32_t{page[24]} << 16) | (uint32_t{page[25]} << 24);
    return ogg_page_checksum(page, length) == stored;
}

int64_t ogg_page_granule(const uint8_t* page) {
    uint64_t g = 0;
    // Little-endian, so the highest byte goes in first; eight 0xFF bytes give -1.
    for (int i = 7; i >= 0; --i)
        g = (g << 8) | page[6 + i];
    return static_cast<int64_t>(g);
}

bool ogg_pages_are_sound(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size == 0) return false;
    size_t at = 0;
    while (at < size) {
        const size_t length = ogg_page_length(bytes + at, size - at);
        // The length may reach past the buffer, so it is checked before the checksum reads the
        // whole page.
        if (length == 0 || length > size - at || !ogg_page_is_sound(bytes + at, length))
            return false;
        at += length;
    }
    return true;
}

}  // namespace engine
