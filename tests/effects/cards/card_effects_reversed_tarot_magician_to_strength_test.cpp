// The reversed tarot cards from the reversed Magician to the reversed Strength, on a real table.
// (The reversed Magician, Empress, Emperor and Hierophant share their tests with their upright
// twins.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "game/effects/cards/wheel_of_fortune.h"
#include "game/encounter/game_controller.h"
#include "tests/effects/cards/tarot_table.h"

namespace hitstand_test {
namespace {

// Plays or clicks one reversed tarot card per test and compares hitpoints, shield, piles, values
// and the recorded turn results before and after. Cards that need time are started with play() or
// call() and driven on by finish(), while a completion count of 1 straight from the call marks a
// card that ended at once. Where chance is involved, the state of the random stream is compared
// before and after instead of expecting a fixed outcome. Effects that end in a stand are checked
// through the encounter's last turn result.
class ReversedTarotTest : public TarotTable {};

TEST_F(ReversedTarotTest, TheReversedHighPriestessShufflesTheClickersDiscardPileAndStaysClickable) {
    // Clicked on the opponent's side, it shuffles the player's own discard pile.
    Card* priestess = put(opponent, "275");
    CardEffect& effect = *priestess->card_effect_resource;
    EXPECT_TRUE(effect.can_be_clicked);
    // The clicker's discard pile is empty, so the click completes with the error and must leave
    // the card clickable for a later try.
    EXPECT_EQ(call(CardEffect::CLICKED_EFFECT, player, priestess), 1);
    EXPECT_TRUE(shows_no_target(*priestess));
    EXPECT_TRUE(effect.can_be_clicked);

    put_all(player, DeckController::DISCARD_PILE, {"002", "003"});
    // The card lies on the opponent's side, so this discard shows whose pile is taken: it has to
    // stay where it is.
    put_all(opponent, DeckController::DISCARD_PILE, {"004"});
    call(CardEffect::CLICKED_EFFECT, player, priestess);
    // The card is not clickable while the shuffle runs, which keeps a second click from starting
    // another one. It becomes clickable again when the effect has ended.
    EXPECT_FALSE(effect.can_be_clicked);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(player.discard_pile.empty());
    EXPECT_EQ(player.draw_pile.size(), 2u);
    EXPECT_EQ(opponent.discard_pile.size(), 1u);
    EXPECT_TRUE(effect.can_be_clicked);
}

TEST_F(ReversedTarotTest, TheReversedLoversResetValuesEverywhereAndBurnCreatedCardsOnBothSides) {
    Card* lovers = put(player, "279");
    // With nothing to burn it just completes.
    EXPECT_EQ(play(player, lovers), 1);
    EXPECT_FALSE(shows_no_target(*lovers));

    table.fill_draw_pile(opponent, {"005"});
    // Three changed values in three places are to be reset: 9 back to 5 in the opponent's draw
    // pile, 12 back to 3 in the player's discard pile, and the Lovers' own 1 back to 6.
    opponent.draw_pile[0]->set_card_value(9);
    Card* changed = put(player, "003", DeckController::DISCARD_PILE);
    changed->set_card_value(12);
    Card* made_mine = put(player, "002");
    // An origin id marks a card as created by another one. These two burn, from the play pile and
    // from a discard pile, each into its own side's burn pile.
    made_mine->set_card_origin("150");
    Card* made_theirs = put(opponent, "004", DeckController::DISCARD_PILE);
    made_theirs->set_card_origin("295");
    lovers->set_card_value(1);
    play(player, lovers);
    ASSERT_TRUE(finish());
    EXPECT_EQ(opponent.draw_pile[0]->card_value, 5);
    EXPECT_EQ(changed->card_value, 3);
    EXPECT_EQ(lovers->card_value, 6);
    EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, made_mine));
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, made_theirs));
}

TEST_F(ReversedTarotTest, TheReversedChariotMatchesTheOtherScoreGivesShieldAndLocks) {
    struct Case {
        int own, other, value;
    };
    // The value is the other score less the own one: 19 - 15 = 4, and 10 - 15 = -5, so a leading
    // side gets a negative card.
    for (const Case& c : {Case{15, 19, 4}, Case{15, 10, -5}}) {
        SCOPED_TRACE(c.value);
        Card* chariot = put(player, "280");
        // Both scores are set after the card has entered play, just before the effect reads them.
        set_score(player, c.own);
        set_score(opponent, c.other);
        // Read anew in each round, since the 21 points of the first round are still part of the
        // shield in the second.
        const int shield = player.shieldpoints;
        play(player, chariot);
        ASSERT_TRUE(finish());
        EXPECT_EQ(chariot->card_value, c.value);
        EXPECT_EQ(player.shieldpoints, shield + 21);
        EXPECT_TRUE(chariot->card_locked);
    }
}

TEST_F(ReversedTarotTest, TheReversedJusticeTurnsEachJackIntoAKingOfItsOwnDraw) {
    table.fill_draw_pile(player, {"011", "002"});
    // The pointer is kept because the Jack is changed in place: the same card object carries a
    // King's id afterwards.
    Card* jack = put(player, "024", DeckController::DISCARD_PILE);
    Card* justice = put(player, "281");
    // The King is chosen at random, so the test asks that the action stream has moved on and
    // accepts any id from the catalogue's Kings.
    const uint64_t before = action_stream().get_state();
    EXPECT_EQ(play(player, justice), 1);
    EXPECT_NE(action_stream().get_state(), before);
    const game::CardList& list = *player.card_services().card_list;
    for (const Card* card : {player.draw_pile[0], jack}) {
        const auto& kings = list.kings();
        EXPECT_NE(std::find(kings.begin(), kings.end(), card->card_id), kings.end())
            << card->card_id;
    }
    // The draw pile's other card is no Jack and must keep its id.
    EXPECT_EQ(player.draw_pile[1]->card_id, "002");
}

