// Whole duels headless: the duel stand-in hosts them one after another and the scripted player
// makes its moves by key presses with no thinking time, on 1/60 s frames at animation speed 3.
// Reports the process's CPU time per duel and per frame and duels per CPU second, which load
// on the machine does not move, beside the same figures in wall time. Nothing is drawn; a frame
// is the tree's step (the turn machine, moves, tweens, timers, the input).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/run/duel_auto_player.h"
#include "game/run/duel_stand_in.h"
#include "game/services.h"

namespace {

std::string fresh_folder() {
    const auto dir = std::filesystem::temp_directory_path() / "hitstand-encounter-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_WholeScriptedDuels(benchmark::State& state) {
    game::Services services(game::ServicesConfig{.user_data_folder = fresh_folder()});
    engine::SceneTree tree(engine::Clock::Mode::Manual);
    engine::Input input(tree);
    services.attach(tree);
    services.settings.animation_speed = 3;
    services.system.update_time_variables(3);

    auto* host = tree.get_root()->make_child<game::DuelStandIn>(
        [](int) {
            game::DuelStandIn::Duel duel = game::DuelStandIn::tavern_duel();
            duel.opening_line.clear();
            return duel;
        },
        true);
    host->make_child<game::DuelAutoPlayer>(*host, 0.0);

    constexpr double kFrame = 1.0 / 60.0;
    constexpr long kMaxFrames = 200000;
    long frames = 0;
    double seconds = 0;
    double cpu_seconds = 0;
    for (auto _ : state) {
        const size_t ended = host->outcomes.size();
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu_start = std::clock();
        long n = 0;
        while (host->outcomes.size() == ended && n < kMaxFrames) {
            tree.step(kFrame);
            ++n;
        }
        cpu_seconds += static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += n;
        if (n >= kMaxFrames) {
            state.SkipWithError("a duel did not end");
            break;
        }
    }
    const double duels = static_cast<double>(state.iterations());
    const double per_frame = frames ? 1e6 / static_cast<double>(frames) : 0;
    state.counters["frames_per_duel"] = static_cast<double>(frames) / duels;
    state.counters["cpu_ms_per_duel"] = cpu_seconds * 1e3 / duels;
    state.counters["cpu_us_per_frame"] = cpu_seconds * per_frame;
    state.counters["duels_per_cpu_second"] = cpu_seconds > 0 ? duels / cpu_seconds : 0;
    state.counters["wall_ms_per_duel"] = seconds * 1e3 / duels;
    state.counters["wall_us_per_frame"] = seconds * per_frame;
    state.counters["duels_per_wall_second"] = seconds > 0 ? duels / seconds : 0;
    host->queue_free();
    tree.step(kFrame);
    services.detach();
}
BENCHMARK(BM_WholeScriptedDuels)->Unit(benchmark::kMillisecond);

}  // namespace
