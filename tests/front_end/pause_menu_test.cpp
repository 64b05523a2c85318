/*
 * Opens the pause menu over a continued run and follows its cards to where they lead: back to the
 * game, the album, the settings and the title. The fixture installs the menu's maker before the
 * run screen is built and takes `menu` from that screen. The menu object stays while its cards,
 * settings panel and album come and go, so the tests read their pointers for null to tell what is
 * open.
 */
#include "game/front_end/pause_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/file_system.h"
#include "game/catalogue/card_art.h"
#include "game/events/event_end_of_run.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/settings_pop_over.h"
#include "game/run/pause_menu_view.h"
#include "game/shell/hover_controller.h"
#include "game/shell/navigation_controller.h"
#include "tests/run/run_screen_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/legibility.h"

namespace run_screen_test {
namespace {

using game::PauseMenu;

class PauseMenuTest : public RunScreenTest {
  protected:
    // The maker has to be installed before continue_run() builds the screen; otherwise the cast at
    // the end finds no PauseMenu and `menu` stays null.
    PauseMenuTest() {
        game::install_pause_menu();
        game::CardArt* art = services().card_art();
        art->load_art_into_arrays();
        // The art arrives over several frames. The limit ends the wait even if it never does.
        for (int i = 0; i < 600 && !art->is_loaded(); ++i)
            game.step();
        // Quit asks for the title by name, so a bare node is registered under that name for it.
        game.tree().register_scene(std::string(game::TITLE_SCREEN_NAME),
                                   [] { return std::make_unique<engine::Node>("TitleScreen"); });
        continue_run(run_at("tavern", 5));
        menu = dynamic_cast<PauseMenu*>(screen->pause_menu);
    }
    // The maker outlives the fixture's game and would otherwise reach the tests that run later.
    ~PauseMenuTest() override { game::set_pause_menu_maker({}); }

    void cancel() {
        game.input().tap_action("ui_cancel");
        game.step();
        game.step();
    }
    // Card 0 resumes, 1 opens the album, 2 the settings, 3 quits. A failed ASSERT in here leaves
    // just this helper, and the calling test goes on.
    void click_card(int i) {
        ASSERT_NE(menu->cards[i], nullptr);
        const engine::Vector2 p = menu->cards[i]->get_global_position() + engine::Vector2(20, 30);
        game.input().move_pointer(p);
        game.step();
        game.input().click(p);
        game.step();
        game.step();
    }
    States state() { return services().interaction_state()->current_state; }

    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, OneCancelOpensTheFourCardsInPlaceAndTheNextClosesThem) {
    ASSERT_NE(menu, nullptr);
    // Closing has to bring back the state found on opening, so it is noted first.
    const States before = state();
    cancel();
    EXPECT_TRUE(menu->game_paused);
    EXPECT_TRUE(game.tree().is_paused());
    EXPECT_EQ(state(), States::PAUSED);
    // The cards stand 65 apart: 193 + 3 * 65 = 388.
    const double xs[] = {193, 258, 323, 388};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(menu->cards[i], nullptr);
        EXPECT_DOUBLE_EQ(menu->cards[i]->get_position().x, xs[i]);
        EXPECT_DOUBLE_EQ(menu->cards[i]->get_position().y, 135);
    }
    EXPECT_TRUE(game.rests_at_decision_point());
    expect_matches_golden(game.snapshot(), "front_end/pause_menu");
    cancel();
    EXPECT_FALSE(menu->game_paused);
    EXPECT_FALSE(game.tree().is_paused());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(menu->cards[0], nullptr);
}

// Over a room offer: the game under the menu is dimmed, so none of its texts competes with the
// cards, and the Resume tooltip lies above the other menu cards.
TEST_F(PauseMenuTest, TheMenuLiesOverTheDimmedGameAndItsTooltipAboveItsCards) {
    ASSERT_TRUE(game.run_until_idle());
    cancel();
    EXPECT_TRUE(hitstand_test::texts_are_legible(*game.tree().get_root()));
    const engine::Vector2 p = menu->cards[0]->get_global_position() + engine::Vector2(20, 30);
    game.input().move_pointer(p);
    game.step_for(0.5);
    ASSERT_TRUE(menu->hover_controller->hover_bubble->is_visible_in_tree());
    // The tooltip reaches over the cards beside Resume.
    EXPECT_TRUE(hitstand_test::drawn_bounds(*menu->hover_controller->hover_bubble)
                    .intersects(hitstand_test::drawn_bounds(*menu->cards[1])));
    // The overlap shown above gives this check its weight: without it, legible texts would say
    // nothing about which is drawn on top.
    EXPECT_TRUE(hitstand_test::texts_are_legible(*game.tree().get_root()));
}

TEST_F(PauseMenuTest, ResumeClosesTheMenuAndGridModeComesBackAsItWas) {
    game::NavigationController* nav = services().navigation();
    // The menu turns grid mode on itself, so starting with it off tells a restored value from one
    // merely left alone.
    nav->set_grid_mode(false);
    cancel();
    EXPECT_TRUE(nav->grid_mode);
    click_card(0);
    EXPECT_FALSE(menu->game_paused);
    EXPECT_FALSE(nav->grid_mode);
}

TEST_F(PauseMenuTest, SettingsOpensThePanelAndItsBackShowsTheCardsAgain) {
    cancel();
    click_card(2);
    ASSERT_NE(menu->settings_popover, nullptr);
    EXPECT_EQ(menu->cards[0], nullptr);
    // Emitting the signal directly spares the wait for the panel to slide in before its Back
    // button can be pressed.
    menu->settings_popover->dismissed.emit();
    game.step();
    EXPECT_EQ(menu->settings_popover, nullptr);
    EXPECT_NE(menu->cards[0], nullptr);
    EXPECT_TRUE(menu->game_paused);
}

TEST_F(PauseMenuTest, ACancelWhileTheAlbumIsOpenClosesAlbumAndMenuTogether) {
    cancel();
    click_card(1);
    ASSERT_NE(menu->collection, nullptr);
    game.step_for(0.5);
    cancel();
    EXPECT_EQ(menu->collection, nullptr);
    EXPECT_FALSE(menu->game_paused);
    EXPECT_FALSE(game.tree().is_paused());
}

TEST_F(PauseMenuTest, QuitGoesToTheTitleWithoutSaving) {
    std::string before;
    // Both reads must succeed, or two strings left empty would compare as equal.
    ASSERT_EQ(engine::read_file(services().run_save.path(), before), engine::IoStatus::Ok);
    cancel();
    click_card(3);
    EXPECT_EQ(game.tree().get_last_requested_scene(), game::TITLE_SCREEN_NAME);
    EXPECT_FALSE(game.tree().is_paused());
    std::string after;
    ASSERT_EQ(engine::read_file(services().run_save.path(), after), engine::IoStatus::Ok);
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace run_screen_test
