// The rooms that are not encounters: each floor's start and end, the shops, the testing room,
// the relic reward, the fortune tellers and the events.
//
// `name` is the sub-event screen under "events/" for type "event" and the floor name for a
// start-of-floor room; for the other types it is a label. `start_dialogue` is the line shown
// when the room starts; `event_room_choice_name` names the room's card on the room choice screen.
#include <string>
#include <utility>

#include "game/run/room_table.h"

namespace game {

namespace {

struct Room {
    std::string id{};
    std::string_view type{};
    std::string name{};
    std::optional<std::string> start_dialogue{};
    std::optional<std::string> event_room_choice_name{};
    std::optional<std::string> linked_room{};
};

RoomTableEntry to_entry(Room room) {
    RoomRecord r;
    r.type = std::string(room.type);
    r.name = std::move(room.name);
    r.start_dialogue = std::move(room.start_dialogue);
    r.event_room_choice_name = std::move(room.event_room_choice_name);
    r.linked_room = std::move(room.linked_room);
    return {std::move(room.id), std::move(r)};
}

// A floor's first and last room: entered without a choice.
void add_floor_brackets(std::vector<RoomTableEntry>& entries, const std::string& prefix,
                        const std::string& floor_name) {
    entries.push_back(
        to_entry({prefix + "_start_of_floor", room_types::START_OF_FLOOR, floor_name}));
    entries.push_back(to_entry({prefix + "_end_of_floor", room_types::WIN_SCREEN, "win_screen"}));
}

}  // namespace

std::vector<RoomTableEntry> event_room_table() {
    using namespace room_types;
    // clang-format off
    const std::vector<Room> rooms = {
        // The five shops: at most one a floor, each at most once a run.
        {"shop_eight_cards", SHOP, "shop", "EVENT_SHOP_START", "EVENT_SHOP_EIGHT_CARD_NAME"},
        {"shop_card_removal", EVENT, "EventShopCardRemoval", {}, "EVENT_SHOP_REMOVAL_NAME"},
        {"shop_special_only", "event_shop_special_only", "EventShopSpecialOnly", "EVENT_SHOP_START", "EVENT_SHOP_SPECIAL_ONLY_NAME"},
        {"shop_rerollable", "event_shop_rerollable", "EventShopRerollable", "EVENT_SHOP_REROLLABLE_START", "EVENT_SHOP_REROLLABLE_NAME"},
        {"shop_unchosen", "event_shop_unchosen", "EventShopUnchosen", "EVENT_SHOP_UNCHOSEN_START", "EVENT_SHOP_UNCHOSEN_NAME"},

        {"tavern_event_testing_room", TESTING_ROOM, "testing_room"},
        {"tavern_event_relic_reward", EVENT_RELIC_REWARD_CHIP, "relic_reward_chip", "EVENT_RELIC_REWARD_CHIP_DIALOGUE_START"},
        {"tavern_event_have_a_drink", EVENT, "EventHaveADrink", {}, "EVENT_HAVE_A_DRINK_ROOM_CHOICE_NAME"},
        {"tavern_event_stay_a_night", EVENT, "EventStayANight", {}, "EVENT_STAY_A_NIGHT_ROOM_CHOICE_NAME"},
        {"tavern_event_counterfeiter_increase_decrease", EVENT, "EventCounterfeiterIncreaseDecrease", {}, "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_NAME"},
        {"tavern_event_fortune_teller", FORTUNE_TELLER, "EVENT_FORTUNE_TELLER_NAME", "EVENT_FORTUNE_TELLER_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},

        {"lounge_event_three_card_monte", "event_three_card_monte", "EventThreeCardMonte", "EVENT_THREE_CARD_MONTE_START", "EVENT_THREE_CARD_MONTE_ROOM_CHOICE_NAME"},
        {"lounge_event_sofa_sleeper", EVENT, "EventSofaSleeper", {}, "EVENT_SOFA_SLEEPER_ROOM_CHOICE_NAME"},
        {"lounge_event_memory", "event_memory", "EventMemory", "EVENT_MEMORY_START", "EVENT_MEMORY_ROOM_CHOICE_NAME", "lounge_encounter_gambler"},
        {"lounge_event_flip_a_coin", EVENT, "EventFlipACoin", {}, "EVENT_FLIP_A_COIN_ROOM_CHOICE_NAME"},

        {"vip_area_event_collector_heal", "event_collector_heal", "EventCollectorHeal", "EVENT_COLLECTOR_HEAL_START", "EVENT_COLLECTOR_HEAL_ROOM_CHOICE_NAME"},
        {"vip_area_event_go_fish", "event_go_fish", "EventGoFish", "EVENT_GO_FISH_START", "EVENT_GO_FISH_ROOM_CHOICE_NAME"},
        // Also among the underground casino's events: taken on either floor, it is gone from both.
        {"vip_area_event_change_direction", EVENT, "EventChangeDirection", {}, "EVENT_CHANGE_DIRECTION_ROOM_CHOICE_NAME"},
        // Slot 8 of both the VIP area and the underground casino.
        {"vip_area_event_fortune_teller_two", "event_fortune_teller_two", "EventFortuneTellerTwo", "EVENT_FORTUNE_TELLER_TWO_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},

        {"head_office_event_card_printer", "event_card_printer", "EventCardPrinter", {}, "EVENT_CARD_PRINTER_ROOM_CHOICE_NAME"},
        {"head_office_event_taxes", EVENT, "EventTaxes", {}, "EVENT_TAXES_ROOM_CHOICE_NAME"},
        {"head_office_event_layoffs", EVENT, "EventLayoffs", {}, "EVENT_LAYOFFS_ROOM_CHOICE_NAME"},

        {"basement_event_trade_offer", "event_trade_offer", "EventTradeOffer", "EVENT_TRADE_OFFER_START", "EVENT_TRADE_OFFER_DESCRIPTION", "basement_encounter_collector"},
        {"basement_event_loot_box", "event_loot_box", "EventLootBox", "EVENT_LOOT_BOX_START", "EVENT_LOOT_BOX_ROOM_CHOICE_NAME"},
        // Opens with a line of its own.
        {"basement_event_crypto_bro", "event_crypto_bro", "EventCryptoBro", {}, "EVENT_CRYPTO_BRO_ROOM_CHOICE_NAME"},

        {"underground_casino_event_crown_anchor", "event_crown_anchor", "EventCrownAnchor", "EVENT_CROWN_ANCHOR_START", "EVENT_CROWN_ANCHOR_ROOM_CHOICE_NAME"},
        {"underground_casino_event_roulette", "event_roulette", "EventRoulette", "EVENT_ROULETTE_START", "EVENT_ROULETTE_ROOM_CHOICE_NAME"},

        {"dungeon_event_trolley_problem", EVENT, "EventTrolleyProblem", {}, "EVENT_TROLLEY_PROBLEM_ROOM_CHOICE_NAME"},
        {"dungeon_event_surrounded", EVENT, "EventSurrounded", {}, "EVENT_SURROUNDED_ROOM_CHOICE_NAME"},
        {"dungeon_event_collector_specific", EVENT, "EventCollectorSpecific", {}, "EVENT_COLLECTOR_SPECIFIC_ROOM_CHOICE_NAME", "dungeon_encounter_collector"},
        {"dungeon_event_counterfeiter", EVENT, "EventCounterfeiterCursed", {}, "EVENT_COUNTERFEITER_CURSED_ROOM_CHOICE_NAME"},

        {"landlords_office_event_fortune_teller_three", "event_fortune_teller_three", "EventFortuneTellerThree", "EVENT_FORTUNE_TELLER_THREE_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},
    };
    // clang-format on

    std::vector<RoomTableEntry> entries;
    // The floor brackets, floor by floor, with the floor name each start room hands to the
    // start-of-floor screen.
    for (const auto& [prefix, floor_name] :
         std::initializer_list<std::pair<std::string, std::string>>{
             {"tavern", "tavern"},
             {"lounge", "lounge"},
             {"vip_area", "vip_area"},
             {"head_office", "head_office"},
             {"hope", "upward"},
             {"basement", "basement"},
             {"underground_casino", "underground_casino"},
             {"dungeon", "dungeon"},
             {"downward", "downward"},
             {"landlords_office", "landlords_office"},
         })
        add_floor_brackets(entries, prefix, floor_name);
    for (const Room& room : rooms)
        entries.push_back(to_entry(room));
    return entries;
}

}  // namespace game
