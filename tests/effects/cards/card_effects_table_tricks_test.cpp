// The table tricks on a real table, card by card: created cards, choices on both sides, the
// handy cards, heals, damage, chips and limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/encounter/score_card.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Plays the table tricks through a CardRuleBed and checks where the cards, points, chips and
// values end up. The fixture holds one bed and names its two sides, and a test sets up piles and
// values, queues the Player's choices in the bed's answers or rigs the Opponent's draw, and then
// plays the card. An answer has to be queued before the play that asks for it. Tests that compare
// separate cases mostly build a bed for each case, so that no pile, lock or score is carried over.
class TableTricksTest : public ::testing::Test {
  protected:
    // Has to stay above the two references: members are initialised in order of declaration, and
    // both are bound to parts of the bed.
    CardRuleBed bed;
    DeckController& player = bed.player;
    DeckController& opponent = bed.opponent;

    // A card of the side in play with the value given.
    Card* valued(DeckController& side, int value, const char* id = "010") {
        Card* card = bed.in_play(side, id);
        card->set_card_value(value);
        // Setting a value is followed by a new count of the scores, so a card played next that
        // depends on the score already sees it.
        bed.table.encounter->update_scores();
        return card;
    }
};

TEST_F(TableTricksTest, AceUpYourSleeveMakesAnAceOfTheDrawnSuit) {
    // One ace per suit, thirteen ids apart, in the order of the suit number that is rolled.
    const char* aces[] = {"001", "014", "027", "040"};
    for (uint32_t suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(suit);
        CardRuleBed table;
        Card* card = table.in_play(table.player, "145");
        // Rigged after the card is made and right before the play, so that nothing else draws in
        // between. For suit 2 the roll has to leave 2 when divided by 4, and the ace must then be
        // "027".
        CardRuleBed::rig_until(table.player.action_rng(),
                               [suit](auto& rng) { return rng.randi() % 4 == suit; });
        EXPECT_EQ(table.play(table.player, card), 1);
        ASSERT_EQ(table.player.sleeve_pile.size(), 1u);
        EXPECT_EQ(table.player.sleeve_pile[0]->card_id, aces[suit]);
        EXPECT_EQ(table.player.sleeve_pile[0]->origin_card_id, "145");
    }
    // The Opponent's ace goes straight into its play pile, where it scores.
    Card* theirs = bed.in_play(opponent, "145");
    EXPECT_EQ(bed.play(opponent, theirs), 1);
    // The trick itself and the new ace, which therefore lies at index 1.
    ASSERT_EQ(opponent.play_pile.size(), 2u);
    EXPECT_EQ(opponent.play_pile[1]->card_value, 11);
}

TEST_F(TableTricksTest, ValentinesHealsBothSidesUpToTheirMaximum) {
    player.hitpoints = 24;  // of 30
    opponent.hitpoints = 10;
    // The high maximum leaves room to see the whole heal: 10 + 14 = 24. The Player's 24 + 14 would
    // be 38 and stops at the maximum of 30.
    opponent.max_hitpoints = 100;
    Card* card = bed.in_play(player, "146");
    EXPECT_EQ(bed.play(player, card), 1);
    EXPECT_EQ(player.hitpoints, 30);
    EXPECT_EQ(opponent.hitpoints, 24);
}

TEST_F(TableTricksTest, KanbanOffersTheBottomCardsAndTakesThePickIntoTheHand) {
    // With nothing in the draw pile the card still completes, but shows that it has no target.
    Card* empty = bed.in_play(player, "147");
    EXPECT_EQ(bed.play(player, empty), 1);
    EXPECT_TRUE(bed.shows_no_target(*empty));

    bed.draw_pile(player, {"002", "003"});
    Card* kanban = bed.in_play(player, "147");
    int done = 0;
    // Called directly and not through the bed's play, because the test has to look at the open
    // choice before it is answered. The counter shows that the effect completes once.
    kanban->card_effect_resource->call_play_effect(&player, &opponent, kanban,
                                                   {[&] { ++done; }, nullptr, "test"});
    bed.game.step_for(0.5);
    ASSERT_TRUE(bed.table.card_choices->is_open());
    EXPECT_EQ(bed.ids_of(bed.table.card_choices->offered_cards()),
              (std::vector<std::string>{"002", "003"}))
        << "both, the upper one first";
    // Answers are indexes into the offered cards, counted from 0, so 1 picks "003" and "002" stays
    // in the draw pile.
    bed.answers = {1};
    bed.settle(done);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bed.ids_of(player.sleeve_pile), std::vector<std::string>{"003"});
    EXPECT_EQ(bed.ids_of(player.draw_pile), std::vector<std::string>{"002"});

    bed.draw_pile(opponent, {"004", "005", "006", "007"});
    Card* theirs = bed.in_play(opponent, "147");
    // The Opponent is not asked through the answers; its pick comes from a draw, which is rigged
    // here.
    bed.rig_opponent_draw(0, 2, 0);
    EXPECT_EQ(bed.play(opponent, theirs), 1);
    EXPECT_EQ(opponent.play_pile.back()->card_id, "005") << "the Opponent's pick goes into play";
}

