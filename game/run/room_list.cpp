/*
 * Turns a raw room table into checked lookups for rooms, floors, pools and shop lists. The
 * constructors run build() once; it reports each problem through fault(), then leaves out the bad
 * part or keeps it, and carries on. Records are checked first, because links, floor slots and
 * lists are then tested against the rooms that were accepted. The query methods only read the
 * result and answer a miss with null, an empty list or false.
 */
#include "game/run/room_list.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/floors.h"
#include "game/widgets/id_card_assets.h"

namespace game {

namespace {

// Returned by reference when a name is unknown, so they need static storage; a local empty list
// would dangle.
const RoomList::RoomIds kNoRooms;
const FloorSlots kNoSlots;

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

RoomList::RoomList(const CardList& cards) : RoomList(room_table(), cards) {}

RoomList::RoomList(RoomTable table, const CardList& cards) {
    build(std::move(table), cards);
}

// The pointer refers to the stored record itself and is null for an unknown id, which includes a
// room that build() left out.
const RoomRecord* RoomList::find_room(std::string_view room_id) const {
    auto it = room_dictionary_.find(room_id);
    return it == room_dictionary_.end() ? nullptr : &it->second;
}

const FloorEntry* RoomList::find_floor(std::string_view floor_name) const {
    for (const FloorEntry& floor : floors_)
        if (floor.name == floor_name) return &floor;
    return nullptr;
}

// An unknown floor and a floor without slots look the same here; find_floor() tells them apart.
const FloorSlots& RoomList::order_array(std::string_view floor_name) const {
    const FloorEntry* floor = find_floor(floor_name);
    return floor ? floor->order_array : kNoSlots;
}

const RoomList::RoomIds& RoomList::pool(std::string_view pool_name) const {
    for (const RoomPool& pool : pools_)
        if (pool.name == pool_name) return pool.rooms;
    return kNoRooms;
}

bool RoomList::is_random_shop(std::string_view room_id) const {
    return contains(random_shops_, room_id);
}

bool RoomList::is_history_excluded(std::string_view room_id) const {
    return contains(floor_history_exclusion_array_, room_id);
}

std::string RoomList::floor_display_key(std::string_view floor_name) {
    return "FLOOR_NAME_" + engine::to_upper(floor_name);
}

// Gives an empty string for a type without a screen of its own, which is_room_type() uses as its
// test for the unique event types.
std::string RoomList::event_screen_name(std::string_view type) {
    if (type == room_types::EVENT_RELIC_REWARD_CHIP) return "EventRelicReward";
    if (std::find(std::begin(room_types::UNIQUE_EVENT_TYPES),
                  std::end(room_types::UNIQUE_EVENT_TYPES),
                  type) == std::end(room_types::UNIQUE_EVENT_TYPES))
        return "";
    std::string name = "Event";
    bool word_start = true;
    // The prefix is cut by length, not checked, and substr throws on a shorter text, so each entry
    // of UNIQUE_EVENT_TYPES must have at least six characters. From there "event_flip_a_coin"
    // would become "EventFlipACoin": an underscore is dropped and raises the next letter.
    for (char c : type.substr(std::string_view("event_").size())) {
        if (c == '_') {
            word_start = true;
            continue;
        }
        name += word_start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        word_start = false;
    }
    return name;
}

bool RoomList::is_room_type(std::string_view type) {
    using namespace room_types;
    for (std::string_view t : {OPPONENT, BOSS, START_OF_FLOOR, WIN_SCREEN, SHOP, EVENT,
                               TESTING_ROOM, FORTUNE_TELLER, EVENT_RELIC_REWARD_CHIP})
        if (t == type) return true;
    // A type added to UNIQUE_EVENT_TYPES is accepted through this call, with no change to the list
    // above.
    return !event_screen_name(type).empty();
}

// Prints before it stores, because the move empties the line. The stored text has no "RoomList: "
// prefix.
void RoomList::fault(std::string line) {
    engine::print_error("RoomList: " + line);
    build_faults_.push_back(std::move(line));
}

void RoomList::build(RoomTable table, const CardList& cards) {
    // The records, each checked on its own.
    for (RoomTableEntry& entry : table.rooms) {
        const std::string& id = entry.id;
        RoomRecord& r = entry.record;
        // Only accepted records are in the dictionary, so the first valid one wins and a rejected
        // one does not block a later record with its id.
        if (room_dictionary_.count(id)) {
            fault(id + ": a second record for the id, left out");
            continue;
        }
        if (!is_room_type(r.type)) {
            fault(id + ": unknown room type \"" + r.type + "\", left out");
            continue;
        }
        if (r.is_encounter()) {
            // After this check the encounter code may dereference these optionals, as the lines
            // below do.
            if (!r.sprite || !r.healthpoints || !r.deck || !r.chip_reward || !r.start_dialogue ||
                !r.end_dialogue) {
                fault(id +
                      ": an encounter without sprite, healthpoints, deck, chip_reward, "
                      "start_dialogue and end_dialogue, left out");
                continue;
            }
            // std::get throws if the variant holds a number, so has_unknown_healthpoints() has to
            // be tested first.
            if (r.has_unknown_healthpoints() &&
                std::get<std::string>(*r.healthpoints) != RoomRecord::UNKNOWN_HEALTHPOINTS) {
                fault(id + ": healthpoints \"" + std::get<std::string>(*r.healthpoints) +
                      "\" is neither a number nor \"???\", left out");
                continue;
            }
            if (*r.sprite < 0 || *r.sprite >= id_card_assets::OPPONENT_PORTRAIT_COUNT)
                fault(id + ": no portrait frame " + std::to_string(*r.sprite));
        }
        if (r.type == room_types::SHOP && !r.start_dialogue)
            fault(id + ": a shop without start_dialogue");

        // Decks are cleaned before the foil checks, which measure the sizes that remain.
        for (auto* deck : {&r.deck, &r.hard_deck}) {
            if (!*deck) continue;
            std::erase_if(**deck, [&](const std::string& card_id) {
                if (cards.has_card(card_id)) return false;
                fault(id + ": no card \"" + card_id + "\" for its deck, left out");
                return true;
            });
        }
        // Each foil list against every deck it can point into.
        auto check_foils = [&](std::optional<std::vector<int>>& foils, const char* field,
                               size_t deck_size) {
            if (!foils) return;
            std::erase_if(*foils, [&](int position) {
                if (position >= 0 && static_cast<size_t>(position) < deck_size) return false;
                fault(id + ": " + field + " position " + std::to_string(position) +
                      " lies outside its deck, left out");
                return true;
            });
        };
        // Without hard_foils, the plain foils must fit both decks. With sizes 12 and 10, position
        // 11 is then dropped; if hard_foils exists, it stays, as only the 12 cards count.
        const size_t deck_size = r.deck_in_use(false).size();
        const size_t hard_deck_size = r.deck_in_use(true).size();
        check_foils(r.foils, "foils",
                    r.hard_foils ? deck_size : std::min(deck_size, hard_deck_size));
        check_foils(r.hard_foils, "hard_foils", hard_deck_size);

        if (r.stem_data) {
            auto valid = [](int stem) { return stem >= 0 && stem < MusicPlayer::STEM_COUNT; };
            // One bad index discards the whole stem_data, but the room stays.
            if (!valid(r.stem_data->stem_index) ||
                (r.stem_data->replace_index && !valid(*r.stem_data->replace_index))) {
                fault(id + ": stem_data names a stem outside 0 to " +
                      std::to_string(MusicPlayer::STEM_COUNT - 1) + ", left out");
                r.stem_data.reset();
            }
        }
        room_dictionary_.emplace(id, std::move(r));
    }

    // Links between records: a linking event leads to an encounter.
    for (auto& [id, record] : room_dictionary_) {
        // Needs a pass of its own, since a linked room may come later in the table than the event.
        if (!record.linked_room) continue;
        const RoomRecord* linked = find_room(*record.linked_room);
        if (!linked || !linked->is_encounter()) {
            fault(id + ": linked_room \"" + *record.linked_room + "\" is no encounter, left out");
            record.linked_room.reset();
        }
    }

    // Lists of room ids.
    auto keep_known_rooms = [&](RoomIds& ids, const std::string& list) {
        std::erase_if(ids, [&](const std::string& room_id) {
            if (has_room(room_id)) return false;
            fault(list + ": no room \"" + room_id + "\", left out");
            return true;
        });
    };
    for (FloorEntry& floor : table.floors) {
        if (!is_floor_name(floor.name)) {
            fault("unknown floor \"" + floor.name + "\", left out");
            continue;
        }
        // An unknown room opens its slot and is not erased, because a slot's index is its place on
        // the floor: in A, unknown, C the last must remain slot 2.
        for (FloorSlot& slot : floor.order_array) {
            if (!slot || has_room(*slot)) continue;
            fault(floor.order_array_name + ": no room \"" + *slot + "\", left open");
            slot.reset();
        }
        floors_.push_back(std::move(floor));
    }
    for (RoomPool& pool : table.pools) {
        keep_known_rooms(pool.rooms, pool.name);
        pools_.push_back(std::move(pool));
    }
    keep_known_rooms(table.random_shops, "random_shops");
    keep_known_rooms(table.random_tavern_shops, "random_tavern_shops");
    keep_known_rooms(table.floor_history_exclusion_array, "floor_history_exclusion_array");
    random_shops_ = std::move(table.random_shops);
    random_tavern_shops_ = std::move(table.random_tavern_shops);
    // Has to be stored before the loop below, where is_history_excluded() reads it.
    floor_history_exclusion_array_ = std::move(table.floor_history_exclusion_array);

    // A room the room choice screen shows as an event card needs its card's text.
    for (const auto& [id, record] : room_dictionary_)
        if (!record.is_encounter() && !is_history_excluded(id) && !record.event_room_choice_name)
            fault(id + ": shown as an event card but has no event_room_choice_name");
}

}  // namespace game
