// The special reward cards 249 to 267 on a real table.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Checks one special card per test on a shared table: the card is put in play or in the hand, one
// of its effects is called, and the change in shield, chips, hitpoints, value or piles is compared
// with exact numbers. The calls return how often the effect completed, and 1 is expected even when
// there was nothing to do. Tests that loop over cases or need an untouched table build their own,
// so that one case's gains do not leak into the next.
class SpecialCardsTest : public ::testing::Test {
  protected:
    // Both sides start at 40 of 40 hitpoints, so damage can be checked as a plain number, such as
    // 39 after one point.
    void SetUp() override {
        for (DeckController* side : {&player, &opponent})
            side->hitpoints = side->max_hitpoints = 40;
    }
    // Puts a card in play with a chosen value. The scores are recomputed at once because the
    // effects under test read the side's score, which would otherwise still reflect the old value.
    Card* valued(DeckController& side, int value, const char* id = "010") {
        Card* card = bed.in_play(side, id);
        card->set_card_value(value);
        bed.table.encounter->update_scores();
        return card;
    }
    int clicks(Card* card) { return bed.call(CardEffect::CLICKED_EFFECT, player, card); }

    // The table must be declared before the two references, since members are initialised in the
    // order of declaration and both refer into it.
    CardRuleBed bed;
    DeckController& player = bed.player;
    DeckController& opponent = bed.opponent;
};

TEST_F(SpecialCardsTest, OfXCardsPayAtTheirThresholdsOnly) {
    struct Case {
        const char* id;
        int threshold;
    };
    for (const Case& c : {Case{"260", 16}, Case{"263", 17}, Case{"264", 15}, Case{"265", 18}}) {
        // Each card is tried one point below its threshold and exactly on it, so both sides of the
        // limit are covered.
        for (int score : {c.threshold - 1, c.threshold}) {
            SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(score));
            CardRuleBed table;
            // The player starts 10 below the maximum so that a heal has room to show.
            table.player.hitpoints = 30;
            table.player.max_hitpoints = 40;
            table.opponent.hitpoints = table.opponent.max_hitpoints = 40;
            Card* card = table.in_play(table.player, c.id);
            Card* rest = table.in_play(table.player, "010");
            // The second card fills the gap to the wanted score: for a score of 15 and a card
            // worth 5 it would get 10.
            rest->set_card_value(score - card->card_value);
            table.table.encounter->update_scores();
            // Stops early if the setup missed the score, as the checks below would then say
            // nothing about the threshold.
            ASSERT_EQ(table.player.score, score);
            const int shield = table.player.shieldpoints;
            const int chips = table.player.chips;
            EXPECT_EQ(table.call(CardEffect::HIT_EFFECT, table.player, card), 1);
            // All four rewards are checked for every card, so a card that paid in the wrong kind
            // would fail too. At 16, "260" adds 5 shield and changes nothing else; at 15 it adds
            // nothing.
            const bool pays = score >= c.threshold;
            const std::string id = c.id;
            EXPECT_EQ(table.player.shieldpoints, shield + (pays && id == "260" ? 5 : 0));
            EXPECT_EQ(table.opponent.hitpoints, 40 - (pays && id == "263" ? 4 : 0));
            EXPECT_EQ(table.player.chips, chips + (pays && id == "264" ? 6 : 0));
            EXPECT_EQ(table.player.hitpoints, 30 + (pays && id == "265" ? 3 : 0));
        }
    }
    // A changed bust limit does not move the threshold.
    player.score_card->max_score = 30;
    Card* spade = bed.in_play(player, "260");
    valued(player, 11);
    const int shield = player.shieldpoints;
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, spade), 1);
    EXPECT_EQ(player.shieldpoints, shield + 5);
}

