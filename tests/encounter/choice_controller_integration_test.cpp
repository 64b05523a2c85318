// The choice overlay over a whole tavern table built from the real widgets: what the player sees
// of a card choice, an action choice and a pile preview, and the previews that the pile displays
// and the ID card open through the overlay.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/encounter/choice_controller.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/small_button.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace {

using engine::Vector2;
using game::ChoiceController;
using game::ChoiceControllerServices;
using game::ChoiceList;
using hitstand_test::FullTable;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

class ChoiceTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(hitstand_test::load_card_art(game));
        table = std::make_unique<FullTable>(game);
        game.services().translation.load_csv_text(
            "keys,en\n"
            "CARD_TERMINATE_THE_TOWER_CHOICE_TEXT,Choose the card to create.\n"
            "CARD_RULES_CHOICE_TEXT,Choose whose bust limit changes.\n");
        game.step();
        deal_mid_round();
    }

    // A round under way: cards in both play piles and on both discard piles, two in hand.
    void deal_mid_round() {
        FullTable& t = *table;
        t.player.id_card->initialise_id_card("PLAYER_NAME_FALLBACK", 0, 135, 24, 30, true, true);
        t.player.id_card->advantage_counter->set_advantage(2);
        t.opponent.id_card->initialise_id_card("PLAYER_NAME_FALLBACK", 3, 45, 38, 50, true, false);
        t.fill_draw_pile(t.player, 9);
        t.fill_draw_pile(t.opponent, 12);
        t.put_on_discard(t.player, "009", {-3, 2});
        t.put_on_discard(t.opponent, "049", {1, 2});
        t.put_in_play(t.opponent, "036", {1, -2});
        t.put_in_play(t.player, "018", {0, 1});
        t.put_in_hand("010");
        t.put_in_hand("040");
        game.step_for(2.5);
    }

    // One of the Player side's overlays.
    ChoiceController* player_overlay(const char* name) {
        return table->player.side->make_child<ChoiceController>(
            ChoiceControllerServices::from_current(), name);
    }

    game::InteractionState& gate() { return *game.services().interaction_state(); }

    HeadlessGame game;
    std::unique_ptr<FullTable> table;
};

TEST_F(ChoiceTableTest, CardChoiceOfThreeIdsGolden) {
    ChoiceController* overlay = player_overlay("CardChoiceController");
    game::Card* tower = table->put_in_play(table->player, "156", {1, 1});
    game.step_for(0.5);
    ASSERT_TRUE(overlay->_on_Player_card_choice_to_make(tower, {"157", "158", "159"}, false));
    game.step_for(1.0);
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    expect_matches_golden(game.snapshot(), "encounter/choice_card_choice_of_three");
}

TEST_F(ChoiceTableTest, ActionChoiceGolden) {
    ChoiceController* overlay = player_overlay("ActionChoiceController");
    game::Card* rules = table->put_in_play(table->player, "170", {1, 1});
    game.step_for(0.5);
    ASSERT_TRUE(overlay->_on_Player_action_choice_to_make(
        rules, {"player_20", "player_22", "opponent_20", "opponent_22"}));
    game.step_for(1.0);
    EXPECT_EQ(gate().current_state, States::CHOOSING);
    // The pointer rests on the second action; its tooltip says what it does.
    game::Card* second = overlay->offered_cards()[1];
    game.input().click(second->get_global_position() + Vector2(30, 40));
    game.step_for(1.0);
    ASSERT_EQ(overlay->hover_panel->get_top_card(), second);
    expect_matches_golden(game.snapshot(), "encounter/choice_action_choice");
}

TEST_F(ChoiceTableTest, PilePreviewOfEightCardsGolden) {
    FullTable& t = *table;
    t.player.discard_display->set_choice_controller(std::make_unique<ChoiceController>());
    for (const char* id : {"046", "153", "027", "002", "249", "040", "170"})
        t.put_on_discard(t.player, id);
    game.step_for(0.5);
    game.input().click(t.player.discard_display->get_global_position() + Vector2(28, 44));
    game.step_for(1.0);
    EXPECT_EQ(gate().current_state, States::PREVIEWING);
    expect_matches_golden(game.snapshot(), "encounter/choice_pile_preview_of_eight");
}

