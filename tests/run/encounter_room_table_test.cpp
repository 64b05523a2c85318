// The encounter rooms checked against their table, written out here on its own: every opponent's
// type, dialogue tag, portrait, hit points, chips, stand point, deck sizes, foils and stem.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "room_catalogue_fixture.h"

namespace game {
namespace {

using game::testing::RoomCatalogueTest;
using ::testing::ElementsAre;
using Positions = std::optional<std::vector<int>>;
using Cards = std::vector<std::string>;

// Negative so that it can never be a real deck size, which leaves 0 free to mean a hard deck that
// exists but is empty.
constexpr int NO_HARD_DECK = -1;
// Means that the record holds no list at all. Optionals compare presence first, so a record with
// an empty list would not match it.
const Positions NONE = std::nullopt;
// Wraps the positions in a present optional, so that a row reads differently from NONE. Positions
// count from 0: the bouncer's at({2}) is the last card of its deck of three.
Positions at(std::initializer_list<int> positions) {
    return std::vector<int>(positions);
}
// The expected stem_data of a room: index is compared with stem_index, replaces with replace_index
// and in_events with play_during_events.
struct Stem {
    int index;
    // Absent and 0 are different answers here. The bard's row expects a replace_index of 0, while
    // the drunk's NEW expects none to be set.
    std::optional<int> replaces;
    bool in_events;
};
// Used by the two landlord rows alone; every other encounter must have stem data.
const std::optional<Stem> NO_STEM = std::nullopt;
const std::optional<int> NEW = std::nullopt;

// Rows fill these fields by position. Several neighbours are plain ints, so two swapped numbers
// still compile and only show up as a failed comparison; a new field has to be added to every row
// at the matching place.
struct Row {
    std::string id;
    std::string type;
    // The stem of three dialogue keys: BARD gives DIALOGUE_BARD_NAME, DIALOGUE_BARD_START and
    // DIALOGUE_BARD_END. The record itself stores the full keys.
    std::string tag;
    int sprite;
    std::variant<int, std::string> healthpoints;
    int chips;
    int stand_point;
    // Only the sizes of the plain and hard decks are kept in the table. The cards themselves are
    // compared for the rooms listed in given_decks().
    int deck;
    int hard_deck;
    Positions foils;
    // Held apart from foils because a record may have either list, both or neither. The bouncer
    // has both, most opponents have only this one, and the two deities have only the plain one.
    Positions hard_foils;
    std::optional<Stem> stem;
};

// clang-format off
const std::vector<Row> kTable = {
    {"tavern_encounter_bartender", "opponent", "BARTENDER", 1, 5, 25, 4, 14, NO_HARD_DECK, NONE, at({0}), Stem{4, NEW, false}},
    {"tavern_encounter_drunk", "opponent", "DRUNK", 2, 21, 50, 8, 8, NO_HARD_DECK, NONE, at({7}), Stem{5, NEW, false}},
    {"tavern_encounter_gambler", "opponent", "GAMBLER", 3, 21, 50, 4, 9, NO_HARD_DECK, NONE, at({2}), Stem{6, NEW, true}},
    {"tavern_encounter_bard", "opponent", "BARD", 21, 21, 49, 4, 10, NO_HARD_DECK, NONE, at({3}), Stem{11, 0, false}},
    {"tavern_encounter_janitor", "opponent", "JANITOR", 5, 30, 50, 4, 10, NO_HARD_DECK, NONE, at({9}), Stem{10, NEW, false}},
    {"tavern_encounter_poker_player", "opponent", "POKER_PLAYER", 4, 30, 70, 4, 7, NO_HARD_DECK, NONE, at({6}), Stem{9, NEW, false}},
    {"tavern_encounter_squire", "opponent", "SQUIRE", 25, 30, 50, 4, 13, NO_HARD_DECK, NONE, at({12}), Stem{8, NEW, false}},
    {"tavern_encounter_manager", "boss", "MANAGER", 6, 30, 65, 4, 12, NO_HARD_DECK, NONE, at({0}), Stem{12, 0, false}},
    {"lounge_encounter_card_shark", "opponent", "CARD_SHARK", 14, 40, 70, 4, 20, NO_HARD_DECK, NONE, at({12}), Stem{6, NEW, false}},
    {"lounge_encounter_luck_pusher", "opponent", "LUCK_PUSHER", 15, 40, 50, 3, 20, NO_HARD_DECK, NONE, at({15}), Stem{5, NEW, false}},
    {"lounge_encounter_wizard", "opponent", "WIZARD", 23, 40, 50, 1, 3, 5, NONE, at({1}), Stem{8, NEW, false}},
    {"lounge_encounter_teacher", "opponent", "TEACHER", 16, 55, 50, 4, 24, NO_HARD_DECK, NONE, at({0}), Stem{7, NEW, false}},
    {"lounge_encounter_paparazza", "opponent", "PAPARAZZA", 17, 45, 0, 4, 14, NO_HARD_DECK, NONE, at({4}), Stem{9, NEW, false}},
    {"lounge_encounter_gambler", "opponent", "GAMBLER_LOUNGE", 57, 50, 85, 4, 7, NO_HARD_DECK, NONE, at({5}), Stem{3, NEW, true}},
    {"lounge_encounter_thief", "opponent", "THIEF", 24, 40, 50, 6, 4, NO_HARD_DECK, NONE, at({0, 3}), Stem{10, NEW, false}},
    {"lounge_encounter_bouncer", "boss", "BOUNCER", 18, 52, 65, 4, 3, 3, at({2}), at({2}), Stem{11, 0, false}},
    {"vip_area_encounter_gambler", "opponent", "GAMBLER_VIP_AREA", 58, 50, 50, 4, 8, NO_HARD_DECK, NONE, at({4}), Stem{8, NEW, true}},
    {"vip_area_encounter_rapper", "opponent", "RAPPER", 27, 37, 7, 4, 7, NO_HARD_DECK, NONE, at({0}), Stem{14, 1, false}},
    {"vip_area_encounter_president", "opponent", "PRESIDENT", 28, 39, 50, 4, 8, 8, NONE, at({4}), Stem{9, NEW, false}},
    {"vip_area_encounter_dj", "opponent", "DJ", 29, 40, 50, 4, 1, 2, NONE, at({1}), Stem{11, NEW, false}},
    {"vip_area_encounter_racer", "opponent", "RACER", 30, 33, 50, 4, 9, NO_HARD_DECK, NONE, at({6}), Stem{13, NEW, false}},
    {"vip_area_encounter_actress", "opponent", "ACTRESS", 31, 35, 50, 4, 10, 11, NONE, at({0}), Stem{10, NEW, false}},
    {"vip_area_encounter_actor", "opponent", "ACTOR", 26, 50, 50, 4, 9, NO_HARD_DECK, NONE, at({4}), Stem{12, 1, false}},
    {"vip_area_encounter_celeb", "boss", "CELEB", 32, 43, 65, 4, 7, 8, NONE, at({1}), Stem{15, 5, false}},
    {"head_office_encounter_gambler", "opponent", "GAMBLER_HEAD_OFFICE", 59, 50, 50, 4, 9, NO_HARD_DECK, NONE, at({4}), Stem{13, NEW, true}},
    {"head_office_encounter_developer", "opponent", "DEVELOPER", 38, 30, 50, 2, 22, NO_HARD_DECK, NONE, at({0}), Stem{9, NEW, false}},
    {"head_office_encounter_hr_dept", "opponent", "HR_DEPT", 33, 33, 50, 4, 16, NO_HARD_DECK, NONE, at({0}), Stem{10, NEW, false}},
    {"head_office_encounter_legal", "opponent", "LEGAL", 36, 39, 50, 4, 4, NO_HARD_DECK, NONE, at({0, 1}), Stem{12, NEW, false}},
    {"head_office_encounter_marketing", "opponent", "MARKETING", 37, 47, 50, 4, 5, 6, NONE, at({0, 3}), Stem{8, NEW, false}},
    {"head_office_encounter_psych", "opponent", "PSYCH", 35, 45, 50, 4, 13, NO_HARD_DECK, NONE, at({0, 11}), Stem{7, NEW, false}},
    {"head_office_encounter_reception", "opponent", "RECEPTION", 34, 40, 50, 4, 15, NO_HARD_DECK, NONE, at({1, 2}), Stem{11, 3, false}},
    {"head_office_encounter_ceo", "boss", "CEO", 39, 65, 65, 4, 8, NO_HARD_DECK, NONE, at({0}), Stem{14, 0, false}},
    {"hope_encounter_cardian_angel", "opponent", "CARDIAN_ANGEL", 40, 77, 77, 4, 13, NO_HARD_DECK, NONE, at({0, 9, 10}), Stem{4, NEW, false}},
    {"hope_encounter_deity_hope", "boss", "DEITY_HOPE", 41, 77, 77, 7, 11, 15, at({0, 1, 2}), NONE, Stem{10, 0, false}},
    {"basement_encounter_giant_rat", "opponent", "GIANT_RAT", 9, 25, 50, 4, 25, 27, NONE, at({0}), Stem{4, NEW, false}},
    {"basement_encounter_decromancer", "opponent", "DECROMANCER", 10, 66, 50, 4, 26, 27, NONE, at({0, 1}), Stem{5, 0, false}},
    {"basement_encounter_witch", "opponent", "WITCH", 0, 52, 50, 8, 15, NO_HARD_DECK, NONE, at({0, 8}), Stem{8, NEW, false}},
    {"basement_encounter_collector", "opponent", "COLLECTOR", 11, 30, 50, 4, 11, NO_HARD_DECK, NONE, at({0, 1}), Stem{6, NEW, false}},
    {"basement_encounter_slime", "opponent", "SLIME", 12, 45, 50, 4, 25, NO_HARD_DECK, NONE, at({2, 3}), Stem{7, NEW, false}},
    {"basement_encounter_gambler", "opponent", "GAMBLER_BASEMENT", 57, 50, 50, 4, 7, NO_HARD_DECK, NONE, at({5}), Stem{9, NEW, true}},
    {"basement_encounter_knight", "opponent", "KNIGHT", 20, 30, 70, 4, 10, NO_HARD_DECK, NONE, at({7}), Stem{10, NEW, false}},
    {"basement_encounter_alucard", "boss", "ALUCARD", 13, 52, 65, 4, 21, 22, at({0}), at({0, 18, 19}), Stem{11, 0, false}},
    {"underground_casino_encounter_gambler", "opponent", "GAMBLER_CASINO", 58, 50, 50, 4, 8, NO_HARD_DECK, NONE, at({4}), Stem{4, NEW, false}},
    {"underground_casino_encounter_biggest_fan", "opponent", "BIGGEST_FAN", 46, std::string("???"), 70, 4, 0, NO_HARD_DECK, NONE, NONE, Stem{7, NEW, false}},
    {"underground_casino_encounter_dog", "opponent", "DOG", 43, 99, 50, 19, 6, NO_HARD_DECK, NONE, at({0}), Stem{10, NEW, false}},
    {"underground_casino_encounter_floor", "opponent", "FLOOR", 45, 45, 21, 4, 16, NO_HARD_DECK, NONE, at({0}), Stem{8, NEW, false}},
    {"underground_casino_encounter_hungover", "opponent", "HUNGOVER", 47, 54, 1, 4, 9, NO_HARD_DECK, NONE, at({0}), Stem{6, NEW, false}},
    {"underground_casino_encounter_rain_man", "opponent", "RAIN_MAN", 44, 65, 50, 2, 9, NO_HARD_DECK, at({0, 1}), at({0, 1, 7}), Stem{9, NEW, false}},
    {"underground_casino_encounter_poker_player", "opponent", "POKER_PLAYER_CASINO", 4, 50, 70, 4, 16, NO_HARD_DECK, NONE, at({4}), Stem{11, NEW, false}},
    {"underground_casino_encounter_pit_boss", "boss", "PIT_BOSS", 42, 121, 0, 4, 9, NO_HARD_DECK, NONE, at({7}), Stem{13, 0, false}},
    {"dungeon_encounter_gambler", "opponent", "GAMBLER_DUNGEON", 59, 50, 50, 4, 9, NO_HARD_DECK, NONE, at({4}), Stem{7, NEW, true}},
    {"dungeon_encounter_collector", "opponent", "COLLECTOR_DUNGEON", 11, 52, 50, 4, 12, NO_HARD_DECK, at({0, 1}), at({0, 1, 2}), Stem{9, NEW, false}},
    {"dungeon_encounter_cultist", "opponent", "CULTIST", 52, 66, 50, 5, 11, NO_HARD_DECK, NONE, at({0, 1}), Stem{11, NEW, false}},
    {"dungeon_encounter_executioner", "opponent", "EXECUTIONER", 49, 50, 50, 4, 6, NO_HARD_DECK, NONE, at({3}), Stem{14, NEW, false}},
    {"dungeon_encounter_scientist", "opponent", "SCIENTIST", 50, 50, 50, 4, 8, NO_HARD_DECK, NONE, at({0}), Stem{13, NEW, false}},
    {"dungeon_encounter_speedrunner", "opponent", "SPEEDRUNNER", 53, 35, 50, 4, 13, NO_HARD_DECK, NONE, at({0}), Stem{10, NEW, false}},
    {"dungeon_encounter_zombie", "opponent", "ZOMBIE", 51, 50, 50, 4, 9, NO_HARD_DECK, NONE, at({0}), Stem{12, 0, false}},
    {"dungeon_encounter_dracon", "boss", "DRACON", 48, 60, 65, 4, 5, NO_HARD_DECK, NONE, at({0}), Stem{15, 0, false}},
    {"downward_encounter_cardinal_sin", "opponent", "CARDINAL_SIN", 54, 66, 66, 4, 10, NO_HARD_DECK, NONE, at({0}), Stem{5, NEW, false}},
    {"downward_encounter_deity_despair", "boss", "DEITY_DESPAIR", 56, 66, 66, 4, 9, 17, at({6}), NONE, Stem{10, 0, false}},
    {"landlords_office_encounter_landlord_one", "opponent", "LANDLORD_ONE", 60, 52, 210, 4, 23, NO_HARD_DECK, at({0, 1}), NONE, NO_STEM},
    {"landlords_office_encounter_landlord_two", "boss", "LANDLORD_TWO", 60, 121, 2100, 4, 26, NO_HARD_DECK, at({0, 1}), NONE, NO_STEM},
};
// clang-format on

// The rooms whose decks are given in full; the other 47 are ours.
const std::map<std::string, std::pair<Cards, std::optional<Cards>>>& given_decks() {
    // Shared by both landlords, 23 cards as in the first one's row. It is declared before the map
    // because the map's initialiser reads it, and being static it can be used in the lambda below
    // without a capture.
    static const Cards landlord = {"185", "065", "174", "223", "220", "235", "153", "258",
                                   "158", "142", "189", "159", "001", "023", "027", "040",
                                   "001", "023", "027", "040", "205", "205", "205"};
    // Each value pairs the plain deck with the hard deck, where nullopt says that the room has no
    // hard deck. The biggest fan's empty braces are a deck that is present but holds no cards.
    static const std::map<std::string, std::pair<Cards, std::optional<Cards>>> decks = {
        {"tavern_encounter_bartender",
         {{"027", "028", "029", "030", "031", "032", "033", "034", "035", "036", "037", "038",
           "039", "149"},
          std::nullopt}},
        {"tavern_encounter_manager",
         {{"163", "174", "174", "174", "145", "037", "037", "031", "032", "033", "034", "035"},
          std::nullopt}},
        {"lounge_encounter_wizard",
         {{"169", "196", "196"}, Cards{"169", "196", "196", "196", "196"}}},
        {"underground_casino_encounter_dog",
         {{"067", "067", "002", "015", "028", "041"}, std::nullopt}},
        {"lounge_encounter_bouncer", {{"023", "205", "065"}, Cards{"023", "023", "065"}}},
        {"basement_encounter_alucard",
         {{"185", "159", "159", "128", "040", "041", "042", "043", "044", "045", "046",
           "047", "048", "049", "050", "051", "052", "062", "063", "064", "068"},
          Cards{"185", "159", "159", "159", "128", "040", "041", "042", "043", "044", "045",
                "046", "047", "048", "049", "050", "051", "052", "062", "063", "064", "068"}}},
        {"hope_encounter_deity_hope",
         {{"076", "258", "139", "065", "066", "067", "068", "065", "067", "169", "211"},
          Cards{"076", "258", "139", "065", "066", "067", "068", "065", "067", "169", "211", "076",
                "258", "139", "211"}}},
        {"downward_encounter_deity_despair",
         {{"001", "014", "027", "040", "157", "189", "158", "155", "142"},
          Cards{"001", "014", "027", "040", "157", "189", "158", "155", "142", "001", "014", "027",
                "040", "157", "189", "155", "142"}}},
        {"landlords_office_encounter_landlord_one", {landlord, std::nullopt}},
        {"landlords_office_encounter_landlord_two",
         {[] {
              // Works on a copy, so the first landlord's deck keeps its 23 cards. The three added
              // here make the 26 that the second landlord's row expects.
              Cards deck = landlord;
              deck.insert(deck.end(), {"165", "165", "165"});
              return deck;
          }(),
          std::nullopt}},
        {"lounge_encounter_gambler",
         {{"056", "044", "009", "027", "171", "123", "168"}, std::nullopt}},
        {"basement_encounter_collector",
         {{"182", "181", "073", "075", "153", "153", "153", "153", "008", "009", "068"},
          std::nullopt}},
        {"dungeon_encounter_collector",
         {{"272", "181", "222", "222", "222", "182", "073", "075", "153", "153", "153", "153"},
          std::nullopt}},
        {"vip_area_encounter_dj", {{"273"}, Cards{"273", "268"}}},
        {"underground_casino_encounter_biggest_fan", {{}, std::nullopt}},
    };
    // The map is static, so the reference stays good after the return and every call gives the
    // same object.
    return decks;
}

// Checks in both directions: the count finds an encounter in the catalogue that has no row, and
// the loop finds a row whose room differs. The loop alone would pass over an encounter that nobody
// added to the table.
TEST_F(RoomCatalogueTest, EveryEncounterMatchesItsRowOfTheTable) {
    ASSERT_EQ(kTable.size(), 62u);
    size_t encounters = 0;
    for (const auto& [id, record] : rooms.room_dictionary())
        encounters += record.is_encounter();
    EXPECT_EQ(encounters, kTable.size());

    for (const Row& row : kTable) {
        SCOPED_TRACE(row.id);
        const RoomRecord& r = room(row.id);
        EXPECT_EQ(r.type, row.type);
        EXPECT_EQ(r.name, "DIALOGUE_" + row.tag + "_NAME");
        // The tavern gambler is the one exception to the key pattern. Its name key is
        // DIALOGUE_GAMBLER_NAME, but its lines are under DIALOGUE_GAMBLER_TAVERN_START and
        // DIALOGUE_GAMBLER_TAVERN_END.
        const std::string lines = row.tag == "GAMBLER" ? "GAMBLER_TAVERN" : row.tag;
        EXPECT_EQ(r.start_dialogue, "DIALOGUE_" + lines + "_START");
        EXPECT_EQ(r.end_dialogue, "DIALOGUE_" + lines + "_END");
        EXPECT_EQ(r.sprite, row.sprite);
        EXPECT_EQ(r.healthpoints, row.healthpoints);
        EXPECT_EQ(r.chip_reward, row.chips);
        EXPECT_EQ(r.stand_point(), row.stand_point);
        // A record holds a stand point only where it is not the usual one.
        EXPECT_EQ(r.modified_stand_point.has_value(), row.stand_point != 4);
        // Fatal, because the deck is dereferenced on the next line. It ends the whole test, so the
        // rows after this one are not checked in that run.
        ASSERT_TRUE(r.deck);
        EXPECT_EQ(r.deck->size(), static_cast<size_t>(row.deck));
        EXPECT_EQ(r.hard_deck.has_value(), row.hard_deck != NO_HARD_DECK);
        // The check above does not stop the test, so the record's own deck is tested before use.
        // If the row expects none, -1 turns into the largest size_t and the size comparison fails
        // as well.
        if (r.hard_deck) {
            EXPECT_EQ(r.hard_deck->size(), static_cast<size_t>(row.hard_deck));
        }
        EXPECT_EQ(r.foils, row.foils);
        EXPECT_EQ(r.hard_foils, row.hard_foils);
        // Fatal on a mismatch, so that within the block below a stem in the row means that the
        // record has one to dereference.
        ASSERT_EQ(r.stem_data.has_value(), row.stem.has_value());
        if (row.stem) {
            EXPECT_EQ(r.stem_data->stem_index, row.stem->index);
            EXPECT_EQ(r.stem_data->replace_index, row.stem->replaces);
            EXPECT_EQ(r.stem_data->play_during_events, row.stem->in_events);
        }
        // Every foil lies inside the deck it is counted in.
        for (bool better_decks : {false, true})
            for (int position : r.foils_in_use(better_decks))
                EXPECT_LT(static_cast<size_t>(position), r.deck_in_use(better_decks).size())
                    << (better_decks ? "hard" : "plain") << " foil " << position;
    }
}

// Compares cards, order and repeats, where the table test sees only sizes. Order matters because
// foils are given as positions in the deck.
TEST_F(RoomCatalogueTest, TheFifteenGivenDecksAreExactlyAsWritten) {
    // A std::map drops a repeated key from its initialiser without a word, so the count also shows
    // that no room was entered twice.
    EXPECT_EQ(given_decks().size(), 15u);
    for (const auto& [id, decks] : given_decks()) {
        SCOPED_TRACE(id);
        // The deck must be present as well as equal: for the biggest fan an empty deck passes and
        // a missing one does not.
        EXPECT_EQ(room(id).deck, decks.first);
        EXPECT_EQ(room(id).hard_deck, decks.second);
    }
}

TEST_F(RoomCatalogueTest, OurDecksAreAllDifferentAndTheTavernsArePlain) {
    std::set<Cards> seen;
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.id);
        // Sorting a copy makes the comparison ignore order but keep repeats. Two decks with the
        // same cards in another order clash, while the landlords' decks differ by the second one's
        // three extra cards.
        Cards sorted = *room(row.id).deck;
        std::sort(sorted.begin(), sorted.end());
        // An empty deck has no cards to share, so it takes no part. In the table that is the
        // biggest fan's alone.
        if (!sorted.empty()) {
            EXPECT_TRUE(seen.insert(sorted).second) << "the same cards again";
        }
        // Finding the prefix at position 0 means that the id starts with it. Of the eight tavern
        // rooms the bartender and the manager have given decks, which leaves six to check.
        if (given_decks().count(row.id) || row.id.rfind("tavern_", 0) != 0) continue;
        // The tavern's own opponents: plain number and court cards, with one special card.
        int special = 0;
        for (const std::string& card : *room(row.id).deck) {
            const CardRecord* record = cards.find_card(card);
            ASSERT_NE(record, nullptr);
            // The negated bool adds 1 for each card that lacks the STANDARD attribute. The drunk's
            // deck of eight must therefore hold seven standard cards and one other.
            special += !record->has_attribute(CardList::STANDARD);
        }
        EXPECT_EQ(special, 1);
    }
}

