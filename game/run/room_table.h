#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/run/room_record.h"

namespace game {

// One slot of a floor: a room id, or nullopt for an open slot that the selection rules fill.
using FloorSlot = std::optional<std::string>;
using FloorSlots = std::vector<FloorSlot>;

// One floor of the map.
struct FloorEntry {
    // The run's `floor_name` ("tavern", "upward" for the floor of hope).
    std::string name;
    // Its id dictionary (room_ids.h) and the prefix of its room ids ("hope" for "upward").
    std::string dictionary;
    std::string prefix;
    // The fixed sequence of slots a visit to the floor walks through, and its name.
    std::string order_array_name;
    FloorSlots order_array;
};

// A named list of rooms the selection rules draw candidates from, in the order they enter the
// candidates.
struct RoomPool {
    std::string name;
    std::vector<std::string> rooms;
};

struct RoomTableEntry {
    std::string id;
    RoomRecord record;
};

// The room catalogue's data, as written; RoomList checks it when it is built.
struct RoomTable {
    // The ten floors, in the order of FLOOR_NAMES.
    std::vector<FloorEntry> floors;
    // The 21 pools of the seven floors that have open slots.
    std::vector<RoomPool> pools;
    std::vector<std::string> random_shops;
    std::vector<std::string> random_tavern_shops;
    // Rooms never shown in the rows of past and coming rooms, and entered without a choice.
    std::vector<std::string> floor_history_exclusion_array;
    // Every room record, grouped by floor.
    std::vector<RoomTableEntry> rooms;
};

// The whole catalogue: the floors and lists below with both record tables.
RoomTable room_table();
// The ten floors, the pools, the shop lists and the history exclusion list; no records.
RoomTable floor_table();
// The 62 encounter rooms: every opponent with its deck.
std::vector<RoomTableEntry> encounter_room_table();
// The 52 other rooms: floor start and end rooms, shops, events, fortune tellers.
std::vector<RoomTableEntry> event_room_table();

}  // namespace game
