// Collectibles on a real table: the Cue and the Card Sleeve, the Baseball's count and the Old
// Baseball, the Victim's raises, the Blood Donor's heals, the SD Card's link, the Booster Pack,
// Social Security's copies, the Yellow and Red Cards, and the Jack in a Box.

#include <gtest/gtest.h>

#include <set>

#include "game/services.h"
#include "tests/effects/cards/card_rule_table.h"

namespace hitstand_test {
namespace {

// Plays single cards on a live table and checks what each one leaves behind in the piles, values
// and flags. A test places cards with `put`, queues any choice in `answers` before the play that
// asks for it, then has `run` carry out one effect kind and expects 1 back. Where the moments
// inside an effect matter, the test calls the effect itself with its own completion and steps the
// game clock. Cards stay on the table for the rest of their test, so later steps build on the
// piles that earlier ones left.
class CollectiblesTest : public CardRuleTable {};

TEST_F(CollectiblesTest, CuePutsTheChosenCardAtTheBottomOfTheDrawPile) {
    draw_pile(player, {"002", "003"});
    put(player, "008");
    Card* discarded = put(player, "045", "discard_pile");
    Card* cue = put(player, "180");
    answers.push_back({"045"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, cue), 1);
    ASSERT_EQ(player.draw_pile.size(), 3u);
    // The front of the draw pile is its top, so the chosen card now lies behind 002 and 003. It
    // has no parent because cards in this pile are held outside the scene tree.
    EXPECT_EQ(player.draw_pile.back(), discarded);
    EXPECT_EQ(discarded->get_parent(), nullptr);
    EXPECT_TRUE(player.discard_pile.empty());

    // The opponent has no discard pile to choose from here. The play must still complete once,
    // showing that it had no target.
    Card* lonely = put(opponent, "180");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, lonely), 1);
    EXPECT_TRUE(shows_no_target(*lonely));
}

TEST_F(CollectiblesTest, CardSleeveLocksOneSleeveOnTheChosenCardAndBurnsItself) {
    Card* old_baseball = put(player, "183");
    // Both rounds choose the same Old Baseball, so the second one meets a card that is already
    // sleeved. That Card Sleeve is burned as well.
    for (int sleeve = 0; sleeve < 2; ++sleeve) {
        Card* card_sleeve = put(player, "181");
        answers.push_back({"183"});
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, card_sleeve), 1);
        EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, card_sleeve));
    }
    EXPECT_TRUE(old_baseball->card_locked);
    // A sleeve is a child node in the group "sleeve_sprite". Counting them shows that the second
    // play added no second sprite.
    int sleeves = 0;
    for (engine::Node* child : old_baseball->lift_on_hover->get_children())
        if (child->is_in_group("sleeve_sprite")) ++sleeves;
    EXPECT_EQ(sleeves, 1);
    EXPECT_TRUE(
        game.services().storefront.is_achievement_marked("ACH_3_030_SLEEVE_A_BASEBALL_CARD"));

    // Without a target the card is not spent: it stays out of the burn pile.
    Card* alone = put(opponent, "181");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, alone), 1);
    EXPECT_TRUE(shows_no_target(*alone));
    EXPECT_FALSE(DeckController::pile_holds(opponent.burn_pile, alone));
}

TEST_F(CollectiblesTest, BaseballIsWorthItsCount) {
    struct Case {
        int x_value;
        int value;
        int x_after;
    };
    // A count of 0 stands for a fresh card and becomes 10, both as value and as count; 3 and 10
    // are taken as they are.
    for (const Case& c : {Case{0, 10, 10}, Case{3, 3, 3}, Case{10, 10, 10}}) {
        SCOPED_TRACE(c.x_value);
        Card* baseball = put(player, "182");
        baseball->set_card_x_value(c.x_value);
        // The count was set after the card was made, so the instanced effect is called by hand to
        // derive the value from it. The play that follows must leave that value alone.
        baseball->card_effect_resource->enact_card_instanced_effect(*baseball);
        EXPECT_EQ(baseball->card_value, c.value);
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, baseball), 1);
        EXPECT_EQ(baseball->card_value, c.value);
        EXPECT_EQ(baseball->x_value, c.x_after);
    }
}

TEST_F(CollectiblesTest, OldBaseballGivesThePlayerTenAdvantageAndTheOpponentNothing) {
    Card* mine = put(player, "183");
    const int advantage = player.advantage;
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, mine), 1);
    EXPECT_EQ(player.advantage, advantage + 10);
    Card* theirs = put(opponent, "183");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, theirs), 1);
    EXPECT_EQ(opponent.advantage, 0);
}

