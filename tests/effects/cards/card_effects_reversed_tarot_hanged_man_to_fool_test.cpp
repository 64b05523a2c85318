// The reversed tarot cards from the reversed Hanged Man to the reversed Fool, on a real table.
// (The reversed Moon and World share their tests with the upright ones.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/catalogue/card_list.h"
#include "tests/effects/cards/tarot_table.h"

namespace hitstand_test {
namespace {

// Drives one reversed tarot card per test: it is put into a pile by its catalogue id, its effect
// is triggered through the fixture's helpers, and the piles, values and labels are read once the
// table has settled. The number that play() returns counts completions, so 1 right after the call
// means that the card had nothing to wait for. Longer effects are driven by finish(), whose list
// holds the answers to the prompts in the order they open. Several tests play the card first on an
// empty table and then again with targets, so the order of the steps matters.
class ReversedTarotTwoTest : public TarotTable {};

TEST_F(ReversedTarotTwoTest, TheReversedHangedManBurnsOneThenReturnsAnother) {
    Card* hanged = put(player, "285");
    // The discard pile is still empty here, so the card has to complete within the call and show
    // its error instead of waiting on a prompt.
    EXPECT_EQ(play(player, hanged), 1);
    EXPECT_TRUE(shows_no_target(*hanged));

    std::vector<Card*> discards = put_all(player, DeckController::DISCARD_PILE, {"002", "003"});
    play(player, hanged);
    // Two prompts, both answered with the first card: of the two discards one burns, and the one
    // left over goes back to the draw pile.
    ASSERT_TRUE(finish({0, 0}));
    EXPECT_EQ(player.burn_pile.size(), 1u);
    EXPECT_EQ(player.draw_pile.size(), 1u);
    EXPECT_TRUE(player.discard_pile.empty());
    // Joining the draw pile is not enough: the returned card must also be one that the player
    // holds outside the scene.
    EXPECT_TRUE(player.holds_out_of_scene(player.draw_pile[0]));
}

TEST_F(ReversedTarotTwoTest, TheReversedHangedManWithASingleDiscardBurnsItThenHasNoTarget) {
    Card* hanged = put(player, "285");
    Card* single = put(player, "002", DeckController::DISCARD_PILE);
    play(player, hanged);
    // Some game time passes before the answer, as the prompt does not have to be open in the frame
    // of the play.
    game.step_for(0.6);
    ASSERT_TRUE(table.answer_player_prompt(0));
    // No second answer is given. The only discard has burnt, so the return half finds nothing and
    // must end the effect by itself rather than wait for a choice.
    ASSERT_TRUE(step_until_completed());
    EXPECT_TRUE(DeckController::pile_holds(player.burn_pile, single));
    EXPECT_TRUE(shows_no_target(*hanged));
}

TEST_F(ReversedTarotTwoTest, TheReversedDeathDoublesTheDrawPileWithPlainCopies) {
    Card* death = put(player, "286");
    EXPECT_EQ(play(player, death), 1);
    EXPECT_TRUE(shows_no_target(*death));

    table.fill_draw_pile(player, {"002", "003", "004", "005", "006"});
    // The original is worth 9 while its id makes a 2, so a copy that took over the current value
    // would be caught below.
    player.draw_pile[0]->set_card_value(9);
    play(player, death);
    // Checked before finish(): the five copies join the pile during the play itself, 5 + 5 = 10,
    // and the wait that follows is for the rest of the effect.
    EXPECT_EQ(player.draw_pile.size(), 10u);
    ASSERT_TRUE(finish());
    int copies = 0;
    // The origin id "286" tells the copies from the five originals, which share the same card ids.
    for (const Card* card : player.draw_pile)
        if (card->origin_card_id == "286") {
            ++copies;
            EXPECT_TRUE(player.holds_out_of_scene(card));
            if (card->card_id == "002") {
                EXPECT_EQ(card->card_value, 2) << "made from the id alone";
            }
        }
    EXPECT_EQ(copies, 5);
    EXPECT_EQ(player.get_node("DeckDisplayFlourish"), nullptr) << "the flourish is freed";
}

TEST_F(ReversedTarotTwoTest, TheReversedTemperanceDamagesOnlyBelowItsChipCount) {
    struct Case {
        int chips;
        int damage;
    };
    // The two cases sit on either side of the limit: 139 chips still deal 14 damage, 140 deal
    // none.
    for (const Case& c : {Case{139, 14}, Case{140, 0}}) {
        SCOPED_TRACE(c.chips);
        Card* temperance = put(player, "287");
        player.chips = c.chips;
        // The shield may absorb part of the hit, so the loss is measured over hitpoints and shield
        // together.
        const int hp = opponent.hitpoints + opponent.shieldpoints;
        play(player, temperance);
        // Without damage the card completes during the play and shows its own error text, not the
        // usual message for a missing target.
        if (c.damage == 0) {
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(temperance->error_label->get_text(),
                      game.services().translation.tr("CARD_REVERSED_TEMPERANCE_CUSTOM_ERROR_TEXT"));
        }
        ASSERT_TRUE(finish());
        EXPECT_EQ(hp - opponent.hitpoints - opponent.shieldpoints, c.damage);
    }
}

TEST_F(ReversedTarotTwoTest, TheReversedTowerLocksOnlyTheCardRightAfterIt) {
    Card* tower = put(player, "289");
    const auto drawn = [&](Card* card) {
        return call(CardEffect::ANOTHER_CARD_DRAWN_EFFECT, player, tower, card);
    };
    EXPECT_EQ(drawn(tower), 1) << "its own arrival";
    Card* next = put(player, "002");
    // No completion yet, but the lock is already set: the card is locked at once and the effect
    // reports its end later, which finish() waits for.
    EXPECT_EQ(drawn(next), 0);
    EXPECT_TRUE(next->card_locked);
    ASSERT_TRUE(finish());
    // This card stands two places after the tower, so the effect completes at once and leaves it
    // unlocked.
    Card* behind = put(player, "003");
    EXPECT_EQ(drawn(behind), 1);
    EXPECT_FALSE(behind->card_locked);

    // A card already locked at the place right after it stays locked, nothing more.
    HeadlessGame fresh;
    // A second table is needed because on the fixture's table the place right after the tower is
    // already taken by "002".
    EncounterTable t(fresh, false);
    Card* other_tower = t.add_card(*t.player, "289");
    t.place(*t.player, other_tower, "play_pile");
    Card* locked = t.add_card(*t.player, "004");
    t.place(*t.player, locked, "play_pile");
    locked->card_locked = true;
    int done = 0;
    other_tower->card_effect_resource->call_another_card_drawn_effect(
        t.player, t.opponent, other_tower, locked, {[&] { ++done; }, nullptr, "drawn"});
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(locked->card_locked);
}

TEST_F(ReversedTarotTwoTest, TheReversedStarHealsAfterDamageTheShieldAbsorbed) {
    put(player, "290");
    // Nothing plays the star; it reacts to the damage by itself. The shield takes all 4 points, 10
    // to 6, and the hitpoints still rise by 3, from 20 to 23.
    player.hitpoints = 20;
    player.shieldpoints = 10;
    bool done = false;
    player.take_damage(4, {}, {[&] { done = true; }, nullptr, "damage"});
    ASSERT_TRUE(table.step_until(done));
    // The flag reports the end of the damage, so another second passes before the heal is checked.
    game.step_for(1.0);
    EXPECT_EQ(player.shieldpoints, 6);
    EXPECT_EQ(player.hitpoints, 23);
}

TEST_F(ReversedTarotTwoTest, TheReversedSunsCardIsTheNextThePlayerDraws) {
    Card* sun = put(player, "292");
    EXPECT_EQ(play(player, sun), 1);
    EXPECT_TRUE(shows_no_target(*sun));

    // The player's own pile is given a card too, so that finding the chosen one at index 0 proves
    // it went in front of an existing card.
    table.fill_draw_pile(player, {"002"});
    table.fill_draw_pile(opponent, {"040", "041"});
    play(player, sun);
    game.step_for(0.6);
    ASSERT_TRUE(table.card_choices->is_open());
    // The id is read while the choice is open, so the test does not depend on the order in which
    // the opponent's cards are offered.
    const std::string offered = table.card_choices->offered_cards()[1]->card_id;
    ASSERT_TRUE(finish({1}));
    ASSERT_EQ(player.draw_pile.size(), 2u);
    EXPECT_EQ(player.draw_pile[0]->card_id, offered);
    EXPECT_TRUE(player.holds_out_of_scene(player.draw_pile[0]));
    EXPECT_EQ(opponent.draw_pile.size(), 1u);
}

TEST_F(ReversedTarotTwoTest, TheReversedJudgmentPlaysARandomBurningCard) {
    Card* judgment = put(opponent, "293");
    play(opponent, judgment);
    ASSERT_TRUE(finish());
    // The made card is random and is played, so the test fixes neither the pile's exact size nor
    // the id: it looks for the origin "293" and then for the id in the catalogue's list of burns.
    ASSERT_GE(opponent.play_pile.size(), 2u);
    Card* made = nullptr;
    for (Card* card : opponent.play_pile)
        if (card->origin_card_id == "293") made = card;
    ASSERT_NE(made, nullptr);
    const auto& burns = opponent.card_services().card_list->burns();
    EXPECT_NE(std::find(burns.begin(), burns.end(), made->card_id), burns.end());
}

TEST_F(ReversedTarotTwoTest, TheReversedFoolCopiesAPlayedCardIntoTheHandOrTheOpponentsPlay) {
    Card* fool = put(player, "295");
    // Alone in play, the Fool does not count itself as a card to copy.
    EXPECT_EQ(play(player, fool), 1);
    EXPECT_TRUE(shows_no_target(*fool));

    put(opponent, "007");
    play(player, fool);
    ASSERT_TRUE(finish());
    ASSERT_EQ(player.sleeve_pile.size(), 1u);
    EXPECT_EQ(player.sleeve_pile[0]->card_id, "007");
    EXPECT_EQ(player.sleeve_pile[0]->origin_card_id, "295");

    // The opponent has no hand: its copy goes into its play pile.
    Card* theirs = put(opponent, "295");
    play(opponent, theirs);
    ASSERT_TRUE(finish());
    // Three cards: the "007", the opponent's Fool and the new copy. The "007" was the one card in
    // play that is not a reversed Fool.
    EXPECT_EQ(opponent.play_pile.size(), 3u);
    EXPECT_EQ(opponent.play_pile.back()->origin_card_id, "295");
}

// The opponent plays its copy at once: a copied reversed Fool would copy again, and with only
// reversed Fools in play the play would never end. It copies the other cards only.
TEST_F(ReversedTarotTwoTest, TheOpponentsReversedFoolNeverCopiesAnotherReversedFool) {
    put(player, "295");
    put(opponent, "295");
    Card* theirs = put(opponent, "295");
    // Three reversed Fools are in play and nothing else, so there is no target and the opponent's
    // pile stays at two cards.
    EXPECT_EQ(play(opponent, theirs), 1);
    EXPECT_TRUE(shows_no_target(*theirs));
    EXPECT_EQ(opponent.play_pile.size(), 2u);

    put(player, "007");
    // Repeated, because one play could pick the right card by chance. Each round adds one "007",
    // and those copies are valid targets themselves, so the pile grows from 2 to 6.
    for (int n = 0; n < 4; ++n) {
        play(opponent, theirs);
        ASSERT_TRUE(finish());
        EXPECT_EQ(opponent.play_pile.back()->card_id, "007");
    }
    EXPECT_EQ(opponent.play_pile.size(), 6u);
}

}  // namespace
}  // namespace hitstand_test
