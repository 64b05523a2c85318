// The menus opened the way the title screen and the pause menu open them, played to their end
// with the pointer alone: each rests at a decision while open and reports its end.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/hover_area.h"
#include "game/front_end/collection_scene.h"
#include "game/front_end/credits.h"
#include "game/front_end/customisation_menu.h"
#include "game/front_end/menu_preview.h"
#include "game/front_end/settings_pop_over.h"
#include "game/widgets/standard_button.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/support/fake_full_table.h"

namespace menu_test {
namespace {

class MenusIntegrationTest : public MenuTest {
  protected:
    MenusIntegrationTest() {
        services().meta.initialise_meta_progression();
        EXPECT_TRUE(hitstand_test::load_card_art(game));
    }

    // Opens the menu under `owner`, waits for it to rest, presses its Back button and waits for
    // its end; the owner then frees it, as the title screen and the pause menu do.
    template <typename Menu>
    void open_and_leave(engine::Node& owner, const std::function<Menu*(engine::Node&)>& make) {
        Menu* menu = make(owner);
        int closed = 0;
        menu->dismissed.connect([&closed] { ++closed; }, &owner);
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_TRUE(game.rests_at_decision_point());
        press(*menu->back_button());
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_EQ(closed, 1);
        menu->queue_free();
        step();
        EXPECT_FALSE(game.rests_at_decision_point());
    }
};

TEST_F(MenusIntegrationTest, EveryMenuOpensFromTheTitleAndReturns) {
    auto* title = root()->make_child<engine::Node2D>("TitleScreen");
    open_and_leave<game::SettingsPopOver>(*title, [this](engine::Node& o) {
        return o.make_child<game::SettingsPopOver>(services());
    });
    open_and_leave<game::CollectionScene>(*title, [this](engine::Node& o) {
        return o.make_child<game::CollectionScene>(services());
    });
    open_and_leave<game::CustomisationMenu>(*title, [this](engine::Node& o) {
        return o.make_child<game::CustomisationMenu>(services());
    });
    open_and_leave<game::Credits>(
        *title, [this](engine::Node& o) { return o.make_child<game::Credits>(services()); });
}

TEST_F(MenusIntegrationTest, TheSettingsAndTheAlbumOpenFromThePausedRunAndReturn) {
    auto* pause_menu = root()->make_child<engine::Node2D>("PauseMenu");
    pause_game();
    open_and_leave<game::SettingsPopOver>(*pause_menu, [this](engine::Node& o) {
        return o.make_child<game::SettingsPopOver>(services());
    });
    open_and_leave<game::CollectionScene>(*pause_menu, [this](engine::Node& o) {
        return o.make_child<game::CollectionScene>(services());
    });
}

TEST_F(MenusIntegrationTest, TheDevelopmentPreviewOpensEachMenuAgainWhenItCloses) {
    for (const std::string& name : game::menu_preview_names()) {
        SCOPED_TRACE(name);
        auto preview = game::make_menu_preview(name, services());
        ASSERT_NE(preview, nullptr);
        engine::Node* node = root()->add_child(std::move(preview));
        ASSERT_TRUE(game.run_until_idle());
        EXPECT_TRUE(game.rests_at_decision_point());
        node->queue_free();
        step();
    }
    EXPECT_EQ(game::menu_preview_names().size(), 4u);
    EXPECT_EQ(game::make_menu_preview("title", services()), nullptr);
}

}  // namespace
}  // namespace menu_test
