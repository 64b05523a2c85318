// The turn machine as tables: the routing from each state's end to the next state, the
// player's wait on entry, and the round comparison; where card_just_played falls in a move; and
// the encounter after its decision.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/log.h"
#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/after_round_phase.h"
#include "game/encounter/states/input_states.h"
#include "game/encounter/states/player_await_input.h"
#include "game/widgets/card.h"
#include "game/widgets/hit_or_stand_button.h"
#include "tests/support/expected_assertions.h"
#include "tests/support/scripted_duel.h"

namespace {

using game::Card;
using game::DeckController;
using game::GameController;
using hitstand_test::HeadlessGame;
using hitstand_test::ScriptedDuels;

// A duel resting at the player's first wait.
struct Duel {
    // Members are built in declaration order, and duels takes game by reference, so game has to
    // stay first.
    HeadlessGame game;
    ScriptedDuels duels{game};
    // The encounter and its two sides are borrowed, not owned. Once a duel has been decided and
    // handed back, these pointers no longer lead to the running encounter, and a test that plays
    // on must fetch the host's encounter again.
    GameController* e = nullptr;
    DeckController* player = nullptr;
    DeckController* opponent = nullptr;

    // Starting the game and letting it settle brings the duel to the first wait. EXPECT is used
    // because a constructor cannot hold gtest's ASSERT macros, so a failure here is recorded and
    // the test body still runs.
    Duel() {
        EXPECT_TRUE(game.run_until_idle());
        e = duels.host->encounter;
        player = e->player;
        opponent = e->opponent;
        EXPECT_EQ(e->current_state, "PlayerAwaitInput");
    }

    // A new card of `id` moved into the side's pile, effects skipped, with the value and suit
    // given (-1 / "" keep the card's own).
    Card* put(DeckController& side, std::string_view id, std::string_view pile, int value = -1,
              std::string suit = "") {
        // The card becomes a child of the side, and the returned pointer is only for reaching it.
        Card* card = side.add_child(side.instance_new_card(id));
        // Value and suit are written before the move, so the card already carries them when it
        // reaches the pile. A value of 0 counts as given; only a negative one keeps the card's
        // own.
        if (value >= 0) card->card_value = value;
        if (!suit.empty()) card->set_card_suit(std::move(suit));
        bool done = false;
        side.move_card_to_new_pile(card, DeckController::NO_PILE_YET, pile, true, -1,
                                   {[&done](Card*) { done = true; }, nullptr, "placing a card"});
        // The move completes over later frames, reported through the callback. The cap of 600
        // turns a move that does not complete into a failed expectation instead of an endless
        // loop.
        for (int i = 0; i < 600 && !done; ++i)
            game.step();
        EXPECT_TRUE(done);
        return card;
    }

