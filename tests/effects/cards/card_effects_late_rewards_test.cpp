// The cursed fives and the late reward cards on a real table.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/encounter/game_controller.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Each test lays cards by id on a two-sided table, starts one of their effects through the bed,
// and then compares hit points, shields, chips, piles and card fields with worked-out numbers.
// Scores are recounted by hand where a card's value was set directly. Tests with a list of cases
// build a new CardRuleBed for each case, so that damage, chips and cards from one case cannot
// reach the next. Where a state in the middle of an effect matters, the effect is started directly
// with a callback and the game is stepped by hand.
class LateRewardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reaches only the fixture's own bed. A test that builds another CardRuleBed has to set
        // the hit points it relies on itself.
        opponent.hitpoints = opponent.max_hitpoints = 40;
        player.hitpoints = 24;
    }
    // Back from the hand into play, with no effect.
    void back_into_play(Card* card) {
        // The callback writes to this local by reference, so the table is stepped until the move
        // reports back before the function returns.
        bool done = false;
        player.move_card_to_new_pile(card, "sleeve_pile", "play_pile", true, -1,
                                     {[&done](Card*) { done = true; }, nullptr, "test"});
        EXPECT_TRUE(bed.table.step_until(done));
    }
    // Overwrites the value whatever the id normally gives, then recounts the scores, so that an
    // effect reading a score sees the new value.
    Card* valued(DeckController& side, int value, const char* id = "010") {
        Card* card = bed.in_play(side, id);
        card->set_card_value(value);
        bed.table.encounter->update_scores();
        return card;
    }
    // Must stay above the two references: members are initialised in order of declaration, and
    // these bind to the bed's sides.
    CardRuleBed bed;
    DeckController& player = bed.player;
    DeckController& opponent = bed.opponent;
};

TEST_F(LateRewardsTest, EachCursedFiveHurtsTheSideThatPlaysIt) {
    player.shieldpoints = 2;
    player.chips = 3;
    const int opponent_shield = opponent.shieldpoints;
    EXPECT_EQ(bed.play(player, bed.in_play(player, "296")), 1);
    EXPECT_EQ(opponent.shieldpoints, opponent_shield + 5);
    EXPECT_EQ(bed.play(player, bed.in_play(player, "297")), 1);
    // 24 hit points less the 3 that pass the shield leave 21.
    EXPECT_EQ(player.hitpoints, 21) << "5 damage, 2 of it on the shield";
    EXPECT_EQ(bed.play(player, bed.in_play(player, "298")), 1);
    // 3 chips less 5 give -2: the loss is not cut off at zero.
    EXPECT_EQ(player.chips, -2);

    struct Case {
        size_t draw_pile;
        int value;
    };
    for (const Case& c : {Case{0, 0}, Case{17, 17}}) {
        CardRuleBed table;
        // The value follows the size of the draw pile, not what lies in it: 17 copies of one card
        // give 17, an empty pile gives 0.
        table.draw_pile(table.player, std::vector<std::string>(c.draw_pile, "002"));
        Card* swords = table.in_play(table.player, "299");
        EXPECT_EQ(table.play(table.player, swords), 1);
        EXPECT_EQ(swords->card_value, c.value);
    }
}

TEST_F(LateRewardsTest, JesterPaysForEveryCardInPlayAndSaysWhyPlayStops) {
    for (int value : {2, 3, 4, 5})
        valued(player, value);
    Card* jester = bed.in_play(player, "300");
    EXPECT_TRUE(bed.table.encounter->get_is_jester_stopping_cards_from_being_played(player));
    // Read after all five cards are laid, so that the 20 is the gain of the stand effect alone.
    const int chips = player.chips;
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, jester), 1);
    EXPECT_EQ(player.chips, chips + 20);

    std::set<std::string> errors;
    // Each call shows one of five texts, and the set keeps the different ones. If the picks are
    // even and independent, 40 calls miss a given text about once in 7,500 runs.
    for (int i = 0; i < 40; ++i) {
        jester->card_effect_resource->show_cannot_play_cards_error(*jester);
        errors.insert(jester->error_label->get_text());
    }
    std::set<std::string> texts;
    for (const char* n : {"ONE", "TWO", "THREE", "FOUR", "FIVE"})
        texts.insert(
            bed.game.services().translation.tr(std::string("CARD_JESTER_CUSTOM_ERROR_") + n));
    // Comparing whole sets checks both directions: no text is left out, and none comes from
    // outside the five.
    EXPECT_EQ(errors, texts);
}

