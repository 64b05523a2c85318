#pragma once

// Pixels as the drawing code handles them: packed as their bytes lie in memory,
// r | g << 8 | b << 16 | a << 24.

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"
#include "engine/render/image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// A packed pixel read from and written to its four bytes.
inline uint32_t load_pixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store_pixel(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// A packed pixel as materials see it: each channel byte / 255, the floats Color::from_rgba8 and
// Image::get_pixel give.
inline Color texel_color(uint32_t s) {
#if defined(__SSE2__)
    // b / 255 = b * 257 / 65536 + b / 16711680. The first product is exact; for every byte the
    // sum rounds to the same float as the division (the material tests check all 256), without
    // the divider's wait in the pixel loop.
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(s));
    const __m128 b = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    Color c;
    _mm_storeu_ps(&c.r, _mm_add_ps(_mm_mul_ps(b, _mm_set1_ps(257.0f / 65536.0f)),
                                   _mm_mul_ps(b, _mm_set1_ps(1.0f / 16711680.0f))));
    return c;
#else
    return Color(kByteToUnit[s & 0xff], kByteToUnit[(s >> 8) & 0xff], kByteToUnit[(s >> 16) & 0xff],
                 kByteToUnit[s >> 24]);
#endif
}

}  // namespace engine
