// The table side's discards, burns, deck removal and pile swaps: the discard rules by card id,
// the burn's search over both sides' piles, its reveal and its per-call completion, and swaps.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/deck_display.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using engine::Vector2;
using game::Card;
using game::DeckController;

// Compares pointers, not card ids, so two cards sharing an id stay distinct. A freed card's
// pointer may be looked up but must not be read through afterwards.
bool holds(const std::vector<Card*>& pile, const Card* card) {
    return std::find(pile.begin(), pile.end(), card) != pile.end();
}

// Where a card lies after the discard: "play", "discard", "other discard", "burnt" or "none".
std::string where(const EncounterTable& table, const Card* card) {
    const DeckController& player = *table.player;
    const DeckController& opponent = *table.opponent;
    // The first pile that matches wins, so a card listed in two of these piles reports the earlier
    // one. The opponent's play and burn piles are not looked at, and a card lying there reads as
    // "none".
    if (holds(player.play_pile, card)) return "play";
    if (holds(player.discard_pile, card)) return "discard";
    if (holds(opponent.discard_pile, card)) return "other discard";
    if (holds(player.burn_pile, card)) return "burnt";
    return "none";
}

// Collects the error lines printed while it lives.
class ErrorLines {
  public:
    // Declared before the capture, so it is built first and destroyed last; the callback appends
    // to it and must not outlive it.
    std::vector<std::string> lines;

  private:
    // The callback holds this object's address, so an instance has to stay where it was built.
    // Each line is copied into a string because the view need not stay valid after the call.
    engine::LogCapture capture_{[this](std::string_view line, bool is_error) {
        if (is_error) lines.emplace_back(line);
    }};
};

class DiscardTest : public ::testing::Test {
  protected:
    HeadlessGame game;
    // Built from the game above and so declared after it; the two references below point into the
    // table. Members are built in declaration order, so moving any of these lines up would use
    // something not yet constructed.
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;

    // Lists the card in the side's deck as well as its play pile, so a test can tell a card that
    // merely left play from one taken out of the deck.
    Card* play(DeckController& side, std::string_view id) {
        Card* card = table.add_card(side, id);
        side.deck_storage.push_back(card);
        table.place(side, card, "play_pile");
        return card;
    }

    // Adds to the counter instead of setting a flag, so a completion that runs twice shows as 2.
    // The counter is held by reference and must outlive the burn or swap it is passed to.
    static engine::Completion<> record(int& ends, const char* what = "the test's burn") {
        return {[&ends] { ++ends; }, nullptr, what};
    }
};

// --- the discard rules ---

