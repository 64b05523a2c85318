// Tickets and papers on a real table: levelling scores from the hand, the Gravecard's rolls and
// its one exploit, Memory's one choice and its copies, the bust limits of Rules, the
// Scratchcard's fields, Time's chips, the Hall Pass's look and the Business Card's trade.

#include <gtest/gtest.h>

#include "game/encounter/score_card.h"
#include "tests/effects/cards/card_rule_table.h"

namespace hitstand_test {
namespace {

// Runs single card effects on a two-sided table and checks the values, scores, chips, limits and
// piles they leave. A test lays cards with put, queues an answer where the effect will ask for a
// choice, then fires the effect through run, expecting 1 for a single completion. Tests that loop
// over cases share one table, so they reset or snapshot what an earlier case has changed.
class TicketsTest : public CardRuleTable {};

// The card takes the value that closes the gap: the other side's total minus the rest of its own
// side. With 10 and 9 against 8 that is 8 - 19 = -11; with 2 against 19 it is 17.
TEST_F(TicketsTest, GetOutOfJailFreeLevelsTheScoreWithTheOtherSides) {
    struct Case {
        std::vector<std::string> own;
        std::vector<std::string> other;
        int value;
    };
    for (const Case& c :
         {Case{{"010", "009"}, {"008"}, -11}, Case{{"002"}, {"010", "009"}, 17}, Case{{}, {}, 0}}) {
        SCOPED_TRACE(c.value);
        // Loops over a copy, because burning takes cards out of play_pile. The levelling card of
        // the case before goes too, or it would count here.
        for (Card* card : std::vector<Card*>(player.play_pile))
            player.burn_card(card);
        for (Card* card : std::vector<Card*>(opponent.play_pile))
            opponent.burn_card(card);
        game.step_for(2.0);
        for (const std::string& id : c.own)
            put(player, id);
        for (const std::string& id : c.other)
            put(opponent, id);
        Card* jail = put(player, "167");
        ASSERT_EQ(run(CardEffect::SLEEVE_EFFECT, player, jail), 1);
        EXPECT_EQ(jail->card_value, c.value);
        table.encounter->update_scores();
        EXPECT_EQ(player.score, opponent.score);
    }
}

TEST_F(TicketsTest, GetOutOfJailFreeIsHandy) {
    Card* jail = put(player, "167");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, jail), 1);
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{jail});
    // The opponent's stays in play and levels at once.
    put(player, "010");
    Card* theirs = put(opponent, "167");
    put(opponent, "004");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, theirs), 1);
    // 10 on the player's side minus the 4 beside it gives 6, and 4 + 6 makes the score of 10
    // below. The player's own copy sits in the sleeve and adds nothing.
    EXPECT_EQ(theirs->card_value, 6);
    table.encounter->update_scores();
    EXPECT_EQ(opponent.score, 10);
}

TEST_F(TicketsTest, GravecardRollsOnEveryPlayAndIsExploitedOncePerPlay) {
    Card* grave = put(player, "168");
    CardEffect& effect = *grave->card_effect_resource;
    // Repeated because the rolls are random, and because each new play must undo the click before
    // it: the name, the high range and the right to click come back.
    for (int round = 0; round < 6; ++round) {
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, grave), 1);
        EXPECT_GE(grave->card_value, 6);
        EXPECT_LE(grave->card_value, 10);
        EXPECT_EQ(grave->card_name, "CARD_GRAVECARD_NAME");
        EXPECT_TRUE(effect.can_be_clicked);
        // Still one overlay in later rounds, so a new roll replaces the old number instead of
        // stacking on it.
        EXPECT_EQ(grave->art_overlays().size(), 1u) << "the rolled number";

        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, grave), 1);
        const int clicked = grave->card_value;
        EXPECT_GE(clicked, 1);
        EXPECT_LE(clicked, 5);
        EXPECT_EQ(grave->card_name, "CARD_CARD-AVER_NAME");
        EXPECT_FALSE(effect.can_be_clicked);
        // A second click changes nothing and still completes.
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, grave), 1);
        EXPECT_EQ(grave->card_value, clicked);
    }
}

