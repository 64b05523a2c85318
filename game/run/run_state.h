#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/room_table.h"
#include "game/run/run_deck.h"

namespace game {

// What a run is, between rooms: every field the run save keeps (the five random streams'
// states aside, which live in SeededRNG). The run controller owns one while the run screen
// lives; events and choice screens read and write its fields directly, and change the deck
// only through its logical operations.
//
// The defaults are those of a new run.
struct RunState {
    // What play can reach, and so what a save may hold (the run save refuses anything else):
    // - the maximum hit points start at 100 and no card or event raises them; the limit leaves
    //   room for one that might, far below where damage and healing sums could overflow;
    // - between rooms the hit points lie from 1 to the maximum (at 0 the run has ended);
    // - chips go below 0 through costs that do not ask (cursed cards, fees) and rise by rewards
    //   and payouts of at most a few hundred a play; a run stays far inside either limit, and
    //   an encounter can add a whole limit's worth more before an int would overflow.
    static constexpr int MAX_HITPOINTS_LIMIT = 9999;
    static constexpr int CHIPS_LIMIT = 1'000'000'000;

    // "Player"
    int player_max_hitpoints = 100;
    int player_hitpoints = 100;
    int player_chips = 25;
    // Unique chips and difficulty chips held, in the order gained.
    std::vector<std::string> player_relics;
    // Advantage carried from one encounter to the next by relic "010".
    int chipmunk_stored_advantage = 0;

    // "Player_Deck": the key of the chosen starting deck ("" until chosen) and the nine arrays.
    std::string player_starting_deck;
    RunDeck deck;

    // "Progression"
    std::string floor_name = "tavern";
    // The index of the current slot, counted from 0.
    int encounter_count = 1;
    // One entry per slot of the current floor (a room id, or nullopt for a slot still open);
    // empty until the floor's first room offer fills it.
    FloorSlots floor_rooms_array;
    // Every random shop chosen in this run.
    std::vector<std::string> seen_shops_array;
    // "" in the tavern, "up" or "down" after it.
    std::string floor_path;
    // An encounter of the current slot is won and its rewards are not yet taken.
    bool this_opponent_defeated = false;
    bool advantage_used_this_run = false;

    // "EncounterSpecific": the run memory that events pass on to later rooms.
    std::vector<std::string> collector_extra_cards;
    std::vector<std::string> memory_extra_cards;
    // May hold nulls.
    std::vector<std::optional<std::string>> fortune_teller_cards;
    std::vector<std::string> unchosen_cards;

    // A new run: the defaults above, and `encounter_count` 0 (the testing room) in a
    // development or "test_build" build.
    static RunState new_run();

    // Appends a relic id and returns true; an id that is no relic is refused (one line on
    // stderr). The run controller redraws its relic row after it.
    bool add_new_player_relic(std::string_view relic_id);
    // The run's chips; the run controller also shows them and passes them to an encounter.
    void set_player_chips(int chip_number) { player_chips = chip_number; }

    // Takes every saved value of `other`, keeping this deck's catalogue and listener.
    void take_saved_values(const RunState& other);
};

}  // namespace game
