#include "engine/render/span_blend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define HITSTAND_SPAN_SSE2 1
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HITSTAND_SPAN_AVX2 1
#endif
#endif

namespace engine {

Modulate::Modulate(Color color) {
    const float f[4] = {color.r, color.g, color.b, color.a};
    identity = fits_lanes = true;
    for (int k = 0; k < 4; ++k) {
        factor[k] = static_cast<uint32_t>(std::lround(std::clamp(f[k], 0.0f, 255.0f) * 255.0f));
        identity = identity && factor[k] == 255;
        fits_lanes = fits_lanes && factor[k] <= 255;
    }
    invisible = channel(255, 3) == 0;
    for (int i = 0; i < 8; i += 2) {
        rb_lanes[i] = static_cast<uint16_t>(factor[0]);
        rb_lanes[i + 1] = static_cast<uint16_t>(factor[2]);
        ga_lanes[i] = static_cast<uint16_t>(factor[1]);
        ga_lanes[i + 1] = static_cast<uint16_t>(factor[3]);
    }
}

uint32_t blend_pixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    // Two channels at a time in 16-bit lanes. With the source alpha lane set to 255, the alpha
    // lane works out a * 255 + da * ia.
    const uint32_t s2 = s | 0xff000000u;
    uint32_t rb = (s2 & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
    uint32_t ga = ((s2 >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    // x / 255 rounded, exact for the lane range: (x + 128 + ((x + 128) >> 8)) >> 8.
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

namespace {

template <bool kModulate>
void blend_scalar(uint8_t* dst, const uint8_t* src, int n, const Modulate& mod) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = load_pixel(src + 4 * i);
        if constexpr (kModulate) s = mod.apply(s);
        if ((s >> 24) == 0) continue;
        store_pixel(dst + 4 * i, blend_pixel(s, load_pixel(dst + 4 * i)));
    }
}

// The vector kernels work four (SSE2) or eight (AVX2) pixels at a time with every channel in a
// 16-bit lane: the red and blue channels in one register, green and alpha in the other, so that
// one spread of the alpha serves both. (Unpacking each pixel into r g b a lanes measured
// slower.) Unmodulated, a group of pixels all opaque is copied and one all transparent skipped.

#if defined(HITSTAND_SPAN_SSE2)
// x / 255 rounded, per 16-bit lane, for x up to 65025. With t = x + 128, (t * 257) >> 16 equals
// the scalar (t + (t >> 8)) >> 8 for every t below 65536, in one multiply.
inline __m128i div255_sse2(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// The modulate factors in the lanes they multiply (only read when they fit 16 bits).
struct LaneFactors {
    __m128i rb, ga;

    explicit LaneFactors(const Modulate& mod)
        : rb(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mod.rb_lanes))),
          ga(_mm_loadu_si128(reinterpret_cast<const __m128i*>(mod.ga_lanes))) {}
};

// Four packed source pixels, modulated and blended over four canvas pixels.
template <bool kModulate>
inline __m128i blend4_sse2(__m128i s, __m128i d, const LaneFactors& mod) {
    const __m128i low_bytes = _mm_set1_epi16(0xff);
    __m128i s_rb = _mm_and_si128(s, low_bytes), s_ga = _mm_srli_epi16(s, 8);
    const __m128i d_rb = _mm_and_si128(d, low_bytes), d_ga = _mm_srli_epi16(d, 8);
    if constexpr (kModulate) {
        s_rb = div255_sse2(_mm_mullo_epi16(s_rb, mod.rb));
        s_ga = div255_sse2(_mm_mullo_epi16(s_ga, mod.ga));
    }
    // Each pixel's alpha (the odd lanes of s_ga) in both of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s_ga, 0xf5), 0xf5);
    const __m128i ia = _mm_xor_si128(a, low_bytes);
    // The source alpha lane taken as 255 makes the alpha lane a * 255 + da * (255 - a).
    s_ga = _mm_or_si128(s_ga, _mm_set1_epi32(255 << 16));
    const __m128i rb =
        div255_sse2(_mm_add_epi16(_mm_mullo_epi16(s_rb, a), _mm_mullo_epi16(d_rb, ia)));
    const __m128i ga =
        div255_sse2(_mm_add_epi16(_mm_mullo_epi16(s_ga, a), _mm_mullo_epi16(d_ga, ia)));
    return _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
}

// One to three pixels into the low lanes, the others zero: a zero source pixel is fully
// transparent and leaves its canvas pixel as it was.
inline __m128i load_partial(const uint8_t* p, int count) {
    if (count == 1) return _mm_cvtsi32_si128(static_cast<int>(load_pixel(p)));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    if (count == 2) return two;
    return _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(static_cast<int>(load_pixel(p + 8))));
}

inline void store_partial(uint8_t* p, __m128i v, int count) {
    if (count == 1) {
        store_pixel(p, static_cast<uint32_t>(_mm_cvtsi128_si32(v)));
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (count == 3)
        store_pixel(p + 8, static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(v, 8))));
}

template <bool kModulate>
void blend_sse2(uint8_t* dst, const uint8_t* src, int n, const Modulate& mod) {
    const LaneFactors factors(mod);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 4 * i));
        if constexpr (!kModulate) {
            // Four opaque pixels replace the canvas's, four transparent ones leave it.
            const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
            const __m128i alpha = _mm_and_si128(s, opaque);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), s);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + 4 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i),
                         blend4_sse2<kModulate>(s, d, factors));
    }
    if (i == n) return;
    // The last one to three pixels, with the lanes beyond them zero.
    const int rest = n - i;
    const __m128i s = load_partial(src + 4 * i, rest);
    store_partial(dst + 4 * i, blend4_sse2<kModulate>(s, load_partial(dst + 4 * i, rest), factors),
                  rest);
}
#endif

