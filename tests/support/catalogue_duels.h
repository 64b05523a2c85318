#pragma once

// Seeded whole duels on the real table with decks drawn from the whole card catalogue: the duel
// bot plays the Player (hand cards, exploits, every prompt, hit or stand), the opponent's
// decision rule the Opponent. The n-th duel's decks, the game's random streams and the bot's
// choices come from its seed alone, so any seed replays its duel. Short duels (6 hit points a
// side, an opponent that stands early) see many openings; long ones (60 a side, the stand points
// of the rooms) reshuffle, keep locked cards over many rounds and reach the rules of later
// rounds. The catalogue duel tests and the offline duel command
// (catalogue_duels_main.cpp) play them.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/duel_bot.h"

namespace hitstand_test {

enum class DuelLength { SHORT, LONG };

struct DuelLengthInfo {
    const char* name;
    int hitpoints;
    // Each duel must be over within this many frames.
    uint64_t frame_budget;
    // The range the opponent's stand point is drawn from (it stands this many points below its
    // bust limit).
    int fewest_stand_points, most_stand_points;
};
const DuelLengthInfo& info_of(DuelLength length);

// What a run of duels did.
struct DuelFigures {
    int duels = 0;
    int won = 0;
    // Duels that went wrong (each fails the test): the game stalled or rested where the bot had
    // nothing to do; the duel did not end within its budget; a development assertion fired. A
    // seed may be in two lists.
    std::vector<uint64_t> stalled_seeds;
    std::vector<uint64_t> unended_seeds;
    std::vector<uint64_t> assertion_seeds;
    // The ids that were dealt into a deck, and those that came into play, on either side.
    std::set<std::string> dealt;
    std::set<std::string> played;
    uint64_t frames = 0;
    // What the bot did.
    DuelBot::Counts player;

    void add(const DuelFigures& more);
};

// Plays `count` duels of `length`, seeds `first_seed` to `first_seed + count - 1`, one game for
// all of them. A duel that goes wrong fails the running test (through the duel bot and the
// test's assertion hook); the run stops at the first that stalls or does not end, since its game
// cannot go on, and `stopped_at` holds its seed.
DuelFigures play_catalogue_duels(uint64_t first_seed, int count, DuelLength length,
                                 std::optional<uint64_t>* stopped_at = nullptr);

// The card ids with rules of their own that the figures never dealt or never saw in play.
std::vector<std::string> ruled_ids_not_in(const std::set<std::string>& ids);

}  // namespace hitstand_test
