/*
 * Checks the independent random streams of SeededRNG: replay from a state, separation from each
 * other, reseeding, and storage in a config file. The tests reach the streams through the STREAMS
 * table, which pairs a save key with a pointer to member, so a stream added there is covered by
 * the loops. Two helpers carry most of the work: states() takes a snapshot without drawing, while
 * draw() advances the stream it is given. For that reason states are compared before numbers are
 * drawn.
 */
#include "game/catalogue/seeded_rng.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/config_file.h"

namespace game {
namespace {

// Takes the stream by reference, so the caller's stream moves on by `count` draws.
std::vector<uint32_t> draw(engine::RandomNumberGenerator& stream, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(stream.randi());
    return values;
}

// The result is in STREAMS order: entry i belongs to STREAMS[i], which the tests use to match
// streams by index.
std::vector<uint64_t> states(const SeededRNG& rng) {
    std::vector<uint64_t> result;
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS)
        result.push_back((rng.*stream.member).get_state());
    return result;
}

TEST(SeededRNGTest, SettingAReadStateBackReplaysTheSameNumbersOnEveryStream) {
    SeededRNG rng;
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS) {
        SCOPED_TRACE(stream.save_key);
        engine::RandomNumberGenerator& generator = rng.*stream.member;
        generator.randi();  // away from the start state
        const uint64_t state = generator.get_state();
        const std::vector<uint32_t> first = draw(generator, 8);
        // Drawn after the eight plain numbers, and replayed in that same place, because the result
        // depends on how far the stream has moved.
        const int64_t ranged = generator.randi_range(0, 306);
        generator.set_state(state);
        EXPECT_EQ(draw(generator, 8), first);
        EXPECT_EQ(generator.randi_range(0, 306), ranged);
    }
}

TEST(SeededRNGTest, DrawingFromOneStreamLeavesTheOthersUnchanged) {
    for (size_t drawn = 0; drawn < SeededRNG::STREAMS.size(); ++drawn) {
        SCOPED_TRACE(SeededRNG::STREAMS[drawn].save_key);
        SeededRNG rng;
        // Serves as the reference: it starts in the same states as `rng`, so a later difference
        // must come from the draws.
        SeededRNG untouched;
        draw(rng.*SeededRNG::STREAMS[drawn].member, 100);
        const std::vector<uint64_t> after = states(rng);
        const std::vector<uint64_t> before = states(untouched);
        for (size_t other = 0; other < SeededRNG::STREAMS.size(); ++other) {
            if (other == drawn) {
                EXPECT_NE(after[other], before[other]);
            } else {
                EXPECT_EQ(after[other], before[other]) << SeededRNG::STREAMS[other].save_key;
                // Compares drawn numbers as well as states, which would also catch a difference
                // that get_state() does not show.
                EXPECT_EQ(draw(rng.*SeededRNG::STREAMS[other].member, 3),
                          draw(untouched.*SeededRNG::STREAMS[other].member, 3));
            }
        }
    }
}

TEST(SeededRNGTest, StartsInTheSameFixedStateAtEveryLaunchWithDistinctStreams) {
    SeededRNG a;
    SeededRNG b;
    EXPECT_EQ(states(a), states(b));
    const std::vector<uint64_t> s = states(a);
    // Visits each pair once: five streams give 4 + 3 + 2 + 1 = 10 comparisons.
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j)
            EXPECT_NE(s[i], s[j]);
}

TEST(SeededRNGTest, RandomizeAllReseedsEveryStream) {
    for (const auto mode : {engine::Clock::Mode::System, engine::Clock::Mode::Manual}) {
        SCOPED_TRACE(mode == engine::Clock::Mode::System ? "system clock" : "manual clock");
        engine::Clock clock(mode);
        SeededRNG rng;
        const std::vector<uint64_t> fixed = states(rng);
        rng.randomize_all(clock);
        const std::vector<uint64_t> first = states(rng);
        // The test does not advance the manual clock between the two calls, yet the states must
        // differ; a seed taken from the current time alone would repeat.
        rng.randomize_all(clock);
        const std::vector<uint64_t> second = states(rng);
        for (size_t i = 0; i < fixed.size(); ++i) {
            EXPECT_NE(first[i], fixed[i]);
            EXPECT_NE(first[i], second[i]);
            // The streams must also differ from each other, which one seed shared by them all
            // would break.
            for (size_t j = i + 1; j < fixed.size(); ++j)
                EXPECT_NE(first[i], first[j]);
        }
    }
}

// A stepped game's new runs are the same at every launch: the seeds come from the clock.
TEST(SeededRNGTest, OnAManualClockRandomizeAllGivesTheSameStreamsAtEveryLaunch) {
    std::vector<std::vector<uint64_t>> launches;
    for (int launch = 0; launch < 2; ++launch) {
        engine::Clock clock(engine::Clock::Mode::Manual);
        SeededRNG rng;
        rng.randomize_all(clock);
        // The second call makes sure that a later reseed repeats across launches too, not just the
        // first.
        rng.randomize_all(clock);
        launches.push_back(states(rng));
    }
    EXPECT_EQ(launches[0], launches[1]);
}

TEST(SeededRNGTest, AWholeNumberBetweenEqualBoundsIsThatBound) {
    SeededRNG rng;
    // Both bounds are inclusive, so the range 7 to 7 holds one value.
    EXPECT_EQ(rng.action_rng.randi_range(7, 7), 7);
    EXPECT_EQ(rng.rewards_rng.randi_range(-3, -3), -3);
}

TEST(SeededRNGTest, StreamStatesWithTheTopBitSetSurviveAConfigFileRoundTrip) {
    SeededRNG rng;
    // One state for each stream, so a new stream needs another entry. The first three exceed the
    // largest signed 64-bit number; read as signed, 0xffffffffffffffff is -1. The last two are the
    // small and the largest positive case.
    const uint64_t chosen[] = {0x8000000000000000ULL, 0xffffffffffffffffULL, 0xdeadbeefcafef00dULL,
                               0x0000000000000001ULL, 0x7fffffffffffffffULL};
    for (size_t i = 0; i < SeededRNG::STREAMS.size(); ++i)
        (rng.*SeededRNG::STREAMS[i].member).set_state(chosen[i]);

    engine::ConfigFile saved;
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS) {
        ASSERT_TRUE(saved.set_value("RNG", stream.save_key,
                                    SeededRNG::state_to_saved((rng.*stream.member).get_state())));
    }
    engine::ConfigFile loaded;
    // Goes through text, as a save file does, so number formatting and parsing are part of the
    // check.
    ASSERT_EQ(loaded.parse(saved.to_text()), engine::IoStatus::Ok) << saved.to_text();

    SeededRNG restored;
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS) {
        const engine::Variant value = loaded.get_value("RNG", stream.save_key);
        // A floating-point value would not do: a double has 53 bits of precision and would round
        // states such as 0x7fffffffffffffff.
        ASSERT_TRUE(value.is_int()) << stream.save_key;
        (restored.*stream.member).set_state(SeededRNG::state_from_saved(value.as_int()));
    }
    // Must come before the draws below, which move both sets of streams on.
    EXPECT_EQ(states(restored), states(rng));
    for (const SeededRNG::Stream& stream : SeededRNG::STREAMS)
        EXPECT_EQ(draw(restored.*stream.member, 4), draw(rng.*stream.member, 4));
}

}  // namespace
}  // namespace game
