#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<uint64_t> seeds(Clock& clock, int count) {
    std::vector<uint64_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(clock.fresh_seed());
    return out;
}

// A stepped game draws its "fresh" seeds from a fixed sequence, so it repeats from launch to
// launch; time passing on the clock does not move the sequence.
TEST(ClockTest, AManualClockGivesTheSameDistinctSeedsAtEveryLaunch) {
    Clock first(Clock::Mode::Manual);
    const std::vector<uint64_t> a = seeds(first, 64);
    Clock second(Clock::Mode::Manual);
    second.advance(12.5);
    const std::vector<uint64_t> b = seeds(second, 64);
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::set<uint64_t>(a.begin(), a.end()).size(), a.size());
}

TEST(ClockTest, ASystemClockSeedsFromOutsideTheGame) {
    Clock manual(Clock::Mode::Manual);
    const std::vector<uint64_t> fixed = seeds(manual, 8);
    Clock system(Clock::Mode::System);
    const std::vector<uint64_t> drawn = seeds(system, 8);
    EXPECT_NE(drawn, fixed);
    EXPECT_EQ(std::set<uint64_t>(drawn.begin(), drawn.end()).size(), drawn.size());
}

}  // namespace
}  // namespace engine
