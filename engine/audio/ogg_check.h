#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Whether bytes are a run of whole Ogg pages, each with the capture pattern, version 0, a
// segment table that fits and the checksum of its page: what any encoder writes. A file cut
// short, damaged on disk or changed by hand is refused before the Vorbis decoder sees it, since
// the decoder trusts the sizes its headers give.
bool ogg_pages_are_sound(const uint8_t* bytes, size_t size);

}  // namespace engine
