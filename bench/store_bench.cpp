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
#include "engine/io/config_file.h"
#include "engine/io/file_system.h"
#include "engine/text/translation.h"
#include "game/services.h"
#include "game/shell/global_storefront.h"
#include "game/shell/player_settings.h"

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

// Reading a player file that holds many keys (a hand-edited or damaged file may hold any number,
// up to the 16 MB a read allows). The time per key ("per_key") should stay flat as the count
// grows a hundredfold; the "BigO" and "RMS" lines fit the growth to a straight line.
std::string file_with_extra_keys(int64_t extra) {
    engine::ConfigFile file;
    for (int64_t i = 0; i < extra; ++i)
        file.set_value("Settings", "extra_key_" + std::to_string(i), i);
    return file.to_text();
}

void count_keys(benchmark::State& state) {
    state.SetComplexityN(state.range(0));
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr std::string_view kBenchPassword = "bench_password_";

void load_config_file(benchmark::State& state, bool encrypted) {
    const std::string folder = fresh_folder();
    const std::string path = engine::join_path(folder, "file.cfg");
    engine::ConfigFile written;
    if (written.parse(file_with_extra_keys(state.range(0))) != engine::IoStatus::Ok) std::abort();
    if ((encrypted ? written.save_encrypted_pass(path, kBenchPassword) : written.save(path)) !=
        engine::IoStatus::Ok)
        std::abort();
    for (auto _ : state) {
        engine::ConfigFile read;
        const engine::IoStatus status =
            encrypted ? read.load_encrypted_pass(path, kBenchPassword) : read.load(path);
        if (status != engine::IoStatus::Ok) std::abort();
        benchmark::DoNotOptimize(read);
    }
    count_keys(state);
    std::filesystem::remove_all(folder);
}

// As the settings and a development build's progress file and run save are read.
void BM_PlainConfigFileLoad(benchmark::State& state) {
    load_config_file(state, false);
}
// As the release game reads its progress file and run save (the key derivation is a fixed cost).
void BM_EncryptedConfigFileLoad(benchmark::State& state) {
    load_config_file(state, true);
}

// The settings store as the game starts it, on a settings file with extra keys.
void BM_SettingsStartWithExtraKeys(benchmark::State& state) {
    const std::string folder = fresh_folder();
    if (engine::write_file_atomic(engine::join_path(folder, game::PlayerSettings::FILE_NAME),
                                  file_with_extra_keys(state.range(0))) != engine::IoStatus::Ok)
        std::abort();
    game::GlobalStorefront storefront;
    engine::Translation translation;
    {
        // The first start adds the twenty keys; the measured starts find them all.
        game::PlayerSettings first(storefront, translation, folder);
    }
    for (auto _ : state) {
        game::PlayerSettings settings(storefront, translation, folder);
        benchmark::DoNotOptimize(settings.animation_speed);
    }
    count_keys(state);
    std::filesystem::remove_all(folder);
}

void key_counts(benchmark::internal::Benchmark* b) {
    b->ArgName("keys");
    for (const int64_t keys : {1000, 6000, 10000, 60000, 100000})
        b->Arg(keys);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_PlainConfigFileLoad)->Apply(key_counts);
BENCHMARK(BM_EncryptedConfigFileLoad)->Apply(key_counts);
BENCHMARK(BM_SettingsStartWithExtraKeys)->Apply(key_counts);

}  // namespace