    // The first state entered from now on, with its side.
    struct Entered {
        std::string state;
        DeckController* side = nullptr;
    };
    // Entering one state can run straight on through others within the same call, so only the
    // first entry tells where an exit led. Empty means nothing has been entered since
    // record_entries.
    std::optional<Entered> first_entered;
    // Call this just before the action under test, so that the entries leading up to the first
    // wait are not counted. It connects to whatever encounter e points at when called, so a test
    // that switches encounters must set e first. The handler captures this, which ties it to this
    // Duel object.
    void record_entries() {
        first_entered.reset();
        e->state_entered.connect(
            [this](const std::string& state, DeckController* side) {
                if (!first_entered) first_entered = Entered{state, side};
            },
            e);
    }
};

// --- routing ---

TEST(TurnMachineTest, EachStateEndLeadsToTheNextStateAndSide) {
    enum Who { P, O };
    struct Row {
        // The state whose exit handler the loop calls directly; the state itself is not run.
        const char* ended;
        // How this is used depends on the state. The two await states receive it as the action's
        // name. For AfterRoundPhase, "true" becomes a true argument, while "false" and "won" both
        // pass false and "won" also marks the game completed. In the remaining rows it is empty
        // and serves only the trace.
        const char* payload;
        Who current;
        bool reversed;
        const char* next;  // nullptr: nothing is entered
        Who next_side;
    };
    // The ScoreUpdate rows show how the order of play decides when a round ends. In normal order
    // the Player's end passes the turn to the Opponent, and the Opponent's end closes the round
    // with the Player as the phase's side. Reversed, the Opponent's end passes the turn to the
    // Player, and the Player's end closes the round with the Opponent as the side. In the other
    // rows that enter a state, the side stays the current one.
    const Row rows[] = {
        {"StartOfEncounterActions", "", P, false, "StartOfTurnActions", P},
        {"StartOfTurnActions", "", O, false, "ScoreFirstUpdate", O},
        {"ScoreFirstUpdate", "", P, false, "PlayerAwaitInput", P},
        {"ScoreFirstUpdate", "", O, false, "OpponentAwaitInput", O},
        {"PlayerAwaitInput", "hit", P, false, "InputHit", P},
        {"PlayerAwaitInput", "stay", P, false, "InputStand", P},
        {"PlayerAwaitInput", "no_input_possible", P, false, "ScoreUpdate", P},
        {"PlayerAwaitInput", "sleeve", P, false, "InputSleeve", P},
        {"PlayerAwaitInput", "playpile_clicked", P, false, "InputPlayPile", P},
        {"OpponentAwaitInput", "hit", O, false, "InputHit", O},
        {"OpponentAwaitInput", "stay", O, false, "InputStand", O},
        {"OpponentAwaitInput", "no_input_possible", O, false, "ScoreUpdate", O},
        {"InputHit", "", O, false, "ScoreUpdate", O},
        {"ScoreUpdate", "", P, false, "StartOfTurnActions", O},
        {"ScoreUpdate", "", O, false, "AfterRoundPhase", P},
        {"ScoreUpdate", "", P, true, "AfterRoundPhase", O},
        {"ScoreUpdate", "", O, true, "StartOfTurnActions", P},
        {"AfterRoundPhase", "true", O, false, "StartOfTurnActions", O},
        {"AfterRoundPhase", "false", P, false, "DiscardPhase", P},
        {"AfterRoundPhase", "won", P, false, nullptr, P},
        {"DiscardPhase", "", O, false, "StartOfTurnActions", O},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.ended) + " " + row.payload + (row.current == P ? " P" : " O") +
                     (row.reversed ? " reversed" : ""));
        // Each row gets its own duel, because an exit handler really enters the next state and
        // moves the encounter on.
        Duel d;
        GameController& e = *d.e;
        // Both fields are inputs to the routing, so they are set before the exit handler runs.
        e.current_player = row.current == P ? d.player : d.opponent;
        e.play_order_reversed = row.reversed;
        d.record_entries();
        // Copied into std::string so that the comparisons below compare text; two const char
        // pointers would be compared by address.
        const std::string ended = row.ended;
        const std::string payload = row.payload;
        if (ended == "StartOfEncounterActions") e._on_StartOfEncounterActions_state_exited();
        if (ended == "StartOfTurnActions") e._on_StartOfTurnActions_state_exited();
        if (ended == "ScoreFirstUpdate") e._on_ScoreFirstUpdate_state_exited();
        if (ended == "PlayerAwaitInput") e._on_PlayerAwaitInput_state_exited(payload, nullptr);
        if (ended == "OpponentAwaitInput") e._on_OpponentAwaitInput_state_exited(payload);
        if (ended == "InputHit") e._on_Input_state_exited();
        if (ended == "ScoreUpdate") e._on_ScoreUpdate_state_exited();
        if (ended == "DiscardPhase") e._on_DiscardPhase_state_exited();
        if (ended == "AfterRoundPhase") {
            // Only this flag separates the "won" row from the "false" row, since both pass false
            // to the handler. With it set nothing may be entered; without it the round goes on to
            // DiscardPhase.
            e.game_completed = payload == "won";
            e._on_AfterRoundPhase_state_exited(payload == "true");
        }
        if (row.next == nullptr) {
            EXPECT_FALSE(d.first_entered.has_value());
            continue;
        }
        // Fatal, because the lines below read the optional. A failure here also ends the loop, so
        // later rows are not run.
        ASSERT_TRUE(d.first_entered.has_value());
        EXPECT_EQ(d.first_entered->state, row.next);
        EXPECT_EQ(d.first_entered->side, row.next_side == P ? d.player : d.opponent);
    }
}