TEST_F(LateRewardsTest, BigTwoTurnsEveryTwoInPlayIntoABigTwo) {
    Card* lone = bed.in_play(player, "301");
    EXPECT_EQ(bed.play(player, lone), 1);
    EXPECT_FALSE(bed.shows_no_target(*lone)) << "no 2 in play is no error";

    Card* theirs = bed.in_play(opponent, "028");  // the Two of Diamonds
    // Gives the card an origin of its own, so that the check below can tell a kept origin from one
    // overwritten by the change.
    theirs->set_card_origin("150");
    Card* mine = bed.in_play(player, "002");
    Card* big_two = bed.in_play(player, "301");
    EXPECT_EQ(bed.play(player, big_two), 1);
    // One card from each side: the effect reaches both play piles and changes the cards in place,
    // so the old pointers still show the result.
    for (Card* card : {theirs, mine}) {
        EXPECT_EQ(card->card_id, "301");
        EXPECT_EQ(card->card_value, 12);
        EXPECT_TRUE(card->is_flexible);
        EXPECT_EQ(card->card_suit, "special");
    }
    EXPECT_EQ(theirs->origin_card_id, "150") << "its origin stays";
    EXPECT_EQ(theirs->original_card_id, "028") << "the run deck keeps its own id";
}

TEST_F(LateRewardsTest, BatCreditCardTakesTenChipsOrDealsTenDamage) {
    struct Case {
        int their_chips;
        int their_chips_after;
        int their_hitpoints_after;
    };
    // The limit is exactly 10 chips. With 10 the opponent pays them all and keeps its 40 hit
    // points; with 9 it pays nothing and takes 10 damage, down to 30.
    for (const Case& c : {Case{10, 0, 40}, Case{9, 9, 30}}) {
        SCOPED_TRACE(c.their_chips);
        CardRuleBed table;
        table.opponent.hitpoints = table.opponent.max_hitpoints = 40;
        table.opponent.chips = c.their_chips;
        const int chips = table.player.chips;
        EXPECT_EQ(table.play(table.player, table.in_play(table.player, "302")), 1);
        EXPECT_EQ(table.opponent.chips, c.their_chips_after);
        // The player gains just what the opponent lost: 10 - 0 = 10 in the first case, 9 - 9 = 0
        // in the second.
        EXPECT_EQ(table.player.chips, chips + c.their_chips - c.their_chips_after);
        EXPECT_EQ(table.opponent.hitpoints, c.their_hitpoints_after);
    }
}

TEST_F(LateRewardsTest, WhalePaysWhateverItsSideHoldsAndDealsFive) {
    player.chips = 5;
    EXPECT_EQ(bed.play(player, bed.in_play(player, "303")), 1);
    // The price is 21 even when the side cannot cover it: 5 - 21 = -16.
    EXPECT_EQ(player.chips, -16);
    EXPECT_EQ(opponent.hitpoints, 35);
}

TEST_F(LateRewardsTest, RadiationDetectorTurnsAnOtherCardIntoADetector) {
    // Played first with no other card on the table, so there is nothing to turn and the card
    // reports it.
    Card* empty = bed.in_play(player, "304");
    EXPECT_EQ(bed.play(player, empty), 1);
    EXPECT_TRUE(bed.shows_no_target(*empty));
    Card* target = valued(opponent, 5);
    EXPECT_EQ(bed.play(player, bed.in_play(player, "304")), 1);
    EXPECT_EQ(target->card_id, "304");
    EXPECT_EQ(target->card_value, 13);
    EXPECT_EQ(opponent.play_pile.size(), 1u) << "the new Detector's play effect does not run";
}

