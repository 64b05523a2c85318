// Mixer throughput: one second of sound per iteration.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_ogg_vorbis.h"
#include "engine/audio/audio_stream_wav.h"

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

// Sixteen looping voices of `stream`, one on each music bus, mixed for a second of 60 frames a
// pass.
void mix_sixteen_voices(benchmark::State& state,
                        const std::shared_ptr<const engine::AudioStream>& stream) {
    AudioServer server;
    for (int i = 0; i < 16; ++i)
        server.start_voice(stream, 0, {-6.0, 1.0, i + 1}, {});
    std::vector<float> out;
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f)
            server.advance(1.0 / 60);
        server.take_output(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * AudioServer::kMixRate);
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
    auto stream = engine::AudioStreamOggVorbis::load_from_file(path);
    if (!stream->is_valid()) {
        state.SkipWithError("test sound missing");
        return;
    }
    stream->set_loop(true);
    mix_sixteen_voices(state, stream);
}
BENCHMARK(BM_MixSixteenOggVoices)->Unit(benchmark::kMillisecond);

}  // namespace
