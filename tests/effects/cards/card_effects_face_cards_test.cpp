// The face cards on a real table: the jacks, queens and kings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "tests/support/card_rule_bed.h"

namespace hitstand_test {
namespace {

using game::Card;
using game::CardEffect;
using game::DeckController;

// Each test gets a new fixture, and with it a new table. The pattern throughout is to put cards in
// place, trigger one kind of effect by hand through `bed.play` or `bed.call`, and then check
// piles, values and hitpoints. Those calls return 1 both for a rule that acted and for one that
// found no target, so the 1 alone does not show that a rule changed something.
class FaceCardsTest : public ::testing::Test {
  protected:
    // Current and maximum hitpoints both start at 40, so the totals expected below are 40 minus
    // the damage. This covers the fixture's own table; a test that builds another `CardRuleBed`
    // has to set the hitpoints there itself if it checks them.
    void SetUp() override {
        for (DeckController* side : {&player, &opponent})
            side->hitpoints = side->max_hitpoints = 40;
    }
    // Overrides the value of a card already in play. Setting the value does not stand alone: the
    // scores are recounted afterwards so that rules reading the side's score see the new number.
    Card* valued(DeckController& side, int value, const char* id = "010") {
        Card* card = bed.in_play(side, id);
        card->set_card_value(value);
        bed.table.encounter->update_scores();
        return card;
    }
    // A Glitched card in play that copies `id` at its play.
    Card* glitched_copy_of(DeckController& side, const std::string& id) {
        Card* card = bed.in_play(side, "166");
        // The copy is chosen by an index into this pool, so the draw is rigged over 0 to size - 1
        // to land on the position of `id`. The card must still be played afterwards for the copy
        // to happen.
        const auto& pool = bed.game.services().cards.all_obtainable();
        const auto it = std::find(pool.begin(), pool.end(), id);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_NE(it, pool.end()) << id;
        bed.rig_action_draw(0, static_cast<int64_t>(pool.size()) - 1, it - pool.begin());
        return card;
    }
    // The Player is the one clicking here even when the card lies in the opponent's pile, which is
    // how the tests below exploit an opposing card.
    int clicks(Card* card) { return bed.call(CardEffect::CLICKED_EFFECT, player, card); }
    // Compares pointers, not ids, so a second card with the same id does not count as a match.
    static bool holds(const std::vector<Card*>& pile, const Card* card) {
        return std::find(pile.begin(), pile.end(), card) != pile.end();
    }

