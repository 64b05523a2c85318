// The game from its first screen, as a player plays it: the boot screen, the title, a new game
// or Continue, the starting deck, the rooms to the end of the run and back to the title, and the
// pause menu, all through the pointer, the keys and the pad (tests/support/front_end_player.h;
// rooms and encounters by the shared run bot). Each case prints its figures of rooms played and
// game time. New games keep their random streams (fixed or seeded by the case), so every case
// plays the same run each time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/wait_registry.h"
#include "engine/input/input_event.h"
#include "game/events/event_scene.h"
#include "game/run/run_screen.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "tests/support/front_end_player.h"
#include "tests/support/headless_game.h"
#include "tests/support/run_bot.h"

namespace {

using hitstand_test::FrontEndPlayer;
using hitstand_test::RunBot;

class ScriptedPlayerTest : public ::testing::Test {
  protected:
    ScriptedPlayerTest() {
        engine::set_debug_build(false);
        engine::set_feature("test_build", false);
        game.services().meta.create_meta_progression_file();
        game.services().rng.keep_fixed = true;
    }
    // Figures of the game alone, the same on every run (the test's own time is gtest's).
    ~ScriptedPlayerTest() override {
        std::printf("[ figures  ] %d rooms played, %.1f s of game time\n", player.rooms_played,
                    player.seconds());
    }

    // From the boot screen to the run's first room.
    void new_game() {
        ASSERT_TRUE(player.boot_to_title());
        ASSERT_EQ(player.title_card(FrontEndPlayer::CONTINUE), nullptr);
        ASSERT_TRUE(player.title_choose(FrontEndPlayer::NEW_GAME));
        ASSERT_TRUE(player.choose_starting_deck());
    }

    // Back at the title after the run's end, with nothing to continue.
    void expect_back_at_the_title() {
        ASSERT_TRUE(player.leave_end_of_run_screen());
        EXPECT_NE(player.title_card(FrontEndPlayer::NEW_GAME), nullptr);
        EXPECT_EQ(player.title_card(FrontEndPlayer::CONTINUE), nullptr);
        EXPECT_TRUE(game.rests_at_decision_point()) << player.report("title");
    }

    game::EventScene* open_event() const {
        game::RunScreen* run = player.run_screen();
        if (run == nullptr) return nullptr;
        for (engine::Node* child : run->get_children())
            if (auto* event = dynamic_cast<game::EventScene*>(child))
                if (!child->is_queued_for_deletion()) return event;
        return nullptr;
    }

    std::vector<std::string> win_a_run(const std::string& path, uint64_t seed);

    bool played(const RunBot& bot, const std::string& room) const {
        return std::find(bot.rooms.begin(), bot.rooms.end(), room) != bot.rooms.end();
    }

