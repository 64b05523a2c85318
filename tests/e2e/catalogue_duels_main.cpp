// The offline duel command: plays any number of seeded catalogue duels (catalogue_duels.h) of
// either length, or both, and prints their figures: duels, stalls, assertions, wins, the ruled
// ids that came into play and duels per CPU second; each duel that went wrong is listed by seed
// with what went wrong, and makes the exit status 1. `--processes N` splits the range over N
// child processes and adds up their figures (the CPU seconds are theirs):
//
//     catalogue_duels --length both --first-seed 500000 --count 20000 --processes 4
//
// A listed seed replays alone in the test:
//     HITSTAND_DUEL_SEED=<seed> HITSTAND_CATALOGUE_DUELS=1 e2e_tests
//         --gtest_filter='CatalogueDuels.SeededDuels<Short|Long>*'

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/catalogue_duels.h"

namespace {

using hitstand_test::DuelFigures;
using hitstand_test::DuelLength;

// With no arguments the command plays the short duels of seeds 1000 to 1099 in this process.
struct Options {
    std::vector<DuelLength> lengths = {DuelLength::SHORT};
    uint64_t first_seed = 1000;
    int count = 100;
    int processes = 1;
};

void usage() {
    std::fprintf(stderr,
                 "usage: catalogue_duels [--length short|long|both] [--first-seed N] "
                 "[--count N] [--processes N]\n");
}

// Reads the arguments as pairs of option and value. The result is empty on an unknown option, an
// unknown length or a count or process number below 1, and main() then prints the usage.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option needs a value, so a lone last argument is refused whatever it is.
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
            // atoi() gives 0 for text that does not start with a number, so this refuses such text
            // as well as zero and negatives.
            if (options.count <= 0) return std::nullopt;
        } else if (arg == "--processes") {
            options.processes = std::atoi(value);
            if (options.processes <= 0) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// What one range of seeds did: its figures and the failure messages of the duels that went wrong.
struct Outcome {
    DuelFigures figures;
    std::vector<std::string> faults;

    // Joins the outcome of another range to this one, whether it came from a resumed run or from a
    // child process.
    void add(const Outcome& more) {
        figures.add(more.figures);
        faults.insert(faults.end(), more.faults.begin(), more.faults.end());
    }
};

// Plays seeds `first` to `end - 1` of one length; a duel that stalls ends its game, and the next
// seed starts a fresh one.
Outcome play(uint64_t first, uint64_t end, DuelLength length) {
    Outcome all;
    uint64_t seed = first;
    // Each pass plays as far as it can. For seeds 1000 to 1099 with a stall at 1042, the first
    // pass covers 1000 to 1042 and the second starts at 1043 with 57 duels left.
    while (seed < end) {
        ::testing::TestPartResultArray failures;
        // Filled with the seed at which the call gave up; it stays empty when the whole rest of
        // the range was played.
        std::optional<uint64_t> stopped;
        DuelFigures figures;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            // The callback drops what it receives, so log lines do not mix with the printed
            // figures.
            engine::LogCapture quiet([](std::string_view, bool) {});
            figures = hitstand_test::play_catalogue_duels(seed, int(end - seed), length, &stopped);
        }
        // Added on each pass, so the duels played before a stall still count.
        all.figures.add(figures);
        for (int i = 0; i < failures.size(); ++i)
            all.faults.push_back(failures.GetTestPartResult(i).message());
        if (!stopped) break;
        // Skips the seed that stopped the pass; trying it again would stop at the same place. If
        // it was the last seed, the loop ends here.
        seed = *stopped + 1;
    }
    return all;
}

