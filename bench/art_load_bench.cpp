// The whole card art load, every stage, from the generated files, headless: the wall time from
// the start of the load to loading_completed, with the real clock and the 10 ms frame budget.

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/catalogue/card_art.h"

namespace {

void BM_CardArtWholeLoad(benchmark::State& state) {
    engine::LogCapture quiet([](std::string_view, bool) {});
    int frames = 0;
    for (auto _ : state) {
        engine::Clock clock(engine::Clock::Mode::System);
        game::CardArt art(clock, std::make_unique<game::FileArtLoader>());
        art.load_art_into_arrays();
        frames = 0;
        while (!art.is_loaded() && !art.has_failed()) {
            art.process_frame();
            ++frames;
        }
        if (art.has_failed()) state.SkipWithError("the art load failed");
        benchmark::DoNotOptimize(art.card_back_array.data());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CardArtWholeLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