TEST(DiscardRules, ByIdLockValueAndXValue) {
    struct Case {
        const char* id;
        bool locked;
        int value;  // -1000: keep the card's own
        int x;
        // One of the words where() returns, compared as text.
        const char* lands;
        bool in_deck_after;
        int value_after;  // -1000: not checked
        int x_after;
        bool discarded_signal;
    };
    // Marks "leave as is" in the value column and "do not check" in the value-after column. It has
    // to lie outside the values a row really uses, or that row would silently skip its setup or
    // its check.
    constexpr int kOwn = -1000;
    // Rows for one id differ in a single condition to pin down where its rule turns. Card 070 is
    // discarded at 20 and burnt at 21. Card 149 ends at value 0 either way, but its x of 10
    // returns to 0 while an x of 7 stays. Card 182 goes from 5 and 5 to 4 and 4, and at 1 and 1 it
    // burns and leaves the deck.
    const Case cases[] = {
        {"005", false, kOwn, 0, "discard", true, 5, 0, true},
        {"005", true, kOwn, 0, "play", true, 5, 0, false},
        {"123", false, kOwn, 0, "burnt", true, kOwn, 0, false},  // its record burns
        {"070", false, 20, 0, "discard", true, 20, 0, true},
        {"070", false, 21, 0, "burnt", true, kOwn, 0, false},
        {"077", false, kOwn, 0, "other discard", true, kOwn, 0, true},
        {"254", false, kOwn, 0, "other discard", true, kOwn, 0, true},
        {"161", false, kOwn, 0, "burnt", false, kOwn, 0, false},
        {"149", false, 5, 10, "discard", true, 0, 0, true},
        {"149", false, 5, 7, "discard", true, 0, 7, true},
        {"182", false, 5, 5, "discard", true, 4, 4, true},
        {"182", false, 1, 1, "burnt", false, kOwn, 0, true},
        {"182", false, 3, 0, "discard", true, 3, 0, true},   // no count left: nothing changes
        {"001", false, 1, 0, "discard", true, 11, 0, true},  // the ace counted low is 11 again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.locked ? " locked" : "") + " value " +
                     std::to_string(c.value) + " x " + std::to_string(c.x));
        // A fresh game and table for each row, so piles, score and cards from one row cannot reach
        // the next.
        HeadlessGame game;
        EncounterTable table(game, false);
        DeckController& player = *table.player;
        Card* card = table.add_card(player, c.id);
        player.deck_storage.push_back(card);
        table.place(player, card, "play_pile");
        // The lock, value and x are set once the card lies in play, so the discard starts from
        // exactly the row's numbers.
        card->card_locked = c.locked;
        if (c.value != kOwn) card->card_value = c.value;
        card->set_card_x_value(c.x);
        int discarded = 0;
        // Connected after the setup, so only signals sent from here on are counted.
        card->card_discarded.connect([&discarded] { ++discarded; }, nullptr);
        // Any non-zero score would do: the check for 0 straight after the call then shows that the
        // discard itself resets it, before any animation has run.
        player.score = 9;

        player.discard_played_cards();
        EXPECT_EQ(player.score, 0);
        // A failed assertion here leaves the whole test, so the rows after it are not tried.
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(where(table, card), c.lands);
        EXPECT_EQ(holds(player.deck_storage, card), c.in_deck_after);
        if (c.value_after != kOwn) EXPECT_EQ(card->card_value, c.value_after);
        EXPECT_EQ(card->x_value, c.x_after);
        // Burning and this signal are not strict opposites: cards 123, 161 and 070 at 21 burn
        // without it, while 182 on its last count burns and still sends it.
        EXPECT_EQ(discarded, c.discarded_signal ? 1 : 0);
    }
}

TEST_F(DiscardTest, ALockedCardStaysAndTheOthersCloseUp) {
    Card* first = play(player, "002");
    Card* locked = play(player, "003");
    Card* last = play(player, "004");
    locked->card_locked = true;
    player.discard_played_cards();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(player.play_pile, std::vector<Card*>{locked});
    // The offsets run parallel to the play pile, one entry per card, so they must shrink from
    // three to one along with it.
    EXPECT_EQ(player.play_pile_pos_offset_array.size(), 1u);
    // The locked card was the second of three and is now the first of one, so it has to move to
    // the slot for index 0 in a pile of 1.
    EXPECT_EQ(locked->get_position(), player.play_pile_slot(0, 1));
    EXPECT_TRUE(holds(player.discard_pile, first));
    EXPECT_TRUE(holds(player.discard_pile, last));
}

TEST_F(DiscardTest, ACardSentToTheOtherDiscardPileBelongsToTheOtherSide) {
    Card* card = play(player, "077");
    player.discard_played_cards();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(holds(opponent.discard_pile, card));
    EXPECT_EQ(card->get_parent(), &opponent);
}

TEST_F(DiscardTest, ABirthdayCardAtTwentyOneLosesItsCandlesAndBurns) {
    Card* card = play(player, "070");
    // Gives the card an overlay to lose; with none, the check after the discard would pass without
    // anything having been removed.
    card->add_art_overlay(nullptr, {4, 4});
    card->card_value = 21;
    player.discard_played_cards();
    // Checked before time advances: the overlays go during the discard call, not when the burn
    // ends.
    EXPECT_TRUE(card->art_overlays().empty());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(holds(player.burn_pile, card));
}

