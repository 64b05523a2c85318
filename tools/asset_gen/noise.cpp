/*
 * Random values fixed at whole-number points are blended into a continuous field, and layers of
 * that field at doubling frequency are summed for finer detail. Nothing is stored between calls,
 * so the same position and seed give the same value.
 */
#include "tools/asset_gen/noise.h"

#include <cmath>

namespace asset_gen {

namespace {
double lattice(int64_t x, int64_t y, uint64_t seed) {
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    // The top 53 bits divided by 2^53 fit a double exactly, so the result stays below 1.
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}
double smooth(double t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

double value_noise(double x, double y, uint64_t seed) {
    // Rounding down, not towards zero, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t ix = static_cast<int64_t>(fx), iy = static_cast<int64_t>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fractal_noise(double x, double y, uint64_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += value_noise(x * f, y * f, seed + static_cast<uint64_t>(i) * 7919) * amp;
        norm += amp;
        amp *= 0.5;
        f *= 2;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is needed, or this is 0 / 0.
    return sum / norm;
}

}  // namespace asset_gen