    CardRuleBed bed;
    // The two references bind to members of `bed`, so `bed` has to stay declared before them.
    DeckController& player = bed.player;
    DeckController& opponent = bed.opponent;
};

TEST_F(FaceCardsTest, HalvingRoundsUpForBothHalvingCards) {
    struct Case {
        int value;
        int half;
    };
    // A half is rounded towards the larger number, also below zero: 15 / 2 = 7.5 gives 8, while -5
    // / 2 = -2.5 gives -2 and not -3. Plain integer division would pass the negative cases but
    // turn 15 into 7.
    for (const Case& c : {Case{10, 5}, Case{15, 8}, Case{9, 5}, Case{11, 6}, Case{-5, -2},
                          Case{-3, -1}, Case{-4, -2}}) {
        SCOPED_TRACE(c.value);
        {  // Jack Beanstalk when its side busts: 5 damage, then its value halves.
            // A table of its own for each value keeps the 5 damage from adding up, so 35 is right
            // in each round.
            CardRuleBed table;
            table.player.hitpoints = table.player.max_hitpoints = 40;
            Card* jack = table.in_play(table.player, "224");
            jack->set_card_value(c.value);
            EXPECT_EQ(table.call(CardEffect::BUST_LIMIT_EXCEEDED_EFFECT, table.player, jack), 1);
            EXPECT_EQ(table.player.hitpoints, 35);
            EXPECT_EQ(jack->card_value, c.half);
        }
        {  // Queen Wonderland on the card of the other side.
            CardRuleBed table;
            Card* target = table.in_play(table.opponent, "010");
            target->set_card_value(c.value);
            EXPECT_EQ(table.play(table.player, table.in_play(table.player, "229")), 1);
            EXPECT_EQ(target->card_value, c.half);
        }
    }
}

TEST_F(FaceCardsTest, QueenWonderlandAndKillerQueenWithoutATargetShowTheError) {
    // Queen Wonderland does not take a card of value 0 as a target, so this table counts as having
    // none for her.
    valued(opponent, 0);
    Card* wonderland = bed.in_play(player, "229");
    EXPECT_EQ(bed.play(player, wonderland), 1);
    EXPECT_TRUE(bed.shows_no_target(*wonderland)) << "only zero-valued cards";

    // Killer Queen does accept the zero-valued card, as the last part of this test shows, so her
    // case without a target needs a table with no other cards at all.
    CardRuleBed empty;
    Card* killer = empty.in_play(empty.player, "230");
    EXPECT_EQ(empty.play(empty.player, killer), 1);
    EXPECT_TRUE(empty.shows_no_target(*killer));

    Card* victim = bed.in_play(opponent, "005");
    Card* killer2 = bed.in_play(player, "230");
    // The answer is a zero-based index into the offered cards; 1 picks the five because the zero
    // card entered play earlier.
    bed.answers = {1};  // the zero card first, then the five
    EXPECT_EQ(bed.play(player, killer2), 1);
    EXPECT_TRUE(holds(opponent.burn_pile, victim));
    EXPECT_EQ(killer2->card_value, 12);
}

TEST_F(FaceCardsTest, JackBeanstalkRoundsUpOnlyToTheBustLimit) {
    valued(player, 9);
    Card* jack = bed.in_play(player, "224");
    bed.table.encounter->update_scores();
    ASSERT_EQ(player.score, 19);
    // The jack counts 10 beside the nine, which leaves 21 - 19 = 2 up to the bust limit. Standing
    // therefore lifts the jack from 10 to 12 and no further.
    EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, player, jack), 1);
    EXPECT_EQ(jack->card_value, 12);
    EXPECT_EQ(player.score, 21);
}

TEST_F(FaceCardsTest, ExploitedInTheOpponentsPileTheyActForTheOpponent) {
    player.hitpoints = 40;
    Card* hammer = bed.in_play(opponent, "222");
    EXPECT_EQ(clicks(hammer), 1);
    EXPECT_EQ(player.hitpoints, 35) << "the opponent deals the damage";
    EXPECT_TRUE(holds(opponent.burn_pile, hammer));
    EXPECT_FALSE(hammer->card_effect_resource->can_be_clicked);

    opponent.hitpoints = 20;
    Card* monterey = bed.in_play(opponent, "225");
    EXPECT_EQ(monterey->y_value, 2);
    // Two stands take the y value from 2 to 8, and that y value is the amount healed by the
    // exploit below.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(bed.call(CardEffect::STAND_EFFECT, opponent, monterey), 1);
    EXPECT_EQ(monterey->y_value, 8);
    // Five below the maximum on purpose: 35 + 8 would be 43, so the cap at 40 becomes visible.
    opponent.hitpoints = 35;
    EXPECT_EQ(clicks(monterey), 1);
    EXPECT_EQ(opponent.hitpoints, 40) << "healed by at most 8, never over the maximum";
    EXPECT_TRUE(holds(opponent.burn_pile, monterey));

    Card* chess = bed.in_play(opponent, "228");
    // Unlike the two cards before it, this one is not burned by the exploit. It changes sides,
    // arrives locked and can be clicked again.
    EXPECT_EQ(clicks(chess), 1);
    EXPECT_TRUE(holds(player.play_pile, chess));
    EXPECT_TRUE(chess->card_locked);
    EXPECT_TRUE(chess->card_effect_resource->can_be_clicked);
}

TEST_F(FaceCardsTest, JumpingJackJumpsAcrossOnAHitAndOnAnExploit) {
    Card* jack = bed.in_play(player, "223");
    EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, jack), 1);
    EXPECT_TRUE(holds(opponent.play_pile, jack));
    // The jack now lies with the opponent, so the same rule, moving away from its current holder,
    // brings it back to the Player.
    EXPECT_EQ(clicks(jack), 1);
    EXPECT_TRUE(holds(player.play_pile, jack)) << "the exploit sends it away from its holder";
    EXPECT_TRUE(jack->card_effect_resource->can_be_clicked);
}

