// A process that is killed while it saves the run: whatever moment the kill comes, the save on
// disk is the old run or the new one, and it loads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "game/run/run_save.h"
#include "game/run/run_state.h"
#include "tests/run/run_save_fixture.h"

namespace game {
namespace {

// Two runs that differ in every section, so a file mixed from both would be noticed.
RunState run_with(int chips, const std::vector<RunDeckCard>& cards, std::string floor) {
    RunState run = RunState::new_run();
    run.player_chips = chips;
    run.player_hitpoints = chips % 90 + 1;
    run.deck.assign_cards(cards);
    run.floor_name = std::move(floor);
    run.encounter_count = 2;
    run.unchosen_cards = {"001", "002", "003"};
    return run;
}

struct Outcome {
    int old_runs = 0;
    int new_runs = 0;
};

class RunSaveKillTest : public ::testing::TestWithParam<bool>, public testing::RunSaveWorld {
  protected:
    // Forks a child that saves `new_run` and `old_run` in turn without end, waits until its first
    // save is complete, lets it go on for a random time and kills it.
    void kill_while_saving(const RunState& old_run, const RunState& new_run,
                           std::chrono::microseconds longest_wait, std::mt19937& random) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            engine::LogCapture quiet([](std::string_view, bool) {});
            bool told = false;
            for (;;) {
                save.save_game(new_run, rng);
                if (!told) {
                    told = ::write(ready[1], "s", 1) == 1;
                }
                save.save_game(old_run, rng);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int64_t>(0, longest_wait.count())(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
};

TEST_P(RunSaveKillTest, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewRunLoadable) {
    engine::set_feature("standalone", GetParam());
    const RunState old_run = run_with(40, {{"001", 1}, {"002", 2, true}}, "tavern");
    const RunState new_run =
        run_with(170, {{"149", 3, true, 7}, {"070", -4}, {"026"}, {"123"}}, "basement");
    ASSERT_EQ(save.save_game(old_run, rng), engine::IoStatus::Ok);

    // The waits span a few saves, so that kills fall everywhere in one.
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(save.save_game(old_run, rng), engine::IoStatus::Ok);
    const auto one_save = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - started) /
                          5;
    const auto longest_wait = 3 * one_save + std::chrono::microseconds(200);

    std::mt19937 random(2027);
    Outcome outcome;
    constexpr int KILLS = 200;
    for (int kill = 0; kill < KILLS; ++kill) {
        kill_while_saving(old_run, new_run, longest_wait, random);
        RunState loaded;
        ASSERT_EQ(save.load_game(loaded, rng), RunSaveResult::Loaded) << "after kill " << kill;
        if (loaded.player_chips == old_run.player_chips) {
            ++outcome.old_runs;
            EXPECT_EQ(loaded.deck.cards(), old_run.deck.cards());
            EXPECT_EQ(loaded.floor_name, old_run.floor_name);
        } else {
            ++outcome.new_runs;
            EXPECT_EQ(loaded.player_chips, new_run.player_chips);
            EXPECT_EQ(loaded.deck.cards(), new_run.deck.cards());
            EXPECT_EQ(loaded.floor_name, new_run.floor_name);
        }
        EXPECT_EQ(loaded.unchosen_cards, old_run.unchosen_cards);
        // Start every round from the old run again.
        ASSERT_EQ(save.save_game(old_run, rng), engine::IoStatus::Ok);
    }
    EXPECT_EQ(outcome.old_runs + outcome.new_runs, KILLS);
    // Nothing was ever kept aside: no kill left a file that fails to load. The temporary files
    // beside it are the writes that kills cut short.
    int cut_short = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::parent_dir(save.path()))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(RunSave::SET_ASIDE_TAG), std::string::npos) << name;
        if (name.find(".tmp-") != std::string::npos) ++cut_short;
    }
    std::printf("%s: %d kills left the old run, %d the new one; %d cut a write short\n",
                GetParam() ? "encrypted" : "plain", outcome.old_runs, outcome.new_runs, cut_short);
}

INSTANTIATE_TEST_SUITE_P(BothForms, RunSaveKillTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

}  // namespace
}  // namespace game
