// The rooms that are not encounters, checked against their table written out here on its own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "room_catalogue_fixture.h"

namespace game {
namespace {

using game::testing::RoomCatalogueTest;

// For a key that the record must not have. An empty string would be a value, and would not compare
// equal to it.
const std::optional<std::string> NONE = std::nullopt;

// Filled by position, and the first four fields are all strings, so swapped columns compile and
// only fail when compared. A new field has to go into every row.
struct Row {
    std::string id;
    std::string type;
    std::string name;
    // The screen the room starts, where its type has one under "events/".
    std::string screen;
    std::optional<std::string> start_dialogue;
    // Separate from name, which often holds a screen's name instead of a text key. Two rooms may
    // share one: the first two fortune tellers and the third all use
    // EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME.
    std::optional<std::string> choice_name;
};

// clang-format off
const std::vector<Row> kTable = {
    {"shop_eight_cards", "shop", "shop", "", "EVENT_SHOP_START", "EVENT_SHOP_EIGHT_CARD_NAME"},
    {"shop_card_removal", "event", "EventShopCardRemoval", "", NONE, "EVENT_SHOP_REMOVAL_NAME"},
    {"shop_special_only", "event_shop_special_only", "EventShopSpecialOnly", "EventShopSpecialOnly", "EVENT_SHOP_START", "EVENT_SHOP_SPECIAL_ONLY_NAME"},
    {"shop_rerollable", "event_shop_rerollable", "EventShopRerollable", "EventShopRerollable", "EVENT_SHOP_REROLLABLE_START", "EVENT_SHOP_REROLLABLE_NAME"},
    {"shop_unchosen", "event_shop_unchosen", "EventShopUnchosen", "EventShopUnchosen", "EVENT_SHOP_UNCHOSEN_START", "EVENT_SHOP_UNCHOSEN_NAME"},
    {"tavern_event_testing_room", "testing_room", "testing_room", "", NONE, NONE},
    {"tavern_event_relic_reward", "event_relic_reward_chip", "relic_reward_chip", "EventRelicReward", "EVENT_RELIC_REWARD_CHIP_DIALOGUE_START", NONE},
    {"tavern_event_have_a_drink", "event", "EventHaveADrink", "", NONE, "EVENT_HAVE_A_DRINK_ROOM_CHOICE_NAME"},
    {"tavern_event_stay_a_night", "event", "EventStayANight", "", NONE, "EVENT_STAY_A_NIGHT_ROOM_CHOICE_NAME"},
    {"tavern_event_counterfeiter_increase_decrease", "event", "EventCounterfeiterIncreaseDecrease", "", NONE, "EVENT_COUNTERFEITER_INCREASE_DECREASE_CHOICE_NAME"},
    {"tavern_event_fortune_teller", "fortune_teller", "EVENT_FORTUNE_TELLER_NAME", "", "EVENT_FORTUNE_TELLER_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},
    {"lounge_event_three_card_monte", "event_three_card_monte", "EventThreeCardMonte", "EventThreeCardMonte", "EVENT_THREE_CARD_MONTE_START", "EVENT_THREE_CARD_MONTE_ROOM_CHOICE_NAME"},
    {"lounge_event_sofa_sleeper", "event", "EventSofaSleeper", "", NONE, "EVENT_SOFA_SLEEPER_ROOM_CHOICE_NAME"},
    {"lounge_event_memory", "event_memory", "EventMemory", "EventMemory", "EVENT_MEMORY_START", "EVENT_MEMORY_ROOM_CHOICE_NAME"},
    {"lounge_event_flip_a_coin", "event", "EventFlipACoin", "", NONE, "EVENT_FLIP_A_COIN_ROOM_CHOICE_NAME"},
    {"vip_area_event_collector_heal", "event_collector_heal", "EventCollectorHeal", "EventCollectorHeal", "EVENT_COLLECTOR_HEAL_START", "EVENT_COLLECTOR_HEAL_ROOM_CHOICE_NAME"},
    {"vip_area_event_go_fish", "event_go_fish", "EventGoFish", "EventGoFish", "EVENT_GO_FISH_START", "EVENT_GO_FISH_ROOM_CHOICE_NAME"},
    {"vip_area_event_change_direction", "event", "EventChangeDirection", "", NONE, "EVENT_CHANGE_DIRECTION_ROOM_CHOICE_NAME"},
    {"vip_area_event_fortune_teller_two", "event_fortune_teller_two", "EventFortuneTellerTwo", "EventFortuneTellerTwo", "EVENT_FORTUNE_TELLER_TWO_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},
    {"head_office_event_card_printer", "event_card_printer", "EventCardPrinter", "EventCardPrinter", NONE, "EVENT_CARD_PRINTER_ROOM_CHOICE_NAME"},
    {"head_office_event_taxes", "event", "EventTaxes", "", NONE, "EVENT_TAXES_ROOM_CHOICE_NAME"},
    {"head_office_event_layoffs", "event", "EventLayoffs", "", NONE, "EVENT_LAYOFFS_ROOM_CHOICE_NAME"},
    {"basement_event_trade_offer", "event_trade_offer", "EventTradeOffer", "EventTradeOffer", "EVENT_TRADE_OFFER_START", "EVENT_TRADE_OFFER_DESCRIPTION"},
    {"basement_event_loot_box", "event_loot_box", "EventLootBox", "EventLootBox", "EVENT_LOOT_BOX_START", "EVENT_LOOT_BOX_ROOM_CHOICE_NAME"},
    {"basement_event_crypto_bro", "event_crypto_bro", "EventCryptoBro", "EventCryptoBro", NONE, "EVENT_CRYPTO_BRO_ROOM_CHOICE_NAME"},
    {"underground_casino_event_crown_anchor", "event_crown_anchor", "EventCrownAnchor", "EventCrownAnchor", "EVENT_CROWN_ANCHOR_START", "EVENT_CROWN_ANCHOR_ROOM_CHOICE_NAME"},
    {"underground_casino_event_roulette", "event_roulette", "EventRoulette", "EventRoulette", "EVENT_ROULETTE_START", "EVENT_ROULETTE_ROOM_CHOICE_NAME"},
    {"dungeon_event_trolley_problem", "event", "EventTrolleyProblem", "", NONE, "EVENT_TROLLEY_PROBLEM_ROOM_CHOICE_NAME"},
    {"dungeon_event_surrounded", "event", "EventSurrounded", "", NONE, "EVENT_SURROUNDED_ROOM_CHOICE_NAME"},
    {"dungeon_event_collector_specific", "event", "EventCollectorSpecific", "", NONE, "EVENT_COLLECTOR_SPECIFIC_ROOM_CHOICE_NAME"},
    {"dungeon_event_counterfeiter", "event", "EventCounterfeiterCursed", "", NONE, "EVENT_COUNTERFEITER_CURSED_ROOM_CHOICE_NAME"},
    {"landlords_office_event_fortune_teller_three", "event_fortune_teller_three", "EventFortuneTellerThree", "EventFortuneTellerThree", "EVENT_FORTUNE_TELLER_THREE_START", "EVENT_FORTUNE_TELLER_ROOM_CHOICE_NAME"},
};
// clang-format on

TEST_F(RoomCatalogueTest, EveryOtherRoomMatchesItsRowOfTheTable) {
    // The count of 32 is used again in the floor test, where it is part of the sum of 52.
    ASSERT_EQ(kTable.size(), 32u);
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.id);
        const RoomRecord& r = room(row.id);
        EXPECT_EQ(r.type, row.type);
        EXPECT_EQ(r.name, row.name);
        // The screen is worked out from the type, not from the name. For event_relic_reward_chip
        // it is EventRelicReward although the room is named relic_reward_chip, and the types shop
        // and event give an empty string.
        EXPECT_EQ(RoomList::event_screen_name(r.type), row.screen);
        EXPECT_EQ(r.start_dialogue, row.start_dialogue);
        EXPECT_EQ(r.event_room_choice_name, row.choice_name);
        // Keeps these rooms out of the encounter count, which has to equal the number of rows in
        // the encounter table.
        EXPECT_FALSE(r.is_encounter());
    }
}

// The start and end rooms are not in the table above. Their ids are built from each floor's
// prefix, so a floor added to the list needs both rooms in the catalogue.
TEST_F(RoomCatalogueTest, EachFloorHasAStartRoomNamedAfterItAndAnEndRoom) {
    int brackets = 0;
    for (const FloorEntry& floor : rooms.floors()) {
        SCOPED_TRACE(floor.name);
        const RoomRecord& start = room(floor.prefix + "_start_of_floor");
        EXPECT_EQ(start.type, "start_of_floor");
        // The name comes from the floor's name while the id comes from its prefix, and the two can
        // differ, as the last check of this test shows.
        EXPECT_EQ(start.name, floor.name);
        const RoomRecord& end = room(floor.prefix + "_end_of_floor");
        EXPECT_EQ(end.type, "win_screen");
        EXPECT_EQ(end.name, "win_screen");
        // Pointers let one loop cover both records without copying them. The check fails if either
        // has a dialogue, a choice name or a linked room.
        for (const RoomRecord* r : {&start, &end})
            EXPECT_FALSE(r->start_dialogue || r->event_room_choice_name || r->linked_room);
        brackets += 2;
    }
    // Two rooms for each floor plus the 32 rows must make 52, so the catalogue has to list ten
    // floors: 10 * 2 + 32. A new floor or a new row changes this total.
    EXPECT_EQ(brackets + kTable.size(), 52u);
    // The floor with prefix hope is called upward, so code that needs a room id must use the
    // prefix and not the name.
    EXPECT_EQ(room("hope_start_of_floor").name, "upward");
}

}  // namespace
}  // namespace game