// A child hands its outcome to the parent as text: one field a line, texts by length.
std::string encode(const Outcome& o) {
    const DuelFigures& f = o.figures;
    const hitstand_test::DuelBot::Counts& c = f.player;
    std::ostringstream out;
    // decode() reads these eleven numbers by position, so a field added, removed or moved here has
    // to change there too.
    out << f.duels << ' ' << f.won << ' ' << f.frames << ' ' << c.hits << ' ' << c.stands << ' '
        << c.hand_plays << ' ' << c.exploits << ' ' << c.picks << ' ' << c.previews_closed << ' '
        << c.dialogue_lines << ' ' << c.refused << '\n';
    for (const auto* seeds : {&f.stalled_seeds, &f.unended_seeds, &f.assertion_seeds}) {
        // The size goes first, so that the reader knows where the list ends; an empty list is just
        // "0".
        out << seeds->size();
        for (uint64_t seed : *seeds)
            out << ' ' << seed;
        out << '\n';
    }
    // Ids are separated by spaces, so this format holds only for ids without whitespace.
    for (const auto* ids : {&f.dealt, &f.played}) {
        out << ids->size();
        for (const std::string& id : *ids)
            out << ' ' << id;
        out << '\n';
    }
    out << o.faults.size() << '\n';
    // Failure messages can contain spaces and line breaks, so the text is written raw after its
    // length in bytes: "a b" becomes "3", a line break and "a b".
    for (const std::string& fault : o.faults)
        out << fault.size() << '\n' << fault;
    return out.str();
}

// Reads the fields in the order in which encode() writes them. The result is empty when the text
// is cut short or a number cannot be read.
std::optional<Outcome> decode(const std::string& text) {
    Outcome o;
    DuelFigures& f = o.figures;
    hitstand_test::DuelBot::Counts& c = f.player;
    std::istringstream in(text);
    in >> f.duels >> f.won >> f.frames >> c.hits >> c.stands >> c.hand_plays >> c.exploits >>
        c.picks >> c.previews_closed >> c.dialogue_lines >> c.refused;
    for (auto* seeds : {&f.stalled_seeds, &f.unended_seeds, &f.assertion_seeds}) {
        size_t n = 0;
        in >> n;
        // After a failed read the list stays empty, so no size is taken from broken text.
        seeds->resize(in ? n : 0);
        for (uint64_t& seed : *seeds)
            in >> seed;
    }
    for (auto* ids : {&f.dealt, &f.played}) {
        size_t n = 0;
        in >> n;
        for (std::string id; in && n > 0; --n)
            if (in >> id) ids->insert(id);
    }
    size_t faults = 0;
    in >> faults;
    for (; in && faults > 0; --faults) {
        size_t size = 0;
        in >> size;
        // Steps over the line break after the length. Without this the message would begin with it
        // and lose its last byte, which would then be read as the next length.
        in.get();
        std::string fault(size, '\0');
        in.read(fault.data(), std::streamsize(size));
        o.faults.push_back(std::move(fault));
    }
    // One check is enough: once a read has failed, the stream stays failed and later reads do
    // nothing.
    if (!in) return std::nullopt;
    return o;
}

