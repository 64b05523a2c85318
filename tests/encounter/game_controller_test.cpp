// The encounter controller and its turn machine: whole duels, the routing, the waits, the
// comparison.

#include "game/encounter/game_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/after_round_phase.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/scripted_duel.h"

namespace {

using hitstand_test::HeadlessGame;
using hitstand_test::ScriptedDuels;

TEST(WholeDuelTest, AScriptedPlayerPlaysADuelToItsEnd) {
    HeadlessGame game;
    ScriptedDuels duels(game);
    ASSERT_TRUE(duels.play_to_end());
    ASSERT_EQ(duels.host->outcomes.size(), 1u);
    const game::EncounterOutcome& o = duels.host->outcomes[0];
    EXPECT_TRUE(o.player_won ? o.player_hitpoints > 0 : o.player_hitpoints <= 0);
}

// A line of the opponent's during a duel (the refused bust limit, the no-card line) once held
// up the next duel that has no opening line: it never started, and nothing was left waiting.
TEST(WholeDuelTest, ALineDuringADuelDoesNotHoldUpTheNextDuel) {
    HeadlessGame game;
    ScriptedDuels duels(game);
    duels.host->next_duel_delay = 0;
    ASSERT_TRUE(game.run_until_idle());
    duels.host->dialogue_type = "during_encounter";
    duels.host->dialogue_manager->set_dialogue_text("DIALOGUE_BARTENDER_START");
    ASSERT_TRUE(game.run_until_idle());
    game.input().tap_action("dismiss");
    game.step();
    ASSERT_TRUE(duels.play_to_end());
    ASSERT_TRUE(game.run_until_idle());
    ASSERT_NE(duels.host->encounter, nullptr);
    EXPECT_EQ(duels.host->encounter->current_state, "PlayerAwaitInput");
    EXPECT_TRUE(duels.play_to_end());
}

// Judges every round comparison of the encounters it is told of against the rule: the counted
// score is the score, or 0 above the side's bust limit; the higher counted score wins by the
// difference, equal ones tie; a winner at its limit has a blackjack and is paid its suit sums.
// The plain decks of these duels hold no clubs, whose bonus would add to the damage.
class RoundJudge {
  public:
    int rounds = 0, ties = 0, busts = 0, blackjacks = 0;

    void watch(game::GameController& e) {
        if (e.get_instance_id() == watched_) return;
        watched_ = e.get_instance_id();
        e.after_round_phase->damage_determined.connect(
            [this, &e](DeckController* winner, DeckController* loser, int64_t damage, int spades,
                       int diamonds, int hearts) {
                judge(e, winner, loser, damage, {spades, diamonds, hearts});
            },
            &e);
    }

  private:
    using DeckController = game::DeckController;
    struct Sums {
        int spades = 0, diamonds = 0, hearts = 0;
        bool operator==(const Sums&) const = default;
    };

    static int counted(const DeckController& side) {
        return side.score > side.score_card->max_score ? 0 : side.score;
    }

    void judge(game::GameController& e, DeckController* winner, DeckController* loser,
               int64_t damage, Sums paid) {
        ++rounds;
        DeckController* p = e.player;
        DeckController* o = e.opponent;
        const int d = counted(*p) - counted(*o);
        busts += (counted(*p) == 0 && p->score > 0) || (counted(*o) == 0 && o->score > 0);
        SCOPED_TRACE("player " + std::to_string(p->score) + ", opponent " +
                     std::to_string(o->score));
        EXPECT_EQ(winner, d > 0 ? p : d < 0 ? o : nullptr);
        EXPECT_EQ(loser, d > 0 ? o : d < 0 ? p : nullptr);
        EXPECT_EQ(damage, d < 0 ? -d : d);
        Sums owed;
        if (d == 0) ++ties;
        if (winner && counted(*winner) == winner->score_card->max_score) {
            ++blackjacks;
            for (const game::Card* card : winner->play_pile) {
                const std::string& suit = card->get_card_suit();
                if (suit == "spades") owed.spades += card->card_value;
                if (suit == "diamonds") owed.diamonds += card->card_value;
                if (suit == "hearts") owed.hearts += card->card_value;
            }
        }
        EXPECT_EQ(paid, owed) << "the winner's suit sums, only for a blackjack";
    }

    engine::ObjectId watched_;
};

// Plain duels of a round or two each: every comparison is judged against the rule, and every
// duel ends with the side that still has hit points as its winner.
TEST(WholeDuelTest, FiveHundredSeededDuelsJudgeEveryRoundByTheRule) {
    HeadlessGame game;
    game.services().settings.animation_speed = 3;
    game.services().system.update_time_variables(3);
    game.services().rng.action_rng.set_seed(19);
    game.services().rng.opponent_action_rng.set_seed(1919);
    ScriptedDuels duels(game, [](int index) {
        game::DuelStandIn::Duel duel = ScriptedDuels::short_duel(index);
        duel.player_hitpoints = duel.player_max_hitpoints = 3;
        duel.opponent_hitpoints = 3;
        return duel;
    });
    duels.host->next_duel_delay = 0;
    RoundJudge judge;
    int won = 0;
    for (int n = 0; n < 500; ++n) {
        SCOPED_TRACE(n);
        judge.watch(*duels.host->encounter);
        ASSERT_TRUE(duels.play_to_end());
        const game::EncounterOutcome& o = duels.host->outcomes.back();
        won += o.player_won ? 1 : 0;
        EXPECT_EQ(o.player_won, o.player_hitpoints > 0);
        EXPECT_LE(o.player_hitpoints, o.player_max_hitpoints);
        if (HasFailure()) break;
    }
    // Both sides win, and the rounds reach every branch of the rule.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 500);
    EXPECT_GT(judge.ties, 0);
    EXPECT_GT(judge.busts, 0);
    EXPECT_GT(judge.blackjacks, 0);
    EXPECT_GT(judge.rounds, 500);
}

}  // namespace