TEST_F(SpecialCardsTest, WildTakesTheTopDiscardAndShowsIt) {
    Card* wild = bed.in_play(player, "249");
    // With an empty discard pile the description shows 0, and the effect completes with the error
    // and leaves the value at 0.
    EXPECT_NE(wild->get_card_description().find("Top of your discard pile: 0"), std::string::npos);
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, wild), 1);
    EXPECT_TRUE(bed.shows_no_target(*wild));
    EXPECT_EQ(wild->card_value, 0);
    bed.in_discard(player, "010");
    // The description follows the discard pile by itself, before the effect has run again.
    EXPECT_NE(wild->get_card_description().find("Top of your discard pile: 10"), std::string::npos);
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, wild), 1);
    EXPECT_EQ(wild->card_value, 10);
    // Only the value comes from the discard: the suit stays the card's own.
    EXPECT_EQ(wild->card_suit, "all_suits_at_once");
}

TEST_F(SpecialCardsTest, LeavingSwapsTheHandAndOwesAShortDraw) {
    for (const char* id : {"002", "003", "004"})
        bed.in_hand(id);
    // Two cards for a hand of three, so the first swap must come out one short.
    bed.draw_pile(player, {"005", "006"});
    Card* leaving = bed.in_play(player, "250");
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, leaving), 1);
    EXPECT_EQ(bed.ids_of(player.sleeve_pile), (std::vector<std::string>{"005", "006"}));
    EXPECT_EQ(player.discard_pile.size(), 3u);

    // The first swap discarded three and drew two. With four more cards at hand, the second one
    // replaces its two and makes up the missing one, 2 + 1 = 3.
    bed.draw_pile(player, {"007", "008", "009", "010"});
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, leaving), 1);
    EXPECT_EQ(player.sleeve_pile.size(), 3u) << "two discarded, three drawn";

    // On a table with no hand and no draw pile the effect still has to complete.
    CardRuleBed empty;
    Card* lone = empty.in_play(empty.player, "250");
    EXPECT_EQ(empty.call(CardEffect::SLEEVE_EFFECT, empty.player, lone), 1);
}

TEST_F(SpecialCardsTest, AceInTheHoleNeedsOneAwayAndHurtsInTheHand) {
    Card* ace = bed.in_hand("251");
    CardEffect& effect = *ace->card_effect_resource;
    // The condition holds one point to either side of 21, at 20 and at 22, but not on 21 itself
    // nor two points below.
    for (int score : {19, 20, 21, 22}) {
        player.score = score;
        EXPECT_EQ(effect.check_if_sleeve_effect_condition_met(&player), score == 20 || score == 22)
            << score;
    }
    // Without a shield the single point of damage goes straight to the hitpoints, 40 to 39.
    player.shieldpoints = 0;
    EXPECT_EQ(bed.call(CardEffect::STAND_IN_HAND_EFFECT, player, ace), 1);
    EXPECT_EQ(player.hitpoints, 39);
}

TEST_F(SpecialCardsTest, LuckySevenWantsThreeSevens) {
    valued(player, 7);
    valued(player, 7);
    // The card counts itself: with the two cards set to 7 it is the third seven, and 77 chips are
    // paid.
    Card* lucky = bed.in_play(player, "252");
    const int chips = player.chips;
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, lucky), 1);
    EXPECT_EQ(player.chips, chips + 77);
    // Worth 8, it leaves two sevens in play, so the second stand pays nothing.
    lucky->set_card_value(8);
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, lucky), 1);
    EXPECT_EQ(player.chips, chips + 77) << "its own changed value no longer counts";
}

TEST_F(SpecialCardsTest, PriceCoMakesATwelveAndFallsByFour) {
    Card* priceco = bed.in_play(player, "253");
    EXPECT_EQ(bed.play(player, priceco), 1);
    ASSERT_EQ(player.sleeve_pile.size(), 1u);
    // The suit is left open, so any one of four ids will do; the origin shows which card made it.
    const std::set<std::string> twelves = {"054", "057", "060", "063"};
    EXPECT_TRUE(twelves.count(player.sleeve_pile.front()->card_id));
    EXPECT_EQ(player.sleeve_pile.front()->origin_card_id, "253");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(clicks(priceco), 1);
    // Three clicks bring the value to 0, and the card can still be clicked there.
    EXPECT_EQ(priceco->card_value, 0);
    EXPECT_TRUE(priceco->card_effect_resource->can_be_clicked);
}