// The jacks fly into the draw pile and leave the scene there, as draw-pile cards do; each gets
// the Jackpot's origin once it has arrived.
TEST_F(FaceCardsTest, JackpotShufflesThreeJacksIntoTheDrawPile) {
    bed.draw_pile(player, {"002", "003"});
    Card* jackpot = bed.in_play(player, "226");
    int completions = 0;
    // Called on the effect directly instead of through `bed.call`, so that the state halfway can
    // be checked before time moves on. `completions` is captured by reference and has to live
    // until the effect has finished.
    jackpot->card_effect_resource->call_stand_effect(
        &player, &opponent, jackpot, {[&completions] { ++completions; }, nullptr, "the stand"});
    // Two cards were there before, so just one of the three jacks is in the pile at this point;
    // the other two follow while the table settles, giving 5.
    ASSERT_EQ(player.draw_pile.size(), 3u);
    for (Card* card : player.draw_pile)
        if (card->card_id != "002" && card->card_id != "003")
            EXPECT_EQ(card->origin_card_id, "") << "no origin while it flies";
    bed.settle(completions);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(player.draw_pile.size(), 5u);
    const auto& jacks = bed.game.services().cards.jacks();
    int made = 0;
    for (Card* card : player.draw_pile) {
        // The origin id separates the made jacks from the two cards that were already in the pile.
        if (card->origin_card_id != "226") continue;
        ++made;
        EXPECT_NE(card->card_id, "226");
        EXPECT_NE(std::find(jacks.begin(), jacks.end(), card->card_id), jacks.end());
        EXPECT_EQ(card->get_parent(), nullptr) << "draw-pile cards are not in the scene";
    }
    EXPECT_EQ(made, 3);
}

TEST_F(FaceCardsTest, QueenMusicTurnsTheRowBehindItIntoQueenMusics) {
    Card* queen = bed.in_play(player, "227");
    Card* last = queen;
    for (const char* id : {"002", "003", "004"}) {
        Card* next = bed.in_play(player, id);
        // Loops over a copy of the pile, so a change to the pile during an effect cannot
        // invalidate the iteration. The new card itself is skipped, because it must not react to
        // its own arrival.
        for (Card* card : std::vector<Card*>(player.play_pile))
            if (card != next &&
                card->card_effect_resource->lists_kind(CardEffect::ANOTHER_CARD_DRAWN_EFFECT))
                EXPECT_EQ(bed.call(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, card, next), 1);
        // The change carries on down the row: 002 becomes a 227 behind the first queen, and it is
        // then this new queen that turns 003, and so on.
        EXPECT_EQ(next->card_id, "227") << id;
        last = next;
    }
    // A card that does not come directly after it stays.
    Card* gap = bed.in_play(player, "005");
    // The gap card was placed without telling the queens, so it kept its id. This card is
    // therefore second behind `last`, and `last` leaves it alone.
    Card* after_gap = bed.in_play(player, "006");
    EXPECT_EQ(bed.call(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, last, after_gap), 1);
    EXPECT_EQ(after_gap->card_id, "006");
    EXPECT_EQ(gap->card_id, "005");
}

TEST_F(FaceCardsTest, QueenStoneAgeStrikesForThreesAndSevens) {
    Card* queen = bed.in_play(player, "231");
    struct Case {
        int value;
        int hitpoints_after;
    };
    int hp = 40;
    // The hitpoints carry over between the cases: 40 - 3 = 37 for the three, 37 - 3 = 34 for the
    // seven, and the five leaves 34 as it is.
    for (const Case& c : {Case{3, 37}, Case{7, 34}, Case{5, 34}}) {
        Card* next = valued(player, c.value);
        EXPECT_EQ(bed.call(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, queen, next), 1);
        hp = c.hitpoints_after;
        EXPECT_EQ(opponent.hitpoints, hp) << c.value;
    }
}