// The Opponent's foils come into play one at a time, in draw-pile order. A foil that an earlier
// foil's rule has already played (the reversed Wheel plays a card of its own draw pile) has left
// the draw pile: it is skipped, not moved "from the draw pile" and played a second time.
TEST(TurnMachineTest, AQueuedOpponentFoilThatHasLeftTheDrawPileIsSkipped) {
    // Counts the seeds in which the situation under test really came up, that is, the Wheel played
    // the foil still waiting in the queue.
    int taken_early = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessGame game;
        // Both generators are seeded before the duels are built, so the setup already runs on the
        // chosen seed and a failing seed can be repeated.
        game.services().rng.action_rng.set_seed(seed);
        game.services().rng.opponent_action_rng.set_seed(seed);
        ScriptedDuels duels(game, [](int index) {
            game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
            // The first three cards are foils. "283" is the Wheel, and "002" is queued behind it,
            // which makes "002" the foil that the Wheel may take early. The last two are plain
            // cards that the Wheel can also find in the draw pile.
            duel.setup.opponent_deck = {"006", "283", "002", "003", "004"};
            duel.setup.opponent_foil_cards = {true, true, true, false, false};
            return duel;
        });
        std::vector<std::string> played;
        // Connected before the game is run, because the foils are played on the way to the
        // player's first wait.
        duels.host->encounter->opponent->card_just_played.connect(
            [&played](DeckController*, DeckController*, Card* card) {
                played.push_back(card->card_id);
            },
            duels.host);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(duels.host->encounter->current_state, "PlayerAwaitInput");
        // Must hold for each seed, whether the Wheel took the card or it came up in its own turn.
        // A second move of a card that has already left the pile would make this 2.
        EXPECT_EQ(std::count(played.begin(), played.end(), "002"), 1) << "played once";
        // Gives the position of a card's first announcement in the list.
        const auto at = [&played](const char* id) {
            return std::find(played.begin(), played.end(), id) - played.begin();
        };
        // The Wheel's play ends after the card it played.
        if (at("002") < at("283")) ++taken_early;
    }
    // Without this the test could pass with six seeds in which the skip was not needed at all.
    EXPECT_GT(taken_early, 0) << "no seed had the Wheel play the queued foil";
}

TEST(TurnMachineTest, AStateThatDoesNotExistIsReportedAndNothingIsEntered) {
    Duel d;
    engine::set_debug_build(false);  // the assertion reports instead of aborting
    // Collects assertion messages in seen, so the test can check the report's number and text.
    hitstand_test::ExpectedAssertions expected;
    // The callback drops each line, which keeps the expected error out of the test's output.
    engine::LogCapture quiet([](std::string_view, bool) {});
    d.record_entries();
    // The name matches no state. The lines below check that the lookup fails before anything
    // changes: no entry is signalled, the current state is kept and one message is reported.
    d.e->transition_to("NoSuchState", d.player);
    EXPECT_FALSE(d.first_entered.has_value());
    EXPECT_EQ(d.e->current_state, "PlayerAwaitInput");
    ASSERT_EQ(expected.seen.size(), 1u);
    EXPECT_NE(expected.seen[0].find("target_state: 'NoSuchState' does not exist"),
              std::string::npos);
}

// Goes through two decided duels in a row. The first is won and handed back to the host; the
// second is lost and then probed with late exits, button presses and another game-over test.
TEST(TurnMachineTest, AfterTheDecisionNoStateIsEnteredAndThePlayersHandlersAreInert) {
    Duel d;
    // Hit points are written directly and the check is called by hand, so no round has to be
    // played to reach the decision.
    d.opponent->hitpoints = 0;
    d.e->after_round_phase->check_for_game_over();
    // The empty name means that no state is current any more, and it is already cleared when the
    // call returns.
    EXPECT_EQ(d.e->current_state, "");
    EXPECT_EQ(d.e->last_game_result, "won");
    // Running until idle lets the host take the result and set up the next duel.
    ASSERT_TRUE(d.game.run_until_idle());
    ASSERT_EQ(d.duels.host->outcomes.size(), 1u);
    // The decided encounter has been handed back; its states are gone with it. A second test
    // in the next duel: exits after the decision enter nothing.
    ASSERT_TRUE(d.game.run_until_idle());
    GameController* next = d.duels.host->encounter;
    ASSERT_NE(next, nullptr);
    next->player->hitpoints = 0;
    next->after_round_phase->check_for_game_over();
    EXPECT_EQ(next->last_game_result, "lost");
    // record_entries connects to e, so it must point at the new encounter first. The player and
    // opponent members of d still belong to the first duel, which is why the lines below go
    // through next.
    d.e = next;
    d.record_entries();
    // Before a decision both of these exits lead to another state, as the routing table shows. Now
    // neither may enter anything.
    next->_on_ScoreUpdate_state_exited();
    next->_on_AfterRoundPhase_state_exited(true);
    EXPECT_FALSE(d.first_entered.has_value());
    // The pile size is the measure for the buttons: a hit that still worked would add a card to
    // it.
    const size_t before = next->player->play_pile.size();
    next->player_await_input->_on_HitButton_pressed();
    next->player_await_input->_on_StayButton_pressed();
    EXPECT_EQ(next->player->play_pile.size(), before);
    // A second test decides nothing again.
    next->opponent->hitpoints = 0;
    // The opponent has now fallen as well, yet the recorded result must stay as first decided.
    next->after_round_phase->check_for_game_over();
    EXPECT_EQ(next->last_game_result, "lost");
}

