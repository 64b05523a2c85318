#pragma once

// A scripted player for whole runs on the run screen. It answers whatever the screen offers, one
// answer at a time, with the stall check on (the game runs until idle before every answer):
//
//   - a speech line: dismissed;
//   - a choice screen (starting deck, rewards, shop, testing room, land cards), by the pointer:
//     the first deck and its confirm, the first reward card (else skip), leave the shop, done,
//     the first floor the run may go to;
//   - an encounter: played on the table by the hit and stand keys (hit below `hit_below`, else
//     stand, or with `careful_duels` the hand cards, exploits and hits that pay; the other
//     key when one is refused); a card prompt answered by its first card, a preview closed;
//   - an event: the room's policy line (run_bot_policies.cpp) first, else the offered choices in
//     their order; a click that changes nothing (same offer, nothing started, no wait ended) makes
//     it try the next one;
//   - a room offer: the first room offered (after the optional Continue check).
//
// It fails the test with a description of the screen (room, offered names, interaction state,
// speech line, pending waits) when nothing it may click works, or when one room takes more than
// `actions_per_room` answers.
//
// The game must have an engine::Input on its tree (RunScreenTest's fixture makes one). A new run
// through the bot is seeded, so that the same test plays the same run every time.
//
//     RunBot bot(game);
//     bot.open_new_run();
//     EXPECT_EQ(bot.play_to_end(), RunBot::End::WON) << bot.describe();
//
//     RunBot bot(game);
//     bot.start_at_room("event_roulette");          // a room id, type or event name
//     ASSERT_TRUE(bot.play_room());                  // the room is met and played to its end
//     EXPECT_EQ(bot.play_to_end(), RunBot::End::WON);

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace engine {
class Node;
class Node2D;
}  // namespace engine

namespace game {
struct EventChoicePoint;
class Card;
class ChoiceUI;
class DeckController;
class EventScene;
class GameController;
class RunScreen;
class StandardButton;
struct RoomRecord;
struct RunState;
}  // namespace game

namespace hitstand_test {

// A point well inside a card of the standard size, from its top-left corner.
inline constexpr engine::Vector2 CARD_MIDDLE{28, 44};

class HeadlessGame;
class RunBot;

// How the bot plays one room. `room` names it by its room id, the sub-event's scene name (for a
// room of type "event", its `name`) or the room type; the most specific line wins.
struct RoomPolicy {
    std::string room;
    // The choices to try first, in this order; the offered ones not named follow in theirs.
    std::vector<std::string> preferred;
    // For a room that needs more (a game with bets, a card pick): called at each rest of the
    // room's event scene; true when it acted (clicked, pressed), false to leave the answer to
    // the preferred order.
    std::function<bool(RunBot&, game::EventScene&)> play;
};

// The policy table (run_bot_policies.cpp), one line per room.
const std::vector<RoomPolicy>& run_bot_policies();
// The line for the room, or nullptr: by room id, then (type "event") the room's name, then type.
const RoomPolicy* run_bot_policy(std::string_view room_id, const game::RoomRecord& record);

// The first card of a choice container that the player may pick (shown, not locked), or nullptr.
game::Card* first_open_card(const engine::Node* container);

// Sees the run as the bot plays it (run_trace.h keeps a trace of it).
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    // The run screen starts a room.
    virtual void room_started(const RunBot& bot, const std::string& room_id) = 0;
    // The game rests and the bot is about to answer, or has seen the run end.
    virtual void at_rest(const RunBot& bot) = 0;
};

