#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Bytes of an Ogg page header before its segment table.
constexpr size_t kOggPageHeaderBytes = 27;

// The length of the Ogg page that starts at `bytes`, read from its header and segment table:
// 0 when the bytes do not begin with the capture pattern and version 0, or when they end
// before the segment table does. The page itself may lie past `size`.
size_t ogg_page_length(const uint8_t* bytes, size_t size);

// The checksum of a page of `length` bytes, as its header should carry it.
uint32_t ogg_page_checksum(const uint8_t* page, size_t length);

// Whether `page` is one whole Ogg page of exactly `length` bytes with the checksum it carries.
bool ogg_page_is_sound(const uint8_t* page, size_t length);

// The granule position of a page (the frame count at the end of its last whole packet), or -1
// when no packet ends on it.
int64_t ogg_page_granule(const uint8_t* page);

// Whether bytes are a run of whole Ogg pages, each with the capture pattern, version 0, a
// segment table that fits and the checksum of its page: what any encoder writes. A file cut
// short, damaged on disk or changed by hand is refused before the Vorbis decoder sees it, since
// the decoder trusts the sizes its headers give.
bool ogg_pages_are_sound(const uint8_t* bytes, size_t size);

}  // namespace engine