TEST_F(DiscardTest, AnAceComesBackWithItsOwnValueArtAndSuit) {
    Card* ace = play(player, "014");
    ace->card_value = 1;
    ace->set_card_suit("hearts");
    ace->set_card_art("005");
    // Setting the art takes the overlays off (the test's art store holds no pictures to compare).
    ace->add_art_overlay(nullptr, {4, 4});
    player.discard_played_cards();
    EXPECT_EQ(ace->card_value, 11);
    // Compared with the catalogue's record, so the test keeps no second copy of the suit that
    // could drift from the data.
    EXPECT_EQ(ace->card_suit, game.services().cards.find_card("014")->suit);
    EXPECT_TRUE(ace->art_overlays().empty());
}

TEST_F(DiscardTest, ACreditCardPutsANegativeElevenIntoPlayFromTheDealer) {
    Card* credit = play(player, "163");
    player.discard_played_cards();
    // Already true when the call returns: the credit card has left the pile and the new card has
    // taken its place, though both may still be moving. The assertion also guards the index on the
    // next line.
    ASSERT_EQ(player.play_pile.size(), 1u);
    Card* debt = player.play_pile[0];
    EXPECT_EQ(debt->card_id, "111");
    EXPECT_EQ(debt->origin_card_id, "163");
    EXPECT_EQ(debt->get_position(), game::SystemParameters::DEALER_POSITION);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(holds(player.discard_pile, credit));
    EXPECT_EQ(debt->get_position(), player.play_pile_slot(0, 1));
    // It stays in play for the next round, and is not part of the deck.
    EXPECT_FALSE(holds(player.deck_storage, debt));
}

TEST_F(DiscardTest, ABaseballCardAtItsLastCountBecomesACardSleeveAndAnOldBaseball) {
    game.services().meta.initialise_meta_progression();
    Card* baseball = play(player, "182");
    // With both numbers at 1 this discard is the last count, which triggers the replacement; at 5
    // and 5 the same card would just drop to 4 and 4.
    baseball->set_card_x_value(1);
    baseball->card_value = 1;
    // Foil on the original shows which successor inherits it: the 183 does, the 181 does not.
    baseball->is_foil = true;
    baseball->set_position({300, 190});
    player.discard_played_cards();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(holds(player.burn_pile, baseball));
    EXPECT_FALSE(holds(player.deck_storage, baseball));
    ASSERT_EQ(player.discard_pile.size(), 2u);
    // The order in the pile is part of what is checked: the 181 is added first, the 183 after it.
    Card* sleeve = player.discard_pile[0];
    Card* old = player.discard_pile[1];
    EXPECT_EQ(sleeve->card_id, "181");
    EXPECT_EQ(old->card_id, "183");
    EXPECT_FALSE(sleeve->is_foil);
    EXPECT_TRUE(old->is_foil);
    EXPECT_TRUE(holds(player.deck_storage, sleeve));
    EXPECT_TRUE(holds(player.deck_storage, old));
    // Both are recorded as collected (unread), on the player's side only.
    EXPECT_NE(game.services().meta.get_card_id_status("181"), 0);
    EXPECT_NE(game.services().meta.get_card_id_status("183"), 0);
}

// --- burning ---

TEST_F(DiscardTest, BurningTheOtherSidesCardPutsItInTheirBurnPileWhileTheBurnerSignals) {
    Card* card = play(opponent, "005");
    int player_signals = 0;
    int opponent_signals = 0;
    player.burn_completed.connect([&] { ++player_signals; }, nullptr);
    opponent.burn_completed.connect([&] { ++opponent_signals; }, nullptr);
    int ends = 0;
    // The player's side makes the call although the card lies in the opponent's pile. The card and
    // its offset leave that pile at once, while the completion waits for the animation.
    player.burn_card(card, record(ends));
    EXPECT_FALSE(holds(opponent.play_pile, card));
    EXPECT_TRUE(opponent.play_pile_pos_offset_array.empty());
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(holds(opponent.burn_pile, card));
    EXPECT_FALSE(holds(player.burn_pile, card));
    EXPECT_EQ(card->get_parent(), nullptr);
    // Out of the scene tree the card has no parent, so the side whose burn pile lists it must keep
    // it alive.
    EXPECT_TRUE(opponent.holds_out_of_scene(card));
    // The signal comes from the side that was asked to burn, not from the owner of the pile.
    EXPECT_EQ(player_signals, 1);
    EXPECT_EQ(opponent_signals, 0);
}

