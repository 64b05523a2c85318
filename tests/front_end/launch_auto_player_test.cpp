#include "game/front_end/launch_auto_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/events/event_rooms_install.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/pause_menu.h"
#include "game/front_end/title_screen.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/hit_or_stand_button.h"
#include "tests/support/headless_game.h"
#include "tests/support/legibility.h"

namespace {

// The binary's launch player moves as soon as the table lets it: its first move comes after the
// opening line, which it dismisses as soon as it may. By then the table has been dealt in: the
// player's deck stands in its place, not on its way under the stand button.
TEST(LaunchAutoPlayerTest, AtTheFirstMoveTheTableHasBeenDealtIn) {
    hitstand_test::HeadlessGame game;
    engine::Input input(game.tree());
    game.services().rng.keep_fixed = true;
    game::register_run_screen(game.tree());
    game::install_event_rooms(game.tree());
    game::register_front_end_screens(game.tree());
    game::install_pause_menu();
    game.tree().set_current_scene(std::make_unique<game::BootScene>(game.services()));
    auto* player = game.tree().get_root()->make_child<game::LaunchAutoPlayer>(game.services());
    bool first_move = false;
    player->picture_wanted.connect([&](const std::string& name) { first_move = name == "table"; });
    for (int frame = 0; frame < 30000 && !first_move; ++frame)
        game.step();
    ASSERT_TRUE(first_move);

    auto* run = dynamic_cast<game::RunScreen*>(game.tree().get_current_scene());
    ASSERT_NE(run, nullptr);
    game::GameController* table = run->running_encounter();
    ASSERT_NE(table, nullptr);
    const engine::Rect2 deck = hitstand_test::drawn_bounds(*table->player->draw_display);
    EXPECT_EQ(table->player->draw_display->get_position(),
              game::DeckController::PLAYER_LAYOUT.deck_display);
    EXPECT_FALSE(deck.intersects(hitstand_test::drawn_bounds(*table->stand_button)));
    EXPECT_FALSE(deck.intersects(hitstand_test::drawn_bounds(*table->hit_button)));
    game::set_pause_menu_maker({});
    game::set_event_scene_maker({});
}

}  // namespace
