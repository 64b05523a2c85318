// The scripted player meets each card-game room (the three fortune-teller visits, memory,
// three-card monte, go fish) in a run started at that room, and plays it to its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/catalogue/card_list.h"
#include "game/events/event_rooms_install.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/run/run_state.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;
using Slots = std::vector<std::optional<std::string>>;

class CardGameRoomsTest : public RunScreenTest {
  protected:
    int tarots_in(const game::RunState& run) {
        const auto& tarots = game.services().cards.tarot_cards();
        const auto& deck = run.deck.player_deck();
        return static_cast<int>(std::count_if(deck.begin(), deck.end(), [&](const std::string& id) {
            return std::find(tarots.begin(), tarots.end(), id) != tarots.end();
        }));
    }
};

TEST_F(CardGameRoomsTest, TheScriptedPlayerMeetsEachRoomAndEndsIt) {
    struct Case {
        const char* room;
        // What the earlier fortune tellers left, where it matters.
        std::optional<Slots> stored;
        // What the room leaves, where it is fixed.
        std::optional<Slots> left;
        // The tarots and the cards the deck gains. A fortune teller's room runs on to the next
        // floor, whose first rooms may add cards of their own.
        int tarots_gained;
        int cards_gained;
    };
    const Case cases[] = {
        {"tavern_event_fortune_teller", std::nullopt, std::nullopt, 1, 0},
        {"vip_area_event_fortune_teller_two",
         Slots{std::string("130"), std::nullopt, std::string("290")},
         Slots{std::nullopt, std::nullopt, std::string("139")}, 1, 0},
        {"landlords_office_event_fortune_teller_three",
         Slots{std::nullopt, std::nullopt, std::string("139")}, Slots{std::string("290")}, 0, 0},
        {"lounge_event_memory", std::nullopt, std::nullopt, 0, 0},
        {"lounge_event_three_card_monte", std::nullopt, std::nullopt, 0, 0},
        {"vip_area_event_go_fish", std::nullopt, std::nullopt, 0, 5},
    };
    game::install_event_rooms(game.tree());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        RunBot bot(game);
        ASSERT_TRUE(bot.start_at_room(c.room)) << bot.describe();
        game::RunState& run = bot.screen()->run_state();
        if (c.stored) run.fortune_teller_cards = *c.stored;
        const int deck_before = run.deck.size();
        const int tarots_before = tarots_in(run);
        ASSERT_TRUE(bot.play_room()) << bot.describe();
        EXPECT_NE(std::find(bot.rooms.begin(), bot.rooms.end(), c.room), bot.rooms.end());
        game::RunState& after = bot.screen()->run_state();
        if (c.left) {
            EXPECT_EQ(after.fortune_teller_cards, *c.left);
        }
        EXPECT_EQ(tarots_in(after), tarots_before + c.tarots_gained);
        if (c.cards_gained > 0) {
            EXPECT_EQ(after.deck.size(), deck_before + c.cards_gained);
        }
    }
    game::set_event_scene_maker({});
}

}  // namespace
}  // namespace run_screen_test
