// Two clicks in one frame (a frame that stalled while the player clicked twice) act once: on
// every choice that a room, a choice screen or the room offer shows when it first waits for the
// player, the run after two clicks in one frame is the run after one click.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/event_rooms_install.h"
#include "game/events/event_scene.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/run_bot.h"

namespace run_screen_test {
namespace {

using hitstand_test::RunBot;

// Enough for every paid choice, and hit points a heal can raise.
constexpr int kChips = 500;
constexpr int kHitpoints = 60;

// What a click may change on the run.
std::string run_numbers(const RunScreen& screen) {
    const RunState& run = screen.state;
    std::string out =
        std::to_string(run.player_hitpoints) + "/" + std::to_string(run.player_max_hitpoints) +
        " hp, " + std::to_string(run.player_chips) + " chips, slot " +
        std::to_string(run.encounter_count) + " (" + screen.current_room_id + "), deck";
    for (const game::RunDeckCard& card : run.deck.cards())
        out += " " + card.card_id + "x" + std::to_string(card.x_value);
    out += ", relics";
    for (const std::string& relic : run.player_relics)
        out += " " + relic;
    return out;
}

class TwoClicksTest : public RunScreenTest, public ::testing::WithParamInterface<const char*> {
  protected:
    TwoClicksTest() { game::install_event_rooms(game.tree()); }
    ~TwoClicksTest() override { game::set_event_scene_maker({}); }

    // The run just before the screen under test: a choice screen, the room offer, or a room
    // (by id) offered alone.
    void make_save(RunBot& bot, std::string_view screen) {
        if (screen == STARTING_DECK) {
            bot.open_new_run();
        } else if (screen == REWARDS || screen == ROOM_OFFER) {
            bot.open_new_run();
            ASSERT_TRUE(bot.play_until([&] { return bot.at_room_offer(); })) << bot.describe();
            if (screen == REWARDS) {
                // As after a won encounter of the lounge.
                RunState& run = bot.screen()->state;
                run.floor_name = "lounge";
                run.encounter_count = 3;
                run.floor_rooms_array = services().rooms.order_array("lounge");
                run.this_opponent_defeated = true;
            }
        } else {
            ASSERT_TRUE(bot.start_at_room(screen)) << bot.describe();
        }
        ASSERT_NE(bot.screen(), nullptr);
        RunState& run = bot.screen()->state;
        run.player_chips = kChips;
        run.player_hitpoints = kHitpoints;
        saved_ = run;
        rng_ = services().rng;
        room_ = screen != STARTING_DECK && screen != REWARDS && screen != ROOM_OFFER;
    }
    // The screen from the save, played up to its first offer of choices.
    std::vector<game::EventChoicePoint> open_room(RunBot& bot) {
        services().rng = rng_;
        write_save(saved_);
        bot.continue_saved_run();
        const size_t started = bot.rooms.size();
        const bool reached = bot.play_until([&] {
            return (!room_ || (bot.rooms.size() > started && !bot.at_room_offer())) &&
                   !bot.offered_points().empty();
        });
        EXPECT_TRUE(reached) << bot.describe();
        return reached ? bot.offered_points() : std::vector<game::EventChoicePoint>{};
    }
    // The run once the choice has been clicked `clicks` times in one frame and the game rests.
    std::string after_clicks(RunBot& bot, const std::string& choice, int clicks) {
        for (const game::EventChoicePoint& point : open_room(bot)) {
            if (point.name != choice) continue;
            // From outside onto the choice, as a hand moves.
            game.input().move_pointer({639, 200});
            game.step();
            game.input().move_pointer(point.point);
            game.step();
            for (int i = 0; i < clicks; ++i) {
                game.input().press_mouse(point.point);
                game.input().release_mouse(point.point);
            }
            game.step();
            EXPECT_TRUE(game.run_until_idle()) << bot.describe();
            return bot.screen() ? run_numbers(*bot.screen()) : std::string("no run screen");
        }
        ADD_FAILURE() << choice << " is not offered the second time";
        return {};
    }

    static constexpr std::string_view STARTING_DECK = "starting deck";
    static constexpr std::string_view REWARDS = "rewards";
    static constexpr std::string_view ROOM_OFFER = "room offer";

    RunState saved_;
    game::SeededRNG rng_;
    bool room_ = false;
};

TEST_P(TwoClicksTest, EveryChoiceOfTheRoomActsOnce) {
    RunBot bot(game);
    make_save(bot, GetParam());
    if (HasFatalFailure()) return;

    const std::vector<game::EventChoicePoint> offered = open_room(bot);
    ASSERT_FALSE(offered.empty());
    for (const game::EventChoicePoint& choice : offered) {
        SCOPED_TRACE(choice.name);
        const std::string once = after_clicks(bot, choice.name, 1);
        EXPECT_EQ(after_clicks(bot, choice.name, 2), once);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRoomWithChoices, TwoClicksTest,
    ::testing::Values("starting deck", "rewards", "room offer", "basement_event_crypto_bro",
                      "basement_event_loot_box", "basement_event_trade_offer",
                      "dungeon_event_collector_specific", "dungeon_event_counterfeiter",
                      "dungeon_event_surrounded", "dungeon_event_trolley_problem",
                      "head_office_event_card_printer", "head_office_event_layoffs",
                      "head_office_event_taxes", "lounge_event_flip_a_coin", "lounge_event_memory",
                      "lounge_event_sofa_sleeper", "lounge_event_three_card_monte",
                      "shop_eight_cards", "shop_card_removal", "shop_special_only",
                      "shop_rerollable", "shop_unchosen",
                      "tavern_event_counterfeiter_increase_decrease", "tavern_event_fortune_teller",
                      "tavern_event_have_a_drink", "tavern_event_relic_reward",
                      "tavern_event_stay_a_night", "underground_casino_event_crown_anchor",
                      "underground_casino_event_roulette", "vip_area_event_change_direction",
                      "vip_area_event_collector_heal", "vip_area_event_fortune_teller_two",
                      "vip_area_event_go_fish", "landlords_office_event_fortune_teller_three"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace run_screen_test
