/*
 * Checks what the choice screens have in common: dealing and collecting cards in turn, opening and
 * closing input around those movements, and building custom cards. Each test puts up a fresh
 * screen, moves the clock by frames or by movement lengths, and reads card positions, the
 * fixture's counters and the interaction state. The movement tests hand custom cards straight to
 * the deal and the collection, while the input tests go through the reward screen. Some clicks are
 * emitted on the card and so pass the gate, others go through the pointer and are subject to it.
 */
#include "game/run/choice_ui.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/hover_area.h"
#include "game/shell/hover_controller.h"
#include "tests/run/choice_ui_fixture.h"

namespace choice_ui_test {
namespace {

using game::SystemParameters;

// Five custom cards in the land-card container of a fresh screen, at the dealer position.
class ChoiceUIFrameTest : public ChoiceUITest {
  protected:
    // Needs the land-card container, so call it before any screen is presented: showing the
    // rewards, for one, frees that container and sets its pointer to null.
    std::vector<Card*> five_cards(bool land = false) {
        std::vector<Card*> cards;
        for (int i = 0; i < 5; ++i)
            cards.push_back(ui->instance_a_custom_card(ui->land_card_choice, "CARD", {0, 0},
                                                       nullptr, nullptr, land));
        return cards;
    }
    // Places 65 apart on one line, so five cards go to x 100, 165, 230, 295 and 360.
    static std::vector<Vector2> row(size_t n) {
        std::vector<Vector2> places;
        for (size_t i = 0; i < n; ++i)
            places.push_back({100.0 + 65.0 * static_cast<double>(i), 135});
        return places;
    }
};

TEST_F(ChoiceUIFrameTest, ADealMovesOneCardAfterAnotherWithASoundEachAndEndsOnce) {
    add_screen();
    step();
    const std::vector<Card*> cards = five_cards();
    const std::vector<Vector2> places = row(cards.size());
    int completions = 0;
    ui->deal_cards(cards, places, [&] { ++completions; });
    for (Card* card : cards)
        EXPECT_EQ(card->get_position(), SystemParameters::DEALER_POSITION);

    const double move = system().MOVEMENT_TIME_SHORT;
    // Card i has arrived once i + 1 moves have passed, and not before i moves.
    int sounds = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        // Each movement is split into a long part and its last two frames. The card must still be
        // on its way after the first and exactly in place after the second, which pins its arrival
        // to that short window.
        sounds += movement_sounds_during(move - 2 * kFrame);
        EXPECT_NE(cards[i]->get_position(), places[i]) << "card " << i << " arrived early";
        if (i + 1 < cards.size()) {
            EXPECT_EQ(cards[i + 1]->get_position(), SystemParameters::DEALER_POSITION)
                << "card " << i + 1 << " left before card " << i << " arrived";
        }
        sounds += movement_sounds_during(2 * kFrame);
        EXPECT_EQ(cards[i]->get_position(), places[i]) << "card " << i;
        // The callback belongs to the whole deal: it stays at 0 for cards 0 to 3 and becomes 1
        // with card 4.
        EXPECT_EQ(completions, i + 1 == cards.size() ? 1 : 0) << "after card " << i;
    }
    EXPECT_EQ(sounds, 5);
    // The extra time would bring out a late second completion.
    settle(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(movements_completed, 1);
}

TEST_F(ChoiceUIFrameTest, ACollectionSendsLandCardsToTheirOwnDealerAndEndsWithBothCompletions) {
    add_screen();
    step();
    std::vector<Card*> cards = five_cards();
    // One land card among four plain ones shows that the destination is chosen card by card, not
    // once for the collection. The plain card it replaces stays in the container but is not
    // collected.
    cards[1] =
        ui->instance_a_custom_card(ui->land_card_choice, "LAND", {10, 10}, nullptr, nullptr, true);
    int completions = 0;
    ui->collect_cards(cards, [&] {
        ++completions;
        // The shared signal came first, for the title screen's listener.
        EXPECT_EQ(movements_completed, 1);
    });
    // The cards leave one after another, so five movements have to pass, with a small margin for
    // the last arrival.
    settle(5 * system().MOVEMENT_TIME_SHORT + 0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cards[1]->get_position(), SystemParameters::LAND_CARD_DEALER_POSITION);
    for (Card* card : {cards[0], cards[2], cards[3], cards[4]})
        EXPECT_EQ(card->get_position(), SystemParameters::DEALER_POSITION);
}

TEST_F(ChoiceUIFrameTest, TheScreenAsksForPlayingOnlyOnceItsCardsHaveArrived) {
    add_screen();
    ui->present_rewards();
    step(3);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(ui->is_dealing());
    // The three frames already stepped are taken off, so the clock stands at exactly four
    // movements, one for each reward. Input is still closed at that moment and opens shortly
    // after.
    game.step_for(4 * system().MOVEMENT_TIME_SHORT - 3 * kFrame);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    settle(0.2);
    EXPECT_FALSE(ui->is_dealing());
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(ChoiceUIFrameTest, APickDuringTheDealWaitsForTheDealBeforeAnythingMovesOrEnds) {
    add_screen();
    ui->present_rewards();
    step(5);
    // A keyboard "interact" on a focused card passes no gate: the pick arrives mid-deal.
    ui->reward_cards[0]->card_clicked.emit();
    step(2);
    EXPECT_TRUE(ui->is_dealing());
    EXPECT_TRUE(run->cards_animated.empty()) << "the card was taken while the others moved";
    // The deal runs to its end; the pick follows it.
    game.step_for(4 * system().MOVEMENT_TIME_SHORT);
    ASSERT_EQ(run->cards_animated.size(), 1u);
    // The card has been taken by now, but the choice is not over until its animation and the
    // return of the other cards are done.
    EXPECT_EQ(reward_card_chosen, 0);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(reward_card_chosen, 1);
    for (Card* card : {ui->reward_cards[1], ui->reward_cards[2], ui->reward_cards[3]})
        EXPECT_EQ(card->get_position(), SystemParameters::DEALER_POSITION);
    // The deal's end asked for no PLAYING while the pick was handled.
    EXPECT_EQ(state(), States::NO_INTERACTION);
}

TEST_F(ChoiceUIFrameTest, ASecondClickWhileAPickIsHandledDoesNothing) {
    add_screen();
    ui->present_rewards();
    settle(2);
    ASSERT_EQ(state(), States::PLAYING);
    ui->reward_cards[0]->card_clicked.emit();
    // Two clicks arrive in the same frame and two more while the pick is under way, one of them on
    // the card already picked. Only the first may count, so the handler has to mark itself busy
    // before it waits for anything.
    ui->reward_cards[1]->card_clicked.emit();
    step(3);
    ui->reward_cards[2]->card_clicked.emit();
    ui->reward_cards[0]->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run->cards_animated.size(), 1u);
    EXPECT_EQ(run_state().deck.size(), 1);
    EXPECT_EQ(reward_card_chosen, 1);
}

// A reward dealt under a pointer that rests there from before the deal (which closes input)
// takes the hover once input opens, and the first click picks it.
TEST_F(ChoiceUIFrameTest, ARewardDealtUnderARestingPointerTakesTheHoverAndTheClick) {
    add_screen();
    ui->present_rewards();
    settle(2);
    // The first screen serves only to find out where the second reward comes to rest. The next
    // screen deals to the same places.
    const Vector2 resting = middle_of(*ui->reward_cards[1]);
    ui->queue_free();
    step();

    add_screen();
    // The pointer moves before the deal and not again until the click, so no movement event can
    // bring the hover. The screen has to find the card under a still pointer when input opens.
    game.input().move_pointer(resting);
    step();
    ui->present_rewards();
    settle(2);
    ASSERT_EQ(state(), States::PLAYING);
    Card* under = ui->reward_cards[1];
    EXPECT_EQ(ui->hover_panel->get_top_card(), under);
    game.input().click(resting);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(reward_card_chosen, 1);
    ASSERT_EQ(run->cards_animated.size(), 1u);
}

TEST_F(ChoiceUIFrameTest, InNoInteractionAClickNeverReachesTheHandler) {
    add_screen();
    ui->present_rewards();
    settle(2);
    // The gate is closed by hand after the deal has opened it, so a running deal cannot be the
    // reason that the click is ignored.
    gate().set_interaction_state(States::NO_INTERACTION);
    step();
    click_at(middle_of(*ui->reward_cards[1]));
    settle(1);
    EXPECT_FALSE(ui->is_handling());
    EXPECT_TRUE(run->cards_animated.empty());
    EXPECT_EQ(reward_card_chosen, 0);

    gate().set_interaction_state(States::PLAYING);
    // The pointer leaves the card first, so that the next click comes upon it anew with the gate
    // open.
    game.input().move_pointer({5, 5});
    step();
    click_at(middle_of(*ui->reward_cards[1]));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run->cards_animated.size(), 1u);
}

TEST_F(ChoiceUIFrameTest, ShowingAScreenFreesTheOthersAndKeepsTheGenerics) {
    add_screen();
    ui->present_rewards();
    ASSERT_NE(ui->reward_card_choice, nullptr);
    // The pointers of the other screens are null at once, within the same call. The list of
    // children is read one frame later, when the freed nodes have left the tree.
    EXPECT_EQ(ui->shop, nullptr);
    EXPECT_EQ(ui->land_card_choice, nullptr);
    EXPECT_EQ(ui->test_choice, nullptr);
    step();
    std::vector<std::string> names;
    for (engine::Node* child : ui->get_children())
        names.push_back(child->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"Generics", "RewardCardChoice"}));
    EXPECT_TRUE(ui->reward_card_choice->is_visible());
    EXPECT_TRUE(ui->skip_reward_button->is_visible());
    EXPECT_EQ(ui->skip_reward_button->get_position(),
              SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
}