TEST_F(TableTricksTest, DiscardMovesAnUnlockedCardWithoutTheDiscardRules) {
    Card* locked = valued(opponent, 5);
    // The lock takes this card out of the candidates, so it must still be in play at the end.
    locked->lock_card(false);
    // This card burns when it is discarded by the usual rules, which makes it the one to show that
    // the trick goes round them.
    Card* burning = bed.in_play(opponent, "146");
    Card* discard = bed.in_play(player, "148");
    // Candidates: the Discard card itself, then the other side's newest first; locked cards
    // are left out.
    bed.answers = {1};
    // Index 0 is the Discard card and index 1 the burning one; the locked card takes up no index.
    EXPECT_EQ(bed.play(player, discard), 1);
    EXPECT_EQ(opponent.discard_pile, std::vector<Card*>{burning}) << "a burning card is not burnt";
    EXPECT_TRUE(opponent.burn_pile.empty());
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{locked});
}

TEST_F(TableTricksTest, LoyaltyReachesTheLimitAtItsTenthStampAndStartsAgain) {
    valued(player, 15);
    Card* loyalty = bed.in_play(player, "149");
    // One stamp short of the tenth, so that the next play completes the row. The value then
    // becomes what the score lacks to the limit: 21 - 15 = 6.
    loyalty->set_card_x_value(9);
    EXPECT_EQ(bed.play(player, loyalty), 1);
    EXPECT_EQ(loyalty->x_value, 10);
    EXPECT_EQ(loyalty->card_value, 6);
    // The stamp after the tenth counts as 1 and not as 11. The value won by the tenth stays at 6.
    EXPECT_EQ(bed.call(CardEffect::CLICKED_EFFECT, player, loyalty), 1);
    EXPECT_EQ(loyalty->x_value, 1);
    EXPECT_EQ(loyalty->card_value, 6);
    EXPECT_TRUE(loyalty->card_effect_resource->can_be_clicked);
    // The Player's exploit of the Opponent's card uses the Player's score and limit.
    Card* theirs = bed.in_play(opponent, "149");
    theirs->set_card_x_value(9);
    EXPECT_EQ(bed.call(CardEffect::CLICKED_EFFECT, player, theirs), 1);
    // The Player's score is now 15 + 6 = 21, so nothing is left up to the limit of 21 and the card
    // is worth 0.
    EXPECT_EQ(theirs->card_value, 21 - 21);
}

TEST_F(TableTricksTest, FourManaSevenSevenActsOnlyWhileItsSideMayHit) {
    struct Case {
        const char* last_result;
        int score;
        bool acts;
    };
    // Either condition alone stops the card: a last result of "stay", even at a score of 10, or a
    // score over the limit, here 25. A score of exactly 21 is not over it, and "forced_stand" does
    // not count as "stay".
    for (const Case& c : {Case{"hit", 10, true}, Case{"", 10, true}, Case{"stay", 10, false},
                          Case{"hit", 25, false}, Case{"forced_stand", 21, true}}) {
        SCOPED_TRACE(std::string(c.last_result) + " " + std::to_string(c.score));
        CardRuleBed table;
        Card* card = table.in_play(table.player, "150");
        // The card carries the whole score itself, so the pile sizes below count only it and what
        // it creates.
        card->set_card_value(c.score);
        table.table.encounter->update_scores();
        table.table.encounter->player_last_turn_result = c.last_result;
        // The effect completes in the refused cases too; only the piles tell whether it acted.
        EXPECT_EQ(table.call(CardEffect::START_OF_TURN_EFFECT, table.player, card), 1);
        EXPECT_EQ(table.player.play_pile.size(), c.acts ? 2u : 1u);
        EXPECT_EQ(table.opponent.play_pile.size(), c.acts ? 1u : 0u);
        if (c.acts) {
            EXPECT_EQ(table.player.play_pile[1]->card_id, "017");
            EXPECT_EQ(table.opponent.play_pile[0]->card_id, "020");
            EXPECT_EQ(table.opponent.play_pile[0]->origin_card_id, "150");
        }
    }
}

