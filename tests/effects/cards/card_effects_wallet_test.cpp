// Wallet cards on a real table: rounding up at a stand, the Green Card, Insurance, the Library
// card's charge, the Flash card, Cardiovascular Exercise, Lockpicking, the Credit Card Knife,
// the Cardecu and the Transit card.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/score_card.h"
#include "game/services.h"
#include "game/widgets/flying_icon.h"
#include "tests/effects/cards/card_rule_table.h"

namespace hitstand_test {
namespace {

// Drives cards through their play, click and stand effects and checks values, chips, hitpoints and
// piles afterwards. Several tests put the card on the opponent's side while the player clicks,
// because the effects differ in who pays, who is hurt and whose pile is used. Prompt answers are
// queued before the run that needs them.
class WalletTest : public CardRuleTable {
  protected:
    bool achieved(std::string_view id) {
        return game.services().storefront.is_achievement_marked(id);
    }
    // Empties both sides between cases. It loops over copies because burning takes cards out of
    // the pile being read, then lets time pass so that the burns finish.
    void clear_play_piles() {
        for (DeckController* side : {&player, &opponent})
            for (Card* card : std::vector<Card*>(side->play_pile))
                side->burn_card(card);
        game.step_for(2.0);
    }
};

TEST_F(WalletTest, RoundingCardsRiseByOneWhileTheScoreIsBelowTheLimit) {
    struct Case {
        const char* id;
        int start;
        std::vector<std::string> others;
        int value;
        // Whether the stand marks the achievement. That takes the card's own value reaching 21,
        // not the score: the first case scores 21 with a card at 4 and marks nothing.
        bool marks_21;
    };
    // The card rises if the score is under 21 before the stand: 10 + 7 + 3 = 20 turns the 3 into a
    // 4, while 10 + 10 + 2 = 22 is already over. It adds one point, not the whole gap: from 12 the
    // card goes from 2 to 3.
    for (const Case& c : {Case{"192", 3, {"010", "007"}, 4, false},  // 20 of 21: up to 21
                          Case{"192", 4, {"010", "007"}, 4, false},  // 21: stays
                          Case{"207", 0, {"010", "010"}, 1, false},
                          Case{"209", 0, {"010", "010", "002"}, 0, false},  // bust: stays
                          Case{"192", 20, {}, 21, true}, Case{"210", 20, {}, 21, true},
                          Case{"220", 20, {}, 21, false}, Case{"220", 2, {"010"}, 3, false}}) {
        SCOPED_TRACE(std::string(c.id) + " from " + std::to_string(c.start));
        clear_play_piles();
        // An achievement marked by an earlier case may still be set, so its absence is checked
        // only when the case began without it.
        const bool marked_before = achieved("ACH_3_020_ROUND_UP_TO_21");
        for (const std::string& id : c.others)
            put(player, id);
        Card* rounding = put(player, c.id);
        rounding->set_card_value(c.start);
        ASSERT_EQ(run(CardEffect::STAND_EFFECT, player, rounding), 1);
        EXPECT_EQ(rounding->card_value, c.value);
        if (c.marks_21) EXPECT_TRUE(achieved("ACH_3_020_ROUND_UP_TO_21"));
        if (!c.marks_21 && !marked_before) EXPECT_FALSE(achieved("ACH_3_020_ROUND_UP_TO_21"));
    }
}

TEST_F(WalletTest, ASecondPiStaysOnceTheFirstHasReachedTheLimit) {
    put(player, "010");
    put(player, "007");
    Card* first = put(player, "192");
    Card* second = put(player, "193");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, first), 1);
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, second), 1);
    EXPECT_EQ(player.score, 23) << "two Pis at 3";
    // Lowers the score from 23 to 20, one short of the limit. The first stand lifts it to 21, and
    // the second must see that new score, so it stays at 0.
    second->set_card_value(0);
    ASSERT_EQ(run(CardEffect::STAND_EFFECT, player, first), 1);
    ASSERT_EQ(run(CardEffect::STAND_EFFECT, player, second), 1);
    EXPECT_EQ(first->card_value, 4);
    EXPECT_EQ(second->card_value, 0);
    EXPECT_EQ(player.score, 21);
}

TEST_F(WalletTest, PiAndHalfStartAgainOnEveryPlayAndCarduusHasNoPlayEffect) {
    Card* pi = put(player, "192");
    Card* half = put(player, "208");
    pi->set_card_value(9);
    half->set_card_value(9);
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, pi), 1);
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, half), 1);
    EXPECT_EQ(pi->card_value, 3);
    EXPECT_EQ(half->card_value, 0);
    Card* carduus = put(player, "220");
    EXPECT_FALSE(carduus->card_effect_resource->lists_kind(CardEffect::PLAY_EFFECT));
}

