#include "engine/core/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

namespace {
uint64_t steady_usec() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

Clock::Clock(Mode mode) : mode_(mode) {
    if (mode_ == Mode::System) system_origin_usec_ = steady_usec();
}

uint64_t Clock::ticks_usec() const {
    return mode_ == Mode::Manual ? manual_usec_ : steady_usec() - system_origin_usec_;
}

void Clock::advance(double seconds) {
    if (seconds > 0) advance_usec(static_cast<uint64_t>(std::llround(seconds * 1e6)));
}

void Clock::advance_usec(uint64_t usec) {
    if (mode_ == Mode::Manual) manual_usec_ += usec;
}

void Clock::set_usec(uint64_t usec) {
    if (mode_ == Mode::Manual) manual_usec_ = usec;
}

}  // namespace engine