TEST_F(TableTricksTest, DarkMageBurnsASevenOrMoreAndIsRefusedWithoutOne) {
    Card* mage = bed.in_hand("152");
    CardEffect& effect = *mage->card_effect_resource;
    // A 6 is just below the smallest value that may be burnt and the 7 below is just at it, so the
    // two checks pin down the border.
    valued(player, 6);
    EXPECT_FALSE(effect.check_if_sleeve_effect_condition_met(&player));
    Card* big = valued(player, 7);
    EXPECT_TRUE(effect.check_if_sleeve_effect_condition_met(&player));
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, mage), 1);
    // Only the 7 is burnt, although the 6 lies in the same pile.
    EXPECT_EQ(player.burn_pile, std::vector<Card*>{big});
    // The Opponent's Dark Mage runs its rule in play and, with nothing to burn, just completes.
    Card* theirs = bed.in_play(opponent, "152");
    EXPECT_EQ(bed.play(opponent, theirs), 1);
    // Unlike many tricks with nothing to act on, this one shows no sign of it when the Opponent
    // plays it.
    EXPECT_FALSE(bed.shows_no_target(*theirs));
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{theirs});
}

TEST_F(TableTricksTest, CharredLizardIsKeptOrSoldIntoTheOtherDiscardPile) {
    Card* kept = bed.in_play(player, "153");
    // Answer 0 keeps the card in play, and for the Opponent a draw of 1 sells it.
    bed.answers = {0};
    EXPECT_EQ(bed.play(player, kept), 1);
    EXPECT_EQ(player.play_pile, std::vector<Card*>{kept});

    const int chips = opponent.chips;
    Card* sold = bed.in_play(opponent, "153");
    bed.rig_opponent_draw(0, 1, 1);
    EXPECT_EQ(bed.play(opponent, sold), 1);
    EXPECT_EQ(opponent.chips, chips + 10);
    // The seller gets the 10 chips, but the card lands in the discard pile of the other side. It
    // changes hands on the table only, as the deck storage does not take it in.
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{sold});
    EXPECT_FALSE(DeckController::pile_holds(player.deck_storage, sold)) << "no run deck changes";
}

TEST_F(TableTricksTest, DarkFlowerMakesThreeBurningHalvesAndLeavesUnlessLocked) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        CardRuleBed table;
        Card* flower = table.in_play(table.opponent, "154");
        if (locked) flower->lock_card(false);
        table.game.step_for(0.5);
        table.answers = {3};
        // The Player exploits the Opponent's Flower: the halves are the Opponent's.
        EXPECT_EQ(table.call(CardEffect::CLICKED_EFFECT, table.player, flower), 1);
        // A copy, because the flower is taken out of it below while the real pile is still needed
        // to check where the flower went.
        std::vector<Card*> halves = table.opponent.play_pile;
        std::erase(halves, flower);
        ASSERT_EQ(halves.size(), 3u);
        for (Card* half : halves) {
            EXPECT_EQ(half->card_id, "210");
            EXPECT_EQ(half->origin_card_id, "154");
            EXPECT_TRUE(half->card_does_burn);
        }
        // Exactly one of the two piles holds the flower: the play pile if it is locked, the
        // discard pile if not.
        EXPECT_EQ(DeckController::pile_holds(table.opponent.play_pile, flower), locked);
        EXPECT_EQ(DeckController::pile_holds(table.opponent.discard_pile, flower), !locked);
        EXPECT_TRUE(flower->card_effect_resource->can_be_clicked);
    }
}

TEST_F(TableTricksTest, GeraldAndKeyActOnTheOtherPlayPileOrShowNoTarget) {
    // The other play pile is still empty here, and the cards left in the Player's own pile by this
    // loop are no targets for the later plays.
    for (const char* id : {"155", "165"}) {
        Card* card = bed.in_play(player, id);
        EXPECT_EQ(bed.play(player, card), 1) << id;
        EXPECT_TRUE(bed.shows_no_target(*card)) << id;
    }
    Card* older = valued(opponent, 4);
    Card* newer = valued(opponent, 5);
    Card* gerald = bed.in_play(player, "155");
    // Index 0 would be the 5 and index 1 is the 4, which was laid first.
    bed.answers = {1};  // newest first
    EXPECT_EQ(bed.play(player, gerald), 1);
    EXPECT_EQ(opponent.burn_pile, std::vector<Card*>{older});

    // Gerald has burnt the older card, so the newer one is all that is left to pick. The same key
    // played twice locks it and then unlocks it.
    Card* key = bed.in_play(player, "165");
    EXPECT_EQ(bed.play(player, key), 1);
    EXPECT_TRUE(newer->card_locked);
    EXPECT_EQ(bed.play(player, key), 1);
    EXPECT_FALSE(newer->card_locked) << "a locked pick is unlocked";
}

