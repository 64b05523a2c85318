// Mixer throughput: one second of sound per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/io/resources.h"
#include "game/shell/music_player.h"

namespace {

using engine::AudioServer;

std::shared_ptr<engine::AudioStream> tone(int rate) {
    std::vector<float> s(static_cast<size_t>(rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * 220.0 * i / rate));
    auto stream = engine::AudioStreamWav::from_samples(std::move(s), 1, rate);
    stream->set_loop(true);
    return stream;
}

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Looping voices of `streams`, one on each music bus from bus 1, mixed for a second of 60
// frames a pass. Reports the share of one core that a second of sound takes.
void mix_voices(benchmark::State& state,
                const std::vector<std::shared_ptr<const engine::AudioStream>>& streams) {
    AudioServer server;
    for (size_t i = 0; i < streams.size(); ++i)
        server.start_voice(streams[i], 0, {-6.0, 1.0, static_cast<int>(i) + 1}, {});
    std::vector<float> out;
    const double cpu_at_start = thread_cpu_seconds();
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f)
            server.advance(1.0 / 60);
        server.take_output(out);
        benchmark::DoNotOptimize(out.data());
    }
    const double cpu = thread_cpu_seconds() - cpu_at_start;
    state.SetItemsProcessed(state.iterations() * AudioServer::kMixRate);
    state.counters["core_percent"] = 100.0 * cpu / static_cast<double>(state.iterations());
}

// Sixteen looping voices of `stream`, as many as the music's layers.
void mix_sixteen_voices(benchmark::State& state,
                        const std::shared_ptr<const engine::AudioStream>& stream) {
    mix_voices(state, std::vector<std::shared_ptr<const engine::AudioStream>>(16, stream));
}

// Sixteen looping voices, as many as the music's layers, mixed in frame-sized steps.
void BM_MixSixteenWavVoices(benchmark::State& state) {
    mix_sixteen_voices(state, tone(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_MixSixteenWavVoices)->Arg(44100)->Arg(22050)->Unit(benchmark::kMillisecond);

// Sixteen Ogg voices decoding as they play.
void BM_MixSixteenOggVoices(benchmark::State& state) {
    const std::string file = std::string(__FILE__);
    const std::string path =
        file.substr(0, file.rfind('/')) + "/../tests/data/audio/tone_stereo_1s.ogg";
    auto stream = engine::AudioStreamOggVorbis::load_from_file(path, 0);
    if (!stream->is_valid()) {
        state.SkipWithError("test sound missing");
        return;
    }
    stream->set_loop(true);
    mix_sixteen_voices(state, stream);
}
BENCHMARK(BM_MixSixteenOggVoices)->Unit(benchmark::kMillisecond);

// A floor's music as the game plays it: the sixteen stems of its loop, each its own Ogg file
// streamed from disk and decoded as it plays, all mixed together (muted stems are decoded too).
// The floor is the busiest one: the most bytes of sound a second to decode.
void BM_MixEveryStemOfTheBusiestFloor(benchmark::State& state) {
    using game::MusicPlayer;
    std::vector<std::shared_ptr<const engine::AudioStream>> busiest;
    double most_bytes_a_second = 0.0;
    for (const auto& floor : MusicPlayer::FLOORS) {
        std::vector<std::shared_ptr<const engine::AudioStream>> stems;
        double bytes_a_second = 0.0;
        for (int i = 0; i < MusicPlayer::STEM_COUNT; ++i) {
            const std::string path = engine::resource_path(
                MusicPlayer::section_path(floor.floor, MusicPlayer::States::LOOP, i));
            auto stem = engine::AudioStreamOggVorbis::load_from_file(path, 0);
            if (!stem->is_valid()) continue;
            bytes_a_second += static_cast<double>(stem->get_compressed_size()) / stem->get_length();
            stem->set_loop(true);
            stems.push_back(std::move(stem));
        }
        if (stems.size() == MusicPlayer::STEM_COUNT && bytes_a_second > most_bytes_a_second) {
            most_bytes_a_second = bytes_a_second;
            busiest = std::move(stems);
            state.SetLabel(std::string(floor.floor));
        }
    }
    if (busiest.empty()) {
        state.SkipWithError("the music has not been generated");
        return;
    }
    mix_voices(state, busiest);
    state.counters["kbit_per_s"] = 8.0 * most_bytes_a_second / 1000.0;
    state.counters["bound_core_percent"] = 3.0;
}
BENCHMARK(BM_MixEveryStemOfTheBusiestFloor)->Unit(benchmark::kMillisecond);

}  // namespace