class RunBot {
  public:
    struct Options {
        // The run's hit points and maximum, set as every encounter starts (0 leaves them): the
        // flow is under test, not the plain rule's luck.
        int encounter_hitpoints = 1000;
        // The opponent's hit points at most, held there at every move of the player (0 leaves
        // them): any round won ends the encounter, which keeps a whole run short; the duel
        // itself has tests of its own.
        int opponent_hitpoints_at_most = 1;
        // The moves the plain rule gets in one encounter; after them the encounter is decided
        // for the player as the game-over test does (0: never). Counted in encounters_decided.
        int moves_per_encounter = 40;
        // The most moves in a row at the player's wait that change nothing on the table.
        int idle_moves = 20;
        // At every room offer: the save passes the load checks, the bot leaves the run screen
        // and continues from the save, and the same offer is shown again.
        bool continue_at_offers = false;
        // The most answers one room may take.
        int actions_per_room = 3000;
        // The plain rule's line against a bust limit of 21 (it moves with the side's limit):
        // hit below it, else stand.
        int hit_below = 17;
        // The seed of a new run's random streams.
        uint64_t seed = 1;
        // A seed of the bot's own choices (0: the policy table). With one, it picks what a
        // room, a choice screen or the room offer gives by what a player sees there and by its
        // own hit points and chips (run_bot_rough_worth.cpp: a rest while hurt, a harmless
        // event before a fight, a card only when its text helps; never a curse), ties at
        // random, and leaves a room where it has made many picks; encounters follow
        // careful_duels.
        uint64_t choice_seed = 0;
        // The chance that a click is two clicks in one frame.
        double double_click_chance = 0;
        // Encounters played as a careful player does (duel_choices.h): hand cards where they pay,
        // now and then an exploit, and hits by what the table shows, instead of the plain rule.
        bool careful_duels = false;
        // The game time after which a careful player gives up a duel that goes backwards (0:
        // never): when the opponent's hit points and shield together are still above its full
        // hit points (its shield outgrows the damage, and both sides' shields and heals can
        // keep such a duel going for ever), a player who sees no way to win stands at once
        // every round until it falls. Counted in duels_given_up.
        double give_up_after_seconds = 0;
    };

    // The options of a rough player: no cheat a player does not have (real hit points on both
    // sides, no decided encounters), and its own seeded choices.
    static Options rough(uint64_t seed);

    enum class End { NONE, WON, LOST, FAILED };

    explicit RunBot(HeadlessGame& game);
    RunBot(HeadlessGame& game, Options options);
    ~RunBot();
    RunBot(const RunBot&) = delete;
    RunBot& operator=(const RunBot&) = delete;

    Options options;
    // Told of every room and every rest; none by default.
    RunObserver* observer = nullptr;

    // --- starting ---
    // A new run (a seeded run save and the run screen), settled at its first screen.
    void open_new_run();
    // The run screen on the save, as Continue does, settled.
    game::RunScreen* continue_saved_run();
    // A new run whose first room offer after the starting deck is patched to `room` (a room id,
    // or the first room id in catalogue order whose type or event name it is) on its own floor:
    // the save is rewritten with the room in the slot and continued, so the offer shows that
    // room alone. `slot` is the floor's slot (default: the room's own slot in the floor's order,
    // else the floor's third open slot). False (with a failure) for an unknown room.
    bool start_at_room(std::string_view room, std::optional<int> slot = std::nullopt);

    // --- playing ---
    // One answer to what the screen shows now. False once the run has ended (or failed).
    bool act();
    // Answers until the run ends (won, lost) or a failure.
    End play_to_end();
    // Answers until `stop` holds at a rest (true) or the run ends (false).
    bool play_until(const std::function<bool()>& stop);
    // Answers until the room in progress (or the next one chosen) has ended and the run screen
    // offers the next room, or the run ends. True when the room ended and the run goes on... or
    // the room ended the run (the won-run screen, a loss): `end()` tells.
    bool play_room();

