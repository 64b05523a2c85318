#pragma once

// A scripted player for the screens around a run: the boot screen, the title, the starting deck
// and the pause menu. It plays them as a person does, through the pointer, the keys and the pad,
// so every answer passes the input gate (nothing calls a screen's handler or emits a card's
// signal). Every screen has a watchdog: a screen that neither reaches what the player waits for
// nor rests at a decision within its game time fails the test with the interaction state, the
// open speech line and the pending waits.
//
//     HeadlessGame game;
//     FrontEndPlayer player(game);       // the game's screens, as the binary registers them
//     ASSERT_TRUE(player.boot_to_title());
//     ASSERT_TRUE(player.title_choose(FrontEndPlayer::NEW_GAME));
//     ASSERT_TRUE(player.choose_starting_deck());
//     RunBot bot(game);
//     EXPECT_EQ(player.play_run(bot, {.kill_cheat = true}), RunBot::End::WON);
//
// Through a run it answers the next-floor screen (by the policy's path) and the room offers (the
// first room) by the pointer itself, and leaves the rest to the shared run bot (run_bot.h): the
// other choice screens, speech lines, rooms by its policy table, and encounters; with the kill
// cheat (a test build) it ends every encounter by the cheat's key instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/run_bot.h"

namespace engine {
class Input;
class Node;
class Node2D;
}  // namespace engine

namespace game {
class Card;
class ChoiceUI;
class RunScreen;
struct RunState;
class StandardButton;
class TitleScreen;
}  // namespace game

namespace hitstand_test {

class HeadlessGame;

class FrontEndPlayer {
  public:
    static constexpr std::string_view CONTINUE = "TITLE_CONTINUE";
    static constexpr std::string_view NEW_GAME = "TITLE_NEW_GAME";
    // Game time one screen may take before the watchdog fails it.
    static constexpr double SCREEN_SECONDS = 60.0;

    // Registers the game's screens and the pause menu with the game's tree, and gives it an
    // engine::Input when it has none.
    explicit FrontEndPlayer(HeadlessGame& game);
    ~FrontEndPlayer();
    FrontEndPlayer(const FrontEndPlayer&) = delete;
    FrontEndPlayer& operator=(const FrontEndPlayer&) = delete;

    // --- the screens ---
    // The binary's first screen, the boot screen, played until the title's menu rests.
    bool boot_to_title();
    // Clicks a title card (New game over a save is held until its animation ends) and plays
    // until the run screen rests at its first decision.
    bool title_choose(std::string_view card);
    // On the starting deck screen (after the testing room's done button in a test build): the
    // first open deck, a difficulty chip when they are dealt,
    // then the confirm button; played until the run's first room rests.
    bool choose_starting_deck();
    // "ui_cancel" opens the pause menu; then its Quit card, played until the title rests.
    bool quit_to_title();
    // "ui_cancel" opens the pause menu and the pad's cancel button closes it again.
    bool pause_and_resume();

    // --- a run ---
    // A rough player's disturbances, each made at seeded random moments (seed 0: none). With
    // them the player also checks the run after every room and after every Continue (rough
    // mode, front_end_player_rough.cpp).
    struct Disturbances {
        uint64_t seed = 0;
        // A pause and resume in a frame where the game is busy; and in the frame right after
        // a screen asked for a state.
        double pause_per_busy_frame = 0.004;
        double pause_after_request = 0.2;
        // At a rest: the deck view opened and closed, the settings opened from the pause menu
        // and closed, the pointer left resting where the next cards will land.
        double deck_view = 0.04;
        double settings = 0.02;
        double resting_pointer = 0.15;
        // At a room offer, and at any other rest: quit to the title and continue.
        double quit_at_offer = 0.15;
        double quit_elsewhere = 0.01;
    };
    struct RunPolicy {
        // Every encounter is ended by the kill cheat's key at the player's first wait.
        bool kill_cheat = false;
        // The path taken at the tavern's end: "up" (the lounge) or "down" (the basement).
        std::string path = "up";
        // Game time one room may take.
        double room_seconds = 600;
        Disturbances disturb;
    };
    // What a rough run did and checked.
    struct RoughFigures {
        int rooms = 0;
        int encounters_won = 0;
        int encounters_lost = 0;
        // Hand cards and exploits played in encounters.
        int cards_played = 0;
        int duels_given_up = 0;
        int pauses = 0;
        int pauses_after_request = 0;
        int double_clicks = 0;
        int deck_views = 0;
        int settings_opened = 0;
        int resting_pointers = 0;
        // Clicks on a card that came to rest under the pointer that it did not take.
        int resting_clicks_refused = 0;
        int continues = 0;
        int checks = 0;
        std::string line() const;
    };
    RoughFigures rough;
    // Plays the run on show until it ends (the bot tells how) or a watchdog fails it.
    RunBot::End play_run(RunBot& bot, const RunPolicy& policy);
    // The same until `stop` holds at a rest (true), or the run ends or fails first (false).
    bool play_run_until(RunBot& bot, const RunPolicy& policy, const std::function<bool()>& stop);
    // On the lost-run or won-run screen: its card back to the title, played until the title
    // rests.
    bool leave_end_of_run_screen();
    // Rooms started in play_run, and encounters ended by the cheat.
    int rooms_played = 0;
    int encounters_killed = 0;