TEST_F(DiscardTest, ADrawPileBurnEndsBeforeTheCallReturns) {
    table.fill_draw_pile(player, {"002", "003"});
    Card* top = player.draw_pile.front();
    int signals = 0;
    player.burn_completed.connect([&] { ++signals; }, nullptr);
    int ends = 0;
    player.burn_card(top, record(ends));
    // Time has not been advanced, so both counts must come from inside the call. A caller has to
    // cope with its completion running before burn_card returns.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(player.draw_pile.size(), 1u);
    EXPECT_TRUE(holds(player.burn_pile, top));
    int backs = 0;
    for (engine::Node* child : player.draw_display->get_children())
        if (child->is_in_group("deck_sprites")) ++backs;
    // The displayed backs are counted again after the burn, so they must have followed the pile
    // down from two cards to one.
    EXPECT_EQ(backs, game::DeckDisplay::backs_for(1));
}

TEST_F(DiscardTest, AFaceDownCardIsRevealedBeforeItBurns) {
    Card* card = play(player, "005");
    card->shroud_card();
    int ends = 0;
    player.burn_card(card, record(ends));
    EXPECT_FALSE(card->card_shrouded);
    EXPECT_FALSE(card->card_art_sprite->burning);  // the flip comes first
    bool burned_after_flip = false;
    // Connected after the burn has been requested and found not yet burning, so the flag can only
    // be set by a burn that finishes later.
    card->burn_complete.connect([&](Card*) { burned_after_flip = true; }, nullptr);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(burned_after_flip);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(holds(player.burn_pile, card));
}

TEST_F(DiscardTest, ABurntCardLosesItsHoverAndItsClickLinks) {
    Card* card = play(player, "005");
    table.hover_panel->_on_Card_hover_started(card);
    ASSERT_TRUE(table.hover_panel->is_hovered(card));
    player.burn_card(card);
    EXPECT_FALSE(table.hover_panel->is_hovered(card));
    // Sent while the burn is still under way, when the card still exists but must no longer reach
    // the input.
    card->card_clicked.emit();
    EXPECT_TRUE(table.await_input->clicks.empty());
    ASSERT_TRUE(game.run_until_idle());
}

TEST_F(DiscardTest, AHandCardBurntLeavesTheHandAndTheHandPictureFollows) {
    Card* card = table.add_card(player, "005");
    table.place(player, card, "sleeve_pile");
    ASSERT_TRUE(player.hand_sprite->is_visible());
    player.burn_card(card);
    EXPECT_TRUE(player.sleeve_pile.empty());
    EXPECT_FALSE(player.hand_sprite->is_visible());
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_TRUE(holds(player.burn_pile, card));
}

TEST_F(DiscardTest, ACardInNoSearchedPileCompletesAtOnceWithOneErrorLine) {
    Card* loose = table.add_card(player, "005");  // in the scene, in no pile
    int signals = 0;
    player.burn_completed.connect([&] { ++signals; }, nullptr);
    int ends = 0;
    {
        // Lives only for this one call, so error lines from the setup or from the idle run below
        // are not counted.
        ErrorLines errors;
        player.burn_card(loose, record(ends));
        EXPECT_EQ(errors.lines.size(), 1u);
    }
    // The caller is released even though nothing burnt; otherwise a sequence waiting on this
    // completion would hang.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(signals, 0);  // nothing burnt: nothing for the relics to count
    EXPECT_EQ(loose->get_parent(), &player);
    EXPECT_TRUE(game.run_until_idle());
}