TEST_F(SpecialCardsTest, CommunistPartyEvensTheScores) {
    struct Case {
        int mine;
        int theirs;
        int value;
    };
    // The value is the other score less the own one, 19 - 15 = 4 and 15 - 19 = -4, so it can be
    // negative.
    for (const Case& c : {Case{15, 19, 4}, Case{19, 15, -4}}) {
        CardRuleBed table;
        table.player.score = c.mine;
        table.opponent.score = c.theirs;
        Card* party = table.in_play(table.player, "254");
        EXPECT_EQ(table.play(table.player, party), 1);
        EXPECT_EQ(party->card_value, c.value);
    }
}

TEST_F(SpecialCardsTest, NonFungibleFallsToALowerValue) {
    Card* token = bed.in_play(player, "255");
    // From 2 the only lower value left is 1, which makes a random fall certain. The next hit shows
    // that 1 is the floor.
    token->set_card_value(2);
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, token), 1);
    EXPECT_EQ(token->card_value, 1);
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, token), 1);
    EXPECT_EQ(token->card_value, 1);
    // From 12 the outcome is open, so the test checks the range: at least 1 and below the value
    // before.
    token->set_card_value(12);
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, token), 1);
    EXPECT_GE(token->card_value, 1);
    EXPECT_LE(token->card_value, 11);
}

TEST_F(SpecialCardsTest, AiGeneratedSendsARerolledCopyAcross) {
    Card* ai = bed.in_play(player, "256");
    EXPECT_EQ(bed.play(player, ai), 1);
    // The value is rolled anew by the play, so only its limits can be checked, from -11 to 11.
    EXPECT_GE(ai->card_value, -11);
    EXPECT_LE(ai->card_value, 11);
    // The click leaves the card in place and clickable, and puts another "256" into the opponent's
    // play pile, with "256" as its origin too.
    EXPECT_EQ(clicks(ai), 1);
    ASSERT_EQ(opponent.play_pile.size(), 1u);
    EXPECT_EQ(opponent.play_pile.front()->card_id, "256");
    EXPECT_EQ(opponent.play_pile.front()->origin_card_id, "256");
    EXPECT_TRUE(ai->card_effect_resource->can_be_clicked);
}

TEST_F(SpecialCardsTest, ReportRaisesTheShieldAndMakesAnAceFromEleven) {
    struct Case {
        int shield;
        bool ace;
        bool foil;
    };
    // The shield is raised by 4 first and the result decides: 6 + 4 = 10 makes no ace, 7 + 4 = 11
    // makes one, and 17 + 4 = 21 makes a foil one.
    for (const Case& c : {Case{6, false, false}, Case{7, true, false}, Case{17, true, true}}) {
        SCOPED_TRACE(c.shield);
        CardRuleBed table;
        table.player.shieldpoints = c.shield;
        EXPECT_EQ(table.play(table.player, table.in_play(table.player, "257")), 1);
        EXPECT_EQ(table.player.shieldpoints, c.shield + 4);
        ASSERT_EQ(table.player.sleeve_pile.size(), c.ace ? 1u : 0u);
        if (c.ace) {
            EXPECT_EQ(table.player.sleeve_pile.front()->card_id, "001");
            EXPECT_EQ(table.player.sleeve_pile.front()->is_foil, c.foil);
        }
    }
}

TEST_F(SpecialCardsTest, RorschachMakesTheOtherSideStandOnce) {
    Card* ink = bed.in_play(player, "258");
    game::GameController& encounter = *bed.table.encounter;
    // A last turn of "hit" is turned into "stay" for the other side.
    encounter.opponent_last_turn_result = "hit";
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, ink), 1);
    EXPECT_EQ(encounter.opponent_last_turn_result, "stay");
    // A forced stand is stronger than a plain one and must not be overwritten with "stay". The
    // effect completes all the same.
    encounter.opponent_last_turn_result = "forced_stand";
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, ink), 1);
    EXPECT_EQ(encounter.opponent_last_turn_result, "forced_stand");
}