TEST_F(ChoiceUIFrameTest, CustomCardsShowTheirPictureWithoutWearValueOrDescription) {
    add_screen();
    step();
    Card* card =
        ui->instance_a_custom_card(ui->land_card_choice, "TITLE_NEW_GAME", {40, 50}, nullptr);
    EXPECT_EQ(card->get_parent(), ui->land_card_choice);
    EXPECT_EQ(card->card_name, "TITLE_NEW_GAME");
    EXPECT_EQ(card->card_description, "");
    EXPECT_FALSE(card->show_value);
    EXPECT_EQ(card->input_glyph_position_offset, ChoiceUI::CUSTOM_CARD_GLYPH_OFFSET);
    EXPECT_TRUE(card->is_in_group("choices"));
    EXPECT_EQ(card->get_position(), Vector2(40, 50));
    EXPECT_EQ(card->card_art_sprite->distress_frame, SystemParameters::NO_DISTRESS_FRAME);
    EXPECT_EQ(card->card_art_sprite->grime_frame, SystemParameters::NO_GRIME_FRAME);
    // A custom card has a name and a picture but no catalogue entry, so its id keeps the default.
    // Code that looks cards up by id must not expect to find it.
    EXPECT_EQ(card->card_id, Card::DEFAULT_CARD_ID);
}