TEST_F(CollectiblesTest, VictimRaisesEachOtherCardOneDelayApart) {
    Card* a = put(opponent, "008");
    Card* b = put(opponent, "009");
    Card* c = put(opponent, "005");
    Card* victim = put(player, "184");
    int completions = 0;
    // Called directly, so that the test can look between the raises instead of waiting for the
    // end.
    victim->card_effect_resource->call_on_damage_taken_effect(
        &player, &opponent, victim, {[&] { ++completions; }, nullptr, "the test"});
    EXPECT_EQ(a->card_value, 9) << "the first at once";
    EXPECT_EQ(b->card_value, 9);
    game.step_for(0.25);
    EXPECT_EQ(b->card_value, 10);
    EXPECT_EQ(completions, 0);
    // 0.70 seconds have now passed in total: the third raise is done, and the effect completes
    // with it, not before.
    game.step_for(0.45);
    EXPECT_EQ(c->card_value, 6);
    EXPECT_EQ(completions, 1);
    // 9 + 10 + 6 = 25, so the score follows the raised values.
    EXPECT_EQ(opponent.score, 25) << "recounted, bust";

    // Nothing to raise: at once.
    Card* theirs = put(opponent, "184");
    EXPECT_EQ(run(CardEffect::ON_DAMAGE_TAKEN_EFFECT, opponent, theirs), 1);
}

TEST_F(CollectiblesTest, BloodDonorLocksItselfAndTurnsHeartsIntoHealing) {
    // Starting well below the maximum keeps the cap from hiding a heal: the cases bring 10 up to
    // 12 of 30.
    player.hitpoints = 10;
    player.max_hitpoints = 30;
    Card* donor = put(player, "185");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, donor), 1);
    EXPECT_TRUE(donor->card_locked);
    struct Case {
        const char* id;
        int value;
        int value_after;
        int healed;
    };
    // A heart with value left gives up one point for one hitpoint (6 becomes 5). A heart at 0 goes
    // no lower and heals nothing, and a card of another suit keeps its value.
    for (const Case& c :
         {Case{"041", 1, 0, 1}, Case{"041", 0, 0, 0}, Case{"010", 5, 5, 0}, Case{"045", 6, 5, 1}}) {
        SCOPED_TRACE(c.id);
        Card* hearts = put(player, c.id);
        hearts->set_card_value(c.value);
        const int hitpoints = player.hitpoints;
        ASSERT_EQ(run(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, donor, hearts), 1);
        EXPECT_EQ(hearts->card_value, c.value_after);
        EXPECT_EQ(player.hitpoints - hitpoints, c.healed);
    }
    // A card of all suits at once does not count as hearts here.
    Card* all_suits = put(player, "041");
    all_suits->set_card_suit("all_suits_at_once");
    const int hitpoints = player.hitpoints;
    ASSERT_EQ(run(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, donor, all_suits), 1);
    EXPECT_EQ(player.hitpoints, hitpoints);
    // The donor passed as its own newly drawn card must not drain itself.
    donor->set_card_value(3);
    ASSERT_EQ(run(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, donor, donor), 1);
    EXPECT_EQ(donor->card_value, 3);
}

// The unlock by the hand play is tested in a real duel (card_effects_duel_integration_test.cpp).
TEST_F(CollectiblesTest, SdCardLocksItselfAndTakesTheTopCardIntoTheHand) {
    // With an empty draw pile there is nothing to link, so the card must not lock.
    Card* empty = put(player, "186");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, empty), 1);
    EXPECT_TRUE(shows_no_target(*empty));
    EXPECT_FALSE(empty->card_locked);

    draw_pile(player, {"031", "002"});
    // Kept before the play, which takes the card off the pile.
    Card* linked = player.draw_pile.front();
    Card* sd = put(player, "186");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, sd), 1);
    EXPECT_EQ(player.sleeve_pile, std::vector<Card*>{linked});
    EXPECT_TRUE(sd->card_locked);
    // The description has to name the linked card, in the wording of the current language.
    const std::string name = game.services().cards.get_loc_card_name("031");
    EXPECT_NE(sd->get_card_description().find(name), std::string::npos)
        << sd->get_card_description() << " / " << name;
}

TEST_F(CollectiblesTest, SdCardOfTheOpponentUnlocksAtOnce) {
    draw_pile(opponent, {"031"});
    Card* linked = opponent.draw_pile.front();
    Card* sd = put(opponent, "186");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, sd), 1);
    // The card taken by the Opponent lands straight in its play pile, so the lock has nothing left
    // to wait for.
    EXPECT_TRUE(DeckController::pile_holds(opponent.play_pile, linked));
    EXPECT_FALSE(sd->card_locked);
}

TEST_F(CollectiblesTest, BoosterPackDealsFiveCardsOneOfThemFoil) {
    for (int pack = 0; pack < 4; ++pack) {
        SCOPED_TRACE(pack);
        // Burning changes the hand, so the loop walks a copy of it.
        for (Card* card : std::vector<Card*>(player.sleeve_pile))
            player.burn_card(card);
        // Time for the burns to finish, so that the count of five below covers this pack alone.
        game.step_for(2.0);
        Card* booster = put(player, "187");
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, booster), 1);
        ASSERT_EQ(player.sleeve_pile.size(), 5u);
        int foils = 0;
        for (const Card* card : player.sleeve_pile) {
            foils += card->is_foil ? 1 : 0;
            EXPECT_EQ(card->origin_card_id, "187");
            // Dealt cards reach the hand without being added to the stored deck.
            EXPECT_FALSE(DeckController::pile_holds(player.deck_storage, card));
        }
        EXPECT_EQ(foils, 1);
    }
}

