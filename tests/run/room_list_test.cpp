/*
 * Holds the room catalogue to fixed counts, orders and cross references, then builds one from a
 * damaged table. The tests walk rooms, floors, pools, shop lists and id dictionaries and compare
 * them with each other, so a room added in one place has to be entered in the others and in the
 * counts here. A helper gathers the ids that the lists refer to; it serves both to find ids
 * without a record and to show that linked encounters have no second way in.
 */
#include "game/run/room_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "game/catalogue/floors.h"
#include "room_catalogue_fixture.h"

namespace game {
namespace {

using game::testing::RoomCatalogueTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool in(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Every room id the catalogue's lists refer to, with where it is referred to.
std::vector<std::pair<std::string, std::string>> referenced_ids(const RoomList& rooms) {
    // One id may occur several times, once for each place that names it. Open floor slots hold no
    // id and are skipped.
    std::vector<std::pair<std::string, std::string>> refs;
    for (const FloorEntry& floor : rooms.floors())
        for (const FloorSlot& slot : floor.order_array)
            if (slot) refs.emplace_back(*slot, floor.order_array_name);
    for (const RoomPool& pool : rooms.pools())
        for (const std::string& id : pool.rooms)
            refs.emplace_back(id, pool.name);
    for (const std::string& id : rooms.random_shops())
        refs.emplace_back(id, "random_shops");
    for (const std::string& id : rooms.random_tavern_shops())
        refs.emplace_back(id, "random_tavern_shops");
    for (const std::string& id : rooms.floor_history_exclusion_array())
        refs.emplace_back(id, "floor_history_exclusion_array");
    // For a link the place is the id of the linking room. The test on linked encounters uses this
    // to tell the permitted reference from others.
    for (const auto& [id, record] : rooms.room_dictionary())
        if (record.linked_room) refs.emplace_back(*record.linked_room, id);
    return refs;
}

// The build leaves out bad references instead of stopping, so without this check a mistyped id
// would only show up as a room that is quietly absent.
TEST_F(RoomCatalogueTest, TheGameTableBuildsWithoutAFault) {
    EXPECT_THAT(rooms.build_faults(), IsEmpty());
}

TEST_F(RoomCatalogueTest, CountsOfRoomsFloorsAndTypes) {
    std::map<std::string, int> types;
    for (const auto& [id, record] : rooms.room_dictionary())
        ++types[record.type];
    EXPECT_EQ(rooms.room_dictionary().size(), 114u);
    EXPECT_EQ(types["opponent"] + types["boss"], 62);
    // 62 encounters out of 114 rooms leave 52 others. This happens to equal the number of
    // opponents, but the two counts are independent.
    EXPECT_EQ(rooms.room_dictionary().size() - 62, 52u);
    EXPECT_EQ(rooms.floors().size(), 10u);
    EXPECT_EQ(types["opponent"], 52);
    EXPECT_EQ(types["boss"], 10);
    EXPECT_EQ(types["start_of_floor"], 10);
    EXPECT_EQ(types["win_screen"], 10);
    EXPECT_EQ(types["event"], 13);
    for (const char* single : {"shop", "testing_room", "fortune_teller", "event_relic_reward_chip"})
        EXPECT_EQ(types[single], 1) << single;
    for (std::string_view unique : room_types::UNIQUE_EVENT_TYPES)
        EXPECT_EQ(types[std::string(unique)], 1) << unique;
    // Five types account for 95 rooms (52 + 10 + 10 + 10 + 13); the other 19 types have one room
    // each, which makes 114. Indexing the map adds a missing type with count 0, so this total only
    // means something if the lookups above passed.
    EXPECT_EQ(types.size(), 24u);
    // Seven floors with three pools each: easy encounters, hard encounters and events.
    EXPECT_EQ(rooms.pools().size(), 21u);
    // A start and an end room for each of the ten floors, plus two extra tavern rooms.
    EXPECT_EQ(rooms.floor_history_exclusion_array().size(), 22u);
}

TEST_F(RoomCatalogueTest, EveryReferencedIdHasARecordWithTheFieldsItsTypeNeeds) {
    for (const auto& [id, where] : referenced_ids(rooms))
        EXPECT_TRUE(rooms.has_room(id)) << id << " in " << where;
    // Encounters must have the full set of fight fields and other rooms must have none of them, so
    // code that has checked is_encounter() can read those optionals from a catalogue room.
    for (const auto& [id, r] : rooms.room_dictionary()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(RoomList::is_room_type(r.type));
        EXPECT_FALSE(r.name.empty());
        if (r.is_encounter()) {
            EXPECT_TRUE(r.sprite && r.healthpoints && r.deck && r.chip_reward && r.start_dialogue &&
                        r.end_dialogue);
            // The deck is checked with and without the better decks flag, since a hard deck can
            // name cards that the normal deck does not.
            for (const std::string& card : r.deck_in_use(false))
                EXPECT_TRUE(cards.has_card(card)) << card;
            for (const std::string& card : r.deck_in_use(true))
                EXPECT_TRUE(cards.has_card(card)) << card;
        } else {
            EXPECT_FALSE(r.sprite || r.healthpoints || r.deck || r.hard_deck || r.chip_reward ||
                         r.end_dialogue || r.stem_data);
            // Shown as an event card unless the room choice screen passes it through.
            EXPECT_EQ(r.event_room_choice_name.has_value(), !rooms.is_history_excluded(id));
        }
        if (r.type == "shop") {
            EXPECT_TRUE(r.start_dialogue);
        }
        if (r.type == "event" || r.type == "start_of_floor") {
            EXPECT_FALSE(r.start_dialogue);
        }
    }
}

TEST_F(RoomCatalogueTest, LinkedEncountersAreReachedOnlyThroughTheirEvent) {
    std::map<std::string, std::string> links;
    for (const auto& [id, record] : rooms.room_dictionary())
        if (record.linked_room) links[id] = *record.linked_room;
    // The complete map is compared, so a new link has to be entered here as well as in the table.
    EXPECT_EQ(links, (std::map<std::string, std::string>{
                         {"basement_event_trade_offer", "basement_encounter_collector"},
                         {"dungeon_event_collector_specific", "dungeon_encounter_collector"},
                         {"lounge_event_memory", "lounge_encounter_gambler"},
                     }));
    for (const auto& [event, encounter] : links) {
        EXPECT_TRUE(room(encounter).is_encounter());
        for (const auto& [id, where] : referenced_ids(rooms))
            if (where != event) {
                // If a floor slot or a pool also named the encounter, the player could meet it
                // without going through its event. The event's own link is the one reference left
                // out.
                EXPECT_NE(id, encounter) << "also in " << where;
            }
    }
}

TEST_F(RoomCatalogueTest, OrderArraysShareTheirShape) {
    const std::map<std::string, size_t> lengths = {
        {"tavern", 13},  {"lounge", 10},         {"vip_area", 10},           {"head_office", 10},
        {"upward", 5},   {"basement", 10},       {"underground_casino", 10}, {"dungeon", 10},
        {"downward", 5}, {"landlords_office", 5}};
    // The same index is used for both lists below, so their sizes must agree before the loop
    // starts.
    ASSERT_EQ(rooms.floors().size(), FLOOR_NAMES.size());
    for (size_t f = 0; f < FLOOR_NAMES.size(); ++f) {
        const FloorEntry& floor = rooms.floors()[f];
        SCOPED_TRACE(floor.name);
        EXPECT_EQ(floor.name, FLOOR_NAMES[f]);
        const FloorSlots& slots = floor.order_array;
        ASSERT_EQ(slots.size(), lengths.at(floor.name));
        // Compares addresses: the lookup must return the floor's own array and not a copy or
        // another floor's.
        EXPECT_EQ(&rooms.order_array(floor.name), &slots);
        // The tavern has its testing room in slot 0, which moves its start room to slot 1.
        const size_t start = floor.name == "tavern" ? 1 : 0;
        // Ids are built from the floor's prefix, which can differ from its name: the upward
        // floor's rooms begin with "hope". An open slot would fail the comparison as well.
        EXPECT_EQ(slots[start], floor.prefix + "_start_of_floor");
        EXPECT_EQ(slots.back(), floor.prefix + "_end_of_floor");
        ASSERT_TRUE(slots[start + 1]) << "the slot after the start is fixed";
        // The boss is the floor's last encounter.
        std::string last_encounter;
        // Overwritten at each encounter, so the last one remains. Open slots are skipped before
        // they are dereferenced.
        for (const FloorSlot& slot : slots)
            if (slot && room(*slot).is_encounter()) last_encounter = *slot;
        EXPECT_EQ(room(last_encounter).type, "boss");
        int bosses = 0;
        for (const FloorSlot& slot : slots)
            bosses += slot && room(*slot).type == "boss";
        // Exactly one boss, together with the check that the last encounter is a boss, means that
        // no ordinary fixed encounter follows it.
        EXPECT_EQ(bosses, 1);
    }
    // An unknown floor name is answered with an empty array or a null pointer, not with a fault,
    // so callers can test the result.
    EXPECT_TRUE(rooms.order_array("no_floor").empty());
    EXPECT_EQ(rooms.find_floor("no_floor"), nullptr);
    EXPECT_EQ(rooms.find_floor("upward")->order_array_name, "hope_room_order_array");
    EXPECT_EQ(rooms.find_floor("landlords_office")->order_array_name,
              "landlords_office_order_array");
}

TEST_F(RoomCatalogueTest, TheVipAreaAndTheUndergroundCasinoShareTheirSlotEight) {
    const FloorSlots& vip = rooms.order_array("vip_area");
    const FloorSlots& casino = rooms.order_array("underground_casino");
    ASSERT_EQ(vip.size(), casino.size());
    EXPECT_EQ(vip[8], "vip_area_event_fortune_teller_two");
    EXPECT_EQ(casino[8], vip[8]);
    // Slots 2 to 6 are the open ones, to be filled during a run. The boss in slot 7 and the
    // fortune teller in slot 8 are fixed.
    for (size_t slot = 2; slot <= 6; ++slot) {
        EXPECT_FALSE(vip[slot]) << slot;
        EXPECT_FALSE(casino[slot]) << slot;
    }
    EXPECT_EQ(room(*vip[7]).type, "boss");
    EXPECT_EQ(room(*casino[7]).type, "boss");
    EXPECT_TRUE(in(rooms.pool("vip_area_random_events"), "vip_area_event_change_direction"));
    EXPECT_TRUE(
        in(rooms.pool("underground_casino_random_events"), "vip_area_event_change_direction"));
}

TEST_F(RoomCatalogueTest, IdDictionariesName114IdsWith116Members) {
    std::set<std::string> named;
    size_t members = 0;
    // Counts members and distinct ids separately. The 116 members give 114 ids because the
    // underground casino repeats two ids of the VIP area, the change of direction and the second
    // fortune teller.
    for (const RoomIdDictionary& dictionary : ROOM_ID_DICTIONARIES) {
        for (const RoomIdMember& member : dictionary.members) {
            ++members;
            named.emplace(member.id);
            EXPECT_TRUE(rooms.has_room(member.id)) << dictionary.name << "." << member.member;
        }
    }
    EXPECT_EQ(members, 116u);
    EXPECT_EQ(named.size(), 114u);
    std::set<std::string> ids;
    for (const auto& [id, record] : rooms.room_dictionary())
        ids.insert(id);
    // Equality works in both directions: no record without a named constant, and no constant
    // without a record.
    EXPECT_EQ(named, ids);
    EXPECT_EQ(UndergroundCasinoRooms::EVENT_CHANGE_DIRECTION, VipAreaRooms::EVENT_CHANGE_DIRECTION);
    EXPECT_EQ(UndergroundCasinoRooms::EVENT_FORTUNE_TELLER_TWO,
              VipAreaRooms::EVENT_FORTUNE_TELLER_TWO);
    EXPECT_EQ(HopeRooms::EVENT_START_OF_FLOOR, "hope_start_of_floor");
    EXPECT_EQ(BasementRooms::ENCOUNTER_ALUCARD, "basement_encounter_alucard");
    // A floor's dictionary holds the floor's ids, its encounters among them.
    for (size_t f = 0; f < rooms.floors().size(); ++f) {
        const FloorEntry& floor = rooms.floors()[f];
        // The first dictionary belongs to no floor, so a floor's dictionary stands one place after
        // the floor's own index.
        const RoomIdDictionary& dictionary = ROOM_ID_DICTIONARIES[f + 1];
        EXPECT_EQ(dictionary.name, floor.dictionary);
        int encounters = 0;
        for (const RoomIdMember& member : dictionary.members) {
            encounters += room(std::string(member.id)).is_encounter();
            // Shared VIP area ids are exempt from the prefix rule on other floors. In the VIP
            // area's own dictionary the rule holds for them too.
            if (member.id.rfind("vip_area_", 0) != 0 || floor.name == "vip_area") {
                EXPECT_EQ(member.id.rfind(floor.prefix + "_", 0), 0u) << member.id;
            }
        }
        // The seven floors with pools have eight encounters each.
        if (!rooms.pool(floor.name + "_random_events").empty()) {
            EXPECT_EQ(encounters, 8);
        }
    }
}

TEST_F(RoomCatalogueTest, PoolsAndShopListsInTheirOrder) {
    using Ids = std::vector<std::string>;
    // Order is part of the expectation: a random index picks from such a list, so the same rooms
    // in another order would give a different room for the same draw.
    EXPECT_EQ(rooms.pool("tavern_easy_random_encounters"),
              (Ids{"tavern_encounter_drunk", "tavern_encounter_gambler", "tavern_encounter_bard"}));
    EXPECT_EQ(rooms.pool("lounge_random_events"),
              (Ids{"lounge_event_three_card_monte", "lounge_event_sofa_sleeper",
                   "lounge_event_memory", "lounge_event_flip_a_coin"}));
    EXPECT_EQ(rooms.pool("dungeon_random_events"),
              (Ids{"dungeon_event_collector_specific", "dungeon_event_counterfeiter",
                   "dungeon_event_surrounded", "dungeon_event_trolley_problem"}));
    EXPECT_THAT(rooms.random_shops(),
                ElementsAre("shop_eight_cards", "shop_card_removal", "shop_special_only",
                            "shop_rerollable", "shop_unchosen"));
    EXPECT_THAT(rooms.random_tavern_shops(), ElementsAre("shop_eight_cards", "shop_special_only"));
    // The upward floor has no pools, and asking for one yields an empty list.
    EXPECT_TRUE(rooms.pool("upward_random_events").empty());
    // Pools hold rooms of their kind, and every open-slot floor has all three.
    for (const RoomPool& pool : rooms.pools()) {
        // The name's ending tells the kind of pool: event pools may hold no encounter, and the
        // other pools nothing but encounters.
        const bool events = pool.name.ends_with("_random_events");
        for (const std::string& id : pool.rooms)
            EXPECT_EQ(room(id).is_encounter(), !events) << pool.name << ": " << id;
        bool named_after_a_floor = false;
        for (const FloorEntry& floor : rooms.floors())
            for (const char* kind :
                 {"_easy_random_encounters", "_hard_random_encounters", "_random_events"})
                named_after_a_floor |= pool.name == floor.name + kind;
        // The name must be exactly a floor's name plus one of the three endings, since pools are
        // looked up by that name and a misspelt one would read as empty.
        EXPECT_TRUE(named_after_a_floor) << pool.name;
    }
    for (const std::string& shop : rooms.random_shops()) {
        EXPECT_TRUE(rooms.is_random_shop(shop));
        EXPECT_EQ(shop.rfind("shop_", 0), 0u);
    }
    EXPECT_FALSE(rooms.is_random_shop("tavern_event_have_a_drink"));
}

TEST_F(RoomCatalogueTest, HistoryExclusionListHoldsTheFloorBracketsAndTheTavernExtras) {
    const std::vector<std::string>& excluded = rooms.floor_history_exclusion_array();
    // The first six entries fix the order: four for the tavern, which has two extras between its
    // start and end, then the usual pair for the lounge.
    EXPECT_THAT(std::vector<std::string>(excluded.begin(), excluded.begin() + 6),
                ElementsAre("tavern_event_testing_room", "tavern_start_of_floor",
                            "tavern_event_relic_reward", "tavern_end_of_floor",
                            "lounge_start_of_floor", "lounge_end_of_floor"));
    EXPECT_EQ(excluded.back(), "landlords_office_end_of_floor");
    for (const auto& [id, record] : rooms.room_dictionary()) {
        const bool bracket = record.type == "start_of_floor" || record.type == "win_screen";
        const bool tavern_extra =
            id == "tavern_event_testing_room" || id == "tavern_event_relic_reward";
        // Checked for every room in both directions, so an ordinary room on the list fails just as
        // a floor's start or end missing from it does.
        EXPECT_EQ(rooms.is_history_excluded(id), bracket || tavern_extra) << id;
    }
}

TEST(RoomListNames, FloorDisplayKeysAndEventScreens) {
    EXPECT_EQ(RoomList::floor_display_key("upward"), "FLOOR_NAME_UPWARD");
    EXPECT_EQ(RoomList::floor_display_key("landlords_office"), "FLOOR_NAME_LANDLORDS_OFFICE");
    // A screen name is the type in camel case, except that the relic reward type drops its last
    // word. The plain "event" type, types without the event prefix and unknown event types have no
    // screen and give an empty name.
    const std::pair<std::string_view, std::string_view> screens[] = {
        {"event_go_fish", "EventGoFish"},
        {"event_shop_special_only", "EventShopSpecialOnly"},
        {"event_fortune_teller_three", "EventFortuneTellerThree"},
        {"event_crypto_bro", "EventCryptoBro"},
        {"event_relic_reward_chip", "EventRelicReward"},
        {"event", ""},
        {"fortune_teller", ""},
        {"opponent", ""},
        {"event_no_such_thing", ""},
    };
    for (const auto& [type, screen] : screens)
        EXPECT_EQ(RoomList::event_screen_name(type), screen) << type;
    EXPECT_TRUE(RoomList::is_room_type("event_memory"));
    EXPECT_FALSE(RoomList::is_room_type("event_no_such_thing"));
}

// A table with one fault of every kind: each is reported and left out, and the rest still
// builds.
TEST_F(RoomCatalogueTest, TheBuildReportsAndLeavesOutEveryBadReference) {
    // The faults are planted in a local table, so the fixture's own catalogue stays intact.
    RoomTable table = room_table();
    // Returns a reference into the table's vector, which a later push_back may invalidate. Each
    // use below therefore finishes with the reference in the statement that asked for it.
    auto record = [&](const std::string& id) -> RoomRecord& {
        for (RoomTableEntry& entry : table.rooms)
            if (entry.id == id) return entry.record;
        ADD_FAILURE() << id;
        return table.rooms.front().record;
    };
    record("tavern_encounter_bartender").deck->push_back("219");
    // Only the bad index is lost: 7 is still inside the deck and stays, while 8 is dropped.
    record("tavern_encounter_drunk").hard_foils = std::vector<int>{7, 8};
    // The bouncer's deck has three cards with indexes 0 to 2, so 3 is the first index out of
    // range. It is the only entry, which leaves the list empty but present.
    record("lounge_encounter_bouncer").foils = std::vector<int>{3};
    record("tavern_encounter_janitor").stem_data = StemData{16, std::nullopt, false};
    record("lounge_event_memory").linked_room = "shop_eight_cards";
    // A missing required field costs the whole record, unlike the sprite number below, which is
    // reported while the room stays.
    record("tavern_encounter_squire").chip_reward.reset();
    record("tavern_encounter_poker_player").sprite = 64;
    record("tavern_event_stay_a_night").event_room_choice_name.reset();
    // The id is already in the table, so this entry is a duplicate. The record is copied into the
    // new entry before the vector grows.
    table.rooms.push_back({"tavern_encounter_bard", record("tavern_encounter_bard")});
    RoomRecord odd;
    odd.type = "event_odd";
    odd.name = "EventOdd";
    table.rooms.push_back({"tavern_event_odd", odd});
    table.floors[1].order_array[1] = "lounge_encounter_nobody";
    table.pools[0].rooms.push_back("tavern_encounter_nobody");
    table.random_shops.push_back("shop_nowhere");

    std::vector<std::string> printed;
    // Faults are logged while the catalogue is being built, so the capture has to be in place
    // before the constructor runs.
    engine::LogCapture capture([&](std::string_view line, bool) { printed.emplace_back(line); });
    RoomList broken(std::move(table), cards);

    SCOPED_TRACE(::testing::PrintToString(broken.build_faults()));
    // Thirteen faults are planted above. The fourteenth follows from them: the squire's record is
    // dropped, which leaves a pool with an id that no longer has a room.
    EXPECT_EQ(broken.build_faults().size(), 14u);
    EXPECT_EQ(printed.size(), broken.build_faults().size());
    // Back to the bartender's regular 14 cards: the unknown card is removed and the rest of the
    // deck is kept.
    EXPECT_EQ(broken.find_room("tavern_encounter_bartender")->deck->size(), 14u);
    EXPECT_THAT(*broken.find_room("tavern_encounter_drunk")->hard_foils, ElementsAre(7));
    EXPECT_THAT(*broken.find_room("lounge_encounter_bouncer")->foils, IsEmpty());
    EXPECT_FALSE(broken.find_room("tavern_encounter_janitor")->stem_data);
    EXPECT_FALSE(broken.find_room("lounge_event_memory")->linked_room);
    EXPECT_FALSE(broken.has_room("tavern_encounter_squire"));
    EXPECT_TRUE(broken.has_room("tavern_encounter_poker_player"));
    EXPECT_FALSE(broken.has_room("tavern_event_odd"));
    // The bad slot is emptied, not erased, so the slots after it keep their numbers.
    EXPECT_FALSE(broken.order_array("lounge")[1]);
    EXPECT_FALSE(in(broken.pool("tavern_easy_random_encounters"), "tavern_encounter_nobody"));
    EXPECT_FALSE(broken.is_random_shop("shop_nowhere"));
    // The squire's record is gone, so the pool that named it loses it too.
    EXPECT_FALSE(in(broken.pool("tavern_hard_random_encounters"), "tavern_encounter_squire"));
}

TEST_F(RoomCatalogueTest, DeckAndFoilsInUseFollowTheBetterDecksFlag) {
    // The second deck size and the second foil list are the results expected with the flag set,
    // whether they come from hard lists of their own or from the normal ones.
    struct Case {
        std::string id;
        size_t deck, hard_deck;
        std::vector<int> foils, hard_foils;
    };
    const Case cases[] = {
        // foils and hard foils, with a hard deck
        {"lounge_encounter_bouncer", 3, 3, {2}, {2}},
        // foils only: they hold in the hard deck too
        {"hope_encounter_deity_hope", 11, 15, {0, 1, 2}, {0, 1, 2}},
        // hard foils only: no foil without the flag
        {"tavern_encounter_bartender", 14, 14, {}, {0}},
        {"underground_casino_encounter_rain_man", 9, 9, {0, 1}, {0, 1, 7}},
        // an empty deck and no foil list at all
        {"underground_casino_encounter_biggest_fan", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const RoomRecord& r = room(c.id);
        EXPECT_EQ(r.deck_in_use(false).size(), c.deck);
        EXPECT_EQ(r.deck_in_use(true).size(), c.hard_deck);
        EXPECT_EQ(r.foils_in_use(false), c.foils);
        // With the flag, hard foils replace the normal ones instead of adding to them, and a room
        // without hard foils keeps its normal list. The rain man's {0, 1, 7} therefore has to
        // repeat 0 and 1.
        EXPECT_EQ(r.foils_in_use(true), c.hard_foils);
    }
    EXPECT_TRUE(room("underground_casino_encounter_biggest_fan").has_unknown_healthpoints());
    EXPECT_FALSE(room("tavern_encounter_bartender").has_unknown_healthpoints());
    EXPECT_EQ(room("underground_casino_encounter_dog").stand_point(), 19);
    EXPECT_EQ(room("tavern_encounter_bartender").stand_point(), 4);
    // A default record has neither a deck nor a hard deck, and the lookup must still return an
    // empty list.
    EXPECT_EQ(RoomRecord{}.deck_in_use(true).size(), 0u);
}

}  // namespace
}  // namespace game
