#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/run/room_table.h"

namespace game {

class RoomList;

// The room selection rules: which rooms may fill the current slot of a floor. Asked by the run
// controller before every room offer; keeps no state and draws nothing. The order of the answer
// matters: the room choice screen draws indexes into it.
class RoomSelectionRuleEnforcer {
  public:
    // `rooms` must outlive the rules.
    explicit RoomSelectionRuleEnforcer(const RoomList& rooms) : rooms_(rooms) {}

    // The rooms for slot `encounter_count` of `floor_rooms_array` (the floor's slots, already
    // filled from its order array; open slots nullopt). `seen_shops_array` holds the random
    // shops chosen earlier in the run.
    //
    // A slot that holds a room yields that room alone. An open slot takes the candidates of the
    // first case that matches:
    //   a. tavern, slot 4: the tavern's easy encounters;
    //   b. the floor of hope or of despair: the random shops;
    //   c. slot 1 or 2: the floor's easy encounters (the tavern has none here);
    //   d. tavern, up to slot 7: its easy encounters, then its events;
    //   e. up to slot 4: the floor's easy encounters, then its events;
    //   f. tavern, later: its hard encounters, its events, then the two tavern shops unless the
    //      floor already has a random shop in any slot;
    //   g. any other floor, later: its hard encounters, its events, then the five random shops
    //      unless the floor already has one.
    // Then every room already in a slot of the floor, every seen shop and, when the next slot
    // holds a room, every event that would place its linked room there, are taken out. What is
    // left keeps the order it was appended in. A slot outside the array counts as open; an
    // unknown floor has no lists of its own.
    std::vector<std::string> get_next_room_possibilities(
        std::string_view floor_name, int encounter_count, const FloorSlots& floor_rooms_array,
        const std::vector<std::string>& seen_shops_array) const;

  private:
    const RoomList& rooms_;
};

}  // namespace game
