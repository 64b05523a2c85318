#include "engine/render/span_blend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using engine::Color;
using engine::Modulate;
using engine::SpanKernel;

constexpr SpanKernel kKernels[] = {SpanKernel::Scalar, SpanKernel::Sse2, SpanKernel::Avx2};

const char* name(SpanKernel k) {
    switch (k) {
        case SpanKernel::Scalar:
            return "scalar";
        case SpanKernel::Sse2:
            return "sse2";
        case SpanKernel::Avx2:
            return "avx2";
    }
    return "?";
}

uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

// n / 255 rounded to the nearest whole number.
uint32_t div255(uint32_t n) {
    return (2 * n + 255) / 510;
}

// Blends src over dst through one kernel; false when this build lacks it.
bool blend(SpanKernel k, std::vector<uint32_t>& dst, const std::vector<uint32_t>& src,
           const Modulate& mod) {
    return engine::blend_span_with(k, reinterpret_cast<uint8_t*>(dst.data()),
                                   reinterpret_cast<const uint8_t*>(src.data()),
                                   static_cast<int>(src.size()), mod);
}

TEST(SpanBlendTest, EveryKernelFollowsTheBlendRuleForEveryValue) {
    // Each source value and alpha over each canvas value: red carries the value, green its
    // complement, so both ends of the range go through every lane.
    std::vector<uint32_t> src, dst, want;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t s = 0; s < 256; ++s)
            for (uint32_t d = 0; d < 256; d += 5) {
                src.push_back(pack(s, 255 - s, s, a));
                dst.push_back(pack(d, d, 255 - d, d));
                if (a == 0) {
                    want.push_back(dst.back());
                    continue;
                }
                auto rgb = [&](uint32_t sc, uint32_t dc) {
                    return div255(sc * a + dc * (255 - a));
                };
                want.push_back(pack(rgb(s, d), rgb(255 - s, d), rgb(s, 255 - d),
                                    div255(a * 255 + d * (255 - a))));
            }
    for (SpanKernel k : kKernels) {
        std::vector<uint32_t> out = dst;
        if (!blend(k, out, src, Modulate(Color(1, 1, 1, 1)))) continue;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], want[i]) << name(k) << " pixel " << i;
    }
}

TEST(SpanBlendTest, EveryKernelModulatesEveryValueByEveryFactor) {
    // Opaque over transparent black: the result is the modulated source itself.
    for (SpanKernel k : kKernels) {
        for (uint32_t f = 0; f < 256; ++f) {
            const float factor = static_cast<float>(f) / 255.0f;
            std::vector<uint32_t> src, dst(256, 0);
            for (uint32_t t = 0; t < 256; ++t)
                src.push_back(pack(t, 255 - t, t, 255));
            if (!blend(k, dst, src, Modulate(Color(factor, factor, 1, 1)))) break;
            for (uint32_t t = 0; t < 256; ++t) {
                const uint32_t want = pack(div255(t * f), div255((255 - t) * f), t, 255);
                ASSERT_EQ(dst[t], want) << name(k) << " value " << t << " factor " << f;
            }
        }
    }
}

TEST(SpanBlendTest, KernelsAgreeOnEveryTintLengthAndRunAndTouchNothingBeyond) {
    // Spans of every length up to 20 (past two rounds of the widest kernel), of random pixels
    // and of runs of opaque and transparent ones (which kernels may copy or skip whole), through
    // every factor in the colour channels and in alpha, no modulate, and brightening ones (no
    // vector lanes for those).
    std::vector<Color> modulates = {Color(), Color(2, 0.5f, 1.5f, 1), Color(1, 1, 1, 3)};
    for (int f = 0; f < 256; ++f) {
        const float t = static_cast<float>(f) / 255.0f;
        modulates.push_back(Color(t, 1 - t, 0.5f, 1));
        modulates.push_back(Color(1, 0.9f, 0.8f, t));
    }
    std::mt19937 rng(11);
    auto random_pixel = [&] {
        uint32_t p = rng();
        if (p % 5 == 0) p &= 0x00ffffffu;
        if (p % 7 == 0) p |= 0xff000000u;
        return p;
    };
    // Runs of `run` opaque pixels, then as many transparent ones, a translucent one now and then.
    auto runs = [&](int n, int run) {
        std::vector<uint32_t> src(n);
        for (int i = 0; i < n; ++i) {
            const uint32_t rgb = rng() & 0x00ffffffu;
            src[i] = (i / run) % 2 == 0 ? rgb | 0xff000000u : rgb;
            if (i % 11 == 10) src[i] = rgb | 0x80000000u;
        }
        return src;
    };
    for (const Color& modulate : modulates) {
        const Modulate mod(modulate);
        for (int n = 0; n <= 20; ++n) {
            std::vector<std::vector<uint32_t>> sources;
            std::vector<uint32_t> random_src(n);
            for (uint32_t& p : random_src)
                p = random_pixel();
            sources.push_back(random_src);
            for (const int run : {1, 3, 4, 5, 8, 9, 20})
                sources.push_back(runs(n, run));
            for (const std::vector<uint32_t>& src : sources) {
                std::vector<uint32_t> dst(n + 4);
                for (uint32_t& p : dst)
                    p = rng();
                std::vector<uint32_t> scalar = dst;
                engine::blend_span_with(SpanKernel::Scalar,
                                        reinterpret_cast<uint8_t*>(scalar.data()),
                                        reinterpret_cast<const uint8_t*>(src.data()), n, mod);
                for (SpanKernel k : kKernels) {
                    std::vector<uint32_t> out = dst;
                    if (!engine::blend_span_with(k, reinterpret_cast<uint8_t*>(out.data()),
                                                 reinterpret_cast<const uint8_t*>(src.data()), n,
                                                 mod))
                        continue;
                    ASSERT_EQ(out, scalar) << name(k) << " length " << n << " modulate "
                                           << modulate.r << "," << modulate.a;
                }
            }
        }
    }
}

TEST(SpanBlendTest, TheFastestKernelIsOneOfThem) {
    // blend_span takes the widest kernel the processor has; it must draw as the others do.
    std::mt19937 rng(3);
    std::vector<uint32_t> src(37), dst(37);
    for (uint32_t& p : src)
        p = rng() | ((rng() % 3 == 0) ? 0xff000000u : 0);
    for (uint32_t& p : dst)
        p = rng();
    for (const Color& modulate : {Color(), Color(1, 0.8f, 0.9f, 0.85f)}) {
        std::vector<uint32_t> fastest = dst, scalar = dst;
        engine::blend_span(reinterpret_cast<uint8_t*>(fastest.data()),
                           reinterpret_cast<const uint8_t*>(src.data()), 37, Modulate(modulate));
        engine::blend_span_with(SpanKernel::Scalar, reinterpret_cast<uint8_t*>(scalar.data()),
                                reinterpret_cast<const uint8_t*>(src.data()), 37,
                                Modulate(modulate));
        EXPECT_EQ(fastest, scalar);
    }
}

}  // namespace