// The draw pile display previews its side's draw pile in catalogue order: copies of the cards,
// which lie outside the scene, fly out of the display.
TEST_F(ChoiceTableTest, DrawPileDisplayPreviewsItsPileInCatalogueOrder) {
    FullTable& t = *table;
    t.player.deck_display->set_choice_controller(std::make_unique<ChoiceController>());
    auto* overlay = static_cast<ChoiceController*>(t.player.deck_display->choice_controller());
    game.step();
    const Vector2 display = t.player.deck_display->get_global_position();
    t.player.deck_display->_on_DeckDisplayClickSprite_sprite_clicked();
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(overlay->get_name(), "ChoiceController");
    EXPECT_EQ(overlay->origin(), t.player.deck_display);
    ASSERT_EQ(overlay->offered_cards().size(), t.player.side->draw_pile.size());
    EXPECT_EQ(overlay->offered_cards().front()->get_global_position(), display);
    EXPECT_EQ(overlay->order_label->get_text(),
              game.services().translation.tr("CHOICE_ORDER_INTERNAL_ID"));
    game.step_for(1.0);
    EXPECT_EQ(gate().current_state, States::PREVIEWING);
    // Its cards can be hovered in the preview: the tooltip shows the one under the pointer.
    game::Card* fourth = overlay->offered_cards()[3];
    game.input().move_pointer(fourth->get_global_position() + Vector2(4, 60));
    game.step();
    game.input().click(fourth->get_global_position() + Vector2(4, 60));
    game.step();
    EXPECT_EQ(overlay->hover_panel->get_top_card(), fourth);
    EXPECT_TRUE(overlay->is_open());
}

// The click that opens a pile preview lies outside its card zone, yet does not close it; the
// next one does, and the display's side is playable again.
TEST_F(ChoiceTableTest, TheOpeningClickDoesNotCloseThePreview) {
    FullTable& t = *table;
    t.opponent.discard_display->set_choice_controller(std::make_unique<ChoiceController>());
    auto* overlay = static_cast<ChoiceController*>(t.opponent.discard_display->choice_controller());
    int dismissals = 0;
    overlay->preview_dismissed.connect([&] { ++dismissals; }, overlay);
    const Vector2 display = t.opponent.discard_display->get_global_position() + Vector2(28, 44);
    game.input().click(display);
    game.step_for(1.0);
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(dismissals, 0);
    ASSERT_EQ(overlay->offered_cards().size(), 1u);
    EXPECT_EQ(overlay->offered_cards()[0]->card_id, "049");
    game.input().click(display);
    game.step();
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(gate().current_state, States::PLAYING);
}

// The Player's ID card shows the side's whole deck in the order it was added, also when opened
// by its keyboard action; the same action closes it again.
TEST_F(ChoiceTableTest, IDCardShowsTheDeckFromTheKeyboard) {
    FullTable& t = *table;
    t.player.id_card->set_choice_controller(std::make_unique<ChoiceController>());
    auto* overlay = static_cast<ChoiceController*>(t.player.id_card->choice_controller);
    t.player.id_card->add_to_group("view_my_deck");
    game.input().tap_action("view_my_deck");
    game.step_for(1.0);
    ASSERT_TRUE(overlay->is_open());
    EXPECT_EQ(overlay->get_name(), "IDCardChoiceController");
    EXPECT_EQ(overlay->choices, game::choice_list_of(t.player.side->deck_storage));
    EXPECT_EQ(overlay->order_label->get_text(),
              game.services().translation.tr("CHOICE_ORDER_ADDED"));
    EXPECT_EQ(game.services().navigation()->current_navigation_mode, game::NavigationModes::MOUSE);
    EXPECT_EQ(gate().current_state, States::PREVIEWING);
    game.input().tap_action("view_my_deck");
    game.step();
    game.step();
    EXPECT_FALSE(overlay->is_open());
    EXPECT_EQ(gate().current_state, States::PLAYING);
}

// A deck with nothing in it opens no view: the state stays as it was.
TEST_F(ChoiceTableTest, AnEmptyDeckOpensNoView) {
    FullTable& t = *table;
    t.player.side->deck_storage.clear();
    t.player.id_card->set_choice_controller(std::make_unique<ChoiceController>());
    game.input().click(t.player.id_card->get_global_position() + Vector2(60, 30));
    game.step_for(0.5);
    EXPECT_FALSE(static_cast<ChoiceController*>(t.player.id_card->choice_controller)->is_open());
    EXPECT_EQ(gate().current_state, States::PLAYING);
}

}  // namespace