TEST_F(ChoiceUIFrameTest, LandAndChipCardsTakeThePointerOverTheirOwnShapes) {
    add_screen();
    step();
    const Vector2 at{100, 100};
    Card* land =
        ui->instance_a_custom_card(ui->land_card_choice, "LAND", at, nullptr, nullptr, true);
    // The last two arguments are the land and chip flags, in that order.
    Card* chip = ui->instance_a_custom_card(ui->land_card_choice, "CHIP", {300, 100}, nullptr,
                                            nullptr, false, true);
    step();
    EXPECT_TRUE(land->is_land);
    EXPECT_TRUE(land->hover_area->has_point(at + ChoiceUI::LAND_SHAPE_CENTRE));
    // A point close to the top left corner still counts, so the land shape is a rectangle that
    // fills its corners.
    EXPECT_TRUE(land->hover_area->has_point(at + Vector2(12, 2)));
    // Outside the rectangle: the strips a neighbour on the path overlaps, and the bottom.
    EXPECT_FALSE(land->hover_area->has_point(at + Vector2(5, 40)));
    EXPECT_FALSE(land->hover_area->has_point(at + Vector2(135, 40)));
    EXPECT_FALSE(land->hover_area->has_point(at + Vector2(70, 85)));
    EXPECT_EQ(land->lock_icon_sprite->lock_end_position.x, ChoiceUI::LAND_LOCK_END_X);

    const Vector2 centre = Vector2(300, 100) + ChoiceUI::CHIP_SHAPE_CENTRE;
    EXPECT_TRUE(chip->hover_area->has_point(centre));
    EXPECT_TRUE(chip->hover_area->has_point(centre + Vector2(0, 19)));
    // The chip's shape is round. The point 19 below the centre is inside, but (17, 17) is about 24
    // away and outside, although a square reaching 19 each way would contain it.
    EXPECT_FALSE(chip->hover_area->has_point(centre + Vector2(17, 17)));
    EXPECT_FALSE(chip->hover_area->has_point(Vector2(300, 100) + Vector2(28, 80)));
    EXPECT_FALSE(chip->is_land);
}

}  // namespace
}  // namespace choice_ui_test