TEST(TurnMachineTest, AHitWithNothingToDrawEndsWithoutACard) {
    Duel d;
    DeckController& p = *d.player;
    // Both piles are emptied, so neither can supply a card.
    p.draw_pile.clear();
    p.discard_pile.clear();
    const size_t in_play = p.play_pile.size();
    d.record_entries();
    // The state is entered directly and not through transition_to, so the current side and state
    // are set by hand. The exit routing needs them to lead on to ScoreUpdate.
    d.e->current_player = &p;
    d.e->current_state = "InputHit";
    // No step follows before the checks, so the state has to end within this very call. A state
    // that waited for a card would leave first_entered empty.
    d.e->input_hit->enter_state(&p);
    ASSERT_TRUE(d.first_entered.has_value());
    EXPECT_EQ(d.first_entered->state, "ScoreUpdate");
    EXPECT_EQ(p.play_pile.size(), in_play);
}

TEST(TurnMachineTest, TheKillActionBeforeTheFirstStateIsIgnoredAndWinsOnceStarted) {
    HeadlessGame game;
    engine::set_feature("test_build", true);
    ScriptedDuels duels(game, [](int index) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
        // The opening line puts a dialogue in front of the duel. That gives a stretch of time in
        // which the encounter exists but has not entered a state.
        duel.opening_line = "DIALOGUE_BARTENDER_START";
        return duel;
    });
    game.step_for(0.2);
    GameController* e = duels.host->encounter;
    ASSERT_NE(e, nullptr);
    // A precondition of the test: with a state already entered, the action below would not be the
    // early one.
    ASSERT_EQ(e->current_state, "");
    const int hp = e->opponent->hitpoints;
    // The tap takes effect when the next step processes input, so the step must come before the
    // hit points are checked.
    game.input().tap_action("cheat_kill_opponent");
    game.step();
    EXPECT_EQ(e->opponent->hitpoints, hp);
    EXPECT_EQ(e->last_game_result, "");
    // Once play has started the same action wins the duel.
    e->start_play();
    ASSERT_TRUE(game.run_until_idle());
    game.input().tap_action("cheat_kill_opponent");
    game.step();
    EXPECT_EQ(e->last_game_result, "won");
}

// --- the player's wait ---

