/*
 * Checks which rooms a run may be offered in a floor slot, first on hand-written slot arrays and
 * then by an exhaustive search. The fixture turns a floor's catalogue order into a slots array,
 * writes chosen rooms into it, and asks the rule enforcer with that array and the shops already
 * seen. The table tests pin down single rules. The search feeds the enforcer's own answers back in
 * as the next choices and walks floor after floor, recording a failure where a fixed slot yields
 * something else or an open slot yields nothing. Slots start afresh on each floor entered, while
 * seen shops carry over.
 */
#include "game/run/room_selection_rule_enforcer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "room_catalogue_fixture.h"

namespace game {
namespace {

using Ids = std::vector<std::string>;
using ::testing::ElementsAreArray;

class RoomSelectionRulesTest : public game::testing::RoomCatalogueTest {
  protected:
    // The shop history defaults to empty, so a test that leaves it out asks as a run that has met
    // no shop yet.
    Ids offer(const std::string& floor, int slot, const FloorSlots& slots,
              const Ids& seen_shops = {}) const {
        return rules.get_next_room_possibilities(floor, slot, slots, seen_shops);
    }
    // A floor's slots as a run enters it, with rooms written into some of them.
    FloorSlots slots(const std::string& floor,
                     const std::map<int, std::string>& chosen = {}) const {
        // This is a copy, so the writes below change one test's floor and leave the catalogue's
        // order as it was.
        FloorSlots result = rooms.order_array(floor);
        // A chosen room overwrites whatever the floor has in that slot, fixed or open. The slot
        // number must lie inside the floor's array, as the index is not checked.
        for (const auto& [slot, room_id] : chosen)
            result[slot] = room_id;
        return result;
    }
    // Order and duplicates are kept. The expected lists built here are compared with plain
    // equality, so parts must be passed in the order the rules emit them: encounters, events, then
    // shops.
    Ids join(std::initializer_list<Ids> parts) const {
        Ids result;
        for (const Ids& part : parts)
            result.insert(result.end(), part.begin(), part.end());
        return result;
    }
    const Ids& pool(const std::string& name) const { return rooms.pool(name); }