TEST_F(ReversedTarotTest, TheReversedHermitBurnsBothPlayPilesThenForcesAStand) {
    Card* hermit = put(player, "282");
    EXPECT_EQ(play(player, hermit), 1);
    EXPECT_TRUE(shows_no_target(*hermit));
    EXPECT_EQ(table.encounter->player_last_turn_result, "hit") << "no target, no forced stand";

    Card* mine = put(player, "005");
    std::vector<Card*> theirs = put_all(opponent, DeckController::PLAY_PILE, {"006", "007"});
    play(player, hermit);
    ASSERT_TRUE(finish());
    // The Hermit spares itself: it is the one card left in either play pile.
    EXPECT_EQ(player.play_pile, std::vector<Card*>{hermit});
    EXPECT_TRUE(opponent.play_pile.empty());
    EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, mine));
    for (Card* card : theirs)
        EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, card));
    EXPECT_EQ(table.encounter->player_last_turn_result, "forced_stand");
}

// Burn a set counts its own burns: another burn of the same side ending first does not end it.
TEST_F(ReversedTarotTest, BurnASetWaitsForItsOwnBurnsWithAnotherBurnInFlight) {
    Card* hermit = put(opponent, "282");
    Card* discarded = put(opponent, "003", DeckController::DISCARD_PILE);
    Card* in_play = put(opponent, "005");
    bool other_done = false;
    // This burn starts first and so ends first. If the set counted any burn of its side, it would
    // complete here while "005" was still burning.
    opponent.burn_card(discarded, {[&] { other_done = true; }, nullptr, "another burn"});
    game.step();
    game.step();
    // Guards the setup: after two frames the other burn must still be running, or the test would
    // prove nothing.
    ASSERT_FALSE(other_done);
    play(opponent, hermit);
    // Frame by frame, stopping in the very frame of the completion, so that the burn pile is read
    // as it stands at that moment. Ten seconds of game time bound the wait.
    for (double t = 0; completions == 0 && t < 10; t += HeadlessGame::kFrame) {
        game.step();
        if (completions) break;
    }
    ASSERT_TRUE(other_done);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, in_play))
        << "the set's own card had burnt when it completed";
    EXPECT_EQ(table.encounter->opponent_last_turn_result, "forced_stand");
    // More time passes to show that the burns do not report a second completion.
    game.step_for(2.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(ReversedTarotTest, TheReversedWheelBurnsTheOnlyOtherCardThenOffersTheDrawPile) {
    table.fill_draw_pile(player, {"002", "009"});
    Card* theirs = put(opponent, "010");
    Card* wheel = put(player, "283");
    // The stream's state is saved before the play, so that the draw for the wheel's stop shows up
    // as a change.
    const uint64_t opponent_before = opponent_stream().get_state();
    EXPECT_EQ(play(player, wheel), 0);
    // The opponent's card burns without a choice, being the only other card in play. The answer 1
    // is for the draw pile's offer that comes after it.
    ASSERT_TRUE(finish({1}));
    EXPECT_NE(opponent_stream().get_state(), opponent_before) << "its wheel's stop";
    EXPECT_TRUE(DeckController::pile_holds(opponent.burn_pile, theirs));
    // The wheel and the chosen card make two, and one of the two cards remains in the draw pile.
    EXPECT_EQ(player.play_pile.size(), 2u) << "the chosen draw-pile card came into play";
    EXPECT_EQ(player.draw_pile.size(), 1u);
    bool has_wheel = false;
    // The wheel is one of the overlays on the card's art and is still there after the effect. It
    // must have come to rest half a turn round, which is pi in radians.
    for (engine::Node* overlay : wheel->art_overlays())
        if (auto* w = dynamic_cast<game::WheelOfFortune*>(overlay)) {
            has_wheel = true;
            EXPECT_NEAR(w->get_rotation(), 3.14159265, 1e-6);
        }
    EXPECT_TRUE(has_wheel);
}

TEST_F(ReversedTarotTest, TheReversedWheelWithNothingElseInPlayHasNoTarget) {
    Card* wheel = put(player, "283");
    play(player, wheel);
    // Unlike cards that fail within the call, this one is stepped until it completes before its
    // error is checked.
    ASSERT_TRUE(step_until_completed());
    EXPECT_TRUE(shows_no_target(*wheel));
}

TEST_F(ReversedTarotTest, TheReversedStrengthDamagesThenForcesAStand) {
    // Run for both sides, as the damage must reach the other side and the forced stand must be
    // noted for the side that played the card.
    for (DeckController* side : {&player, &opponent}) {
        Card* strength = put(*side, "284");
        // Taken over hitpoints and shield, so the 11 points are found whichever of the two they
        // come from.
        const int hp = side->other_player->hitpoints + side->other_player->shieldpoints;
        play(*side, strength);
        ASSERT_TRUE(finish());
        EXPECT_EQ(hp - side->other_player->hitpoints - side->other_player->shieldpoints, 11);
        EXPECT_EQ(side->is_player() ? table.encounter->player_last_turn_result
                                    : table.encounter->opponent_last_turn_result,
                  "forced_stand");
    }
}

}  // namespace
}  // namespace hitstand_test