TEST_F(FaceCardsTest, DancingQueenStepsAndQueenDragStartsItsCycleAtEleven) {
    Card* dancing = bed.in_play(player, "232");
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        // Hits and exploits take turns to show that both move the same cycle on: down from 11 to
        // 9, then back up to 11.
        EXPECT_EQ(i % 2 ? clicks(dancing) : bed.call(CardEffect::HIT_EFFECT, player, dancing), 1);
        seen.push_back(dancing->card_value);
    }
    EXPECT_EQ(seen, (std::vector<int>{11, 10, 9, 10, 11}));

    const auto& queens = bed.game.services().cards.queens();
    const auto at = std::find(queens.begin(), queens.end(), "232") - queens.begin();
    bed.rig_action_draw(0, static_cast<int64_t>(queens.size()) - 1, at);
    EXPECT_EQ(bed.play(player, bed.in_play(player, "233")), 1);
    // Played by the Player, the made queen goes to the sleeve pile; the next test shows that the
    // opponent's goes straight into play.
    ASSERT_EQ(player.sleeve_pile.size(), 1u);
    Card* made = player.sleeve_pile.back();
    EXPECT_EQ(made->card_id, "232");
    EXPECT_EQ(made->origin_card_id, "233");
    // The value is noted before the first hit, so the cycle of this queen begins at 11 itself and
    // four hits complete the five values.
    seen = {made->card_value};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bed.call(CardEffect::HIT_EFFECT, player, made), 1);
        seen.push_back(made->card_value);
    }
    EXPECT_EQ(seen, (std::vector<int>{11, 10, 9, 10, 11}));
}

TEST_F(FaceCardsTest, QueenDragPlayedByTheOpponentPutsTheQueenIntoPlay) {
    const auto& queens = bed.game.services().cards.queens();
    bed.rig_action_draw(0, static_cast<int64_t>(queens.size()) - 1, 0);  // a plain queen
    EXPECT_EQ(bed.play(opponent, bed.in_play(opponent, "233")), 1);
    // The two cards are the played 233 and the queen it made, which comes last.
    ASSERT_EQ(opponent.play_pile.size(), 2u);
    EXPECT_EQ(opponent.play_pile.back()->card_id, queens.front());
    EXPECT_EQ(opponent.play_pile.back()->origin_card_id, "233");
    EXPECT_EQ(opponent.play_pile.back()->card_value, 11);
}

TEST_F(FaceCardsTest, KingOfTheHillMeetsTheBustLimitOnlyWithoutOtherFaces) {
    valued(player, 8);
    Card* king = bed.in_play(player, "235");
    EXPECT_EQ(bed.play(player, king), 1);
    EXPECT_EQ(player.score, 21);
    // The king fills what is missing to the limit: 21 - 8 = 13.
    EXPECT_EQ(king->card_value, 13);
    EXPECT_EQ(king->card_effect_resource->get_number_faces(player, *king), 0);
    EXPECT_NE(king->get_card_description().find("Other face cards in your deck: 0"),
              std::string::npos);

    bed.in_discard(player, "011");  // a plain jack
    Card* second = bed.in_play(player, "235");
    // The jack in the discard pile and the first king in play make 2; the card asking does not
    // count itself.
    EXPECT_EQ(second->card_effect_resource->get_number_faces(player, *second), 2);
    EXPECT_EQ(bed.play(player, second), 1);
    EXPECT_EQ(second->card_value, 10) << "another face card: nothing changes";
    EXPECT_NE(second->get_card_description().find("Other face cards in your deck: 2"),
              std::string::npos);
}

TEST_F(FaceCardsTest, KingKingsBurnsTheOtherKingsForChipsAndDamage) {
    Card* mine = bed.in_play(player, "013");
    Card* theirs = bed.in_play(opponent, "026");
    Card* king = bed.in_play(player, "236");
    const int chips = player.chips;
    EXPECT_EQ(bed.play(player, king), 1);
    EXPECT_TRUE(holds(player.burn_pile, mine));
    EXPECT_TRUE(holds(opponent.burn_pile, theirs));
    // Two kings were burned, one from each side, for 20 chips and 2 damage to the Player. The
    // table without other kings below shows that the card itself earns and costs nothing.
    EXPECT_EQ(player.chips, chips + 20);
    EXPECT_EQ(player.hitpoints, 38);
    EXPECT_TRUE(holds(player.play_pile, king));

    CardRuleBed alone;
    alone.player.hitpoints = 40;
    const int alone_chips = alone.player.chips;
    EXPECT_EQ(alone.play(alone.player, alone.in_play(alone.player, "236")), 1);
    EXPECT_EQ(alone.player.chips, alone_chips);
    EXPECT_EQ(alone.player.hitpoints, 40);
}