TEST(TurnMachineTest, ThePlayersWaitOnEntry) {
    struct Row {
        const char* name;
        // The player's last turn result as it stands when the wait is entered; result_after is
        // what it must be right afterwards.
        std::string result;
        int score;  // -1: keep the counted score
        // Sets skip_next_round, the mark that the player has a round to pass.
        bool skip;
        bool card_in_play;
        bool empty_draw_and_discard;
        bool empty_hand;
        bool hand_card;  // one plain (not foil) card in the hand, no advantage
        // What follows.
        bool hit_enabled, stand_enabled, hit_pulses, stand_pulses;
        const char* payload;  // nullptr: the state waits
        std::string result_after;
    };
    // Earlier results of forced_stand, stay or no_input_possible end the wait at once, and
    // forced_stand is turned into stay. A bust at 25 comes before a round to pass: the player
    // still waits, with only the stand enabled. At 12 the round is passed. At 21 both moves stay
    // open, but the stand pulses. With nothing in play the stand is disabled and the hit pulses,
    // unless there is nothing to draw either; then the stand is enabled and pulses, so the player
    // has a way on.
    const Row rows[] = {
        {"forced stand", "forced_stand", -1, false, true, false, true, false, false, false, false,
         false, "stay", "stay"},
        {"stood", "stay", -1, false, true, false, true, false, false, false, false, false,
         "no_input_possible", "stay"},
        {"sits out", "no_input_possible", -1, false, true, false, true, false, false, false, false,
         false, "no_input_possible", "no_input_possible"},
        {"bust", "hit", 25, false, true, false, true, false, false, true, false, true, nullptr,
         "hit"},
        {"bust before a round to pass", "hit", 25, true, true, false, true, false, false, true,
         false, true, nullptr, "hit"},
        {"round to pass", "hit", 12, true, true, false, true, false, false, false, false, false,
         "no_input_possible", "no_input_possible"},
        {"card in play", "hit", 12, false, true, false, true, false, true, true, false, false,
         nullptr, "hit"},
        {"blackjack", "hit", 21, false, true, false, true, false, true, true, false, true, nullptr,
         "hit"},
        {"nothing in play", "", 0, false, false, false, true, false, true, false, true, false,
         nullptr, ""},
        {"all four piles empty", "hit", 0, false, false, true, true, false, true, true, false, true,
         nullptr, "hit"},
        // The stuck position: only a plain hand card, no advantage, nothing to draw or stand on.
        {"no move but the stand", "hit", 0, false, false, true, false, true, true, true, false,
         true, nullptr, "hit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Duel d;
        GameController& e = *d.e;
        DeckController& p = *d.player;
        if (row.card_in_play) {
            // The score is counted only after the card is in play. Rows with a score of -1 keep
            // this count.
            d.put(p, "045", DeckController::PLAY_PILE);
            e.update_scores();
        }
        if (row.hand_card) d.put(p, "046", DeckController::SLEEVE_PILE);
        if (row.empty_draw_and_discard) {
            p.draw_pile.clear();
            p.discard_pile.clear();
        }
        // Comes after update_scores, which would otherwise replace the forced score with the
        // counted one.
        if (row.score >= 0) p.score = row.score;
        p.skip_next_round = row.skip;
        e.player_last_turn_result = row.result;
        std::optional<std::string> payload;
        // Connected before the state is entered, since a pass emits its action inside enter_state.
        e.player_await_input->state_exited.connect(
            [&payload](const game::PlayerAwaitInput::Action& a) {
                // Keeps the first action only, because a pass runs on into later states and a
                // later action must not replace it.
                if (!payload) payload = a.name;
            },
            &e);
        // The move that ended the last wait stopped both pulses.
        e.hit_button->animated_sprite->stop_pulse_highlight();
        e.stand_button->animated_sprite->stop_pulse_highlight();
        // Entering the state directly bypasses the transition, so the name is set by hand to match
        // the state being entered.
        e.current_state = "PlayerAwaitInput";
        e.player_await_input->enter_state(&p);
        // Read before anything else runs: a pass goes straight on to the next state.
        const bool hit_enabled = e.hit_button->animated_sprite->is_enabled_animation();
        const bool stand_enabled = e.stand_button->animated_sprite->is_enabled_animation();
        EXPECT_EQ(e.player_last_turn_result, row.result_after);
        // A row with a payload must have acted inside enter_state, without a step. Its later
        // checks do not apply, hence the continue.
        if (row.payload) {
            ASSERT_TRUE(payload.has_value());
            EXPECT_EQ(*payload, row.payload);
            EXPECT_FALSE(hit_enabled);
            EXPECT_FALSE(stand_enabled);
            continue;
        }
        EXPECT_FALSE(payload.has_value());
        EXPECT_TRUE(e.player_await_input->is_waiting());
        EXPECT_EQ(hit_enabled, row.hit_enabled);
        EXPECT_EQ(stand_enabled, row.stand_enabled);
        EXPECT_EQ(e.hit_button->animated_sprite->can_pulse, row.hit_pulses);
        EXPECT_EQ(e.stand_button->animated_sprite->can_pulse, row.stand_pulses);
        // Of the two rows with a round to pass, only the bust reaches this line, as the other has
        // already left the loop body. Waiting on a bust must not use up the pass.
        if (row.skip) {
            EXPECT_TRUE(p.skip_next_round);
        }
    }
}

// --- the comparison ---

TEST(TurnMachineTest, TheRoundComparison) {
    // One card to place, with its value and suit overridden, so a row does not depend on the
    // card's own figures.
    struct CardIn {
        const char* id;
        int value;
        const char* suit;
    };
    struct Row {
        const char* name;
        std::vector<CardIn> player_cards;
        int player_score;
        // Only the Player's limit is varied; the Opponent keeps its own.
        int player_limit;
        std::vector<CardIn> opponent_cards;
        // Set directly and not counted from the cards. A single ten can therefore stand for 17, or
        // for a bust at 24.
        int opponent_score;
        // Expected.
        const char* winner;  // "P", "O" or "" for a tie; nullptr: nothing handed on
        int64_t damage;
        // The amounts the suits add to a blackjack win, handed on separately. Clubs have no field
        // here because they go straight into the damage.
        int spades, diamonds, hearts;
        std::vector<std::string> blackjacks;       // "P2+" = the Player, 2 cards, a winning one
        int player_hp_change, opponent_hp_change;  // before the result is handed on
    };
    const CardIn ten{"049", 10, "hearts"}, nine{"048", 9, "hearts"};
    // A win deals the difference in score: 19 against 17 gives 2. A bust counts as 0, so 15
    // against a bust gives 15, and two busts tie. Suits count only when the winner sits exactly on
    // its limit. Clubs of 10 and 11 add 21 to a difference of 3, giving 24, while the hearts in 19
    // against 17 add nothing. The card of all suits, worth 5, adds 5 to each: damage 3 + 5, spades
    // 5, diamonds 5, and hearts 16 + 5 = 21.
    const Row rows[] = {
        {"19 v 17", {ten, nine}, 19, 21, {ten}, 17, "P", 2, 0, 0, 0, {}, 0, 0},
        {"bust v 15", {ten}, 23, 21, {ten}, 15, "O", 15, 0, 0, 0, {}, 0, 0},
        {"double bust", {ten}, 23, 21, {ten}, 24, "", 0, 0, 0, 0, {}, 0, 0},
        {"blackjack with clubs",
         {{"023", 10, "clubs"}, {"014", 11, "clubs"}},
         21,
         21,
         {ten},
         18,
         "P",
         3 + 21,
         0,
         0,
         0,
         {"P2+"},
         0,
         0},
        {"Devil on a blackjack win",
         {ten, {"137", 11, "none"}},
         21,
         21,
         {ten},
         20,
         "P",
         6,
         0,
         0,
         10,
         {"P2+"},
         0,
         0},
        {"Devil on a win without blackjack",
         {ten, {"137", 10, "none"}},
         20,
         21,
         {ten},
         18,
         "P",
         2,
         0,
         0,
         0,
         {},
         -6,
         0},
        {"Devil on a tie",
         {ten, {"137", 10, "none"}},
         20,
         21,
         {ten},
         20,
         "",
         0,
         0,
         0,
         0,
         {},
         -6,
         0},
        {"two reversed Devils on a tie",
         {{"288", 10, "none"}, {"288", 10, "none"}},
         20,
         21,
         {ten},
         20,
         "",
         0,
         0,
         0,
         0,
         {},
         0,
         -12},
        {"double blackjack",
         {ten, {"040", 11, "hearts"}},
         21,
         21,
         {ten},
         21,
         "",
         0,
         0,
         0,
         0,
         {"P2-", "O1-"},
         0,
         0},
        {"limit 22", {ten, nine}, 22, 22, {ten}, 21, "P", 1, 0, 0, 19, {"P2+", "O1-"}, 0, 0},
        {"all suits at once",
         {{"049", 16, "hearts"}, {"250", 5, "all_suits_at_once"}},
         21,
         21,
         {ten},
         18,
         "P",
         3 + 5,
         5,
         5,
         21,
         {"P2+"},
         0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Duel d;
        GameController& e = *d.e;
        DeckController& p = *d.player;
        DeckController& o = *d.opponent;
        for (const CardIn& c : row.player_cards)
            d.put(p, c.id, DeckController::PLAY_PILE, c.value, c.suit);
        for (const CardIn& c : row.opponent_cards)
            d.put(o, c.id, DeckController::PLAY_PILE, c.value, c.suit);
        // Scores are set after the cards are placed, so nothing done while placing them can change
        // the figures of the row.
        p.score = row.player_score;
        p.score_card->max_score = row.player_limit;
        o.score = row.opponent_score;
        // Taken after the placing and before the phase, so the differences below show only what
        // the comparison itself did.
        const int player_hp = p.hitpoints, opponent_hp = o.hitpoints;
        std::vector<std::string> blackjacks;
        e.after_round_phase->blackjack_just_achieved.connect(
            [&](DeckController* side, int cards, bool won) {
                // Builds the short form used in the table: a winning blackjack of the Player with
                // two cards becomes "P2+", a tied one of the Opponent with one card "O1-".
                blackjacks.push_back(std::string(side == &p ? "P" : "O") + std::to_string(cards) +
                                     (won ? "+" : "-"));
            },
            &e);
        struct Result {
            std::string winner;
            int64_t damage;
            int spades, diamonds, hearts, player_hp, opponent_hp;
        };
        std::optional<Result> result;
        e.after_round_phase->damage_determined.connect(
            [&](DeckController* w, DeckController* l, int64_t damage, int s, int di, int h) {
                // A tie has neither winner nor loser. One of them being null without the other
                // would be an error.
                EXPECT_EQ(w == nullptr, l == nullptr);
                // Hit points are read inside the handler, at the moment the result is handed on.
                // This catches changes made during the comparison, such as the 6 points a Devil
                // costs its holder without a blackjack, or the 12 that two reversed ones cost the
                // Opponent.
                result = Result{w == nullptr ? "" : w == &p ? "P" : "O",
                                damage,
                                s,
                                di,
                                h,
                                p.hitpoints,
                                o.hitpoints};
            },
            &e);
        // Both results start out non-empty, so that their clearing can be seen below.
        e.player_last_turn_result = "stay";
        e.opponent_last_turn_result = "no_input_possible";
        e.current_state = "AfterRoundPhase";
        e.after_round_phase->enter_state(&p);
        // Both results are cleared as the comparison starts.
        EXPECT_EQ(e.player_last_turn_result, "");
        EXPECT_EQ(e.opponent_last_turn_result, "");
        // The comparison may take several frames. Stepping stops as soon as the result arrives, so
        // that the round does not run on, and the cap ends a comparison that hands nothing on.
        for (int i = 0; i < 600 && !result; ++i)
            d.game.step();
        // Compares order as well as content: the Player's blackjack is announced before the
        // Opponent's, and both before the damage, because the stepping stopped there.
        EXPECT_EQ(blackjacks, row.blackjacks);
        if (row.winner == nullptr) {
            EXPECT_FALSE(result.has_value());
            continue;
        }
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->winner, row.winner);
        EXPECT_EQ(result->damage, row.damage);
        EXPECT_EQ(result->spades, row.spades);
        EXPECT_EQ(result->diamonds, row.diamonds);
        EXPECT_EQ(result->hearts, row.hearts);
        EXPECT_EQ(result->player_hp - player_hp, row.player_hp_change);
        EXPECT_EQ(result->opponent_hp - opponent_hp, row.opponent_hp_change);
    }
}

TEST(TurnMachineTest, TheGameOverTest) {
    {
        SCOPED_TRACE("two chip-bonus cards when the opponent falls");
        Duel d;
        // Two copies, so that the bonus has to be paid for each card in play: together they bring
        // 200 chips.
        d.put(*d.player, "164", DeckController::PLAY_PILE);
        d.put(*d.player, "164", DeckController::PLAY_PILE);
        // Read after both cards are in play, so only the payment made by the decision counts.
        const int chips = d.player->chips;
        d.opponent->hitpoints = 0;
        d.e->after_round_phase->check_for_game_over();
        EXPECT_EQ(d.e->last_game_result, "won");
        EXPECT_EQ(d.player->chips, chips + 200);
        // The host's saved chips must include the bonus too, not just the side's own count, and
        // already when the call returns.
        EXPECT_EQ(d.duels.host->state.player_chips, chips + 200);
        EXPECT_TRUE(d.e->game_completed);
    }
    {
        SCOPED_TRACE("a double knock-out is a loss");
        Duel d;
        std::vector<std::string> over;
        d.e->game_over.connect([&over](const std::string& r) { over.push_back(r); }, d.e);
        // Both sides are at zero before the one check, so the outcome depends on which side the
        // check gives precedence.
        d.player->hitpoints = 0;
        d.opponent->hitpoints = 0;
        d.e->after_round_phase->check_for_game_over();
        EXPECT_EQ(d.e->last_game_result, "lost");
        ASSERT_TRUE(d.game.run_until_idle());
        // The list has exactly one entry, so the signal may not be sent twice while the game runs
        // until idle.
        EXPECT_EQ(over, std::vector<std::string>{"player_lost"});
        ASSERT_GE(d.duels.host->outcomes.size(), 1u);
        EXPECT_FALSE(d.duels.host->outcomes[0].player_won);
    }
}

// --- where card_just_played falls ---

// An effect that logs its calls into a shared list and completes at once.
class LoggingEffect : public game::CardEffect {
  public:
    // The log is held by reference, so the effect and the test's own handlers write into one list
    // and their order can be compared.
    LoggingEffect(std::vector<std::string> kinds, std::vector<std::string>& log) : log_(log) {
        effects_list = std::move(kinds);
    }
    void enact_play_effect(DeckController*, DeckController*, Card*) override {
        log_.push_back("play");
        // The call is logged before the completion is signalled. Whatever the signal sets off then
        // lands after it in the list.
        play_effect_completed.emit();
    }
    void enact_sleeve_played_effect(DeckController*, DeckController*, Card*) override {
        log_.push_back("sleeve");
        sleeve_effect_completed.emit();
    }

  private:
    std::vector<std::string>& log_;
};

TEST(TurnMachineTest, AHitAnnouncesItsCardAfterItsPlayEffectAHandPlayBeforeItsSleeveEffect) {
    {
        SCOPED_TRACE("hit");
        Duel d;
        std::vector<std::string> log;
        // The front of the draw pile is the card the next hit draws, so the effect is put on that
        // card before the tap.
        Card* top = d.player->draw_pile.front();
        top->card_effect_resource =
            std::make_unique<LoggingEffect>(std::vector<std::string>{"play_effect"}, log);
        d.e->input_hit->card_just_played.connect(
            [&log, &d](DeckController* side, DeckController*, Card*) {
                // The Opponent's hits can go through the same state while the game runs until
                // idle, so only the Player's are logged.
                if (side == d.player) log.push_back("announced");
            },
            d.e);
        // Goes through the input system, so the hit takes the same way as a real key press.
        d.game.input().tap_action("hit");
        d.game.step();
        ASSERT_TRUE(d.game.run_until_idle());
        EXPECT_EQ(log, (std::vector<std::string>{"play", "announced"}));
    }
    {
        SCOPED_TRACE("hand play of a card with both a sleeve and a play effect");
        Duel d;
        std::vector<std::string> log;
        Card* card = d.put(*d.player, "046", DeckController::SLEEVE_PILE);
        card->is_foil = true;  // free to play
        card->card_effect_resource = std::make_unique<LoggingEffect>(
            std::vector<std::string>{"sleeve_effect", "play_effect"}, log);
        d.e->input_sleeve->card_just_played.connect(
            [&log](DeckController*, DeckController*, Card*) { log.push_back("announced"); }, d.e);
        d.game.step();
        // Calls the wait's click handler directly, in place of a pointer click on the card.
        d.e->player_await_input->_on_SleevePile_Card_clicked(card);
        ASSERT_TRUE(d.game.run_until_idle());
        // A hand play is announced first and then runs its sleeve effect. The play effect is not
        // run, although the card lists both kinds.
        EXPECT_EQ(log, (std::vector<std::string>{"announced", "sleeve"}));
        EXPECT_TRUE(DeckController::pile_holds(d.player->play_pile, card));
    }
}

}  // namespace

