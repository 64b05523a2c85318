// The party cards on a real table: the Joker, the Birthday card, the Magic Trick, the Double
// Back, the Blank, Get Well Soon, Plus Two and Reverse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Each test lays cards by id on a two-sided table, runs one of their effects through the bed and
// reads the result from the card, the piles or the encounter. Choices and random picks are settled
// before the effect starts: answers to prompts go into the bed's list, and draws are rigged. Most
// lists of cases use a new CardRuleBed per case, because cards left in play would change scores
// and targets.
class PartyCardsTest : public ::testing::Test {
  protected:
    CardRuleBed bed;
    DeckController& player = bed.player;
    DeckController& opponent = bed.opponent;
};

TEST_F(PartyCardsTest, JokerTakesTheValueAndSuitOfAPickedDiscardOrShowsNoTarget) {
    Card* lonely = bed.in_play(player, "069");
    // A value other than 0 is set first, so that the check shows the play resets it even when
    // there is no card to pick.
    lonely->set_card_value(4);
    EXPECT_EQ(bed.play(player, lonely), 1);
    EXPECT_EQ(lonely->card_value, 0);
    EXPECT_TRUE(bed.shows_no_target(*lonely));

    bed.in_discard(opponent, "005");
    Card* seven = bed.in_discard(opponent, "020");
    Card* joker = bed.in_play(opponent, "069");
    // Two discards have the indexes 0 and 1. Fixing the draw at 1 picks the second one, the Seven
    // of Clubs.
    bed.rig_opponent_draw(0, 1, 1);
    EXPECT_EQ(bed.play(opponent, joker), 1);
    EXPECT_EQ(joker->card_value, 7);
    EXPECT_EQ(joker->card_suit, "clubs");
    EXPECT_EQ(opponent.discard_pile.back(), seven) << "the picked card stays where it was";
}

TEST_F(PartyCardsTest, BirthdayGainsACandleOnlyBelowTheLimit) {
    struct Case {
        int candles;
        int other_score;  // another card of its side in play
        int after;
    };
    // The side's whole score has to be below 21 for a new candle. 0 + 10 and 20 + 0 pass; 5 + 16
    // is exactly 21 and 3 + 30 is above it, so those counts stay.
    for (const Case& c : {Case{0, 10, 1}, Case{20, 0, 21}, Case{5, 16, 5}, Case{3, 30, 3}}) {
        SCOPED_TRACE(c.candles);
        CardRuleBed table;
        Card* birthday = table.in_play(table.player, "070");
        birthday->set_card_x_value(c.candles);
        // Setting the count alone is not enough: this step derives the card's value and its
        // candles from it.
        birthday->card_effect_resource->enact_card_instanced_effect(*birthday);
        if (c.other_score > 0) {
            Card* other = table.in_play(table.player, "010");
            other->set_card_value(c.other_score);
        }
        EXPECT_EQ(table.play(table.player, birthday), 1);
        EXPECT_EQ(birthday->card_value, c.after);
        EXPECT_EQ(birthday->x_value, c.after);
        // Value, stored count and candles on the face have to agree after the play, whether or not
        // one was added.
        EXPECT_EQ(birthday->art_overlays().size(), static_cast<size_t>(c.after));
    }
}

TEST_F(PartyCardsTest, BirthdayAtTwentyOneMakesFiveBoosterPacksAtItsStand) {
    Card* young = bed.in_play(player, "070");
    // One short of the limit, so the stand makes nothing.
    young->set_card_value(20);
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, young), 1);
    EXPECT_TRUE(player.sleeve_pile.empty());

    Card* birthday = bed.in_play(player, "070");
    // Only the value is set, not the candle count: the stand effect goes by the value.
    birthday->set_card_value(21);
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, birthday), 1);
    ASSERT_EQ(player.sleeve_pile.size(), 5u);
    for (Card* pack : player.sleeve_pile) {
        EXPECT_EQ(pack->card_id, "187");
        EXPECT_EQ(pack->origin_card_id, "070");
    }
    // The Opponent's packs go into its play pile, where each opens at once (its own play
    // effect deals its cards there too).
    Card* theirs = bed.in_play(opponent, "070");
    // A value above 21 makes the packs as well, so 21 is a lower limit and not an exact match.
    theirs->set_card_value(25);
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, opponent, theirs), 1);
    // The packs share the pile with the cards dealt out of them, so they are told apart by both id
    // and origin.
    int packs = 0;
    for (const Card* card : opponent.play_pile)
        if (card->card_id == "187" && card->origin_card_id == "070") ++packs;
    EXPECT_EQ(packs, 5);
    // The packs' cards run their own play effects there (a Killer Queen among them may burn
    // one), so only that they were dealt is certain.
    EXPECT_GT(opponent.play_pile.size(), 6u);
}

TEST_F(PartyCardsTest, MagicTrickBecomesTheQueenOfDiamondsOrTheSevenOfSpades) {
    struct Case {
        int pick;
        int value;
        const char* suit;
    };
    for (const Case& c : {Case{0, 10, "diamonds"}, Case{1, 7, "spades"}}) {
        Card* trick = bed.in_play(player, "071");
        // The answer has to be in place before the play, which asks for it. 0 gives the Queen,
        // worth 10, and 1 the Seven.
        bed.answers = {c.pick};
        EXPECT_EQ(bed.play(player, trick), 1);
        EXPECT_EQ(trick->card_value, c.value);
        EXPECT_EQ(trick->card_suit, c.suit);
    }
}