TEST_F(TicketsTest, MemoryRemembersOnceAndEveryStandAddsACopy) {
    draw_pile(player, {"002", "031"});
    put(player, "045", "discard_pile");
    Card* memory = put(player, "169");
    answers.push_back({"031"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, memory), 1);
    EXPECT_EQ(prompts, 1);
    ASSERT_TRUE(memory->linked_card_id.has_value());
    EXPECT_EQ(*memory->linked_card_id, "031");
    const std::string name = game.services().cards.get_loc_card_name("031");
    EXPECT_NE(memory->get_card_description().find(name), std::string::npos);

    // Played again: nothing asked, the first choice kept.
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, memory), 1);
    // No second answer is queued, so the unchanged count shows that the stored id alone decides
    // what later stands copy.
    EXPECT_EQ(prompts, 1);

    for (int stand = 0; stand < 2; ++stand)
        ASSERT_EQ(run(CardEffect::STAND_EFFECT, player, memory), 1);
    // The original 031 is in the draw pile too; origin_card_id, set to Memory's id, tells the
    // copies from it. Two cards at the start plus one per stand make 4.
    int copies = 0;
    for (const Card* card : player.draw_pile)
        if (card->card_id == "031" && card->origin_card_id == "169") {
            ++copies;
            EXPECT_EQ(card->get_parent(), nullptr) << "draw-pile cards are not in the scene";
        }
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(player.draw_pile.size(), 4u);
}

TEST_F(TicketsTest, MemoryAloneHasNoTargetAndAddsNothing) {
    Card* memory = put(opponent, "169");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, memory), 1);
    EXPECT_TRUE(shows_no_target(*memory));
    ASSERT_EQ(run(CardEffect::STAND_EFFECT, opponent, memory), 1);
    EXPECT_TRUE(opponent.draw_pile.empty());
}

TEST_F(TicketsTest, RulesSetsTheChosenSidesBustLimit) {
    struct Case {
        int index;
        int player_limit;
        int opponent_limit;
    };
    // The index is the place of the choice: 0 and 1 set the holder's own limit to 20 or 22, 2 and
    // 3 do so for the other side.
    for (const Case& c : {Case{0, 20, 21}, Case{1, 22, 21}, Case{2, 21, 20}, Case{3, 21, 22}}) {
        SCOPED_TRACE(c.index);
        // Each case starts from 21 on both sides, since a limit set by the case before would stay.
        player.score_card->change_max_score(21, &player);
        opponent.score_card->change_max_score(21, &opponent);
        Card* rules = put(player, "170");
        answers.push_back({"", c.index, true});
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, rules), 1);
        EXPECT_EQ(player.score_card->max_score, c.player_limit);
        EXPECT_EQ(opponent.score_card->max_score, c.opponent_limit);
    }
}

TEST_F(TicketsTest, RulesCannotChangeAProtectedLimitOfTheOtherSide) {
    opponent.score_card->bust_limit_modifiable = false;
    Card* rules = put(player, "170");
    answers.push_back({"", 2, true});  // "opponent_20"
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, rules), 1);
    EXPECT_EQ(opponent.score_card->max_score, 21);
    // Its own protected limit the opponent's card may change ("player_22" for the opponent).
    Card* theirs = put(opponent, "170");
    // No answer is queued for the opponent, whose choice may fall on the player's limit instead.
    // The card is played until the right limit moves, with 40 tries as a bound against hanging.
    for (int tries = 0; tries < 40 && opponent.score_card->max_score == 21; ++tries)
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, theirs), 1);
    EXPECT_NE(opponent.score_card->max_score, 21);
}