    // --- reading ---
    // The run screen on show, or nullptr.
    game::RunScreen* screen() const;
    End end() const { return end_; }
    // Whether the room offer is on show, with its cards in place.
    bool at_room_offer() const;
    // The room offer's cards, in child order.
    std::vector<engine::Node2D*> offered_rooms() const;
    // The event scene on show, or nullptr.
    game::EventScene* open_event() const;
    // The names the screen offers now (event choices, a closed room's cards, choice screen or
    // room offer cards).
    std::vector<std::string> offered_names() const;
    // What the player may click on the run screen now (the gate lets it through), each with a
    // point well inside it: the open event's choices, the choice screen's open cards (by node
    // name) and buttons, and the room offer's cards ("room_0", "room_1").
    std::vector<game::EventChoicePoint> offered_points() const;
    // The card of the choice screen or event on show under the point (the last drawn where cards
    // overlap), or nullptr.
    const game::Card* card_under(engine::Vector2 point) const;
    // The screen for a failure message: room, floor and slot, offered names, interaction state,
    // speech line, the run screen's children, pending waits.
    std::string describe() const;

    // --- clicking, for policies ---
    // Moves the pointer onto the point, then clicks it, stepping a frame after each.
    void click_at(engine::Vector2 point);
    // Clicks the event's offered choice by name; false when it is not offered now.
    bool click_event_choice(std::string_view name);

    // --- what it saw ---
    std::vector<std::string> floors;
    // Every room started, by id, in order.
    std::vector<std::string> rooms;
    int continues = 0;
    int encounters_won = 0;
    int encounter_moves = 0;
    // Encounters the plain rule did not win within moves_per_encounter.
    int encounters_decided = 0;
    // Encounters given up after give_up_after_seconds.
    int duels_given_up = 0;
    int prompts_answered = 0;
    // Clicks made as two clicks in one frame.
    int double_clicks = 0;
    // Hand cards and exploits played in encounters (careful_duels).
    int cards_played = 0;
    // The sides' hit points at the player's last move.
    int last_side_hitpoints = 0;
    int last_opponent_hitpoints = 0;

    // Follows the run screen on show (a new one after Continue): the rooms it starts are
    // counted from here on. Every answer does it first.
    void watch_screen();

  private:
    bool idle();
    bool fail(const std::string& why);
    bool check_end();
    void on_room_starting(const std::string& room_id);
    bool answer_choice_screen(game::ChoiceUI& ui);
    bool answer_table_prompt(game::DeckController& side);
    bool play_encounter_move(game::GameController& table);
    bool play_event(game::EventScene& event);
    bool answer_room_offer();
    // The seeded policy: one of the offered points at random (a way out once the room has
    // taken many answers).
    bool answer_at_random();
    // What the seeded policy makes of an offered point: the text of the card there, less for
    // each time it was clicked in this room.
    int worth_of(const game::EventChoicePoint& point) const;
    // Clicks where the pointer is, once or (by chance) twice in the frame.
    void press_here(engine::Vector2 point);
    // Through the pointer: the card's middle, the button's click area.
    bool click_card(game::Card& card);
    bool press(game::StandardButton& button);
    // What the screen looks like, to tell a click that changed nothing.
    std::string fingerprint() const;

    HeadlessGame& game_;
    End end_ = End::NONE;
    engine::ObjectId watched_screen_;
    engine::Connection room_starting_;
    // The room being played: its id and slot, and the answers given in it.
    std::string room_key_;
    int actions_in_room_ = 0;
    // Events: the screen before the last click, and how many offered choices have been tried
    // on it.
    std::string event_fingerprint_;
    size_t event_choice_index_ = 0;
    engine::ObjectId last_won_;
    // The choice screen last answered, and the answers given on it.
    engine::ObjectId choice_screen_;
    int choice_answers_ = 0;
    // Encounters: the table in play (by id: a new table may take a freed one's address), and the
    // moves in a row that changed nothing on it.
    engine::ObjectId this_table_;
    std::string table_fingerprint_;
    int idle_moves_ = 0;
    int moves_in_encounter_ = 0;
    bool giving_up_ = false;
    double encounter_start_ = 0;
    // The state of the seeded policy's stream.
    uint64_t choice_state_ = 0;
    // The seeded policy's clicks in this room, by the name of what was clicked.
    std::map<std::string, int> tried_in_room_;
    uint64_t next_choice();
};

}  // namespace hitstand_test