TEST_F(PartyCardsTest, DoubleBackTurnsOverAtEachExploitAndCountsThePlayersExploits) {
    Card* card = bed.in_play(opponent, "073");
    CardEffect& effect = *card->card_effect_resource;
    ASSERT_TRUE(effect.can_be_clicked);
    auto exploits = [this] {
        return bed.game.services().meta.misc_stats_dict.get("number_double_back_cards_exploited");
    };
    const engine::Variant before = exploits();
    int done = 0;
    // Started directly, so that the state during the turn can be seen. The card refuses clicks
    // until the animation ends, and settle() then runs it out.
    effect.call_clicked_effect(&player, &opponent, card, {[&] { ++done; }, nullptr, "test"});
    EXPECT_FALSE(effect.can_be_clicked) << "while it turns";
    EXPECT_EQ(card->flip_animation_player->get_current_animation(), "card_hide_animation");
    bed.settle(done);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(effect.can_be_clicked);
    // The statistic may hold no number yet. That counts as 0, so the first exploit gives 1.
    EXPECT_EQ(exploits().as_int(), (before.is_int() ? before.as_int() : 0) + 1);
    EXPECT_EQ(bed.call(CardEffect::CLICKED_EFFECT, player, card), 1);
    // The click has run to its end by now, so the animation last assigned is read, not one still
    // playing. The second click uses the opposite animation to the first.
    EXPECT_EQ(card->flip_animation_player->get_assigned_animation(), "card_flip_animation");
    EXPECT_EQ(card->card_value, 0) << "nothing else changes";
}

TEST_F(PartyCardsTest, BlankChoosesOncePerEncounter) {
    Card* blank = bed.in_play(player, "074");
    // Choices are counted from 0, so answer 4 gives the value 5.
    bed.answers = {4};
    EXPECT_EQ(bed.play(player, blank), 1);
    EXPECT_EQ(blank->card_value, 5);
    EXPECT_EQ(blank->card_suit, "special");
    // Played again it asks nothing and keeps its value.
    int done = 0;
    blank->card_effect_resource->call_play_effect(&player, &opponent, blank,
                                                  {[&] { ++done; }, nullptr, "test"});
    // Checked without stepping the game: with its choice already made, the card completes within
    // the call itself.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(bed.prompt_open());
    EXPECT_EQ(blank->card_value, 5);
}

TEST_F(PartyCardsTest, GetWellSoonLocksAndHealsAndBurnsAtTheThirdDamage) {
    Card* card = bed.in_play(player, "076");
    EXPECT_EQ(bed.play(player, card), 1);
    EXPECT_TRUE(card->card_locked);
    player.hitpoints = 10;
    // Large enough for all three damages of 2, so the hit points can change only through the
    // card's healing.
    player.shieldpoints = 50;
    for (int damage = 1; damage <= 3; ++damage) {
        SCOPED_TRACE(damage);
        bool taken = false;
        player.take_damage(2, {}, {[&] { taken = true; }, nullptr, "test"});
        EXPECT_TRUE(bed.table.step_until(taken, 10.0));
        bed.game.run_until_idle();
        if (damage < 3) {
            // The card counts the damages taken, while its description shows those still to come:
            // after the first, 1 and "2".
            EXPECT_EQ(card->y_value, damage);
            EXPECT_EQ(card->card_description_format.get("damage_count").as_string(),
                      std::to_string(3 - damage));
            EXPECT_EQ(player.hitpoints, 10) << "the shield took it";
        }
    }
    // The third damage heals 10, from 10 to 20, and the card then leaves play for the burn pile.
    EXPECT_EQ(player.hitpoints, 20);
    EXPECT_EQ(player.burn_pile, std::vector<Card*>{card});
    EXPECT_TRUE(player.play_pile.empty());
}

TEST_F(PartyCardsTest, PlusTwoMakesTheOtherSidePlayUpToTwoCards) {
    struct Case {
        std::vector<std::string> draw;
        size_t played;
    };
    // Two cards at most, and fewer when the draw pile is short: three cards give 2, one gives 1,
    // none gives 0 and the no-target message.
    for (const Case& c : {Case{{"002", "003", "004"}, 2}, Case{{"005"}, 1}, Case{{}, 0}}) {
        SCOPED_TRACE(c.draw.size());
        CardRuleBed table;
        table.draw_pile(table.opponent, c.draw);
        Card* plus_two = table.in_play(table.player, "077");
        EXPECT_EQ(table.play(table.player, plus_two), 1);
        EXPECT_EQ(table.opponent.play_pile.size(), c.played);
        EXPECT_EQ(table.opponent.draw_pile.size(), c.draw.size() - c.played);
        if (c.draw.empty()) EXPECT_TRUE(table.shows_no_target(*plus_two));
        // Cards are taken from the front of the draw pile, so its first card is also the first in
        // play.
        if (c.played > 0) EXPECT_EQ(table.opponent.play_pile.front()->card_id, c.draw.front());
    }
}

TEST_F(PartyCardsTest, TwoReverseCardsRestoreTheOrder) {
    // One card on each side: both switch the same flag of the encounter, so the second undoes the
    // first whoever plays it.
    Card* first = bed.in_play(player, "078");
    Card* second = bed.in_play(opponent, "078");
    EXPECT_EQ(bed.play(player, first), 1);
    EXPECT_TRUE(bed.table.encounter->play_order_reversed);
    EXPECT_EQ(bed.play(opponent, second), 1);
    EXPECT_FALSE(bed.table.encounter->play_order_reversed);
}

}  // namespace
}  // namespace hitstand_test