TEST_F(DiscardTest, TwoBurnsInFlightEachReleaseOnlyTheirOwnCaller) {
    Card* slow = play(player, "005");
    table.fill_draw_pile(player, {"002"});
    Card* quick = player.draw_pile.front();
    int signals = 0;
    player.burn_completed.connect([&] { ++signals; }, nullptr);
    int slow_ends = 0;
    int quick_ends = 0;
    player.burn_card(slow, record(slow_ends, "the slow burn"));
    player.burn_card(quick, record(quick_ends, "the quick burn"));
    EXPECT_EQ(quick_ends, 1);
    EXPECT_EQ(slow_ends, 0);  // a shared end signal would have released this caller too
    EXPECT_EQ(signals, 1);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(slow_ends, 1);
    EXPECT_EQ(signals, 2);

    // Two burns animated at once end in turn.
    Card* first = play(player, "006");
    Card* second = play(opponent, "007");
    std::vector<std::string> ends;
    player.burn_card(first, {[&] { ends.push_back("first"); }, nullptr, "first"});
    // Gives the first burn a head start of 0.1 while keeping it unfinished, so the two overlap and
    // the order of their ends is determined.
    game.step_for(0.1);
    player.burn_card(second, {[&] { ends.push_back("second"); }, nullptr, "second"});
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DiscardTest, ACardFreedWhileItBurnsShowsAsAStall) {
    Card* card = play(player, "005");
    player.burn_card(card);
    // Removing the child hands over its ownership, and resetting the result destroys the card
    // while the burn is still waiting on it.
    player.remove_child(card).reset();
    // The idle run is expected to report a failure containing this text, so the test passes only
    // if the stall is reported.
    EXPECT_NONFATAL_FAILURE(game.run_until_idle(), "can no longer end");
}

// --- swapping ---

TEST_F(DiscardTest, SwappingPlayPilesHandsEveryCardOverWithoutEffects) {
    Card* mine = play(player, "005");
    // Lists a play effect so that a swap treating the arriving card as played would raise the call
    // count above 0.
    ScriptedEffect* effect = table.give_effect(*mine, {"play_effect"});
    Card* theirs_1 = play(opponent, "006");
    Card* theirs_2 = play(opponent, "007");
    int signals = 0;
    player.swap_completed.connect([&] { ++signals; }, nullptr);
    int ends = 0;
    player.swap_piles("play_pile", player.play_pile, opponent.play_pile, record(ends, "swap"));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(signals, 1);
    // The cards arrive in the order they had on the other side.
    EXPECT_EQ(player.play_pile, (std::vector<Card*>{theirs_1, theirs_2}));
    EXPECT_EQ(opponent.play_pile, std::vector<Card*>{mine});
    EXPECT_EQ(mine->get_parent(), &opponent);
    EXPECT_EQ(theirs_1->get_parent(), &player);
    EXPECT_EQ(effect->play_calls, 0);
    // The offsets must change over with the cards: the sides go from one and two entries to two
    // and one.
    EXPECT_EQ(player.play_pile_pos_offset_array.size(), 2u);
    EXPECT_EQ(opponent.play_pile_pos_offset_array.size(), 1u);
}

TEST_F(DiscardTest, ASwapWithOneOrBothPilesEmptyStillEnds) {
    Card* card = table.add_card(opponent, "005");
    table.place(opponent, card, "discard_pile");
    int ends = 0;
    player.swap_piles("discard_pile", player.discard_pile, opponent.discard_pile,
                      record(ends, "swap"));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player.discard_pile, std::vector<Card*>{card});
    EXPECT_TRUE(opponent.discard_pile.empty());

    player.swap_piles("play_pile", {}, {}, record(ends, "empty swap"));
    // The counter carries on from the swap above, so 2 means one more end, reached without running
    // the game.
    EXPECT_EQ(ends, 2);  // nothing to wait for
}

}  // namespace
}  // namespace hitstand_test
