// Resident memory of the process while a floor's music plays: every stem of the floor loaded
// and all sixteen playing, against the same process before any music was loaded. The game's
// own loading streams its Ogg Vorbis stems from disk; for comparison, the same stems decoded
// and held whole in memory. Reports figures only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/scene_tree.h"
#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/global_storefront.h"
#include "game/shell/music_player.h"
#include "game/shell/player_settings.h"

namespace {

double resident_mb() {
    long pages_total = 0, pages_resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(pages_resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// What both benchmarks measure while a floor plays: its resident memory above the baseline
// after two seconds of music, the worst floor, and the fewest voices heard at a measurement.
struct FloorMemory {
    double baseline = resident_mb();
    double worst = 0.0;
    int voices = game::MusicPlayer::STEM_COUNT;

    void measure(benchmark::State& state, engine::SceneTree& tree, std::string_view floor) {
        for (int f = 0; f < 120; ++f)
            tree.step(1.0 / 60);
        const double above = resident_mb() - baseline;
        worst = std::max(worst, above);
        state.counters[std::string(floor) + "_MB"] = above;
        voices = std::min(voices, engine::AudioServer::get().get_voice_count());
    }
    void report(benchmark::State& state) const {
        state.counters["baseline_MB"] = baseline;
        state.counters["worst_above_baseline_MB"] = worst;
        state.counters["voices_playing"] = voices;
    }
};

void BM_FloorStemsPlaying(benchmark::State& state) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "hitstand-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    game::GlobalStorefront storefront;
    engine::Translation translation;
    game::PlayerSettings settings(storefront, translation, folder);
    settings.music_volume = game::PlayerSettings::volume_step_to_db(10);
    game::SystemParameters parameters;
    engine::SceneTree tree;
    engine::AudioServer::get().reset();
    engine::AudioServer::get().attach(tree);
    tree.step(1.0 / 60);

    // Without music: the process as it stands before the first floor is loaded.
    FloorMemory memory;
    for (auto _ : state) {
        for (const auto& floor : game::MusicPlayer::FLOORS) {
            auto* music = tree.get_root()->make_child<game::MusicPlayer>(settings, parameters);
            music->load_floor_tracks(floor.floor);
            music->current_state = game::MusicPlayer::States::INTRO;
            for (int i = 0; i < game::MusicPlayer::STEM_COUNT; ++i)
                music->make_stem_active({i, std::nullopt, true});
            music->play_music_track();
            memory.measure(state, tree, floor.floor);
            music->queue_free();
            tree.step(1.0 / 60);
        }
    }
    memory.report(state);
    state.counters["bound_MB"] = 60.0;
    engine::AudioServer::get().reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FloorStemsPlaying)->Iterations(1)->Unit(benchmark::kMillisecond);

// A stem decoded whole into memory, at its own channel count.
std::shared_ptr<engine::AudioStreamWav> decoded_whole(const std::string& path) {
    auto file = engine::AudioStream::load(path);
    auto playback = file->instantiate_playback();
    const size_t channels = file->get_channels() == 1 ? 1 : 2;
    std::vector<float> samples;
    std::vector<float> stereo(2 * 4096);
    int n;
    while (playback && (n = playback->read(stereo.data(), 4096)) > 0)
        for (size_t i = 0; i < 2 * static_cast<size_t>(n); i += 2 / channels)
            samples.push_back(stereo[i]);
    return engine::AudioStreamWav::from_samples(std::move(samples), static_cast<int>(channels),
                                                file->get_sample_rate());
}

// The same floors with every stem file decoded whole into memory, sixteen playing.
void BM_FloorStemsHeldWhole(benchmark::State& state) {
    using game::MusicPlayer;
    engine::SceneTree tree;
    engine::AudioServer::get().reset();
    engine::AudioServer::get().attach(tree);
    tree.step(1.0 / 60);

    FloorMemory memory;
    for (auto _ : state) {
        for (const auto& floor : MusicPlayer::FLOORS) {
            std::vector<std::shared_ptr<engine::AudioStreamWav>> stems;
            for (const auto& section : MusicPlayer::SECTIONS)
                for (int i = 0; i < MusicPlayer::STEM_COUNT; ++i) {
                    const std::string path = engine::resource_path(
                        MusicPlayer::section_path(floor.floor, section.state, i));
                    if (!path.empty()) stems.push_back(decoded_whole(path));
                }
            for (int i = 0; i < MusicPlayer::STEM_COUNT && i < static_cast<int>(stems.size()); ++i)
                engine::AudioServer::get().start_voice(stems[static_cast<size_t>(i)], 0, {}, {});
            memory.measure(state, tree, floor.floor);
            engine::AudioServer::get().reset();
            engine::AudioServer::get().attach(tree);
        }
    }
    memory.report(state);
    engine::AudioServer::get().reset();
}
BENCHMARK(BM_FloorStemsHeldWhole)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
