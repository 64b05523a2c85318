// Launch to an interactive title, headless with the real clock: the boot screen loads the card
// pictures, shows the splash and changes to the title, which deals its menu. Reports the wall
// time until the title lets the player act and the longest frame on the way (target: within
// 1.0 s, no frame over 20 ms).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/events/event_rooms_install.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/title_screen.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"

namespace {

// mkdtemp writes the folder's real name over the six X in place, which is why the pattern is a
// mutable string. The folder is left to the caller to delete.
std::string fresh_folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hitstand-boot-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// The longest a boot frame should take.
constexpr double kFrameBudgetMs = 20;

// Steps the tree as the game's loop does, but draws nothing, so a frame's time here is that of
// tree.step alone. The figures start afresh with each launch, so the counters describe the last
// one.
void BM_LaunchToInteractiveTitle(benchmark::State& state) {
    engine::LogCapture quiet([](std::string_view, bool) {});
    using steady = std::chrono::steady_clock;
    double longest_frame_ms = 0;
    double launch_ms = 0;
    int slow_frames = 0;
    std::string longest_at;
    for (auto _ : state) {
        const std::string folder = fresh_folder();
        // Taken after the folder is made and before the services are built, so their construction
        // counts as part of the launch.
        const auto start = steady::now();
        {
            // Declared before the tree, so it is destroyed after it.
            game::Services services(game::ServicesConfig{.user_data_folder = folder});
            engine::SceneTree tree(engine::Clock::Mode::System);
            services.attach(tree);
            game::register_run_screen(tree);
            game::install_event_rooms(tree);
            game::register_front_end_screens(tree);
            tree.set_current_scene(std::make_unique<game::BootScene>(services));
            auto last = steady::now();
            longest_frame_ms = 0;
            slow_frames = 0;
            // The cap ends the loop even if the title never becomes ready; at 60 frames a second
            // it is about 28 minutes.
            for (int frame = 0; frame < 100000; ++frame) {
                const auto frame_start = steady::now();
                const double delta = std::chrono::duration<double>(frame_start - last).count();
                last = frame_start;
                // The clamp limits game time only. A stall of 250 ms moves the game by 100 ms, yet
                // a slow step still enters the figures below at its full wall time.
                tree.step(std::clamp(delta, 0.0, 0.1));
                const double spent =
                    std::chrono::duration<double, std::milli>(steady::now() - frame_start).count();
                if (spent > longest_frame_ms) {
                    longest_frame_ms = spent;
                    const engine::Node* now = tree.get_current_scene();
                    longest_at = now ? now->get_name() : std::string("no screen");
                    longest_at += " at frame " + std::to_string(frame);
                }
                if (spent > kFrameBudgetMs) ++slow_frames;
                // Both conditions are needed: the title must be the current scene and the
                // interaction state must be PLAYING. Leaving here skips the sleep, so the last
                // frame adds no idle time to launch_ms.
                auto* title = dynamic_cast<game::TitleScreen*>(tree.get_current_scene());
                if (title != nullptr && services.interaction_state()->current_state ==
                                            game::InteractionState::States::PLAYING)
                    break;
                // A frame of a 60 Hz display.
                const double left =
                    1.0 / 60 - std::chrono::duration<double>(steady::now() - frame_start).count();
                // A step of 5 ms leaves about 11.7 ms to sleep; one of 25 ms gives a negative rest
                // and the next frame follows at once.
                if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
            }
            // Read before the block closes, so tearing down the tree and the services is not
            // counted, though the benchmark's own time includes it.
            launch_ms = std::chrono::duration<double, std::milli>(steady::now() - start).count();
        }
        // The services and the tree are gone by now, so the folder is deleted after its users.
        std::filesystem::remove_all(folder);
    }
    state.counters["launch_ms"] = launch_ms;
    state.counters["longest_frame_ms"] = longest_frame_ms;
    state.counters["frames_over_20ms"] = slow_frames;
    state.SetLabel("longest frame: " + longest_at);
}
BENCHMARK(BM_LaunchToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
