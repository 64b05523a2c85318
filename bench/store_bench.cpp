// The cost of a frame in which 300 progress records change (a collection screen clearing its
// unread badges, a won run crediting a big deck): the progress file written after every change,
// as the store once did, against the one write at the end of the frame that it does now. Both
// build as a development build does (a plain file) and as the release game does (encrypted).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/features.h"
#include "engine/core/scene_tree.h"
#include "engine/io/file_system.h"
#include "game/services.h"

namespace {

// A folder of this run's own, so that two runs at once never share (and lock) one data folder.
std::string fresh_folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "hitstand-store-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

constexpr int kChangesPerFrame = 300;

// state.range(0): 1 writes after every change, 0 once at the frame's end; range(1): encrypted.
void BM_FrameWith300RecordChanges(benchmark::State& state) {
    const bool write_every_change = state.range(0) != 0;
    engine::set_feature("standalone", state.range(1) != 0);
    const std::string folder = fresh_folder();
    game::Services services(game::ServicesConfig{.user_data_folder = folder});
    engine::SceneTree tree;
    services.attach(tree);
    services.meta.initialise_meta_progression();
    tree.step(1.0 / 60);

    const uint64_t writes_before = engine::atomic_write_count();
    for (auto _ : state) {
        for (int i = 0; i < kChangesPerFrame; ++i) {
            services.meta.increase_player_blackjack_count(1);
            if (write_every_change) services.meta.save_if_changed();
        }
        tree.step(1.0 / 60);
    }
    state.counters["writes_per_frame"] =
        benchmark::Counter(static_cast<double>(engine::atomic_write_count() - writes_before) /
                           static_cast<double>(state.iterations()));
    services.detach();
    engine::reset_features();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWith300RecordChanges)
    ->ArgNames({"write_every_change", "encrypted"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