// Adds user and system time of the children that have ended and been waited for. The total grows
// over the life of the process, so callers take the difference of two readings.
double children_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Plays the range split over `processes` children, each its own share; a child that dies or
// sends nothing readable is a fault of its range.
Outcome play_in_processes(const Options& options, DuelLength length) {
    // What the parent keeps for a running child: the process to wait for, the read end of its
    // pipe, and its seeds from `first` up to but not including `end`, for the fault message.
    struct Child {
        pid_t pid;
        int pipe;
        uint64_t first, end;
    };
    std::vector<Child> children;
    const uint64_t first = options.first_seed, count = uint64_t(options.count);
    // Never more processes than duels, so that no child gets an empty share.
    const uint64_t processes = std::min<uint64_t>(uint64_t(options.processes), count);
    // Text still buffered at fork() would be copied into each child and could be printed again.
    std::fflush(stdout);
    for (uint64_t i = 0; i < processes; ++i) {
        // Integer division makes neighbouring shares meet without gap or overlap: 10 duels over 4
        // processes are cut at 0, 2, 5, 7 and 10, giving shares of 2, 3, 2 and 3.
        const uint64_t from = first + count * i / processes,
                       to = first + count * (i + 1) / processes;
        int fds[2];
        // Children already started keep running and are collected below; the shortfall is reported
        // as a fault.
        if (pipe(fds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string text = encode(play(from, to, length));
            for (size_t done = 0; done < text.size();) {
                // write() may take only part of the text, so the loop goes on from the first byte
                // not yet sent.
                const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
                if (n <= 0) _exit(1);
                done += size_t(n);
            }
            // Ends the child at once, without the exit handlers and stdio buffers it inherited
            // from the parent.
            _exit(0);
        }
        // The parent must give up its copy of the write end: while one is open, the read loop
        // below would never see the end of the text. Closing it before the next fork() also keeps
        // it out of later children.
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            break;
        }
        children.push_back({pid, fds[0], from, to});
    }
    Outcome all;
    if (children.size() < processes)
        all.faults.push_back("could not start " + std::to_string(processes) + " processes");
    for (const Child& child : children) {
        std::string text;
        char buffer[65536];
        // Reads to the end before waiting. A child whose text is larger than the pipe's buffer
        // blocks in write() until someone reads, so waiting first could hang both sides.
        for (ssize_t n; (n = read(child.pipe, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(n));
        close(child.pipe);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // Text from a child that did not exit with status 0 may be incomplete, so it is not
        // decoded at all.
        const std::optional<Outcome> outcome =
            WIFEXITED(status) && WEXITSTATUS(status) == 0 ? decode(text) : std::nullopt;
        // A lost child contributes a fault but no figures, so the totals then cover fewer duels
        // than were asked for.
        if (outcome)
            all.add(*outcome);
        else
            all.faults.push_back("the process of seeds " + std::to_string(child.first) + " to " +
                                 std::to_string(child.end - 1) + " died (status " +
                                 std::to_string(status) + ")");
    }
    return all;
}

// Prints the figures of one length. Lost duels are what remains: of 100 duels with 60 won, 2
// stalled and 1 not ended, 37 were lost.
void print(const DuelFigures& f, const char* name, double cpu_seconds, double wall_seconds) {
    const std::vector<std::string> never = hitstand_test::ruled_ids_not_in(f.played);
    // A duel that stalled or did not end has no winner.
    const size_t lost = size_t(f.duels - f.won) - f.stalled_seeds.size() - f.unended_seeds.size();
    std::printf(
        "%s duels: %d, stalls %zu, not ended %zu, assertions %zu, won %d (%.1f %%), lost %zu\n",
        name, f.duels, f.stalled_seeds.size(), f.unended_seeds.size(), f.assertion_seeds.size(),
        f.won, f.duels ? 100.0 * f.won / f.duels : 0.0, lost);
    for (uint64_t seed : f.unended_seeds)
        std::printf("  not ended: seed %llu\n", (unsigned long long)seed);
    for (uint64_t seed : f.stalled_seeds)
        std::printf("  stalled: seed %llu\n", (unsigned long long)seed);
    for (uint64_t seed : f.assertion_seeds)
        std::printf("  assertion: seed %llu\n", (unsigned long long)seed);
    // Asking for the ids missing from an empty set yields all ruled ids, which gives the total;
    // subtracting those never played leaves the ones in play.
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
    // CPU time is summed over the processes, so with several of them it can exceed the wall time.
    std::printf("  cpu %.1f s, %.1f duels per CPU second; wall %.1f s\n", cpu_seconds,
                cpu_seconds > 0 ? f.duels / cpu_seconds : 0.0, wall_seconds);
}

}  // namespace

// Exit status 2 means unusable arguments, 1 that at least one duel or child process went wrong,
// and 0 that none did.
int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    bool failed = false;
    // With both lengths, the same seeds are played once for each length and reported separately.
    for (DuelLength length : options->lengths) {
        const auto wall_start = std::chrono::steady_clock::now();
        // std::clock() measures this process only; the children's time is read separately and
        // added to it.
        const std::clock_t start = std::clock();
        const double children_start = children_cpu_seconds();
        const Outcome outcome =
            options->processes > 1
                ? play_in_processes(*options, length)
                : play(options->first_seed, options->first_seed + uint64_t(options->count), length);
        const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC +
                           (children_cpu_seconds() - children_start);
        const char* name = hitstand_test::info_of(length).name;
        for (const std::string& fault : outcome.faults)
            std::printf("FAULT (%s): %s\n", name, fault.c_str());
        // The end of the range is shown inclusively: first seed 1000 and count 100 print as 1000
        // to 1099.
        std::printf("seeds %llu to %llu, ", (unsigned long long)options->first_seed,
                    (unsigned long long)(options->first_seed + uint64_t(options->count) - 1));
        const DuelFigures& figures = outcome.figures;
        print(figures, name, cpu,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count());
        // Keeps an earlier failure, so clean long duels do not hide a fault among the short ones.
        failed = failed || !outcome.faults.empty() || !figures.stalled_seeds.empty() ||
                 !figures.unended_seeds.empty() || !figures.assertion_seeds.empty();
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}
