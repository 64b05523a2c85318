// Seeded whole duels on the real table with decks drawn from the whole card catalogue, short and
// long (catalogue_duels.h): every duel must end, won or lost, within its frame budget, without a
// stall and without a development assertion; over the short duels every card with rules of its
// own must have been in some deck. HITSTAND_DUEL_SEED starts at another seed and
// HITSTAND_CATALOGUE_DUELS sets how many duels each length plays, to look into one duel or to
// play many; the offline duel command (catalogue_duels_main.cpp) plays any number in a run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/catalogue_duels.h"

namespace hitstand_test {
namespace {

constexpr uint64_t kFirstSeed = 1000;

// How many duels of a length the test plays: `in_ci` in an optimised build, a fifth of it in an
// unoptimised one, to keep the suite quick; HITSTAND_CATALOGUE_DUELS sets the number.
int duel_count(int in_ci) {
    if (const char* set = std::getenv("HITSTAND_CATALOGUE_DUELS"); set && std::atoi(set) > 0)
        return std::atoi(set);
#ifdef __OPTIMIZE__
    return in_ci;
#else
    return in_ci / 5;
#endif
}

uint64_t first_seed() {
    const char* seed = std::getenv("HITSTAND_DUEL_SEED");
    return seed ? uint64_t(std::atoll(seed)) : kFirstSeed;
}

void report(const DuelFigures& f, DuelLength length) {
    const DuelBot::Counts& c = f.player;
    std::cout << "[ duels    ] " << f.duels << " " << info_of(length).name << " duels, " << f.won
              << " won, " << f.frames << " frames; player: " << c.hits << " hits, " << c.stands
              << " stands, " << c.hand_plays << " hand plays, " << c.exploits << " exploits, "
              << c.picks << " picks, " << c.previews_closed << " previews closed, " << c.refused
              << " refused; " << ruled_ids_not_in(f.played).size()
              << " ruled ids never came into play\n";
    ::testing::Test::RecordProperty("duels", f.duels);
    ::testing::Test::RecordProperty("won", f.won);
    ::testing::Test::RecordProperty("hand_plays", c.hand_plays);
    ::testing::Test::RecordProperty("exploits", c.exploits);
}

TEST(CatalogueDuels, SeededDuelsShortWithDecksFromTheWholeCatalogueEndWithoutAStall) {
    const int count = duel_count(1000);
    const DuelFigures figures = play_catalogue_duels(first_seed(), count, DuelLength::SHORT);
    report(figures, DuelLength::SHORT);
    // Enough duels to have dealt every card: each deals some thirty of about three hundred.
    if (HasFailure() || count < 100) return;
    EXPECT_EQ(ruled_ids_not_in(figures.dealt), std::vector<std::string>{})
        << "card ids with rules in no deck";
}

// Long duels: decks reshuffled, locks kept over many rounds, the World, the Chariot and the Moons
// at the discard phase.
TEST(CatalogueDuels, SeededDuelsLongWithDecksFromTheWholeCatalogueEndWithoutAStall) {
    const DuelFigures figures =
        play_catalogue_duels(first_seed(), duel_count(40), DuelLength::LONG);
    report(figures, DuelLength::LONG);
}

// The duels that once went wrong: each replays one fault mended.
TEST(CatalogueDuels, TheSeedsThatOnceFailedEnd) {
    struct Case {
        uint64_t first_seed;
        int duels;
        DuelLength length;
        const char* fault;
    };
    const Case cases[] = {
        {1479, 2, DuelLength::SHORT,
         "the opponent's line during a duel held up the next duel's start"},
        {3142347, 1, DuelLength::SHORT,
         "a Glitched copy of Bounce played its own card again and was freed while it moved"},
        {401393, 1, DuelLength::SHORT,
         "a Radiation Detector turned the Glitched Plus Two that played it into a Radiation "
         "Detector"},
        {1200907, 1, DuelLength::SHORT, "a Radiation Detector turned the Plus Two that played it"},
        {52026760, 1, DuelLength::SHORT,
         "the opponent's reversed Fools copied one another into play without end"},
        {52072954, 1, DuelLength::SHORT,
         "the bot stood for ever on cards locked in play that only drew level"},
        {62002646, 1, DuelLength::LONG,
         "the bot hit for ever on a nine to a bust against an opponent with no cards left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::optional<uint64_t> stopped;
        const DuelFigures figures = play_catalogue_duels(c.first_seed, c.duels, c.length, &stopped);
        EXPECT_EQ(figures.duels, c.duels);
    }
}

}  // namespace
}  // namespace hitstand_test
