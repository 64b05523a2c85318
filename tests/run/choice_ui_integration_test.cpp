// The choice screens drawn with the game's art, fonts and texts over a table mat: what the
// player sees between rooms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogue/card_art.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/background_scene.h"
#include "tests/run/choice_ui_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace choice_ui_test {
namespace {

class ChoiceScreenPicturesTest : public ChoiceUITest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(hitstand_test::load_card_art(game));
        mat = run->make_child<game::BackgroundScene>();
        // As the run screen's mat: the logo without the table's rules.
        mat->show_rules = false;
        run->move_child(mat, 0);
        mat->set_current_floor("tavern");
        // The run's own widgets belong to the run screen's layout, not to these pictures.
        run->id_card->hide();
    }

    // Rests the pointer on the canvas point and lets the lift and the tooltip settle.
    void hover_at(Vector2 point) {
        game.input().move_pointer(point);
        step();
        settle(1);
    }
    Card* deck_card(const std::string& cover) {
        for (Card* card : ChoiceUI::cards_of(ui->starting_suit_choice))
            if (card->card_id == cover) return card;
        ADD_FAILURE() << cover;
        return nullptr;
    }

    game::BackgroundScene* mat = nullptr;
};

TEST_F(ChoiceScreenPicturesTest, StartingDecksWithSomeLockedGolden) {
    won("hearts", 1);
    won("nothings", 0);
    add_screen();
    game.services().rng.incidental_rng.set_state(2024);
    ui->present_starting_suit_choices();
    settle(2);
    // The pointer on the black deck, locked: its tooltip says what opens it.
    Card* black = deck_card("012");
    ASSERT_TRUE(black->card_locked);
    hover_at(black->get_global_position() + Vector2(4, 60));
    ASSERT_EQ(ui->hover_panel->get_top_card(), black);
    expect_matches_golden(game.snapshot(), "run/choice_starting_decks_locked");
}

TEST_F(ChoiceScreenPicturesTest, PickedDeckWithDifficultyChipsGolden) {
    won("hearts", 2);
    add_screen();
    game.services().rng.incidental_rng.set_state(77);
    ui->present_starting_suit_choices();
    settle(2);
    deck_card("040")->card_clicked.emit();
    settle(4);
    ASSERT_EQ(ui->difficulty_chips().size(), 5u);
    // The pointer on the highest open chip: its tooltip lists what it and the lower ones do.
    Card* chip = ui->difficulty_chips()[3];
    hover_at(chip->get_global_position() + ChoiceUI::CHIP_SHAPE_CENTRE);
    ASSERT_EQ(ui->hover_panel->get_top_card(), chip);
    expect_matches_golden(game.snapshot(), "run/choice_difficulty_chips");
}

TEST_F(ChoiceScreenPicturesTest, PickedDeckBeforeAnyWinGolden) {
    add_screen();
    game.services().rng.incidental_rng.set_state(31);
    ui->present_starting_suit_choices();
    settle(2);
    deck_card("040")->card_clicked.emit();
    settle(3);
    ASSERT_TRUE(ui->deck_confirm_button->is_visible());
    expect_matches_golden(game.snapshot(), "run/choice_picked_deck_confirm");
}

TEST_F(ChoiceScreenPicturesTest, TheRandomDeckFansOutFaceHidden) {
    won("glitched", 0);
    add_screen();
    ui->present_starting_suit_choices();
    settle(2);
    deck_card("175")->card_clicked.emit();
    settle(4);
    const engine::TextureRef action_art = game.services().card_art()->card_art_array[174];
    for (Card* card : ui->starting_card_objects()) {
        EXPECT_NE(card->card_id, "175");
        EXPECT_EQ(card->card_art_sprite->get_texture(), action_art) << card->card_id;
    }
}

TEST_F(ChoiceScreenPicturesTest, RewardsWithTheMysteryCardGolden) {
    run_state().floor_name = "lounge";
    run_state().encounter_count = 3;
    game.services().rng.rewards_rng.set_state(4242);
    game.services().rng.incidental_rng.set_state(99);
    add_screen();
    ui->present_rewards();
    settle(2);
    hover_at(ui->reward_cards[3]->get_global_position() + Vector2(28, 50));
    ASSERT_EQ(ui->hover_panel->get_top_card(), ui->reward_cards[3]);
    expect_matches_golden(game.snapshot(), "run/choice_rewards_mystery");
}

TEST_F(ChoiceScreenPicturesTest, PlainShopGolden) {
    run_state().floor_name = "lounge";
    game.services().rng.rewards_rng.set_state(5150);
    game.services().rng.incidental_rng.set_state(7);
    add_screen();
    ui->show_shop();
    settle(3);
    expect_matches_golden(game.snapshot(), "run/choice_shop");
}

TEST_F(ChoiceScreenPicturesTest, NextFloorLandCardsGolden) {
    mat->set_current_floor("lounge");
    run_state().floor_name = "lounge";
    run_state().floor_path = "up";
    add_screen();
    ui->show_land_cards();
    settle(2);
    // The pointer on the next floor, the one that can be chosen.
    hover_at(Vector2(4 + 2 * 120 + 70, 135 + 8 + 40));
    expect_matches_golden(game.snapshot(), "run/choice_land_cards_lounge");
}

TEST_F(ChoiceScreenPicturesTest, NextFloorFromTheTavernGolden) {
    add_screen();
    ui->show_land_cards();
    settle(2);
    expect_matches_golden(game.snapshot(), "run/choice_land_cards_tavern");
}

TEST_F(ChoiceScreenPicturesTest, TitleMenuWithContinueGolden) {
    auto* title = game.tree().get_root()->make_child<engine::Node2D>("TitleScreen");
    auto* title_mat = title->make_child<game::BackgroundScene>();
    title_mat->set_current_floor("tavern");
    game.services().meta._on_CardUnlocked("040", false);
    add_screen(title);
    ui->show_title_cards(true, "dungeon");
    settle(2);
    expect_matches_golden(game.snapshot(), "run/choice_title_menu");
}

}  // namespace
}  // namespace choice_ui_test