    hitstand_test::HeadlessGame game;
    FrontEndPlayer player{game};
};

TEST_F(ScriptedPlayerTest, FromTheBootScreenANewGameReachesItsFirstRoomAndPausesThere) {
    ASSERT_TRUE(player.boot_to_title());
    EXPECT_TRUE(game.rests_at_decision_point()) << player.report("title");
    EXPECT_EQ(player.title_card(FrontEndPlayer::CONTINUE), nullptr);
    ASSERT_TRUE(player.title_choose(FrontEndPlayer::NEW_GAME));
    ASSERT_TRUE(player.choose_starting_deck());
    game::EventScene* room = open_event();
    ASSERT_NE(room, nullptr) << player.report("first room");
    const std::vector<game::EventChoicePoint> offer = room->offered_choices();
    ASSERT_TRUE(player.pause_and_resume());
    EXPECT_EQ(open_event(), room);
    EXPECT_EQ(room->offered_choices().size(), offer.size()) << player.report("after resume");
}

// Paused while the room's cards move: the game rests at the pause menu's decision, not busy with
// an animation that waits for the resume; after it the room ends and the next one begins.
TEST_F(ScriptedPlayerTest, AGamePausedInTheMiddleOfAnAnimationRestsAtThePauseMenu) {
    new_game();
    game::EventScene* room = open_event();
    ASSERT_NE(room, nullptr) << player.report("first room");
    const std::vector<game::EventChoicePoint> offer = room->offered_choices();
    ASSERT_FALSE(offer.empty()) << player.report("first room");
    player.click_at(offer.front().point);
    game.input().tap_action("ui_cancel");
    game.step();
    game.step();
    ASSERT_TRUE(game.tree().is_paused()) << player.report("pause");
    EXPECT_TRUE(game.run_until_idle(5.0));
    EXPECT_TRUE(game.rests_at_decision_point()) << player.report("paused mid-animation");
    game.input().pad_button(engine::PadButton::Start, true);
    game.step();
    game.input().pad_button(engine::PadButton::Start, false);
    ASSERT_TRUE(player.play_until("resume", [&] { return open_event() == nullptr; }));
    EXPECT_TRUE(player.rest("the next room"));
    EXPECT_FALSE(game.tree().is_paused());
}

// A test build: every encounter ends by the kill cheat; from a new game at the boot screen along
// the path to the won-run screen and back to the title, the random streams seeded as the run
// bot seeds its runs. The floors played, in order.
std::vector<std::string> ScriptedPlayerTest::win_a_run(const std::string& path, uint64_t seed) {
    engine::set_feature("test_build", true);
    for (const game::SeededRNG::Stream& stream : game::SeededRNG::STREAMS)
        (game.services().rng.*stream.member).set_seed(seed++ * 0x9E3779B97F4A7C15ull);
    new_game();
    RunBot bot(game);
    EXPECT_EQ(player.play_run(bot, {.kill_cheat = true, .path = path}), RunBot::End::WON)
        << bot.describe();
    EXPECT_GT(player.encounters_killed, 5);
    expect_back_at_the_title();
    return bot.floors;
}

TEST_F(ScriptedPlayerTest, AGoldenPathUpWithTheKillCheatWinsTheRunAndReturnsToTheTitle) {
    EXPECT_EQ(win_a_run("up", 1),
              (std::vector<std::string>{"tavern", "lounge", "vip_area", "head_office", "upward"}));
}

TEST_F(ScriptedPlayerTest, APathDownWinsTheRun) {
    EXPECT_EQ(win_a_run("down", 1),
              (std::vector<std::string>{"tavern", "basement", "underground_casino", "dungeon",
                                        "downward"}));
}

// One hit point at every encounter: the first one is lost, the lost-run screen leads to the
// title, which offers no Continue.
TEST_F(ScriptedPlayerTest, ALossEndsTheRunAndTheTitleOffersNoContinue) {
    new_game();
    RunBot::Options options;
    options.encounter_hitpoints = 1;
    RunBot bot(game, options);
    EXPECT_EQ(player.play_run(bot, {}), RunBot::End::LOST) << bot.describe();
    expect_back_at_the_title();
}

// Quit to the title and Continue, twice: the same rooms are offered each time.
TEST_F(ScriptedPlayerTest, ContinueTwiceFromOneSaveOffersTheSameRooms) {
    new_game();
    RunBot bot(game);
    ASSERT_TRUE(player.play_run_until(bot, {}, [&] { return !player.offered_rooms().empty(); }))
        << bot.describe();
    const std::vector<std::string> first = player.offered_room_names();
    ASSERT_FALSE(first.empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(player.quit_to_title());
        ASSERT_NE(player.title_card(FrontEndPlayer::CONTINUE), nullptr) << player.report("title");
        ASSERT_TRUE(player.title_choose(FrontEndPlayer::CONTINUE));
        EXPECT_EQ(player.offered_room_names(), first) << player.report("continued offer");
    }
}

// The last floor up with difficulty chip "104": the landlord's office follows it, and the run
// is won there. Continued from a save at the start of the last floor, not played from the
// tavern.
TEST_F(ScriptedPlayerTest, WithChip104TheLandlordsOfficeFollowsTheLastFloorAndEndsTheRun) {
    engine::set_feature("test_build", true);
    game::RunState run = game::RunState::new_run();
    run.deck = game::RunDeck(&game.services().cards);
    std::vector<game::RunDeckCard> cards;
    for (const char* id : {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010"})
        cards.push_back({id});
    ASSERT_TRUE(run.deck.assign_cards(cards));
    run.player_starting_deck = "hearts";
    run.floor_name = "upward";
    run.floor_path = "up";
    run.encounter_count = 0;
    ASSERT_TRUE(run.add_new_player_relic("104"));
    ASSERT_EQ(game.services().run_save.save_game(run, game.services().rng), engine::IoStatus::Ok);

    ASSERT_TRUE(player.boot_to_title());
    ASSERT_TRUE(player.title_choose(FrontEndPlayer::CONTINUE));
    RunBot bot(game);
    EXPECT_EQ(player.play_run(bot, {.kill_cheat = true}), RunBot::End::WON) << bot.describe();
    EXPECT_EQ(bot.floors, (std::vector<std::string>{"upward", "landlords_office"}));
    EXPECT_TRUE(played(bot, "landlords_office_encounter_landlord_two")) << bot.describe();
    expect_back_at_the_title();
}

}  // namespace
