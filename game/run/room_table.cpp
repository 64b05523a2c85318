// The map of every run: the floors with their order arrays, the pools that fill the open slots,
// the shop lists and the rooms the room choice screen passes through without a choice.
#include "game/run/room_table.h"

#include <utility>

namespace game {

namespace {

// An open slot in an order array.
const FloorSlot OPEN = std::nullopt;

// Builds one floor entry. The first four parameters are all strings, so a swapped pair still
// compiles; the order is name, dictionary, prefix, order array name. Name and prefix may differ:
// the floor "upward" has the prefix "hope", and its fixed rooms start with "hope_", while the
// selection rules compare against the name.
FloorEntry floor(std::string name, std::string dictionary, std::string prefix,
                 std::string order_array_name, FloorSlots order_array) {
    return {std::move(name), std::move(dictionary), std::move(prefix), std::move(order_array_name),
            std::move(order_array)};
}

}  // namespace

// Fills everything but table.rooms, which room_table() adds. An entry's position in an order array
// is the slot number the selection rules test, so inserting or removing a room shifts which rule
// each later open slot gets. The tavern begins with four fixed rooms, so its open slots are 4 to
// 9: slot 4 takes easy encounters, 5 to 7 easy encounters and events, 8 and 9 hard encounters,
// events and possibly a shop. The lounge begins with two, so its open slots are 2 to 6, and the
// same steps fall at 2, 3 to 4, and 5 to 6.
RoomTable floor_table() {
    RoomTable table;
    // clang-format off
    table.floors = {
        floor("tavern", "TavernRooms", "tavern", "tavern_room_order_array", {
            "tavern_event_testing_room", "tavern_start_of_floor", "tavern_encounter_bartender",
            "tavern_event_relic_reward", OPEN, OPEN, OPEN, OPEN, OPEN, OPEN,
            "tavern_encounter_manager", "tavern_event_fortune_teller", "tavern_end_of_floor"}),
        floor("lounge", "LoungeRooms", "lounge", "lounge_room_order_array", {
            "lounge_start_of_floor", "lounge_encounter_luck_pusher", OPEN, OPEN, OPEN, OPEN, OPEN,
            "lounge_encounter_paparazza", "lounge_encounter_bouncer", "lounge_end_of_floor"}),
        floor("vip_area", "VipAreaRooms", "vip_area", "vip_area_room_order_array", {
            "vip_area_start_of_floor", "vip_area_encounter_president", OPEN, OPEN, OPEN, OPEN, OPEN,
            "vip_area_encounter_celeb", "vip_area_event_fortune_teller_two", "vip_area_end_of_floor"}),
        floor("head_office", "HeadOfficeRooms", "head_office", "head_office_room_order_array", {
            "head_office_start_of_floor", "head_office_encounter_reception", OPEN, OPEN, OPEN, OPEN,
            OPEN, OPEN, "head_office_encounter_ceo", "head_office_end_of_floor"}),
        floor("upward", "HopeRooms", "hope", "hope_room_order_array", {
            "hope_start_of_floor", "hope_encounter_cardian_angel", OPEN, "hope_encounter_deity_hope",
            "hope_end_of_floor"}),
        floor("basement", "BasementRooms", "basement", "basement_room_order_array", {
            "basement_start_of_floor", "basement_encounter_giant_rat", OPEN, OPEN, OPEN, OPEN, OPEN,
            OPEN, "basement_encounter_alucard", "basement_end_of_floor"}),
        floor("underground_casino", "UndergroundCasinoRooms", "underground_casino",
              "underground_casino_room_order_array", {
            "underground_casino_start_of_floor", "underground_casino_encounter_floor", OPEN, OPEN,
            OPEN, OPEN, OPEN, "underground_casino_encounter_pit_boss",
            "vip_area_event_fortune_teller_two", "underground_casino_end_of_floor"}),
        floor("dungeon", "DungeonRooms", "dungeon", "dungeon_room_order_array", {
            "dungeon_start_of_floor", "dungeon_encounter_speedrunner", OPEN, OPEN, OPEN, OPEN, OPEN,
            OPEN, "dungeon_encounter_dracon", "dungeon_end_of_floor"}),
        floor("downward", "DownwardRooms", "downward", "downward_room_order_array", {
            "downward_start_of_floor", "downward_encounter_cardinal_sin", OPEN,
            "downward_encounter_deity_despair", "downward_end_of_floor"}),
        floor("landlords_office", "LandlordsOfficeRooms", "landlords_office",
              "landlords_office_order_array", {
            "landlords_office_start_of_floor", "landlords_office_event_fortune_teller_three",
            "landlords_office_encounter_landlord_one", "landlords_office_encounter_landlord_two",
            "landlords_office_end_of_floor"}),
    };

    // The selection rules look a pool up as floor name plus suffix, such as "lounge" +
    // "_easy_random_encounters", so a renamed floor or pool yields an empty list, not an error.
    // "upward" and "downward" need no pools because their open slot takes shops, and
    // "landlords_office" has no open slot. In the lounge, with the teacher placed in slot 2 and
    // slot 4 open, slot 3 offers the wizard plus the four events: five rooms. A room may stand in
    // the pools of two floors, as vip_area_event_change_direction does, since only the current
    // floor's slots rule it out.
    table.pools = {
        {"tavern_easy_random_encounters", {"tavern_encounter_drunk", "tavern_encounter_gambler", "tavern_encounter_bard"}},
        {"tavern_hard_random_encounters", {"tavern_encounter_janitor", "tavern_encounter_poker_player", "tavern_encounter_squire"}},
        {"tavern_random_events", {"tavern_event_have_a_drink", "tavern_event_stay_a_night", "tavern_event_counterfeiter_increase_decrease"}},
        {"lounge_easy_random_encounters", {"lounge_encounter_teacher", "lounge_encounter_wizard"}},
        {"lounge_hard_random_encounters", {"lounge_encounter_card_shark", "lounge_encounter_thief"}},
        {"lounge_random_events", {"lounge_event_three_card_monte", "lounge_event_sofa_sleeper", "lounge_event_memory", "lounge_event_flip_a_coin"}},
        {"vip_area_easy_random_encounters", {"vip_area_encounter_actress", "vip_area_encounter_dj", "vip_area_encounter_gambler"}},
        {"vip_area_hard_random_encounters", {"vip_area_encounter_rapper", "vip_area_encounter_racer", "vip_area_encounter_actor"}},
        {"vip_area_random_events", {"vip_area_event_change_direction", "vip_area_event_collector_heal", "vip_area_event_go_fish"}},
        {"head_office_easy_random_encounters", {"head_office_encounter_psych", "head_office_encounter_gambler", "head_office_encounter_developer"}},
        {"head_office_hard_random_encounters", {"head_office_encounter_hr_dept", "head_office_encounter_legal", "head_office_encounter_marketing"}},
        {"head_office_random_events", {"head_office_event_card_printer", "head_office_event_layoffs", "head_office_event_taxes"}},
        {"basement_easy_random_encounters", {"basement_encounter_decromancer", "basement_encounter_witch"}},
        {"basement_hard_random_encounters", {"basement_encounter_slime", "basement_encounter_gambler", "basement_encounter_knight"}},
        {"basement_random_events", {"basement_event_trade_offer", "basement_event_loot_box", "basement_event_crypto_bro"}},
        {"underground_casino_easy_random_encounters", {"underground_casino_encounter_poker_player", "underground_casino_encounter_dog", "underground_casino_encounter_gambler"}},
        {"underground_casino_hard_random_encounters", {"underground_casino_encounter_biggest_fan", "underground_casino_encounter_hungover", "underground_casino_encounter_rain_man"}},
        {"underground_casino_random_events", {"underground_casino_event_crown_anchor", "underground_casino_event_roulette", "vip_area_event_change_direction"}},
        {"dungeon_easy_random_encounters", {"dungeon_encounter_gambler", "dungeon_encounter_cultist", "dungeon_encounter_zombie"}},
        {"dungeon_hard_random_encounters", {"dungeon_encounter_scientist", "dungeon_encounter_executioner"}},
        {"dungeon_random_events", {"dungeon_event_collector_specific", "dungeon_event_counterfeiter", "dungeon_event_surrounded", "dungeon_event_trolley_problem"}},
    };
    // clang-format on

    // Five shops, one more than the floors before a final floor: the final floor's shop slot
    // always has one left.
    table.random_shops = {"shop_eight_cards", "shop_card_removal", "shop_special_only",
                          "shop_rerollable", "shop_unchosen"};
    // Both ids are also in random_shops, and the selection rules rely on that: they look for a
    // shop already on the floor in random_shops alone. With shop_special_only in tavern slot 8,
    // slot 9 offers no shop. A shop listed only here would not be noticed, and a second one could
    // follow it.
    table.random_tavern_shops = {"shop_eight_cards", "shop_special_only"};

    // The start and end rooms of all ten floors plus the tavern's testing room and relic reward,
    // 22 ids. Fixed encounters and fortune tellers are not listed. Ids are spelled as in the order
    // arrays, which need not match the floor name: "hope_start_of_floor", not
    // "upward_start_of_floor".
    table.floor_history_exclusion_array = {
        "tavern_event_testing_room",
        "tavern_start_of_floor",
        "tavern_event_relic_reward",
        "tavern_end_of_floor",
        "lounge_start_of_floor",
        "lounge_end_of_floor",
        "vip_area_start_of_floor",
        "vip_area_end_of_floor",
        "head_office_start_of_floor",
        "head_office_end_of_floor",
        "hope_start_of_floor",
        "hope_end_of_floor",
        "basement_start_of_floor",
        "basement_end_of_floor",
        "underground_casino_start_of_floor",
        "underground_casino_end_of_floor",
        "dungeon_start_of_floor",
        "dungeon_end_of_floor",
        "downward_start_of_floor",
        "downward_end_of_floor",
        "landlords_office_start_of_floor",
        "landlords_office_end_of_floor",
    };
    return table;
}

// Joins the map with the room records, so that the ids in the order arrays, pools and lists have
// records to match. Encounters come first, then events.
RoomTable room_table() {
    RoomTable table = floor_table();
    table.rooms = encounter_room_table();
    // The range-for keeps the returned table alive for the whole loop, so its entries can be moved
    // out instead of copied.
    for (RoomTableEntry& entry : event_room_table())
        table.rooms.push_back(std::move(entry));
    return table;
}

}  // namespace game
