#pragma once

#include <cstdint>

namespace asset_gen {

// Smooth value noise in [0, 1] over the plane, one lattice point per unit; the seed picks the
// field. Deterministic.
double value_noise(double x, double y, uint64_t seed);
// Sum of octaves of value noise, in [0, 1].
double fractal_noise(double x, double y, uint64_t seed, int octaves = 3);

}  // namespace asset_gen