TEST_F(CollectiblesTest, SocialSecurityCopiesTheOtherPlayPileIntoTheDrawPile) {
    Card* social = put(player, "188");
    ASSERT_EQ(run(CardEffect::SLEEVE_EFFECT, player, social), 1);
    EXPECT_TRUE(player.draw_pile.empty()) << "nothing to copy";

    Card* raised = put(opponent, "008");
    // Raised from 8 to 12 so that a copy of the card's state would differ from a new card with the
    // same id.
    raised->set_card_value(12);
    put(opponent, "031");
    ASSERT_EQ(run(CardEffect::SLEEVE_EFFECT, player, social), 1);
    ASSERT_EQ(player.draw_pile.size(), 2u);
    // The order of the copies is left open, but a duplicate or a lost card would show.
    std::multiset<std::string> ids;
    for (const Card* copy : player.draw_pile) {
        ids.insert(copy->card_id);
        EXPECT_EQ(copy->origin_card_id, "188");
        EXPECT_EQ(copy->get_parent(), nullptr);
        if (copy->card_id == "008") EXPECT_EQ(copy->card_value, 8) << "the id only";
    }
    EXPECT_EQ(ids, (std::multiset<std::string>{"008", "031"}));
}

TEST_F(CollectiblesTest, YellowCardMarksAndAlwaysAddsARedCard) {
    Card* first = put(player, "189");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, first), 1);
    EXPECT_TRUE(shows_no_target(*first));
    // The Red Card is added even though there was nobody to mark.
    ASSERT_EQ(ids_of(player.draw_pile), std::vector<std::string>{"190"});
    EXPECT_EQ(player.draw_pile.front()->origin_card_id, "189");

    Card* target = put(opponent, "008");
    put(opponent, "009");
    Card* second = put(player, "189");
    answers.push_back({"008"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, second), 1);
    EXPECT_TRUE(target->yellow_carded);
    // One Red Card from each of the two plays.
    EXPECT_EQ(player.draw_pile.size(), 2u);
}

TEST_F(CollectiblesTest, RedCardBurnsEveryMarkedCardAndWaitsForItsOwnBurnsOnly) {
    Card* marked = put(opponent, "008");
    Card* plain = put(opponent, "009");
    Card* marked_discard = put(opponent, "011", "discard_pile");
    draw_pile(opponent, {"002"});
    // One marked card is in play and one in the discard pile; the effect burns the first and
    // leaves the second where it is.
    for (Card* card : {marked, marked_discard})
        card->set_card_marking("189");
    Card* red = put(player, "190");
    int completions = 0;
    red->card_effect_resource->call_play_effect(&player, &opponent, red,
                                                {[&] { ++completions; }, nullptr, "the test"});
    // Another burn of the other side ends first (a draw-pile card burns at once, with the
    // side's burn_completed): it must not end the Red Card's wait.
    opponent.burn_card(opponent.draw_pile.front());
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, marked));
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{plain});
    EXPECT_TRUE(DeckController::pile_holds(opponent.discard_pile, marked_discard));

    // Several marked cards burn side by side; the effect ends with the last.
    Card* first = put(opponent, "008");
    Card* second = put(opponent, "010");
    first->set_card_marking("189");
    second->set_card_marking("189");
    Card* next = put(player, "190");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, next), 1);
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{plain});

    // The marked card in the discard pile is still there, yet it does not count as a target.
    Card* again = put(player, "190");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, again), 1);
    EXPECT_TRUE(shows_no_target(*again));
}

TEST_F(CollectiblesTest, JackInABoxTogglesOnEveryExploit) {
    Card* jack = put(player, "191");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, jack), 1);
    EXPECT_EQ(jack->card_value, 10);
    // The suit may differ each time the box opens, so the test accepts any of these.
    const std::set<std::string> suits = {
        "spades", "clubs", "diamonds", "hearts", "all_suits_at_once", "special"};
    // The box starts open, so even clicks close it and odd ones open it. Six clicks end on open,
    // which is why the last play below expects 10.
    for (int click = 0; click < 6; ++click) {
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, jack), 1);
        EXPECT_TRUE(jack->card_effect_resource->can_be_clicked);
        if (click % 2 == 0) {
            EXPECT_EQ(jack->card_value, 0) << "closed";
        } else {
            EXPECT_EQ(jack->card_value, 10) << "open";
            EXPECT_TRUE(suits.count(jack->card_suit)) << jack->card_suit;
        }
    }
    // A play keeps the state the clicks left.
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, jack), 1);
    EXPECT_EQ(jack->card_value, 10);
}

}  // namespace
}  // namespace hitstand_test