namespace {

// At the start of each player wait a Time card may be clicked exactly while its own side's play
// pile holds a 9 or a 5, on either side of the table.
TEST(TurnMachineTest, ATimeCardIsClickableWhileItsSidesPlayPileHoldsANineOrAFive) {
    struct Row {
        const char* name;
        bool on_player_side;
        int other_value;   // the value of the second card in the Time card's pile
        int across_value;  // a card in the other side's pile
        bool clickable;
    };
    // The two rows with a nine across have a 7 beside the Time card. They must not be clickable,
    // which shows that the other side's pile does not count.
    const Row rows[] = {
        {"a nine beside it", true, 9, 3, true},
        {"a five beside it", true, 5, 3, true},
        {"neither", true, 7, 9, false},
        {"the opponent's, with a five", false, 5, 3, true},
        {"the opponent's, the nine across", false, 7, 9, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Duel d;
        DeckController& own = row.on_player_side ? *d.player : *d.opponent;
        DeckController& other = row.on_player_side ? *d.opponent : *d.player;
        Card* time = d.put(own, "172", DeckController::PLAY_PILE);
        // Fatal, because the effect is written and read through this pointer below.
        ASSERT_NE(time->card_effect_resource, nullptr);
        d.put(own, "045", DeckController::PLAY_PILE, row.other_value);
        d.put(other, "046", DeckController::PLAY_PILE, row.across_value);
        // Starts as the opposite of what is expected, so a wait that does not update the flag
        // fails in each row.
        time->card_effect_resource->can_be_clicked = !row.clickable;
        d.e->current_state = "PlayerAwaitInput";
        // The Player's wait is entered even when the Time card lies on the Opponent's side, since
        // both sides are refreshed at this point.
        d.e->player_await_input->enter_state(d.player);
        EXPECT_EQ(time->card_effect_resource->can_be_clicked, row.clickable);
    }
}

}  // namespace