TEST_F(RoomCatalogueTest, WithoutBetterDecksOnlySixRoomsAMetRunCanReachStartWithFoils) {
    std::vector<std::string> with_foils;
    for (const Row& row : kTable)
        if (!room(row.id).foils_in_use(false).empty() && row.id.rfind("landlords_office_", 0) != 0)
            with_foils.push_back(row.id);
    // ElementsAre checks order too, and the ids are gathered in table order, so moving rows of the
    // table can break this list. The landlords also start with foils but are left out by their
    // prefix above.
    EXPECT_THAT(with_foils,
                ElementsAre("lounge_encounter_bouncer", "hope_encounter_deity_hope",
                            "basement_encounter_alucard", "underground_casino_encounter_rain_man",
                            "dungeon_encounter_collector", "downward_encounter_deity_despair"));
    // With them: the rain man's hard foils against its only deck, the deity of hope's foils in
    // its hard deck, the landlords' own foils.
    EXPECT_THAT(room("underground_casino_encounter_rain_man").foils_in_use(true),
                ElementsAre(0, 1, 7));
    // With better decks asked for and no hard deck in the record, the plain nine cards stay in
    // use, so hard foil 7 still falls inside them.
    EXPECT_EQ(room("underground_casino_encounter_rain_man").deck_in_use(true).size(), 9u);
    // The opposite case: the hard deck of 15 is in use, but there are no hard foils, so the plain
    // ones apply. Deck and foils fall back independently of each other.
    EXPECT_THAT(room("hope_encounter_deity_hope").foils_in_use(true), ElementsAre(0, 1, 2));
    EXPECT_EQ(room("hope_encounter_deity_hope").deck_in_use(true).size(), 15u);
    for (const char* landlord :
         {"landlords_office_encounter_landlord_one", "landlords_office_encounter_landlord_two"})
        EXPECT_THAT(room(landlord).foils_in_use(true), ElementsAre(0, 1));
}

