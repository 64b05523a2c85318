// The rough player: whole runs from the boot screen with no cheat a player lacks, its own seeded
// choices (both paths, both land cards), and disturbances at seeded random moments (pauses in
// any frame, two clicks in one frame, a pointer resting where cards land, the deck view and the
// settings, quit and continue). Every room is checked against its rules and every Continue
// against the run it left. A few seeds run here; `./dev rough` runs many and prints the figures
// of each run (HITSTAND_ROUGH_SEEDS="first:count" picks the seeds; HITSTAND_ROUGH_TRACE=1 prints
// each room's check and each quit).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/features.h"
#include "tests/support/front_end_player.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_bot.h"

namespace {

using hitstand_test::FrontEndPlayer;
using hitstand_test::RunBot;

struct Seeds {
    uint64_t first = 1;
    int count = 2;
};

Seeds seeds() {
    Seeds s;
    if (const char* set = std::getenv("HITSTAND_ROUGH_SEEDS")) {
        const std::string text = set;
        const size_t colon = text.find(':');
        s.first = std::strtoull(text.substr(0, colon).c_str(), nullptr, 10);
        if (colon != std::string::npos) s.count = std::atoi(text.c_str() + colon + 1);
    }
    return s;
}

// The failures recorded so far in the running test.
int failures_so_far() {
    const ::testing::TestResult* result =
        ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failed = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        if (result->GetTestPartResult(i).failed()) ++failed;
    return failed;
}

// A seeded new run from the boot screen, at its first room offer after the starting deck.
bool open_rough_run(hitstand_test::HeadlessGame& game, FrontEndPlayer& player, uint64_t seed) {
    engine::set_debug_build(false);
    engine::set_feature("test_build", false);
    game.services().meta.create_meta_progression_file();
    uint64_t stream_seed = seed * 8 + 1;
    for (const game::SeededRNG::Stream& stream : game::SeededRNG::STREAMS)
        (game.services().rng.*stream.member).set_seed(stream_seed++ * 0x9E3779B97F4A7C15ull);
    game.services().rng.keep_fixed = true;
    return player.boot_to_title() && player.title_choose(FrontEndPlayer::NEW_GAME) &&
           player.choose_starting_deck();
}

// One whole run, from the boot screen back to the title. False when it failed.
bool play_rough_run(uint64_t seed) {
    const int failures_before = failures_so_far();
    hitstand_test::HeadlessGame game;
    FrontEndPlayer player(game);
    if (!open_rough_run(game, player, seed)) return false;
    RunBot bot(game, RunBot::rough(seed));
    FrontEndPlayer::RunPolicy policy;
    policy.disturb.seed = seed;
    // Real duels, with the pauses' game time on top. A duel given up (RunBot::rough) falls
    // inside it even when the player's own shield has grown to thousands: standing, it loses
    // only a few points a move.
    policy.room_seconds = 14400;
    const RunBot::End end = player.play_run(bot, policy);
    const bool ended = (end == RunBot::End::WON || end == RunBot::End::LOST) &&
                       failures_so_far() == failures_before;
    if (end == RunBot::End::LOST) player.rough.encounters_lost = 1;
    std::printf("[ rough    ] seed %llu: %s, %s; last room %s on %s\n",
                static_cast<unsigned long long>(seed),
                !ended                    ? "FAILED"
                : end == RunBot::End::WON ? "won"
                                          : "lost",
                player.rough.line().c_str(), bot.rooms.empty() ? "none" : bot.rooms.back().c_str(),
                bot.floors.empty() ? "no floor" : bot.floors.back().c_str());
    std::fflush(stdout);
    if (!ended) {
        ADD_FAILURE() << "seed " << seed << ": the run did not end\n" << bot.describe();
        return false;
    }
    EXPECT_TRUE(player.leave_end_of_run_screen()) << "seed " << seed;
    return failures_so_far() == failures_before;
}

TEST(RoughPlayer, WholeRunsWithDisturbancesEndWithNoStallAndNoBrokenCheck) {
    const Seeds s = seeds();
    int failed = 0;
    for (int i = 0; i < s.count; ++i) {
        SCOPED_TRACE(s.first + i);
        if (!play_rough_run(s.first + i)) ++failed;
    }
    EXPECT_EQ(failed, 0);
}

// Continue starts a room quit in from its start: quit at most once there, a duel of many rests
// still ends, however often the player quits elsewhere.
TEST(RoughPlayer, ARoomQuitInIsPlayedThroughAfterContinue) {
    hitstand_test::HeadlessGame game;
    FrontEndPlayer player(game);
    ASSERT_TRUE(open_rough_run(game, player, 1));
    RunBot bot(game, RunBot::rough(1));
    FrontEndPlayer::RunPolicy policy;
    policy.disturb.seed = 1;
    policy.disturb.quit_elsewhere = 0.5;
    policy.room_seconds = 1800;
    constexpr int MOST_CONTINUES = 12;
    ASSERT_TRUE(player.play_run_until(bot, policy, [&] {
        return bot.encounters_won >= 1 || player.rough.continues > MOST_CONTINUES;
    })) << bot.describe();
    EXPECT_EQ(bot.encounters_won, 1);
    EXPECT_LE(player.rough.continues, MOST_CONTINUES);
}

}  // namespace
