// The opponent an encounter room hands to the encounter: decks and foils under the difficulty,
// the extra cards some opponents take from the run, hit points and fixed bust limits.

#include "game/run/opponent_set_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/run/room_ids.h"
#include "game/run/run_state.h"
#include "tests/run/room_catalogue_fixture.h"

namespace game::testing {
namespace {

// Adds a player run with a deck of known size to the catalogue fixture, so the tests can compare
// what an opponent takes from the run with what the run holds.
class OpponentSetUpTest : public RoomCatalogueTest {
  protected:
    // Ids alternate between "001" and "002", and only index 1 is a foil: size 6 gives one foil
    // among six cards, size 0 gives an empty deck that has nothing to hand to an opponent.
    RunState run_with_deck(int size) {
        RunState run;
        run.deck = RunDeck(&cards);
        std::vector<RunDeckCard> deck;
        for (int i = 0; i < size; ++i) {
            RunDeckCard card;
            card.card_id = i % 2 == 0 ? "001" : "002";
            card.foil = i == 1;
            deck.push_back(card);
        }
        EXPECT_TRUE(run.deck.assign_cards(deck));
        return run;
    }
};

TEST_F(OpponentSetUpTest, HardFoilsApplyUnderTheBetterDecksChipsAlsoWithoutAHardDeck) {
    RoomRecord record;
    record.type = "opponent";
    record.name = "DIALOGUE_TAVERN_OPPONENT_NAME";
    record.healthpoints = 30;
    // Foil lists hold indexes into the deck, not card ids. With three cards, {0} becomes {true,
    // false, false} and {2} becomes {false, false, true}.
    record.deck = std::vector<std::string>{"001", "002", "003"};
    record.foils = std::vector<int>{0};
    record.hard_foils = std::vector<int>{2};
    // The chip id only labels a failure. The call under test receives just the flag, so the rows
    // for 103 and 104 expect the same result.
    struct Case {
        const char* chip;
        bool better_decks;
        std::vector<bool> foils;
    };
    const RunState run = run_with_deck(0);
    for (const Case& c : {Case{"none", false, {true, false, false}},
                          Case{"103", true, {false, false, true}},
                          Case{"104", true, {false, false, true}}}) {
        SCOPED_TRACE(c.chip);
        const OpponentSetUp opponent = set_up_opponent("any_room", record, run, c.better_decks);
        EXPECT_EQ(opponent.deck, (std::vector<std::string>{"001", "002", "003"}));
        EXPECT_EQ(opponent.foil_cards, c.foils);
        EXPECT_EQ(opponent.x_values, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(opponent.health_points, 30);
        EXPECT_EQ(opponent.stand_point, RoomRecord::DEFAULT_STAND_POINT);
    }
    // A hard deck replaces the deck under the chips only.
    record.hard_deck = std::vector<std::string>{"004", "005"};
    EXPECT_EQ(set_up_opponent("any_room", record, run, true).deck,
              (std::vector<std::string>{"004", "005"}));
    EXPECT_EQ(set_up_opponent("any_room", record, run, false).deck.size(), 3u);
}

TEST_F(OpponentSetUpTest, TheDjTakesEveryThirdCardOfTheDeckFromTheFirst) {
    const std::string dj(VipAreaRooms::ENCOUNTER_DJ);
    const RoomRecord& record = room(dj);
    RunState run = run_with_deck(10);
    // The ids are "001" to "005" followed by "010" five times. Positions 0, 3, 6 and 9 therefore
    // expect "001", "004", "010" and "010".
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(i < 5 ? "00" + std::to_string(i + 1) : "010");
    std::vector<RunDeckCard> deck;
    for (const std::string& id : ids) deck.push_back({id});
    ASSERT_TRUE(run.deck.assign_cards(deck));
    const OpponentSetUp opponent = set_up_opponent(dj, record, run, false);
    const size_t own = record.deck_in_use(false).size();
    // The taken cards are appended after the room's own deck. The size has to be asserted first,
    // because the iterator arithmetic below would run past the end of a shorter deck.
    ASSERT_EQ(opponent.deck.size(), own + 4);
    EXPECT_EQ(std::vector<std::string>(opponent.deck.begin() + static_cast<long>(own),
                                       opponent.deck.end()),
              (std::vector<std::string>{ids[0], ids[3], ids[6], ids[9]}));
    // Foil flags run parallel to the deck, so each appended card needs a flag too.
    EXPECT_EQ(opponent.foil_cards.size(), opponent.deck.size());
}

TEST_F(OpponentSetUpTest, TheBiggestFanPlaysThePlayersDeckWithItsFoilsAndItsHitPoints) {
    const std::string fan(UndergroundCasinoRooms::ENCOUNTER_BIGGEST_FAN);
    const RoomRecord& record = room(fan);
    ASSERT_TRUE(record.has_unknown_healthpoints());
    // Six cards include the foil at index 1, so a foil list that was merely padded with false
    // would not match the player's.
    RunState run = run_with_deck(6);
    run.player_hitpoints = 37;
    const OpponentSetUp opponent = set_up_opponent(fan, record, run, false);
    const size_t own = record.deck_in_use(false).size();
    EXPECT_EQ(std::vector<std::string>(opponent.deck.begin() + static_cast<long>(own),
                                       opponent.deck.end()),
              run.deck.player_deck());
    EXPECT_EQ(std::vector<bool>(opponent.foil_cards.begin() + static_cast<long>(own),
                                opponent.foil_cards.end()),
              run.deck.player_foil_cards());
    // The record leaves the hit points unknown, so the 37 can only come from the run.
    EXPECT_EQ(opponent.health_points, 37);
}

TEST_F(OpponentSetUpTest, TheRunMemoryGoesToTheCollectorsTheGamblerAndTheLandlord) {
    // The run's own deck stays empty, so the extra cards can come only from the three lists filled
    // below.
    RunState run = run_with_deck(0);
    run.collector_extra_cards = {"011"};
    run.memory_extra_cards = {"012", "013"};
    run.fortune_teller_cards = {std::string("014"), std::nullopt, std::string("015")};
    struct Case {
        std::string_view room;
        std::vector<std::string> extra;
    };
    // The room id selects the list, not the kind of opponent: the tavern's gambler gets nothing
    // although the list that feeds the lounge's gambler is filled.
    for (const Case& c : {Case{BasementRooms::ENCOUNTER_COLLECTOR, {"011"}},
                          Case{DungeonRooms::ENCOUNTER_COLLECTOR, {"011"}},
                          Case{LoungeRooms::ENCOUNTER_GAMBLER, {"012", "013"}},
                          // A fortune teller's gap is no card.
                          Case{LandlordsOfficeRooms::ENCOUNTER_LANDLORD_ONE, {"014", "015"}},
                          Case{LandlordsOfficeRooms::ENCOUNTER_LANDLORD_TWO, {"014", "015"}},
                          Case{TavernRooms::ENCOUNTER_GAMBLER, {}}}) {
        SCOPED_TRACE(std::string(c.room));
        const RoomRecord& record = room(std::string(c.room));
        const OpponentSetUp opponent = set_up_opponent(c.room, record, run, false);
        const size_t own = record.deck_in_use(false).size();
        ASSERT_EQ(opponent.deck.size(), own + c.extra.size());
        EXPECT_EQ(std::vector<std::string>(opponent.deck.begin() + static_cast<long>(own),
                                           opponent.deck.end()),
                  c.extra);
        EXPECT_EQ(opponent.foil_cards.size(), opponent.deck.size());
    }
}

// Asks for the set-up of each encounter in the catalogue, so a further opponent with a fixed limit
// fails here as surely as a lost one.
TEST_F(OpponentSetUpTest, ExactlyFourOpponentsKeepTheirBustLimitFixed) {
    const RunState run = run_with_deck(0);
    std::vector<std::string> fixed;
    for (const auto& [id, record] : rooms.room_dictionary())
        if (record.is_encounter() && set_up_opponent(id, record, run, false).bust_limit_fixed)
            fixed.push_back(record.name);
    // Names are compared instead of ids, and rooms that share a name count once. Sorting comes
    // first because std::unique only drops neighbouring duplicates, and the expected list is in
    // sorted order.
    std::sort(fixed.begin(), fixed.end());
    fixed.erase(std::unique(fixed.begin(), fixed.end()), fixed.end());
    EXPECT_EQ(fixed, (std::vector<std::string>{
                         "DIALOGUE_DEITY_DESPAIR_NAME", "DIALOGUE_DEITY_HOPE_NAME",
                         "DIALOGUE_LANDLORD_ONE_NAME", "DIALOGUE_LANDLORD_TWO_NAME"}));
}

}  // namespace
}  // namespace game::testing