TEST_F(FaceCardsTest, AGlitchedKingKingsCountsEveryOtherKing) {
    bed.in_play(player, "013");
    bed.in_play(opponent, "026");
    const int chips = player.chips;
    Card* copy = glitched_copy_of(player, "236");
    EXPECT_EQ(bed.play(player, copy), 1);
    // The card keeps 166 as its own id, so the copied identity has to be read through
    // `resolved_card_id`.
    EXPECT_EQ(game::resolved_card_id(*copy), "236");
    EXPECT_EQ(player.chips, chips + 20) << "two kings besides the copy";
    EXPECT_EQ(player.hitpoints, 38);
}

TEST_F(FaceCardsTest, KingCobraCountsTheKingsOfAllFourPiles) {
    bed.draw_pile(player, {"039"});
    bed.in_discard(player, "052");
    Card* cobra = bed.in_play(player, "237");
    EXPECT_EQ(bed.play(player, cobra), 1);
    // With the cobra itself there are three kings, one each in the draw, discard and play piles: 3
    // damage to the Player and 6 to the opponent.
    EXPECT_EQ(player.hitpoints, 37);
    EXPECT_EQ(opponent.hitpoints, 34);
}

TEST_F(FaceCardsTest, KingSpaceTimeNeedsAJackAndHandsThePlayPileOver) {
    Card* ten = valued(player, 10);
    Card* king = bed.in_hand("238");
    CardEffect& effect = *king->card_effect_resource;
    EXPECT_FALSE(effect.check_if_sleeve_effect_condition_met(&player));
    Card* jack = bed.in_play(player, "011");
    EXPECT_TRUE(effect.check_if_sleeve_effect_condition_met(&player));

    // The king was in the hand for the condition check and is moved into play before its effect
    // runs. It is the one card that stays; the ten and the jack are handed over.
    bed.table.place(player, king, "play_pile");
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, king), 1);
    EXPECT_EQ(player.play_pile, std::vector<Card*>{king});
    EXPECT_TRUE(holds(opponent.play_pile, ten));
    EXPECT_TRUE(holds(opponent.play_pile, jack));
    EXPECT_EQ(bed.table.encounter->player_last_turn_result, "forced_stand");
}

TEST_F(FaceCardsTest, KingmakerCrownsACardInPlaceWithoutItsPlayEffect) {
    Card* two = valued(player, 2, "002");
    Card* maker = bed.in_play(player, "239");
    EXPECT_EQ(bed.call(CardEffect::SLEEVE_EFFECT, player, maker), 1);
    const auto& kings = bed.game.services().cards.kings();
    // The draw is not rigged here, so the test accepts whichever king came out. The pointer at the
    // front of the pile shows that the same card object was changed without losing its place.
    EXPECT_NE(std::find(kings.begin(), kings.end(), two->card_id), kings.end());
    EXPECT_EQ(player.play_pile.front(), two);
    EXPECT_EQ(two->original_card_id, "002");

    CardRuleBed lonely;
    Card* alone = lonely.in_play(lonely.player, "239");
    // With nothing else in play there is no target, so the card does not crown itself.
    EXPECT_EQ(lonely.call(CardEffect::SLEEVE_EFFECT, lonely.player, alone), 1);
    EXPECT_TRUE(lonely.shows_no_target(*alone));
}

TEST_F(FaceCardsTest, KingWorldBurnsFacesOutOfDrawAndDiscardPilesToo) {
    bed.draw_pile(player, {"011", "002"});
    bed.draw_pile(opponent, {"012", "003", "013"});
    bed.in_discard(opponent, "024");
    Card* world = bed.in_play(player, "240");
    EXPECT_EQ(bed.play(player, world), 1);
    // The jack, queen and king ids are gone from the piles while the number cards 002 and 003
    // stay. The played king is a face card too but spares itself.
    EXPECT_EQ(bed.ids_of(player.draw_pile), std::vector<std::string>{"002"});
    EXPECT_EQ(bed.ids_of(opponent.draw_pile), std::vector<std::string>{"003"});
    EXPECT_TRUE(opponent.discard_pile.empty());
    EXPECT_TRUE(holds(player.play_pile, world));
}

}  // namespace
}  // namespace hitstand_test