#if defined(HITSTAND_SPAN_AVX2)
// The same eight pixels at a time, on processors that have AVX2 (chosen when running).
__attribute__((target("avx2"))) inline __m256i div255_avx2(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// The modulate factors in the lanes they multiply, for eight pixels.
struct LaneFactors8 {
    __m256i rb, ga;

    __attribute__((target("avx2"))) explicit LaneFactors8(const Modulate& mod)
        : rb(_mm256_broadcastsi128_si256(
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(mod.rb_lanes)))),
          ga(_mm256_broadcastsi128_si256(
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(mod.ga_lanes)))) {}
};

template <bool kModulate>
__attribute__((target("avx2"))) inline __m256i blend8_avx2(__m256i s, __m256i d,
                                                           const LaneFactors8& mod) {
    const __m256i low_bytes = _mm256_set1_epi16(0xff);
    __m256i s_rb = _mm256_and_si256(s, low_bytes), s_ga = _mm256_srli_epi16(s, 8);
    const __m256i d_rb = _mm256_and_si256(d, low_bytes), d_ga = _mm256_srli_epi16(d, 8);
    if constexpr (kModulate) {
        s_rb = div255_avx2(_mm256_mullo_epi16(s_rb, mod.rb));
        s_ga = div255_avx2(_mm256_mullo_epi16(s_ga, mod.ga));
    }
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_ga, 0xf5), 0xf5);
    const __m256i ia = _mm256_xor_si256(a, low_bytes);
    s_ga = _mm256_or_si256(s_ga, _mm256_set1_epi32(255 << 16));
    const __m256i rb =
        div255_avx2(_mm256_add_epi16(_mm256_mullo_epi16(s_rb, a), _mm256_mullo_epi16(d_rb, ia)));
    const __m256i ga =
        div255_avx2(_mm256_add_epi16(_mm256_mullo_epi16(s_ga, a), _mm256_mullo_epi16(d_ga, ia)));
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

template <bool kModulate>
__attribute__((target("avx2"))) void blend_avx2(uint8_t* dst, const uint8_t* src, int n,
                                                const Modulate& mod) {
    const LaneFactors8 factors(mod);
    const __m256i alpha_bytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 4 * i));
        if constexpr (!kModulate) {
            // Eight opaque pixels replace the canvas's, eight transparent ones leave it.
            const __m256i alpha = _mm256_and_si256(s, alpha_bytes);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alpha_bytes)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i), s);
                continue;
            }
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, _mm256_setzero_si256())) == -1)
                continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + 4 * i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + 4 * i),
                            blend8_avx2<kModulate>(s, d, factors));
    }
    // Clean upper halves before the SSE2 code of the tail and of the caller: left dirty, they
    // slow every SSE instruction after them (the compiler leaves them so before a tail call).
    // Masked loads and stores for the tail measured slower.
    _mm256_zeroupper();
    if (i < n) blend_sse2<kModulate>(dst + 4 * i, src + 4 * i, n - i, mod);
}

bool has_avx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

bool kernel_available(SpanKernel kernel) {
    switch (kernel) {
        case SpanKernel::Scalar:
            return true;
        case SpanKernel::Sse2:
#if defined(HITSTAND_SPAN_SSE2)
            return true;
#else
            return false;
#endif
        case SpanKernel::Avx2:
#if defined(HITSTAND_SPAN_AVX2)
            return has_avx2();
#else
            return false;
#endif
    }
    return false;
}

SpanKernel fastest_kernel() {
#if defined(HITSTAND_SPAN_AVX2)
    if (has_avx2()) return SpanKernel::Avx2;
#endif
#if defined(HITSTAND_SPAN_SSE2)
    return SpanKernel::Sse2;
#else
    return SpanKernel::Scalar;
#endif
}

// Runs an available kernel.
template <bool kModulate>
void blend_through(SpanKernel kernel, uint8_t* dst, const uint8_t* src, int n,
                   const Modulate& mod) {
#if defined(HITSTAND_SPAN_AVX2)
    if (kernel == SpanKernel::Avx2) return blend_avx2<kModulate>(dst, src, n, mod);
#endif
#if defined(HITSTAND_SPAN_SSE2)
    if (kernel == SpanKernel::Sse2) return blend_sse2<kModulate>(dst, src, n, mod);
#endif
    blend_scalar<kModulate>(dst, src, n, mod);
}

void blend_available(SpanKernel kernel, uint8_t* dst, const uint8_t* src, int n,
                     const Modulate& mod) {
    if (n <= 0 || mod.invisible) return;
    if (mod.identity) {
        blend_through<false>(kernel, dst, src, n, mod);
    } else if (mod.fits_lanes) {
        blend_through<true>(kernel, dst, src, n, mod);
    } else {
        // Brightening factors overflow the 16-bit lanes.
        blend_scalar<true>(dst, src, n, mod);
    }
}

}  // namespace

void blend_span(uint8_t* dst, const uint8_t* src, int n, const Modulate& mod) {
    static const SpanKernel fastest = fastest_kernel();
    blend_available(fastest, dst, src, n, mod);
}

bool blend_span_with(SpanKernel kernel, uint8_t* dst, const uint8_t* src, int n,
                     const Modulate& mod) {
    if (!kernel_available(kernel)) return false;
    blend_available(kernel, dst, src, n, mod);
    return true;
}

}  // namespace engine