TEST_F(LateRewardsTest, RsvpStrikesUnlessTheOtherSideHasStood) {
    struct Case {
        const char* other_result;
        bool strikes;
    };
    // Only "stay" and "no_input_possible" count as having stood. A forced stand does not, and
    // neither does an empty result, so the card strikes in both cases.
    for (const Case& c : {Case{"hit", true}, Case{"forced_stand", true}, Case{"", true},
                          Case{"stay", false}, Case{"no_input_possible", false}}) {
        SCOPED_TRACE(c.other_result);
        for (bool player_stands : {true, false}) {
            CardRuleBed table;
            // The card looks at the last turn of the side across from it, so the result is written
            // to the opponent's field when the player holds the card, and the other way round.
            DeckController& c_side = player_stands ? table.player : table.opponent;
            DeckController& o_side = player_stands ? table.opponent : table.player;
            o_side.hitpoints = o_side.max_hitpoints = 30;
            (player_stands ? table.table.encounter->opponent_last_turn_result
                           : table.table.encounter->player_last_turn_result) = c.other_result;
            Card* rsvp = table.in_play(c_side, "305");
            EXPECT_EQ(table.call(CardEffect::STAND_EFFECT, c_side, rsvp), 1);
            // A strike deals 8: 30 - 8 = 22.
            EXPECT_EQ(o_side.hitpoints, c.strikes ? 22 : 30);
            EXPECT_EQ(table.shows_error(*rsvp, "CARD_RSVP_ERROR"), !c.strikes);
        }
    }
}

TEST_F(LateRewardsTest, VaccinationShieldsThreeTimesAndThenBurns) {
    Card* card = bed.in_play(player, "306");
    // The shield grows after each damage, so the first point finds none to take. It runs 5, then 5
    // - 1 + 5 = 9, then 9 - 1 + 5 = 13.
    for (int damage = 1; damage <= 3; ++damage) {
        SCOPED_TRACE(damage);
        bool taken = false;
        player.take_damage(1, {}, {[&] { taken = true; }, nullptr, "test"});
        EXPECT_TRUE(bed.table.step_until(taken, 10.0));
        // Lets everything still in motion finish before the card's count and the piles are read.
        bed.game.run_until_idle();
        if (damage < 3)
            EXPECT_EQ(card->card_description_format.get("damage_count").as_int(), 3 - damage);
    }
    EXPECT_EQ(player.shieldpoints, 15 - 2) << "5 each time, less what the later damages took";
    EXPECT_EQ(player.burn_pile, std::vector<Card*>{card});
    EXPECT_EQ(player.score, 0) << "recounted without its 3";
}

TEST_F(LateRewardsTest, FourOfAKindCreatesOneCardOfEachSuitOfTheDrawnValue) {
    struct Case {
        int v;
        std::vector<std::string> ids;
    };
    for (const Case& c :
         {Case{1, {"179", "177", "176", "178"}}, Case{5, {"044", "018", "005", "031"}}}) {
        SCOPED_TRACE(c.v);
        CardRuleBed table;
        Card* card = table.in_play(table.player, "307");
        // Fixes the draw from 1 to 5 at the case's value, so that the four ids are known
        // beforehand.
        table.rig_action_draw(1, 5, c.v);
        EXPECT_EQ(table.play(table.player, card), 1);
        // The played card lies first in the pile and is skipped; the rest are the cards it made,
        // in the order they were laid.
        std::vector<Card*> made(table.player.play_pile.begin() + 1, table.player.play_pile.end());
        EXPECT_EQ(table.ids_of(made), c.ids);
        for (Card* k : made)
            EXPECT_EQ(k->origin_card_id, "307");
        table.table.encounter->update_scores();
        // The card itself adds nothing to the score: for a drawn 5 the four new cards alone give
        // 20.
        EXPECT_EQ(table.player.score, 4 * c.v);
    }
}

