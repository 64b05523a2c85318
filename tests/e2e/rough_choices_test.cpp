// The rough player's picks between duels are what a sensible player makes of its hit points and
// chips: a paid rest while hurt (the best it can pay), the free one while healthy, a blow taken
// only while fit, chips given up rather than cards when they are few, and a removal that takes
// the worst card of the deck.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/events/event_rooms_install.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

RunBot::Options seeded_choices() {
    RunBot::Options o;
    o.choice_seed = 11;
    return o;
}

struct RoomAtPurse {
    const char* why;
    const char* room_id;
    int hitpoints;
    int chips;
    // After the room.
    int hitpoints_after;
    int chips_after;
    int deck_change;
};

class RoughChoiceTest : public RunScreenTest, public ::testing::WithParamInterface<RoomAtPurse> {};

TEST_P(RoughChoiceTest, ThePickFitsTheHitPointsAndChips) {
    const RoomAtPurse& c = GetParam();
    game::install_event_rooms(game.tree());
    RunBot bot(game, seeded_choices());
    ASSERT_TRUE(bot.start_at_room(c.room_id)) << bot.describe();
    game::RunState& run = bot.screen()->state;
    run.player_max_hitpoints = 100;
    run.player_hitpoints = c.hitpoints;
    run.player_chips = c.chips;
    const int deck_before = run.deck.size();
    ASSERT_TRUE(bot.play_room()) << bot.describe();
    ASSERT_TRUE(bot.at_room_offer()) << bot.describe();
    const game::RunState& after = bot.screen()->state;
    EXPECT_EQ(after.player_hitpoints, c.hitpoints_after);
    EXPECT_EQ(after.player_chips, c.chips_after);
    EXPECT_EQ(after.deck.size() - deck_before, c.deck_change);
    game::set_event_scene_maker({});
}

INSTANTIATE_TEST_SUITE_P(
    BetweenDuels, RoughChoiceTest,
    ::testing::Values(
        RoomAtPurse{"SuiteWhileHurt", "tavern_event_stay_a_night", 50, 200, 65, 135, 0},
        RoomAtPurse{"PlainRoomWhenTheSuiteIsTooDear", "tavern_event_stay_a_night", 50, 50, 58, 5,
                    -1},
        RoomAtPurse{"SofaWhenNothingElseIsPaid", "tavern_event_stay_a_night", 50, 20, 53, 20, 0},
        RoomAtPurse{"SofaWhileHealthy", "tavern_event_stay_a_night", 100, 200, 100, 200, 0},
        RoomAtPurse{"TheBlowWhileFit", "dungeon_event_trolley_problem", 90, 0, 75, 0, 0},
        RoomAtPurse{"TheCardsWhileLow", "dungeon_event_trolley_problem", 40, 0, 40, 0, -2},
        RoomAtPurse{"FewChipsGoRatherThanCards", "head_office_event_taxes", 90, 50, 80, 0, 0},
        RoomAtPurse{"CardsGoRatherThanManyChips", "head_office_event_taxes", 90, 500, 90, 500, -3},
        RoomAtPurse{"TheCheapDrink", "tavern_event_have_a_drink", 90, 200, 87, 200, -1}),
    [](const ::testing::TestParamInfo<RoomAtPurse>& info) { return std::string(info.param.why); });

// A removal takes the card whose text harms its holder, not a good one.
class RoughRemovalTest : public RunScreenTest {};

TEST_F(RoughRemovalTest, TheDrinksRemovalTakesTheCursedCard) {
    constexpr const char* CURSED = "296";  // the other side gains shield when it is played
    game::install_event_rooms(game.tree());
    RunBot bot(game, seeded_choices());
    ASSERT_TRUE(bot.start_at_room("tavern_event_have_a_drink")) << bot.describe();
    game::RunState& run = bot.screen()->state;
    run.deck.logically_add_card_to_deck(game::RunDeckCard{CURSED}, 4);
    ASSERT_TRUE(bot.play_room()) << bot.describe();
    const std::vector<std::string> deck = bot.screen()->state.deck.player_deck();
    EXPECT_EQ(std::count(deck.begin(), deck.end(), CURSED), 0) << bot.describe();
    EXPECT_EQ(deck.size(), 13u);
    game::set_event_scene_maker({});
}

}  // namespace
}  // namespace run_screen_test