TEST_F(WalletTest, GreenCardPutsTheChosenCardOnTopOfTheOtherDrawPile) {
    draw_pile(opponent, {"002", "003"});
    Card* discarded = put(player, "031", "discard_pile");
    Card* green = put(player, "211");
    answers.push_back({"031"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, green), 1);
    ASSERT_EQ(opponent.draw_pile.size(), 3u);
    // The front of the vector is the top of the pile. The card's parent is cleared because
    // draw-pile cards are not in the scene.
    EXPECT_EQ(opponent.draw_pile.front(), discarded);
    EXPECT_EQ(discarded->get_parent(), nullptr);

    Card* alone = put(opponent, "211");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, alone), 1);
    EXPECT_TRUE(shows_no_target(*alone));
}

// The click burns the Insurance and the card played last beside it, so 009 goes and 008 stays. The
// player clicks, yet the opponent pays.
TEST_F(WalletTest, InsuranceBurnsItsHoldersLatestCardForTwentyOneChips) {
    Card* older = put(opponent, "008");
    Card* insurance = put(opponent, "212");
    Card* latest = put(opponent, "009");
    const int chips = opponent.chips;
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, insurance), 1);
    EXPECT_EQ(opponent.chips, chips - 21) << "the holder pays";
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{older});
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, latest));
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, insurance));
    EXPECT_FALSE(insurance->card_effect_resource->can_be_clicked);

    // Alone in the pile, the Insurance still costs 21 and must be burned once, not a second time
    // as its own latest card.
    Card* last = put(player, "212");
    const int own = player.chips;
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, last), 1);
    EXPECT_EQ(player.chips, own - 21);
    EXPECT_EQ(player.burn_pile, std::vector<Card*>{last}) << "only the Insurance";
}

TEST_F(WalletTest, LibraryChargesForEveryDiscardOfTheBorrowedCardButNotForABurn) {
    draw_pile(opponent, {"031", "002"});
    Card* borrowed = opponent.draw_pile.front();
    // In no pile, so that the test may free it below.
    Card* library = table.add_card(player, "213");
    answers.push_back({"031"});
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, library), 1);
    EXPECT_TRUE(library->card_locked);
    EXPECT_TRUE(DeckController::pile_holds(player.draw_pile, borrowed));
    EXPECT_EQ(borrowed->get_parent(), nullptr);
    const std::string name = game.services().cards.get_loc_card_name("031");
    EXPECT_NE(library->get_card_description().find(name), std::string::npos);

    // Each discard costs 5, whichever pile the card came back from: twice makes 10, and the third
    // below makes 15.
    const int chips = player.chips;
    for (int discard = 0; discard < 2; ++discard) {
        player.move_card_to_new_pile(borrowed, discard == 0 ? "draw_pile" : "discard_pile",
                                     "play_pile", true);
        game.step_for(1.0);
        player.discard_cards({borrowed});
        game.step_for(1.0);
    }
    EXPECT_EQ(player.chips, chips - 10);

    // Once the Library card is gone, the charge still runs, calls nothing of it, and its chips
    // fly to where the card was.
    library->set_position({220, 140});
    // Taken while the card is still in the tree, in global coordinates, to compare with the icons'
    // targets later.
    const engine::Vector2 was =
        player.to_global(library->get_position() + game::SystemParameters::CARD_CENTRE_OFFSET);
    // remove_child hands over ownership and free_later ends it; the step lets the deletion happen,
    // so the next discard runs with the card really gone.
    engine::free_later(player.remove_child(library));
    game.step();
    player.move_card_to_new_pile(borrowed, "discard_pile", "play_pile", true);
    game.step_for(1.0);
    player.discard_cards({borrowed});
    // The icons of the charge, each seen once while it flies.
    std::set<engine::ObjectId> seen;
    std::vector<engine::Vector2> targets;
    auto& icons = static_cast<engine::Node2D&>(*player.get_parent());
    // Steps frame by frame, because an icon that lands between two looks would be missed. Ids mark
    // the icons seen, as a freed node's address may be reused.
    for (double t = 0; t < 1.0; t += HeadlessGame::kFrame) {
        game.step();
        for (engine::Node* node : icons.get_children())
            if (auto* icon = dynamic_cast<game::FlyingIcon*>(node);
                icon && seen.insert(icon->get_instance_id()).second)
                targets.push_back(icons.to_global(icon->target_position));
    }
    EXPECT_EQ(player.chips, chips - 15);
    ASSERT_FALSE(targets.empty());
    for (engine::Vector2 target : targets)
        EXPECT_EQ(target, was);
    player.burn_card(borrowed);
    game.step_for(1.0);
    EXPECT_EQ(player.chips, chips - 15) << "a burn sends no discard";

    ASSERT_TRUE(player.draw_pile.empty());
    Card* empty = put(opponent, "213");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, empty), 1);
    EXPECT_TRUE(shows_no_target(*empty));
}