    RoomSelectionRuleEnforcer rules{rooms};
};

// A filled slot answers before the no-repeat rule applies. With the bartender in tavern slots 2
// and 5, slot 2 must still yield the bartender, although that room already stands on the floor.
TEST_F(RoomSelectionRulesTest, AFilledSlotYieldsItsRoomAlone) {
    struct Case {
        std::string floor;
        int slot;
        std::map<int, std::string> chosen;
        std::string room;
    };
    const Case cases[] = {
        {"tavern", 0, {}, "tavern_event_testing_room"},
        {"tavern", 2, {}, "tavern_encounter_bartender"},
        // also when the same room stands in another slot
        {"tavern", 2, {{5, "tavern_encounter_bartender"}}, "tavern_encounter_bartender"},
        {"tavern", 11, {}, "tavern_event_fortune_teller"},
        {"lounge", 8, {}, "lounge_encounter_bouncer"},
        {"vip_area", 8, {}, "vip_area_event_fortune_teller_two"},
        {"underground_casino", 8, {}, "vip_area_event_fortune_teller_two"},
        {"upward", 4, {}, "hope_end_of_floor"},
        {"landlords_office", 1, {}, "landlords_office_event_fortune_teller_three"},
        // a room chosen for the slot, and a linked room placed there
        {"lounge",
         3,
         {{3, "lounge_event_memory"}, {4, "lounge_encounter_gambler"}},
         "lounge_event_memory"},
        {"lounge",
         4,
         {{3, "lounge_event_memory"}, {4, "lounge_encounter_gambler"}},
         "lounge_encounter_gambler"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(offer(c.floor, c.slot, slots(c.floor, c.chosen)), ElementsAreArray({c.room}))
            << c.floor << " slot " << c.slot;
}

// The slot number selects the mix. In the tavern, slot 4 gives easy encounters alone, slots 5 and
// 7 add events, and slots 8 and 9 change to hard encounters and add the tavern's own shop list.
// Slot 2 of the two final floors draws from shops alone.
TEST_F(RoomSelectionRulesTest, OpenSlotsDrawFromTheirBand) {
    const Ids tavern_easy = pool("tavern_easy_random_encounters");
    const Ids tavern_hard = pool("tavern_hard_random_encounters");
    const Ids tavern_events = pool("tavern_random_events");
    struct Case {
        std::string floor;
        int slot;
        Ids expected;
    };
    const Case cases[] = {
        {"tavern", 4, tavern_easy},
        {"tavern", 5, join({tavern_easy, tavern_events})},
        {"tavern", 7, join({tavern_easy, tavern_events})},
        {"tavern", 8, join({tavern_hard, tavern_events, rooms.random_tavern_shops()})},
        {"tavern", 9, join({tavern_hard, tavern_events, rooms.random_tavern_shops()})},
        {"lounge", 2, pool("lounge_easy_random_encounters")},
        {"lounge", 3, join({pool("lounge_easy_random_encounters"), pool("lounge_random_events")})},
        {"lounge", 5,
         join({pool("lounge_hard_random_encounters"), pool("lounge_random_events"),
               rooms.random_shops()})},
        {"head_office", 7,
         join({pool("head_office_hard_random_encounters"), pool("head_office_random_events"),
               rooms.random_shops()})},
        {"basement", 4,
         join({pool("basement_easy_random_encounters"), pool("basement_random_events")})},
        {"upward", 2, rooms.random_shops()},
        {"downward", 2, rooms.random_shops()},
    };
    for (const Case& c : cases) {
        // A linking event is offered while the next slot is open; the last open slot drops it.
        Ids expected = c.expected;
        // The lookup uses the floor's untouched order, which matches the array passed to the rules
        // below because no room is chosen in these cases. Each case needs a slot after its own for
        // this index to be valid.
        if (rooms.order_array(c.floor)[c.slot + 1])
            std::erase_if(expected, [&](const std::string& id) { return room(id).linked_room; });
        // The comparison is exact, so a change in the order of a pool or of the groups fails here,
        // not just a missing or extra room.
        EXPECT_EQ(offer(c.floor, c.slot, slots(c.floor)), expected)
            << c.floor << " slot " << c.slot;
    }
}

// Two separate sources can rule a shop out: one standing in any slot of this floor removes them
// all, while one in the seen list removes just itself. With five shops and two seen, the dungeon
// case has three left, in catalogue order.
TEST_F(RoomSelectionRulesTest, AFloorGetsOneShopAndARunEachShopOnce) {
    struct Case {
        std::string floor;
        int slot;
        std::map<int, std::string> chosen;
        Ids seen;
        Ids expected_shops;
    };
    const Ids all = rooms.random_shops();
    const Case cases[] = {
        {"lounge", 5, {}, {}, all},
        {"lounge", 6, {{5, "shop_card_removal"}}, {"shop_card_removal"}, {}},
        // a shop in any slot counts, even a later one
        {"lounge", 5, {{6, "shop_rerollable"}}, {}, {}},
        {"tavern", 9, {{8, "shop_special_only"}}, {"shop_special_only"}, {}},
        {"tavern", 8, {}, {"shop_eight_cards"}, {"shop_special_only"}},
        {"dungeon",
         5,
         {},
         {"shop_eight_cards", "shop_unchosen"},
         {"shop_card_removal", "shop_special_only", "shop_rerollable"}},
        // four shops seen on the floors before: the final floor still has one
        {"upward",
         2,
         {},
         {"shop_eight_cards", "shop_card_removal", "shop_special_only", "shop_unchosen"},
         {"shop_rerollable"}},
        {"downward",
         2,
         {},
         {"shop_rerollable", "shop_card_removal", "shop_special_only", "shop_eight_cards"},
         {"shop_unchosen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor + " slot " + std::to_string(c.slot));
        Ids shops;
        // Encounters and events in the offer are filtered out, so these cases depend on the shops
        // alone. Their relative order is kept and compared.
        for (const std::string& id : offer(c.floor, c.slot, slots(c.floor, c.chosen), c.seen))
            if (rooms.is_random_shop(id)) shops.push_back(id);
        EXPECT_EQ(shops, c.expected_shops);
    }
}

TEST_F(RoomSelectionRulesTest, RoomsAlreadyOnTheFloorAreNotOfferedAgain) {
    // Slot 6 draws easy encounters and events. The drunk in slot 4 and the night's stay in slot 5
    // are taken out, and the remaining rooms keep their pool order.
    const Ids offered =
        offer("tavern", 6,
              slots("tavern", {{4, "tavern_encounter_drunk"}, {5, "tavern_event_stay_a_night"}}));
    EXPECT_EQ(offered,
              (Ids{"tavern_encounter_gambler", "tavern_encounter_bard", "tavern_event_have_a_drink",
                   "tavern_event_counterfeiter_increase_decrease"}));
    // The change of direction, met on the VIP area, stays in the slots after the switch.
    FloorSlots switched = slots("vip_area", {{3, "vip_area_event_change_direction"}});
    // Slots 0 to 3 stay as they were on the VIP area, including the event in slot 3. That is what
    // keeps the change of direction out of the casino's offer for slot 4.
    for (size_t i = 4; i < switched.size(); ++i)
        switched[i] = rooms.order_array("underground_casino")[i];
    EXPECT_EQ(
        offer("underground_casino", 4, switched),
        join({pool("underground_casino_easy_random_encounters"),
              {"underground_casino_event_crown_anchor", "underground_casino_event_roulette"}}));
}

TEST_F(RoomSelectionRulesTest, LinkingEventsOnlyWhileTheNextSlotIsOpen) {
    struct Case {
        std::string floor;
        int slot;
        std::string event;
        bool offered;
    };
    const Case cases[] = {
        {"lounge", 3, "lounge_event_memory", true},
        {"lounge", 5, "lounge_event_memory", true},
        {"lounge", 6, "lounge_event_memory", false},
        {"basement", 6, "basement_event_trade_offer", true},
        {"basement", 7, "basement_event_trade_offer", false},
        {"dungeon", 4, "dungeon_event_collector_specific", true},
        {"dungeon", 7, "dungeon_event_collector_specific", false},
    };
    for (const Case& c : cases) {
        const Ids offered = offer(c.floor, c.slot, slots(c.floor));
        // Counting, rather than searching, also catches an event that is offered twice.
        EXPECT_EQ(std::count(offered.begin(), offered.end(), c.event), c.offered ? 1 : 0)
            << c.floor << " slot " << c.slot;
    }
    // A linked room placed in the next slot closes it for every linking event.
    const Ids offered = offer("lounge", 3, slots("lounge", {{4, "lounge_encounter_gambler"}}));
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "lounge_event_memory"), 0);
}

TEST_F(RoomSelectionRulesTest, ThePartsOfTheArgumentsTheRulesLeaveAlone) {
    // The tavern has no list of its own for slots 1 and 2.
    FloorSlots open_tavern(13);
    EXPECT_TRUE(offer("tavern", 1, open_tavern).empty());
    // A slot past the end of the array counts as open.
    EXPECT_EQ(offer("lounge", 12, slots("lounge")),
              join({pool("lounge_hard_random_encounters"), pool("lounge_random_events"),
                    rooms.random_shops()}));
}

// Every history a run can reach, floor by floor: every room the rules offer may be chosen, a
// linking event fills the next slot, the change of direction may switch floors, the dungeon
// collector's own event may empty the collector's slot again, and the shops taken stay seen for
// the rest of the run. No open slot may ever be offered nothing.
class ReachableHistories {
  public:
    // Both arguments are kept as references and must outlive the search. The rules should be built
    // on the same room list, since offered ids are looked up in it.
    ReachableHistories(const RoomList& rooms, const RoomSelectionRuleEnforcer& rules)
        : rooms_(rooms), rules_(rules) {}

    // Starts at slot 1, so the testing room in slot 0 is stepped over.
    void run_from_the_tavern() { enter_floor("tavern", 1, {}); }
    void run_from(const std::string& floor, const std::set<std::string>& seen_shops) {
        enter_floor(floor, 0, seen_shops);
    }

    // Counts distinct open-slot states put to the rules, including those that get an empty offer.
    // Repeated states are cut off before the count.
    int open_slot_offers = 0;
    std::vector<std::string> failures;

  private:
    void enter_floor(const std::string& floor, int slot, const std::set<std::string>& seen) {
        // The start slot is not part of this key. That holds because the tavern is entered at slot
        // 1 and later floors at slot 0, so one floor does not get two different starts in a
        // search.
        if (!entered_.insert(floor + "|" + key(seen)).second) return;
        walk(floor, slot, rooms_.order_array(floor), seen);
    }

    // The set iterates in sorted order, so the same shops met in a different order give the same
    // key.
    static std::string key(const std::set<std::string>& ids) {
        std::string k;
        for (const std::string& id : ids)
            k += id + ",";
        return k;
    }

    // The state that decides every later offer: the floor, the slot, which rooms stand in the
    // slots before it (their order does not matter), the slots from it on, the seen shops.
    std::string state_key(const std::string& floor, int slot, const FloorSlots& slots,
                          const std::set<std::string>& seen) const {
        // Sorting these rooms merges histories that differ just in order: drunk then gambler in
        // slots 4 and 5 leads to the same state at slot 6 as gambler then drunk. Without this the
        // search would repeat the same subtree for each ordering.
        std::set<std::string> before;
        for (int i = 0; i < slot; ++i)
            if (slots[i]) before.insert(*slots[i]);
        std::string k = floor + "|" + std::to_string(slot) + "|" + key(before) + "|";
        // From here on position matters, because a linked room may already fill the next slot. An
        // open slot is written as "-".
        for (size_t i = slot; i < slots.size(); ++i)
            k += (slots[i] ? *slots[i] : "-") + ",";
        return k + "|" + key(seen);
    }

    // Depth-first search over one floor. Each recursive call moves one slot on, including after a
    // switch of floors, so the recursion ends.
    void walk(const std::string& floor, int slot, const FloorSlots& slots,
              const std::set<std::string>& seen) {
        if (static_cast<size_t>(slot) == slots.size()) {
            leave_floor(floor, seen);
            return;
        }
        if (!visited_.insert(state_key(floor, slot, slots, seen)).second) return;
        const Ids seen_shops(seen.begin(), seen.end());
        const Ids offered = rules_.get_next_room_possibilities(floor, slot, slots, seen_shops);
        // This covers the floor's fixed rooms and the linked rooms placed by an earlier choice. A
        // mismatch is recorded, and the walk goes on with the room in the slot.
        if (slots[slot]) {
            if (offered != Ids{*slots[slot]})
                failures.push_back(floor + " fixed slot " + std::to_string(slot));
            walk(floor, slot + 1, slots, seen);
            return;
        }
        ++open_slot_offers;
        if (offered.empty()) {
            std::string history;
            for (const FloorSlot& s : slots)
                history += (s ? *s : "-") + " ";
            failures.push_back(floor + " slot " + std::to_string(slot) +
                               " offers nothing: " + history + "seen " + key(seen));
            // With no room to place there is no further history, so this branch ends and the slots
            // behind it are not examined.
            return;
        }
        for (const std::string& room_id : offered) {
            // Each offered room gets its own copy of the slots, so one choice does not leak into
            // its siblings.
            FloorSlots next = slots;
            next[slot] = room_id;
            // The record is used without a null check, so the rules must offer ids that the room
            // list knows.
            const RoomRecord* record = rooms_.find_room(room_id);
            if (record->linked_room && static_cast<size_t>(slot) + 1 < next.size())
                next[slot + 1] = *record->linked_room;
            std::set<std::string> next_seen = seen;
            if (rooms_.is_random_shop(room_id)) next_seen.insert(room_id);
            walk(floor, slot + 1, next, next_seen);

            // The walk above already covered staying on this floor; this adds the branch that
            // switches.
            if (room_id == VipAreaRooms::EVENT_CHANGE_DIRECTION) {
                const std::string other = floor == "vip_area" ? "underground_casino" : "vip_area";
                FloorSlots switched = next;
                const FloorSlots& other_order = rooms_.order_array(other);
                // Cutting to the shorter array keeps the copy below inside the other floor's
                // order.
                switched.resize(std::min(switched.size(), other_order.size()));
                for (size_t i = slot + 1; i < switched.size(); ++i)
                    switched[i] = other_order[i];
                // Calls the walk directly, since entering the floor anew would start at slot 0 and
                // lose the rooms already met.
                walk(other, slot + 1, switched, next_seen);
            }
            if (room_id == DungeonRooms::EVENT_COLLECTOR_SPECIFIC) {
                FloorSlots handed_over = next;
                // The event stays in its own slot while the linked one reopens, so the next step
                // asks the rules for an ordinary offer there.
                handed_over[slot + 1].reset();
                walk(floor, slot + 1, handed_over, next_seen);
            }
        }
    }

    void leave_floor(const std::string& floor, const std::set<std::string>& seen) {
        // The lookup uses the floor the run ends on, not the one it entered. A run that switches
        // from the VIP area to the casino therefore goes on to the dungeon. The landlord's office
        // has no entry, which ends the run.
        static const std::map<std::string, Ids> next_floors = {
            {"tavern", {"lounge", "basement"}},
            {"lounge", {"vip_area"}},
            {"vip_area", {"head_office"}},
            {"head_office", {"upward"}},
            {"basement", {"underground_casino"}},
            {"underground_casino", {"dungeon"}},
            {"dungeon", {"downward"}},
            // with difficulty chip "104" only
            {"upward", {"landlords_office"}},
            {"downward", {"landlords_office"}},
        };
        auto it = next_floors.find(floor);
        if (it == next_floors.end()) return;
        for (const std::string& next : it->second)
            enter_floor(next, 0, seen);
    }

    const RoomList& rooms_;
    const RoomSelectionRuleEnforcer& rules_;
    // Both sets last as long as the object, so a second run on it skips states the first has
    // covered and does not report their failures again.
    std::set<std::string> entered_;
    std::set<std::string> visited_;
};

TEST_F(RoomSelectionRulesTest, NoReachableOpenSlotIsEverOfferedNothing) {
    ReachableHistories search(rooms, rules);
    search.run_from_the_tavern();
    // A search that stopped early would also leave this list empty, which is why the count below
    // is checked as well.
    EXPECT_THAT(search.failures, ::testing::IsEmpty());
    // The search reached the open slots of every floor, many times over.
    EXPECT_GT(search.open_slot_offers, 10000);
}

// The search has teeth: with one shop fewer, a final floor reached after four shops has nothing
// left for its shop slot.
TEST_F(RoomSelectionRulesTest, TheSearchFindsASlotLeftWithNothing) {
    RoomTable table = room_table();
    // Removes the last shop, leaving the four that are passed as seen below. Slot 2 of the final
    // floor then has 4 - 4 = 0 shops to offer.
    table.random_shops.pop_back();
    const RoomList four_shops(std::move(table), cards);
    const RoomSelectionRuleEnforcer four_shop_rules(four_shops);
    ReachableHistories search(four_shops, four_shop_rules);
    search.run_from("upward", {"shop_eight_cards", "shop_card_removal", "shop_special_only",
                               "shop_rerollable"});
    // Exactly one failure is expected because the walk stops at the empty slot and so never
    // reaches the next floor. The assertion must halt the test on a mismatch, as the next line
    // reads the first element.
    ASSERT_EQ(search.failures.size(), 1u);
    EXPECT_THAT(search.failures[0], ::testing::StartsWith("upward slot 2 offers nothing"));
}

}  // namespace
}  // namespace game
