/*
 * Produces repeatable random numbers by stepping one 64-bit state. The seeding, real and range
 * methods all go through randi, so equal states give equal sequences.
 */
#include "engine/random/random_number_generator.h"

#include <utility>

#include "engine/core/clock.h"

namespace engine {

void RandomNumberGenerator::set_seed(uint64_t seed) {
    state_ = 0;
    randi();
    // Adding the seed between two steps spreads it through the whole state, so nearby seeds do not
    // begin alike.
    state_ += seed;
    randi();
}

void RandomNumberGenerator::randomize(Clock& clock) {
    set_seed(clock.fresh_seed());
}

uint32_t RandomNumberGenerator::randi() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double RandomNumberGenerator::randf() {
    return randi() / 4294967296.0;
}

int64_t RandomNumberGenerator::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    const uint64_t span = static_cast<uint64_t>(to - from) + 1u;
    const uint32_t r = randi();
    if (span == 0) return from + r;  // the whole 64-bit range
    return from + static_cast<int64_t>(r % span);
}

double RandomNumberGenerator::randf_range(double from, double to) {
    return from + (to - from) * randf();
}

}  // namespace engine
