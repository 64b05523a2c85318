#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The largest picture the game decodes, in pixels (64 MiB as RGBA).
inline constexpr int64_t kMaxPngPixels = int64_t{1} << 24;

// Whether bytes are laid out as a PNG file the decoder may be given: the signature, then chunks
// that each fit in the bytes, the first a header whose size is positive and at most
// kMaxPngPixels, no empty image-data chunk, up to the end chunk. It checks the layout, not the
// compressed data: the decoder still refuses what it cannot decode. A damaged or hostile file
// (a chunk that claims gigabytes, a header of 2^31 by 2^31) is refused before any memory is
// taken for it.
bool png_layout_is_sound(const uint8_t* bytes, size_t size);

}  // namespace engine
