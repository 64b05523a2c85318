#pragma once

#include <cstdint>

namespace engine {

class Clock;

// A seeded random number generator whose whole state is one 64-bit number.
//
// The algorithm is fixed so that saved states replay on every platform: PCG32 (XSH-RR output,
// 64-bit LCG state with multiplier 6364136223846793005 and the fixed increment
// 1442695040888963407). Every draw advances the state exactly once.
class RandomNumberGenerator {
  public:
    static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;

    RandomNumberGenerator() = default;
    explicit RandomNumberGenerator(uint64_t seed) { set_seed(seed); }

    uint64_t get_state() const { return state_; }
    void set_state(uint64_t state) { state_ = state; }
    // Seeds as PCG32 does: the state is derived from the seed.
    void set_seed(uint64_t seed);
    // Seeds with the clock's fresh seed: unpredictable on a system clock, the next of a fixed
    // sequence on a manual one (Clock::fresh_seed).
    void randomize(Clock& clock);

    // A whole number from 0 to 2^32 - 1.
    uint32_t randi();
    // A real number in [0, 1): one draw divided by 2^32.
    double randf();
    // A whole number from `from` to `to`, both included (either order): one draw, reduced
    // modulo the size of the range.
    int64_t randi_range(int64_t from, int64_t to);
    // A real number from `from` to `to`: from + (to - from) * randf().
    double randf_range(double from, double to);

  private:
    uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace engine
