/*
 * Pins the exact output of RandomNumberGenerator, then checks that a saved state replays the same
 * values and that ranged draws keep their bounds.
 */
#include "engine/random/random_number_generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Pins the generator: a change here breaks every saved run.
TEST(RandomNumberGenerator, GoldenSequence) {
    RandomNumberGenerator rng;
    rng.set_seed(42);
    std::vector<uint32_t> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(rng.randi());
    RandomNumberGenerator raw;
    raw.set_state(0);
    EXPECT_EQ(raw.randi(), 0u);  // state 0: the first output is 0 by construction
    // Stepping from state 0 leaves just the increment.
    EXPECT_EQ(raw.get_state(), RandomNumberGenerator::kIncrement);
    EXPECT_EQ(got, (std::vector<uint32_t>{3270867926u, 1795671209u, 1924641435u, 1143034755u,
                                          4121910957u, 1757328946u}));
}

TEST(RandomNumberGenerator, StateRoundTripReplays) {
    RandomNumberGenerator a(7);
    a.randi();
    // Saved after one draw, so the replay starts in the middle of a sequence.
    const uint64_t saved = a.get_state();
    std::vector<int64_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(a.randi_range(-3, 9));
    RandomNumberGenerator b;
    b.set_state(saved);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(b.randi_range(-3, 9), first[i]);
}

TEST(RandomNumberGenerator, RangesStayInBoundsAndUseOneDrawEach) {
    RandomNumberGenerator rng(1);
    for (int i = 0; i < 2000; ++i) {
        const uint64_t before = rng.get_state();
        // The bounds are given in reverse; the result must still lie in 1 to 5, both ends
        // included.
        const int64_t v = rng.randi_range(5, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        // The probe makes one plain draw from the same starting state. Equal end states show that
        // randi_range used one draw too, so redrawing unsuitable values would fail here.
        RandomNumberGenerator probe;
        probe.set_state(before);
        probe.randi();
        ASSERT_EQ(probe.get_state(), rng.get_state());
        const double f = rng.randf_range(-1.0, 1.0);
        ASSERT_GE(f, -1.0);
        ASSERT_LT(f, 1.0);
    }
    EXPECT_EQ(rng.randi_range(4, 4), 4);
}

}  // namespace
}  // namespace engine