TEST_F(LateRewardsTest, LightningStrikesAfterAPreviewOfALowTopCard) {
    struct Case {
        std::vector<std::string> draw;
        int hitpoints_after;
    };
    // A Five, a Six, nothing.
    for (const Case& c : {Case{{"005", "013"}, 37}, Case{{"006"}, 40}, Case{{}, 40}}) {
        SCOPED_TRACE(c.draw.size());
        CardRuleBed table;
        table.opponent.hitpoints = table.opponent.max_hitpoints = 40;
        table.draw_pile(table.player, c.draw);
        Card* card = table.in_play(table.player, "308");
        int done = 0;
        // Started directly instead of through play(), because the preview has to be seen while the
        // effect is still running.
        card->card_effect_resource->call_play_effect(&table.player, &table.opponent, card,
                                                     {[&] { ++done; }, nullptr, "test"});
        table.game.step_for(0.3);
        // The preview opens for a Six too, although no strike follows; only an empty pile leaves
        // it closed.
        EXPECT_EQ(table.table.previews->is_open(), !c.draw.empty());
        table.settle(done);
        EXPECT_EQ(done, 1);
        // A top card of 5 brings 3 damage, 40 to 37, while a 6 is already too high. The empty pile
        // also does no damage, but reports no target.
        EXPECT_EQ(table.opponent.hitpoints, c.hitpoints_after);
        EXPECT_EQ(table.shows_no_target(*card), c.draw.empty());
    }
}

TEST_F(LateRewardsTest, RainManStrikesAtAHitAndLeavesAndShieldsAtTheStand) {
    valued(player, 2);
    valued(player, 3);
    Card* rain_man = bed.in_play(player, "309");
    // The stand comes first because the hit effect moves the card to the discard pile.
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, rain_man), 1);
    // The shield is the number of cards in play, itself included: the 2, the 3 and this card make
    // 3. Their values do not matter.
    EXPECT_EQ(player.shieldpoints, 3);
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, rain_man), 1);
    EXPECT_EQ(opponent.hitpoints, 37);
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{rain_man});
    EXPECT_EQ(player.play_pile.size(), 2u);
}

TEST_F(LateRewardsTest, TwoRainMenStrikeInPileOrderTheSecondCountingOneCardFewer) {
    valued(player, 2);
    Card* first = bed.in_play(player, "309");
    Card* second = bed.in_play(player, "309");
    bool done = false;
    // Started through the side rather than card by card, so that the order in which the pile is
    // worked through is tested as well.
    player.enact_hit_effects({[&done] { done = true; }, nullptr, "test"});
    EXPECT_TRUE(bed.table.step_until(done, 10.0));
    bed.game.run_until_idle();
    // The first counts three cards and leaves the pile before the second counts, which then finds
    // two: 40 - 3 - 2 = 35.
    EXPECT_EQ(opponent.hitpoints, 40 - 3 - 2);
    EXPECT_EQ(player.discard_pile, (std::vector<Card*>{first, second}));
}

TEST_F(LateRewardsTest, BounceReturnsToTheHandOrSendsAnotherCardThere) {
    Card* bounce = bed.in_play(player, "310");
    EXPECT_EQ(bed.play(player, bounce), 1);
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{bounce});
    // Played from the hand as the only card in play, it comes back.
    back_into_play(bounce);
    // The move back into play ran no effect, so the effect for a card played from the hand is
    // called here on its own.
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, bounce), 1);
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{bounce});
    // With other cards in play one of them comes back, never the Bounce.
    Card* other = valued(player, 4);
    back_into_play(bounce);
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, bounce), 1);
    // With a single other card in play the choice is certain, and no draw has to be fixed.
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{other});
    EXPECT_EQ(player.play_pile, std::vector<Card*>{bounce});
    // The Opponent's stays in play.
    Card* theirs = bed.in_play(opponent, "310");
    EXPECT_EQ(bed.play(opponent, theirs), 1);
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{theirs});
}

}  // namespace
}  // namespace hitstand_test
