/*
 * Answers which rooms may fill a floor's slot: a fixed room at once, otherwise a list appended
 * from pools and shops by floor and slot number, then filtered. The filters run after all
 * appending, so they apply equally to encounters, events and shops.
 */
#include "game/run/room_selection_rule_enforcer.h"

#include <algorithm>

#include "game/run/room_list.h"

namespace game {

namespace {

// The room in slot `index`, or nullptr for an open slot or an index outside the slots.
const std::string* slot_room(const FloorSlots& slots, int index) {
    // Both range checks must come before slots[index]. The result points into `slots` and is valid
    // only while that stays unchanged.
    if (index < 0 || static_cast<size_t>(index) >= slots.size() || !slots[index]) return nullptr;
    return &*slots[index];
}

bool holds_room(const FloorSlots& slots, std::string_view room_id) {
    return std::any_of(slots.begin(), slots.end(),
                       [&](const FloorSlot& slot) { return slot && *slot == room_id; });
}

}  // namespace

std::vector<std::string> RoomSelectionRuleEnforcer::get_next_room_possibilities(
    std::string_view floor_name, int encounter_count, const FloorSlots& floor_rooms_array,
    const std::vector<std::string>& seen_shops_array) const {
    // A fixed room skips the filters below, so it is offered even if it is a seen shop.
    if (const std::string* fixed = slot_room(floor_rooms_array, encounter_count)) return {*fixed};

    const std::string floor(floor_name);
    std::vector<std::string> candidates;
    auto append = [&](const RoomList::RoomIds& rooms) {
        candidates.insert(candidates.end(), rooms.begin(), rooms.end());
    };
    // Tests random_shops only; the tavern's shops are found too because both ids are also in that
    // list.
    const bool has_shop =
        std::any_of(rooms_.random_shops().begin(), rooms_.random_shops().end(),
                    [&](const std::string& shop) { return holds_room(floor_rooms_array, shop); });
    const bool tavern = floor_name == "tavern";

    if (tavern && encounter_count == 4) {
        append(rooms_.pool("tavern_easy_random_encounters"));
    } else if (floor_name == "upward" || floor_name == "downward") {
        append(rooms_.random_shops());
    } else if (encounter_count == 1 || encounter_count == 2) {
        if (!tavern) append(rooms_.pool(floor + "_easy_random_encounters"));
    } else if (tavern && encounter_count <= 7) {
        append(rooms_.pool("tavern_easy_random_encounters"));
        append(rooms_.pool("tavern_random_events"));
    } else if (encounter_count <= 4) {
        append(rooms_.pool(floor + "_easy_random_encounters"));
        append(rooms_.pool(floor + "_random_events"));
    } else {
        append(rooms_.pool(floor + "_hard_random_encounters"));
        append(rooms_.pool(floor + "_random_events"));
        if (!has_shop) append(tavern ? rooms_.random_tavern_shops() : rooms_.random_shops());
    }

    // In the lounge, slot 6 is followed by a fixed room in slot 7, so events with a linked room
    // drop out there; at slot 5 they stay while slot 6 is open.
    const bool next_slot_filled = slot_room(floor_rooms_array, encounter_count + 1) != nullptr;
    std::erase_if(candidates, [&](const std::string& room_id) {
        if (holds_room(floor_rooms_array, room_id)) return true;
        if (std::find(seen_shops_array.begin(), seen_shops_array.end(), room_id) !=
            seen_shops_array.end())
            return true;
        if (next_slot_filled) {
            const RoomRecord* record = rooms_.find_room(room_id);
            if (record && record->linked_room) return true;
        }
        return false;
    });
    // May be empty, for example on "upward" once all five random shops are seen.
    return candidates;
}

}  // namespace game
