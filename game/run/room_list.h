#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/room_ids.h"
#include "game/run/room_record.h"
#include "game/run/room_table.h"

namespace game {

class CardList;

// The room catalogue: the map of every run. It holds the ten floors with their order arrays
// (the fixed sequence of room slots of each floor, open slots as nullopt), the pools the
// selection rules fill open slots from, the two shop lists, the rooms the room choice screen
// passes through without a choice, and one record per room id.
//
// Built once at start-up and read-only afterwards; readers copy an order array before they fill
// its slots. The build checks every id the table refers to (a card in a deck, a foil position,
// a linked room, a room in an order array, a pool or a list, a music stem, a portrait frame) and
// every field a record's type needs. What is wrong is printed, listed in build_faults() and left
// out, so that a bad reference fails a test, never a run: a deck loses an unknown card, a list
// an unknown room, an order array's unknown room becomes an open slot, an encounter without its
// fields is no room at all.
class RoomList {
  public:
    // Room id -> record, ascending by id.
    using RoomDictionary = std::map<std::string, RoomRecord, std::less<>>;
    using RoomIds = std::vector<std::string>;

    // The game's catalogue; `cards` is the card catalogue the decks are checked against.
    explicit RoomList(const CardList& cards);
    // A catalogue of the given table (for tests of the build check).
    RoomList(RoomTable table, const CardList& cards);
    RoomList(const RoomList&) = delete;
    RoomList& operator=(const RoomList&) = delete;

    const RoomDictionary& room_dictionary() const { return room_dictionary_; }
    // The record of a room id, or nullptr for an id that is not in the catalogue.
    const RoomRecord* find_room(std::string_view room_id) const;
    bool has_room(std::string_view room_id) const { return find_room(room_id) != nullptr; }

    // The ten floors in the order of FLOOR_NAMES.
    const std::vector<FloorEntry>& floors() const { return floors_; }
    // The floor of a floor name, or nullptr for an unknown name.
    const FloorEntry* find_floor(std::string_view floor_name) const;
    // The order array of a floor name; empty for an unknown name.
    const FloorSlots& order_array(std::string_view floor_name) const;

    // The 21 pools in catalogue order, each named like "lounge_easy_random_encounters".
    const std::vector<RoomPool>& pools() const { return pools_; }
    // The rooms of a pool; empty for an unknown pool name.
    const RoomIds& pool(std::string_view pool_name) const;
    const RoomIds& random_shops() const { return random_shops_; }
    const RoomIds& random_tavern_shops() const { return random_tavern_shops_; }
    const RoomIds& floor_history_exclusion_array() const { return floor_history_exclusion_array_; }
    bool is_random_shop(std::string_view room_id) const;
    bool is_history_excluded(std::string_view room_id) const;

    // What the build found wrong with the table, one line each; empty for the game's table.
    const std::vector<std::string>& build_faults() const { return build_faults_; }

    // "FLOOR_NAME_" and the floor name in upper case: the floor's shown name.
    static std::string floor_display_key(std::string_view floor_name);
    // The screen under "events/" that a room of a unique event type starts: "Event" and the
    // type's words after "event_", each capitalised ("event_go_fish" -> "EventGoFish"); the
    // relic reward's "event_relic_reward_chip" starts "EventRelicReward". "" for other types.
    static std::string event_screen_name(std::string_view type);
    // Whether `type` is one of the room types.
    static bool is_room_type(std::string_view type);

  private:
    void build(RoomTable table, const CardList& cards);
    void fault(std::string line);

    RoomDictionary room_dictionary_;
    std::vector<FloorEntry> floors_;
    std::vector<RoomPool> pools_;
    RoomIds random_shops_;
    RoomIds random_tavern_shops_;
    RoomIds floor_history_exclusion_array_;
    std::vector<std::string> build_faults_;
};

}  // namespace game
