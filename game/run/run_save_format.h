#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/config_file.h"

namespace game {

class CardList;
class DeckList;
class RoomList;
class SeededRNG;
struct RunState;

// What the values of a run save are checked against.
struct RunSaveCatalogues {
    const CardList& cards;
    const RoomList& rooms;
    const DeckList& decks;
};

// The states of the five random streams, in the order of SeededRNG::STREAMS.
using SavedStreamStates = std::array<uint64_t, 5>;

// The run save's content: 31 keys in five sections ("RNG", "Player", "Player_Deck",
// "Progression", "EncounterSpecific"), written from a run state and read back into one. The one
// serialiser of the game: a new run's first version, every save point and every reader go
// through it.
//
// There is no version key; a file is a run by "Progression"/"floor_name". The first version
// (a new run) writes 29 keys; every later save writes all 31 onto the file object it loaded, so
// keys keep their place and unknown keys survive.
class RunSaveFormat {
  public:
    static constexpr size_t KEY_COUNT = 31;
    static constexpr size_t FIRST_VERSION_KEY_COUNT = 29;

    // Sets all 31 keys of `run` and the streams' current states on `file`. A key the file has
    // keeps its place; a new key goes to the end of its section.
    static void write(engine::ConfigFile& file, const RunState& run, const SeededRNG& rng);
    // The first version of a save: the 29 keys that a new run has always written, in that order
    // (no "fortune_teller_cards", no "unchosen_cards").
    static engine::ConfigFile first_version(const RunState& run, const SeededRNG& rng);

    // Reads a run from `file`, checking every value before it is taken against what the game
    // itself produces: its type; the maximum hit points from 1 to RunState::MAX_HITPOINTS_LIMIT
    // and the hit points from 1 to the maximum; chips within RunState::CHIPS_LIMIT either way;
    // stored advantage within the advantage counter; card values within a card's; wear frames
    // among the wear pictures; the floor among the ten, the slot within the floor's length, the
    // floor's slots one per slot of the floor, the nine deck arrays of one length, card ids in
    // the card catalogue, relic ids among the relics, room ids in the room catalogue, the
    // starting deck among the starting decks, the path "", "up" or "down". A missing key takes
    // its default only where a save of this game may lack it: saves of earlier versions (the
    // keys Continue adds, the stored advantage, the starting deck, the advantage flag) and the
    // first version of a run, which holds no deck yet and lacks "fortune_teller_cards" and
    // "unchosen_cards". Any other missing key fails: the file was cut short.
    // On success `run`'s saved values (its deck listener kept) and `streams` are set and true
    // is returned; otherwise nothing is changed, `why` says what failed and false is returned.
    static bool read(const engine::ConfigFile& file, const RunSaveCatalogues& catalogues,
                     RunState& run, SavedStreamStates& streams, std::string* why = nullptr);

    // What Continue adds to saves of earlier versions: "player_foil_cards" (one false per card
    // of "player_deck"), "player_relics", "floor_rooms_array" and "seen_shops_array" (empty),
    // each only where it is missing. Returns how many keys were added.
    static int add_keys_older_saves_lack(engine::ConfigFile& file);
};

}  // namespace game