// States the patterns behind the rows as rules, so that a wrong value entered in both the table
// and the catalogue can still be caught here.
TEST_F(RoomCatalogueTest, BossesGamblersAndTheOddRoomsAsTheTableSumsThemUp) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.id);
        const RoomRecord& r = room(row.id);
        const bool landlord = row.id.rfind("landlords_office_", 0) == 0;
        if (r.type == "boss") {
            const bool deity = row.tag.rfind("DEITY_", 0) == 0;
            // Seven of the ten bosses have hard foils; the two deities and the second landlord do
            // not.
            EXPECT_EQ(r.hard_foils.has_value(), !deity && row.tag != "LANDLORD_TWO");
            // The landlords have no stem data, so the second one, a boss, must be skipped before
            // the dereference.
            if (!landlord) {
                EXPECT_EQ(r.stem_data->replace_index, row.tag == "CELEB" ? 5 : 0);
            }
        }
        // The prefix covers the tavern's plain GAMBLER tag and the six with a floor added. Of
        // these seven only the casino's does not play during events.
        if (row.tag.rfind("GAMBLER", 0) == 0) {
            EXPECT_EQ(r.stem_data->play_during_events, row.tag != "GAMBLER_CASINO");
        }
        // Stands outside the boss branch because the first landlord is of type opponent and must
        // lack stem data too.
        EXPECT_EQ(r.stem_data.has_value(), !landlord);
    }
    EXPECT_EQ(room("lounge_encounter_paparazza").chip_reward, 0);
    EXPECT_EQ(room("underground_casino_encounter_pit_boss").chip_reward, 0);
    EXPECT_EQ(room("underground_casino_encounter_hungover").chip_reward, 1);
    EXPECT_EQ(room("vip_area_encounter_rapper").chip_reward, 7);
    const RoomRecord& fan = room("underground_casino_encounter_biggest_fan");
    EXPECT_TRUE(fan.deck->empty());
    // Tests that both lists are absent, not merely empty. No position could lie inside a deck
    // without cards.
    EXPECT_FALSE(fan.foils || fan.hard_foils);
}

}  // namespace
}  // namespace game