TEST_F(SpecialCardsTest, MisprintMakesASevenAndRoundsUp) {
    Card* misprint = bed.in_play(player, "259");
    EXPECT_EQ(bed.play(player, misprint), 1);
    EXPECT_EQ(misprint->card_value, 6);
    ASSERT_EQ(player.sleeve_pile.size(), 1u);
    // The made seven goes to the player's hand while the card itself stays at 6; the stand effect
    // then lifts it to 7.
    EXPECT_EQ(player.sleeve_pile.front()->card_id, "007");
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, misprint), 1);
    EXPECT_EQ(misprint->card_value, 7);

    // The opponent's made card joins its play pile behind the card that made it, so this half
    // needs a table of its own with nothing else in play.
    CardRuleBed theirs;
    EXPECT_EQ(theirs.play(theirs.opponent, theirs.in_play(theirs.opponent, "259")), 1);
    EXPECT_EQ(theirs.ids_of(theirs.opponent.play_pile), (std::vector<std::string>{"259", "007"}));
}

TEST_F(SpecialCardsTest, EscardgotRoundsUpIntoShieldAndLocksOnAnExploit) {
    valued(player, 19);
    Card* snail = bed.in_play(player, "261");
    // The snail joined after valued() had counted, so the scores are refreshed again to give 19 +
    // 1 = 20.
    bed.table.encounter->update_scores();
    ASSERT_EQ(player.score, 20);
    const int shield = player.shieldpoints;
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, snail), 1);
    // One point is missing to 21, so the snail goes from 1 to 2, and the shield gains 2.
    EXPECT_EQ(snail->card_value, 2);
    EXPECT_EQ(player.score, 21);
    EXPECT_EQ(player.shieldpoints, shield + 2);
    // The exploit locks the card but does not use it up: it stays clickable.
    EXPECT_EQ(clicks(snail), 1);
    EXPECT_TRUE(snail->card_locked);
    EXPECT_TRUE(snail->card_effect_resource->can_be_clicked);
}

TEST_F(SpecialCardsTest, ThrowingDealsTheShieldAndLandsAcross) {
    player.shieldpoints = 7;
    // With no shield in the way the full 7 points show in the hitpoints, 40 to 33, while the
    // player keeps the shield that set the damage.
    opponent.shieldpoints = 0;
    Card* ace = bed.in_play(player, "262");
    EXPECT_EQ(bed.play(player, ace), 1);
    EXPECT_EQ(opponent.hitpoints, 33);
    EXPECT_EQ(player.shieldpoints, 7);
    // The same card object, not a copy, now lies in the opponent's play pile.
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{ace});
}

TEST_F(SpecialCardsTest, SuitYourselfRepaintsADrawPileCard) {
    Card* suit = bed.in_play(player, "266");
    EXPECT_EQ(clicks(suit), 1) << "an empty draw pile changes nothing";
    EXPECT_TRUE(suit->card_effect_resource->can_be_clicked);

    bed.draw_pile(player, {"002"});
    bed.answers = {0, 3};  // the two, then hearts
    EXPECT_EQ(clicks(suit), 1);
    // The card is repainted where it lies, so it is still the front of the draw pile.
    EXPECT_EQ(player.draw_pile.front()->card_suit, "hearts");
}

TEST_F(SpecialCardsTest, DiamondInTheRoughTakesShieldForChips) {
    player.shieldpoints = 4;
    // The opponent has more shield than the card takes, so it keeps 15 of 25, while the player's 4
    // go to 0. In all 4 + 10 = 14 points are lost and the chips rise by 28, two for each point.
    opponent.shieldpoints = 25;
    const int chips = player.chips;
    EXPECT_EQ(bed.play(player, bed.in_play(player, "267")), 1);
    EXPECT_EQ(player.shieldpoints, 0);
    EXPECT_EQ(opponent.shieldpoints, 15);
    EXPECT_EQ(player.chips, chips + 28);
}

}  // namespace
}  // namespace hitstand_test
