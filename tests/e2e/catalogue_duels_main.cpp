// The offline duel command: plays any number of seeded catalogue duels (catalogue_duels.h) of
// either length, or both, and prints their figures: duels, stalls, assertions, wins, the ruled
// ids that came into play and duels per CPU second; each duel that went wrong is listed by seed
// with what went wrong, and makes the exit status 1. A seed range per process lets several run
// in parallel:
//
//     catalogue_duels --length long --first-seed 500000 --count 2500
//
// A listed seed replays alone in the test:
//     HITSTAND_DUEL_SEED=<seed> HITSTAND_CATALOGUE_DUELS=1 e2e_tests
//         --gtest_filter='CatalogueDuels.SeededDuels<Short|Long>*'

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/catalogue_duels.h"

namespace {

using hitstand_test::DuelFigures;
using hitstand_test::DuelLength;

struct Options {
    std::vector<DuelLength> lengths = {DuelLength::SHORT};
    uint64_t first_seed = 1000;
    int count = 100;
};

void usage() {
    std::fprintf(stderr,
                 "usage: catalogue_duels [--length short|long|both] [--first-seed N] "
                 "[--count N]\n");
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (arg == "--length") {
            const std::string_view length = value;
            if (length == "short")
                options.lengths = {DuelLength::SHORT};
            else if (length == "long")
                options.lengths = {DuelLength::LONG};
            else if (length == "both")
                options.lengths = {DuelLength::SHORT, DuelLength::LONG};
            else
                return std::nullopt;
        } else if (arg == "--first-seed") {
            options.first_seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--count") {
            options.count = std::atoi(value);
            if (options.count <= 0) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// Plays the seeds of one length; a duel that stalls ends its game, and the next seed starts a
// fresh one. What went wrong is printed by seed.
DuelFigures play(const Options& options, DuelLength length, int& faults) {
    DuelFigures all;
    uint64_t seed = options.first_seed;
    const uint64_t end = options.first_seed + uint64_t(options.count);
    while (seed < end) {
        ::testing::TestPartResultArray failures;
        std::optional<uint64_t> stopped;
        DuelFigures figures;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            engine::LogCapture quiet([](std::string_view, bool) {});
            figures = hitstand_test::play_catalogue_duels(seed, int(end - seed), length, &stopped);
        }
        all.add(figures);
        for (int i = 0; i < failures.size(); ++i) {
            ++faults;
            std::printf("FAULT (%s): %s\n", hitstand_test::info_of(length).name,
                        failures.GetTestPartResult(i).message());
        }
        if (!stopped) break;
        seed = *stopped + 1;
    }
    return all;
}

void print(const DuelFigures& f, const char* name, double cpu_seconds) {
    const std::vector<std::string> never = hitstand_test::ruled_ids_not_in(f.played);
    std::printf("%s duels: %d, stalls %zu, not ended %zu, assertions %zu, won %d (%.1f %%)\n", name,
                f.duels, f.stalled_seeds.size(), f.unended_seeds.size(), f.assertion_seeds.size(),
                f.won, f.duels ? 100.0 * f.won / f.duels : 0.0);
    for (uint64_t seed : f.unended_seeds)
        std::printf("  not ended: seed %llu\n", (unsigned long long)seed);
    for (uint64_t seed : f.stalled_seeds)
        std::printf("  stalled: seed %llu\n", (unsigned long long)seed);
    for (uint64_t seed : f.assertion_seeds)
        std::printf("  assertion: seed %llu\n", (unsigned long long)seed);
    std::printf("  ruled ids in play: %zu of %zu",
                hitstand_test::ruled_ids_not_in({}).size() - never.size(),
                hitstand_test::ruled_ids_not_in({}).size());
    // The ids still missing, once they are few enough to read.
    if (!never.empty() && never.size() <= 40) {
        std::printf(", never:");
        for (const std::string& id : never)
            std::printf(" %s", id.c_str());
    }
    std::printf(
        "\n  player: %d hits, %d stands, %d hand plays, %d exploits, %d picks, %d refused; "
        "%llu frames\n",
        f.player.hits, f.player.stands, f.player.hand_plays, f.player.exploits, f.player.picks,
        f.player.refused, (unsigned long long)f.frames);
    std::printf("  cpu %.1f s, %.1f duels per CPU second\n", cpu_seconds,
                cpu_seconds > 0 ? f.duels / cpu_seconds : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    int faults = 0;
    bool failed = false;
    for (DuelLength length : options->lengths) {
        const std::clock_t start = std::clock();
        const DuelFigures figures = play(*options, length, faults);
        const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("seeds %llu to %llu, ", (unsigned long long)options->first_seed,
                    (unsigned long long)(options->first_seed + uint64_t(options->count) - 1));
        print(figures, hitstand_test::info_of(length).name, cpu);
        failed = failed || !figures.stalled_seeds.empty() || !figures.unended_seeds.empty() ||
                 !figures.assertion_seeds.empty();
    }
    std::fflush(stdout);
    return failed || faults > 0 ? 1 : 0;
}