    // --- the watchdog ---
    // Steps until `done` holds at a rest; a failure (with report(where)) when `seconds` of game
    // time pass first, or the game stalls.
    bool play_until(const std::string& where, const std::function<bool()>& done,
                    double seconds = SCREEN_SECONDS);
    // Steps until the game rests at a decision.
    bool rest(const std::string& where, double seconds = SCREEN_SECONDS);
    // The screen, the interaction state, the open speech line and the pending waits.
    std::string report(const std::string& where) const;

    // --- input ---
    // The pointer moved onto the point, a frame, a click there, a frame.
    void click_at(engine::Vector2 point);
    // A card clicked where it takes the pointer.
    void click_card(const game::Card& card);

    // --- reading ---
    engine::Node* scene() const;
    game::TitleScreen* title() const;
    game::RunScreen* run_screen() const;
    // The title card of that name on show, or nullptr.
    game::Card* title_card(std::string_view name) const;
    // The run screen's room offer (cards and ID cards in "choices"), in child order.
    std::vector<engine::Node2D*> offered_rooms() const;
    std::vector<std::string> offered_room_names() const;
    // Game time since the player was made.
    double seconds() const;

  private:
    bool fail(const std::string& where, const std::string& why);
    // --- rough mode (front_end_player_rough.cpp) ---
    bool play_rough_until(RunBot& bot, const RunPolicy& policy, const std::function<bool()>& stop);
    bool chance(double p);
    // Steps to a rest, pausing on the way by chance; false (with a failure) on a stall or a rest
    // that is no decision.
    bool settle_roughly(RunBot& bot, const Disturbances& disturb);
    // Opens the pause menu and closes it again (from a busy frame too), resting while paused.
    bool pause_and_resume_roughly(bool open_settings);
    bool view_deck_and_close();
    // Quits to the title and continues; at an offer the whole run must come back as it was.
    bool quit_and_continue(RunBot& bot, bool at_offer);
    // The room offer or a room has ended: what changed since the last offer must follow the
    // rooms' rules.
    bool check_rooms_since_offer(RunBot& bot);
    std::string run_text() const;
    uint64_t rough_state_ = 0;
    size_t ledger_rooms_ = 0;
    // The room last quit in (id, floor, encounter count): Continue starts it again from its
    // start, and it is then played through, else a long duel could be quit and restarted
    // without end.
    std::string quit_room_;
    // The run at the last room offer, to check the rooms played since against.
    std::shared_ptr<game::RunState> ledger_before_;
    engine::Vector2 resting_point_{-1, -1};
    // Answers the next-floor screen, a room offer or (with the cheat) an encounter by input;
    // false when it leaves the screen to the bot.
    bool answer_by_input(const RunPolicy& policy);
    void click_button(const game::StandardButton& button);
    // The starting deck screen's next step: confirm, a difficulty chip or the first open deck;
    // false when there is nothing to click.
    bool answer_starting_deck(game::ChoiceUI& ui);

    HeadlessGame& game_;
    engine::Input* own_input_ = nullptr;
    double start_ = 0;
};

}  // namespace hitstand_test
