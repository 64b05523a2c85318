// One seed, one game: a seeded whole run, played by the run bot through the events that are
// built, traces the same (every room, rest and move with its frame, the run's numbers after each
// room) when it is played again in the same process, in another process, and when it is saved,
// left and continued at every room offer.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/input/input.h"
#include "game/events/event_rooms_install.h"
#include "game/run/room_scenes.h"
#include "game/services.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_bot.h"
#include "tests/support/run_trace.h"

namespace hitstand_test {
namespace {

constexpr uint64_t kSeed = 7;

struct TracedRun {
    std::vector<std::string> lines;
    uint64_t frames = 0;
    RunBot::End end = RunBot::End::NONE;
    size_t rooms = 0;
    int continues = 0;
};

// The events are installed for the run alone: other tests play closed rooms.
struct EventRooms {
    explicit EventRooms(engine::SceneTree& tree) { game::install_event_rooms(tree); }
    ~EventRooms() { game::set_event_scene_maker({}); }
};

// A new game in a release build, its run played to the end from the seed.
TracedRun play_traced_run(bool continue_at_offers) {
    engine::set_debug_build(false);
    engine::set_feature("test_build", false);
    HeadlessGame game;
    engine::Input input(game.tree());
    game.services().meta.create_meta_progression_file();
    EventRooms events(game.tree());
    RunTrace trace(game);
    RunBot::Options options;
    options.seed = kSeed;
    options.continue_at_offers = continue_at_offers;
    RunBot bot(game, options);
    bot.observer = &trace;
    bot.open_new_run();
    TracedRun run;
    run.end = bot.play_to_end();
    EXPECT_EQ(run.end, RunBot::End::WON) << bot.describe();
    run.lines = trace.lines();
    run.frames = trace.frames();
    run.rooms = bot.rooms.size();
    run.continues = bot.continues;
    return run;
}

void print_figures(const char* what, const TracedRun& run) {
    std::printf("[ figures  ] %s: %zu rooms, %zu trace lines, %llu frames, %d continues\n", what,
                run.rooms, run.lines.size(), static_cast<unsigned long long>(run.frames),
                run.continues);
}

TEST(SeededRunTrace, TheSameSeedPlaysTheSameRunTwiceInOneProcess) {
    const TracedRun first = play_traced_run(false);
    const TracedRun second = play_traced_run(false);
    print_figures("first", first);
    print_figures("second", second);
    EXPECT_GT(first.rooms, 20u);
    EXPECT_EQ(first_difference(first.lines, second.lines), "");
    EXPECT_EQ(first.frames, second.frames);
}

// Plays the run and writes its frames and trace to the file; false when the run was not won or
// the file not written.
bool write_traced_run(const std::filesystem::path& file) {
    const TracedRun run = play_traced_run(false);
    std::ofstream out(file);
    out << run.frames << "\n";
    for (const std::string& line : run.lines)
        out << line << "\n";
    out.close();
    return out && run.end == RunBot::End::WON;
}

// The other process starts afresh from the test binary and writes its trace to a file.
TEST(SeededRunTrace, TheSameSeedPlaysTheSameRunInAnotherProcess) {
    const std::filesystem::path folder = std::filesystem::path(HITSTAND_TEST_OUTPUT_DIR) / "e2e";
    const std::filesystem::path file = folder / "seeded_run_trace_other_process.txt";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(file);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(write_traced_run(file) ? 0 : 1), ::testing::ExitedWithCode(0), "");

    std::ifstream in(file);
    ASSERT_TRUE(in) << "the other process wrote no trace to " << file;
    uint64_t frames = 0;
    in >> frames;
    in.ignore();
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const TracedRun here = play_traced_run(false);
    print_figures("this process", here);
    EXPECT_EQ(first_difference(here.lines, lines), "");
    EXPECT_EQ(here.frames, frames);
}

TEST(SeededRunTrace, ARunContinuedAtEveryRoomOfferTracesAsTheRunThatNeverStopped) {
    const TracedRun straight = play_traced_run(false);
    const TracedRun continued = play_traced_run(true);
    print_figures("never stopped", straight);
    print_figures("continued", continued);
    EXPECT_GT(continued.continues, 10);
    EXPECT_EQ(first_difference(straight.lines, continued.lines), "");
}

}  // namespace
}  // namespace hitstand_test
