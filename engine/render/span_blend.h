#pragma once

// The inner loop of every textured draw: a run of source pixels, multiplied by a modulate colour
// and blended over the same number of canvas pixels.
//
// Pixels are packed as their bytes lie in memory: r | g << 8 | b << 16 | a << 24. Blending rule:
// rgb = s * a + d * (1 - a), alpha = a + d_a * (1 - a), each rounded to the nearest byte.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/packed_pixel.h"

namespace engine {

// A modulate colour as whole factors, 255 for 1.0. Factors above 1 brighten, clamped at 255.
struct Modulate {
    uint32_t factor[4];
    bool identity;    // all factors 1.0: nothing to do
    bool fits_lanes;  // no factor above 1.0, so products fit 16 bits
    bool invisible;   // alpha factor 0
    // The factors as the vector kernel multiplies them: red and blue of four pixels, then green
    // and alpha. Laid out here once per draw rather than once per span.
    uint16_t rb_lanes[8];
    uint16_t ga_lanes[8];

    explicit Modulate(Color color);

    // t * factor / 255 rounded, at most 255.
    uint32_t channel(uint32_t t, int k) const {
        const uint32_t v = (t * factor[k] + 127) / 255;
        return v < 255 ? v : 255;
    }
    uint32_t apply(uint32_t s) const {
        return channel(s & 0xff, 0) | channel((s >> 8) & 0xff, 1) << 8 |
               channel((s >> 16) & 0xff, 2) << 16 | channel(s >> 24, 3) << 24;
    }
};

// One source pixel blended over one canvas pixel: the rule every kernel below follows.
uint32_t blend_pixel(uint32_t s, uint32_t d);

// The ways a span can be worked through; all give the same bytes. SSE2 does four pixels at a
// time and is there on every x86-64 processor; AVX2 does eight, where the processor has it.
enum class SpanKernel { Scalar, Sse2, Avx2 };

// Blends the n packed pixels at src, each modulated, over the n canvas pixels at dst, with the
// fastest kernel this build and processor have.
void blend_span(uint8_t* dst, const uint8_t* src, int n, const Modulate& mod);

// The same through the given kernel. False, with nothing drawn, when this build or processor
// has no such kernel. For tests that hold the kernels to each other.
bool blend_span_with(SpanKernel kernel, uint8_t* dst, const uint8_t* src, int n,
                     const Modulate& mod);

}  // namespace engine
