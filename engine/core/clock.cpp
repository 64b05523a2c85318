/*
 * Gives the time in whole microseconds, either from a counter that callers move or from the steady
 * clock less its reading at construction. Seeds use a separate count, so asking for one never
 * moves the time.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {
uint64_t steady_usec() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
// SplitMix64's finaliser: spreads the bits of a counter over the whole seed.
uint64_t mixed(uint64_t n) {
    n = (n ^ (n >> 30)) * 0xbf58476d1ce4e5b9ULL;
    n = (n ^ (n >> 27)) * 0x94d049bb133111ebULL;
    return n ^ (n >> 31);
}

// Where the fixed sequence of a manual clock starts.
constexpr uint64_t kManualSeedOrigin = 0x9e3779b97f4a7c15ULL;

}  // namespace

Clock::Clock(Mode mode) : mode_(mode) {
    if (mode_ == Mode::System) system_origin_usec_ = steady_usec();
}

uint64_t Clock::ticks_usec() const {
    return mode_ == Mode::Manual ? manual_usec_ : steady_usec() - system_origin_usec_;
}

uint64_t Clock::fresh_seed() {
    // The count is raised before use, so the first seed mixes 1 times the origin; a zero would
    // pass through mixed() unchanged.
    if (mode_ == Mode::Manual) return mixed(kManualSeedOrigin * ++manual_seeds_given_);
    std::random_device rd;
    const uint64_t seed = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    return seed ^ steady_usec();
}

void Clock::advance(double seconds) {
    // Rounds to the nearest microsecond: 0.0166667 s adds 16667. Negative steps are dropped, as
    // the unsigned cast would turn them into huge ones.
    if (seconds > 0) advance_usec(static_cast<uint64_t>(std::llround(seconds * 1e6)));
}

void Clock::advance_usec(uint64_t usec) {
    if (mode_ == Mode::Manual) manual_usec_ += usec;
}

void Clock::set_usec(uint64_t usec) {
    if (mode_ == Mode::Manual) manual_usec_ = usec;
}

}  // namespace engine