TEST_F(TableTricksTest, TerminateTheTowerMakesAScratchThatDealsThreeAndRaisesTheCount) {
    opponent.hitpoints = 40;
    opponent.max_hitpoints = 40;
    // Lies in the discard pile before the tower is played, to show that the count also rises on
    // cards of the side that are not in play.
    Card* waiting = bed.in_discard(player, "159");
    Card* tower = bed.in_play(player, "156");
    bed.answers = {2};
    EXPECT_EQ(bed.play(player, tower), 1);
    // The new Scratch strikes at once with 3, so 40 becomes 37, and only then does the count rise
    // to 5 for the next one.
    EXPECT_EQ(opponent.hitpoints, 37);
    ASSERT_EQ(player.play_pile.size(), 2u);
    Card* scratch = player.play_pile[1];
    EXPECT_EQ(scratch->card_id, "159");
    EXPECT_EQ(scratch->origin_card_id, "156");
    EXPECT_EQ(scratch->y_value, 5);
    EXPECT_EQ(waiting->y_value, 5);
    // The text of the card has to follow the count, or it would still announce the old damage.
    EXPECT_EQ(waiting->card_description_format.get("damage_amount").as_string(), "5");
    // Each further Scratch play of the side deals 2 more.
    EXPECT_EQ(bed.play(player, waiting), 1);
    // The waiting card strikes with the raised 5: 37 - 5 = 32. That play raises the count again,
    // to 7, also on the Scratch already in play.
    EXPECT_EQ(opponent.hitpoints, 32);
    EXPECT_EQ(scratch->y_value, 7);
}

TEST_F(TableTricksTest, BreakLimitsDoublesAPickedValueAndSkipsZeroes) {
    Card* alone = bed.in_play(player, "157");
    // Doubling 0 changes nothing, so a card worth 0 is no target, not even when it is the only
    // card on the table.
    alone->set_card_value(0);
    EXPECT_EQ(bed.play(player, alone), 1);
    EXPECT_TRUE(bed.shows_no_target(*alone));
    Card* five = valued(opponent, 5);
    bed.answers = {1};  // the first is alone, valued 0 and left out; then Break Limits' own 1
    Card* breaker = bed.in_play(player, "157");
    EXPECT_EQ(bed.play(player, breaker), 1);
    EXPECT_EQ(five->card_value, 10);
}

TEST_F(TableTricksTest, SweepTheLegChangesOnlyTheLimitsItMay) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        CardRuleBed table;
        // Stands for an opponent whose limit must not be changed; the Player's limit goes from 21
        // to 22 in both cases.
        table.opponent.score_card->bust_limit_modifiable = !boss;
        Card* card = table.in_play(table.player, "158");
        EXPECT_EQ(table.play(table.player, card), 1);
        // The play may have opened a dialogue, which is cleared only if it is showing.
        if (table.table.dialogue->showing_dialogue) table.table.dialogue->clear_dialogue_text();
        EXPECT_EQ(table.player.score_card->max_score, 22);
        EXPECT_EQ(table.opponent.score_card->max_score, boss ? 21 : 20);
    }
}

TEST_F(TableTricksTest, TrumpReachesTheLimitAndOfficialTrumpCostsTwiceItsValue) {
    valued(player, 13);
    Card* trump = bed.in_hand("161");
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, trump), 1);
    // The value fills the gap to the limit: 21 - 13 = 8.
    EXPECT_EQ(trump->card_value, 8);

    const int chips = player.chips;
    Card* official = bed.in_hand("162");
    // Answers count from 0 and the values from 1, so answer 10 gives 11, and the price is 2 * 11 =
    // 22 chips.
    bed.answers = {10};
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, official), 1);
    EXPECT_EQ(official->card_value, 11);
    EXPECT_EQ(player.chips, chips - 22);
}

TEST_F(TableTricksTest, HandyCardsGoToThePlayersHandAndRunInTheOpponentsPlay) {
    for (const char* id : {"161", "162", "163"}) {
        SCOPED_TRACE(id);
        CardRuleBed table;
        Card* mine = table.in_play(table.player, id);
        EXPECT_EQ(table.play(table.player, mine), 1);
        // The Player's copy moves on into the hand, while the Opponent's stays where it was
        // played.
        EXPECT_EQ(table.player.sleeve_pile, std::vector<Card*>{mine});
        Card* theirs = table.in_play(table.opponent, id);
        EXPECT_EQ(table.play(table.opponent, theirs), 1);
        EXPECT_EQ(table.opponent.play_pile, std::vector<Card*>{theirs});
    }
}

TEST_F(TableTricksTest, CalamariGameWoundsItsSideThenStrikes) {
    // Few enough points for the card's first step to use them up, so that the test sees whether
    // the second step still happens.
    player.hitpoints = 3;
    opponent.hitpoints = 20;
    Card* card = bed.in_play(player, "164");
    EXPECT_EQ(bed.play(player, card), 1);
    EXPECT_EQ(player.hitpoints, 0) << "it can defeat its own side";
    EXPECT_EQ(opponent.hitpoints, 17) << "its second step still runs";
}

}  // namespace
}  // namespace hitstand_test
