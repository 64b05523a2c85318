// The views a real table side opens through the choice overlay: each pile display previews its
// side's pile in an overlay of its own, and the Player's ID card shows the whole deck.

#include <gtest/gtest.h>

#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"

namespace hitstand_test {
namespace {

using game::ChoiceController;
using game::DeckController;

// Both sides get known piles before each test, so an overlay's choices can be compared with the
// pile they came from. The opponent's one discard is placed through the table, and a step lets the
// game take that in.
class TableViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table.fill_draw_pile(player, {"009", "002", "005"});
        table.fill_draw_pile(opponent, {"015"});
        table.place(opponent, table.add_card(opponent, "047"), DeckController::DISCARD_PILE);
        game.step();
    }

    // Gives null both for a missing overlay and for one of another type, so callers assert on the
    // result before using it.
    static ChoiceController* overlay_of(game::ChoiceOverlay* overlay) {
        return dynamic_cast<ChoiceController*>(overlay);
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
};

TEST_F(TableViewsTest, ThePileDisplaysPreviewTheirPilesInOverlaysOfTheirOwn) {
    for (DeckController* side : {&player, &opponent}) {
        SCOPED_TRACE(side->get_name());
        ChoiceController* draw = overlay_of(side->draw_display->choice_controller());
        ChoiceController* discard = overlay_of(side->discard_display->choice_controller());
        ASSERT_NE(draw, nullptr);
        ASSERT_NE(discard, nullptr);
        EXPECT_EQ(draw->get_name(), "ChoiceController");
        // Each display needs its own overlay within a side; sharing one would let the draw preview
        // and the discard preview replace each other's choices.
        EXPECT_NE(draw, discard);
    }
    ChoiceController* draw = overlay_of(player.draw_display->choice_controller());
    player.draw_display->_on_DeckDisplayClickSprite_sprite_clicked();
    // The pile was filled as 009, 002, 005. Sorted by id that is 002, 005, 009, which are indices
    // 1, 2 and 0, so the preview does not give away the order of drawing.
    ASSERT_TRUE(draw->is_open());
    // The order is hidden: catalogue order.
    EXPECT_EQ(draw->choices, game::choice_list_of(
                                 {player.draw_pile[1], player.draw_pile[2], player.draw_pile[0]}));
    // The first overlay is closed and allowed to settle before the other side's display is
    // clicked.
    draw->_on_BackButton_pressed();
    ASSERT_TRUE(game.run_until_idle());

    ChoiceController* discard = overlay_of(opponent.discard_display->choice_controller());
    opponent.discard_display->_on_DeckDisplayClickSprite_sprite_clicked();
    ASSERT_TRUE(discard->is_open());
    EXPECT_EQ(discard->choices, game::choice_list_of(opponent.discard_pile));
}

TEST_F(TableViewsTest, OnlyThePlayersIDCardShowsTheDeck) {
    EXPECT_EQ(opponent.id_card->choice_controller, nullptr);
    ChoiceController* view = overlay_of(player.id_card->choice_controller);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->get_name(), "IDCardChoiceController");
    player.id_card->_on_IDCardSprite_sprite_clicked();
    ASSERT_TRUE(view->is_open());
    // The list comes from deck_storage, the whole deck, and not from what is left in the draw
    // pile.
    EXPECT_EQ(view->choices, game::choice_list_of(player.deck_storage));
}

}  // namespace
}  // namespace hitstand_test