TEST_F(WalletTest, FlashIsWorthItsHiddenNumberOnceExploited) {
    Card* flash = put(player, "214");
    for (int play = 0; play < 5; ++play) {
        ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, flash), 1);
        EXPECT_EQ(flash->card_value, 0);
        // Read while the value is still 0, since the text already tells the number that the click
        // will reveal.
        const std::string description = flash->get_card_description();
        ASSERT_EQ(flash->art_overlays().size(), 1u);
        auto* number = dynamic_cast<engine::Sprite*>(flash->art_overlays().front());
        ASSERT_NE(number, nullptr);
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, flash), 1);
        const int n = flash->card_value;
        ASSERT_EQ(flash->art_overlays().size(), 1u);
        // Frames for the revealed numbers start at 10: a 1 uses frame 10, a 10 uses frame 19.
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(flash->art_overlays().front())->get_frame(), n + 9)
            << "the revealed number, below the hidden one";
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 10);
        // The colon and full stop keep a 1 from matching inside a 10.
        EXPECT_NE(description.find(": " + std::to_string(n) + "."), std::string::npos)
            << description;
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, flash), 1);
        EXPECT_EQ(flash->card_value, n) << "the second click does nothing";
    }
}

TEST_F(WalletTest, CardiovascularExerciseHurtsThenShields) {
    // The shield of 3 absorbs all the damage, so 20 hitpoints remain; it then grows and ends at 6.
    player.hitpoints = 20;
    player.set_spade_shield(3);
    Card* exercise = put(player, "215");
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, player, exercise), 1);
    EXPECT_EQ(player.hitpoints, 20) << "the shield took the damage";
    EXPECT_EQ(player.shieldpoints, 6);
}

// Locked cards on both sides are opened, and each goes to its own side's discard pile, whoever
// clicks or holds the pick. The unlocked 008 stays in play.
TEST_F(WalletTest, LockpickingSendsEveryLockedCardToItsDiscardPileUnburnt) {
    Card* own_locked = put(player, "183");
    own_locked->lock_card();
    Card* own_free = put(player, "008");
    Card* their_locked = put(opponent, "009");
    their_locked->lock_card();
    Card* pick = put(opponent, "216");
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, pick), 1);
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{own_locked});
    EXPECT_EQ(opponent.discard_pile, std::vector<Card*>{their_locked});
    EXPECT_FALSE(own_locked->card_locked);
    EXPECT_EQ(player.play_pile, std::vector<Card*>{own_free});
    EXPECT_TRUE(pick->card_effect_resource->can_be_clicked);

    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, pick), 1);
    EXPECT_TRUE(shows_no_target(*pick));
}

TEST_F(WalletTest, CreditCardKnifeCostsFiveMorePerClickAndItsHolderDeals) {
    opponent.hitpoints = 50;
    player.hitpoints = 50;
    Card* knife = put(player, "217");
    const int chips = player.chips;
    // The price rises by 5 a click: 5 + 10 + 15 = 30 chips. The damage stays 5, so 50 falls to 35.
    // The description then names the next price, 20.
    for (int click = 1; click <= 3; ++click)
        ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, knife), 1);
    EXPECT_EQ(player.chips, chips - 5 - 10 - 15);
    EXPECT_EQ(opponent.hitpoints, 35);
    EXPECT_EQ(knife->y_value, 3);
    EXPECT_NE(knife->get_card_description().find("20"), std::string::npos);

    // The player exploiting the opponent's Knife pays and takes the damage.
    Card* theirs = put(opponent, "217");
    const int before = player.chips;
    // This Knife keeps its own count, so the price is 5 again. Damage goes to the side facing the
    // holder, here the player, who falls from 50 to 45.
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, theirs), 1);
    EXPECT_EQ(player.chips, before - 5);
    EXPECT_EQ(player.hitpoints, 45);
}

TEST_F(WalletTest, CardecuPaysTwentyFive) {
    Card* cardecu = put(opponent, "218");
    const int chips = opponent.chips;
    ASSERT_EQ(run(CardEffect::PLAY_EFFECT, opponent, cardecu), 1);
    EXPECT_EQ(opponent.chips, chips + 25);
}

TEST_F(WalletTest, TransitSendsACardOfItsHoldersDrawPileOver) {
    Card* own = put(player, "221");
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, own), 1);
    EXPECT_TRUE(shows_no_target(*own));
    EXPECT_TRUE(own->card_effect_resource->can_be_clicked) << "it may be clicked again";

    draw_pile(player, {"031", "002"});
    Card* sent = player.draw_pile.front();
    answers.push_back({"031"});
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, own), 1);
    EXPECT_TRUE(DeckController::pile_holds(opponent.draw_pile, sent));
    // Unlocked, the Transit is discarded after sending a card but stays clickable. With no card to
    // send, as above, it isn't used up.
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{own});
    EXPECT_TRUE(own->card_effect_resource->can_be_clicked);

    // The opponent's locked Transit: the player takes a card and the Transit stays.
    draw_pile(opponent, {"045"});
    Card* theirs = put(opponent, "221");
    theirs->lock_card();
    answers.push_back({"045"});
    // The card leaves the holder's pile for the other side, so the player's pile grows. The lock
    // keeps this Transit in play.
    const size_t own_draw = player.draw_pile.size();
    ASSERT_EQ(run(CardEffect::CLICKED_EFFECT, player, theirs), 1);
    EXPECT_EQ(player.draw_pile.size(), own_draw + 1);
    EXPECT_TRUE(DeckController::pile_holds(opponent.play_pile, theirs));
}

}  // namespace
}  // namespace hitstand_test