TEST_F(TicketsTest, ScratchcardPaysTheSumOfTheScratchedFields) {
    // The choice at index fields - 1 scratches that many fields, each worth 1 to 9. Two fields
    // thus give a value from 2 to 18, paid out in chips.
    for (int fields = 1; fields <= 3; ++fields) {
        SCOPED_TRACE(fields);
        Card* scratch = put(player, "171");
        const int chips = player.chips;
        answers.push_back({"", fields - 1, true});
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, scratch), 1);
        EXPECT_GE(scratch->card_value, fields);
        EXPECT_LE(scratch->card_value, 9 * fields);
        EXPECT_EQ(player.chips - chips, scratch->card_value);
        EXPECT_EQ(scratch->art_overlays().size(), static_cast<size_t>(fields));
    }
}

TEST_F(TicketsTest, TimePaysItsHolderWhileANineOrFiveIsInItsPlayPile) {
    struct Case {
        const char* other_card;
        bool exploit_opponents;
        int player_gain;
        int opponent_gain;
    };
    for (const Case& c : {Case{"004", false, 0, 0}, Case{"009", false, 10, 0},
                          Case{"044", false, 10, 0}, Case{"005", true, 0, 10}}) {
        SCOPED_TRACE(c.other_card);
        DeckController& holder = c.exploit_opponents ? opponent : player;
        // Clears just the holder's pile. In the last case the player's pile still holds the paying
        // card of the case before, so a gain of 0 shows that it doesn't count.
        for (Card* card : std::vector<Card*>(holder.play_pile))
            holder.burn_card(card);
        game.step_for(2.0);
        put(holder, c.other_card);
        Card* time = put(holder, "172");
        const int player_chips = player.chips;
        const int opponent_chips = opponent.chips;
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, time), 1);
        EXPECT_EQ(player.chips - player_chips, c.player_gain);
        EXPECT_EQ(opponent.chips - opponent_chips, c.opponent_gain);
        EXPECT_TRUE(time->card_effect_resource->can_be_clicked);
    }
}

TEST_F(TicketsTest, HallPassShowsTheTopCardsOrHasNoTarget) {
    Card* pass = put(player, "173");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, pass), 1);
    EXPECT_TRUE(shows_no_target(*pass));
    EXPECT_EQ(prompts, 0);

    draw_pile(player, {"002", "003"});
    int completions = 0;
    // Called directly instead of through run, so that the open preview and the completion count
    // can be checked before the answer.
    pass->card_effect_resource->call_play_effect(&player, &opponent, pass,
                                                 {[&] { ++completions; }, nullptr, "the test"});
    game.step_for(0.6);
    ASSERT_TRUE(table.previews->is_open());
    EXPECT_EQ(table.previews->offered_cards().size(), 2u);
    EXPECT_EQ(completions, 0) << "it waits for the player to close the look";
    ASSERT_TRUE(table.answer_player_prompt());
    game.step_for(0.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TicketsTest, BusinessCardTradesPlacesWithTheChosenCard) {
    Card* mine = put(player, "002");
    Card* business = put(player, "174");
    Card* older = put(opponent, "008");
    Card* latest = put(opponent, "009");
    answers.push_back({"008"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, business), 1);
    // Traded cards go to the end of their new piles: 002, 174 against 008, 009 becomes 002, 008
    // against 009, 174. Their scene parents change sides with them.
    EXPECT_EQ(player.play_pile, (std::vector<Card*>{mine, older}));
    EXPECT_EQ(opponent.play_pile, (std::vector<Card*>{latest, business}));
    EXPECT_EQ(older->get_parent(), &player);
    EXPECT_EQ(business->get_parent(), &opponent);
}

TEST_F(TicketsTest, BusinessCardAgainstAnEmptyPlayPileStays) {
    Card* business = put(player, "174");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, business), 1);
    EXPECT_TRUE(shows_no_target(*business));
    EXPECT_EQ(player.play_pile, std::vector<Card*>{business});
}

}  // namespace
}  // namespace hitstand_test
