#include "game/widgets/background_scene.h"

#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "game/catalogue/floors.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/golden.h"

namespace game {
namespace {

using hitstand_test::FakeMacroController;
using hitstand_test::WidgetWorld;
using States = InteractionState::States;

// These cases use the generated mats: "tavern" prints all three overlays, "upward" none.
class BackgroundSceneTest : public ::testing::Test {
  protected:
    WidgetWorld world;
};

TEST_F(BackgroundSceneTest, FloorWithoutOverlaysShowsTheBareMat) {
    auto* mat = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
    mat->set_current_floor("upward");
    ASSERT_NE(mat->get_texture(), nullptr);
    EXPECT_FALSE(mat->floor_logo_sprite()->is_visible());
    EXPECT_FALSE(mat->damage_rules_sprite()->is_visible());
    EXPECT_FALSE(mat->bust_rules_sprite()->is_visible());
}

TEST_F(BackgroundSceneTest, OverlaysFollowTheFloorAndTheFlag) {
    auto* mat = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
    mat->set_current_floor("tavern");
    const engine::TextureRef tavern = mat->get_texture();
    EXPECT_TRUE(mat->floor_logo_sprite()->is_visible());
    EXPECT_TRUE(mat->damage_rules_sprite()->is_visible());
    EXPECT_TRUE(mat->bust_rules_sprite()->is_visible());
    mat->set_current_floor("upward");
    EXPECT_NE(mat->get_texture(), tavern);
    EXPECT_FALSE(mat->floor_logo_sprite()->is_visible());
    EXPECT_FALSE(mat->bust_rules_sprite()->is_visible());

    auto* plain = world.root()->make_child<BackgroundScene>(world.interaction_state, false);
    plain->set_current_floor("tavern");
    EXPECT_NE(plain->get_texture(), nullptr);
    EXPECT_FALSE(plain->floor_logo_sprite()->is_visible());
    EXPECT_FALSE(plain->damage_rules_sprite()->is_visible());

    // The run screen's mat: the logo without the table's rules.
    auto* between_rooms = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
    between_rooms->show_rules = false;
    between_rooms->set_current_floor("tavern");
    EXPECT_TRUE(between_rooms->floor_logo_sprite()->is_visible());
    EXPECT_FALSE(between_rooms->damage_rules_sprite()->is_visible());
    EXPECT_FALSE(between_rooms->bust_rules_sprite()->is_visible());
}

TEST_F(BackgroundSceneTest, NameThatIsNoFloorChangesNothing) {
    auto* mat = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
    mat->set_current_floor("tavern");
    const engine::TextureRef tavern = mat->get_texture();
    const engine::TextureRef logo = mat->floor_logo_sprite()->get_texture();
    for (const char* name : {"", "casino", "../card_mats/card_mat_upward", "upward/../tavern",
                             "TAVERN", "tavern_logo"}) {
        SCOPED_TRACE(name);
        mat->set_current_floor(name);
        EXPECT_EQ(mat->get_texture(), tavern);
        EXPECT_EQ(mat->floor_logo_sprite()->get_texture(), logo);
        EXPECT_TRUE(mat->floor_logo_sprite()->is_visible());
        EXPECT_TRUE(mat->bust_rules_sprite()->is_visible());
    }
    EXPECT_TRUE(game::is_floor_name("landlords_office"));
    EXPECT_FALSE(game::is_floor_name("landlords_office/"));
}

TEST_F(BackgroundSceneTest, ClickPausesOnlyOnTheRunAndEncounterScreensWhilePlaying) {
    auto* title = world.root()->make_child<engine::Node2D>("TitleScreen");
    title->make_child<BackgroundScene>(world.interaction_state);
    auto* run = world.root()->make_child<FakeMacroController>();
    auto* run_mat = run->make_child<BackgroundScene>(world.interaction_state);
    auto* encounter = run->make_child<hitstand_test::FakeGameController>();
    auto* encounter_mat = encounter->make_child<BackgroundScene>(world.interaction_state);
    world.step();

    // Every mat lies under the same point: only the top one, the encounter's, acts, so the
    // click opens the pause menu once instead of opening and closing it.
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 1);
    // With the encounter's mat hidden, the run screen's mat takes the click.
    encounter_mat->hide();
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 2);
    // The title screen's mat, bare at last, does nothing.
    run_mat->hide();
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 2);
    run_mat->show();
    encounter_mat->show();

    for (States s : {States::CHOOSING, States::PREVIEWING, States::NO_INTERACTION, States::PAUSED,
                     States::PEEKING}) {
        world.set_state(s);
        world.driver.click({320, 180});
        world.step();
    }
    world.set_state(States::PLAYING);
    world.driver.press_mouse({320, 180});
    world.step();
    world.driver.release_mouse({320, 180}, engine::MouseButton::Right);
    world.step();
    EXPECT_EQ(run->pause_calls, 2);
}

// Two clicks in one frame on a thing that the first one takes (a leave button that closes the
// screen): the second, which then finds the bare table, does not open the pause menu.
TEST_F(BackgroundSceneTest, ASecondClickOfTheFrameDoesNotPauseAfterAScreenTookTheFirst) {
    auto* run = world.root()->make_child<FakeMacroController>();
    run->make_child<BackgroundScene>(world.interaction_state);
    world.step();
    // What the button does with the first click, which the table does not hear (the button lies
    // over it): it asks for its sequence's state, and then leaves the table bare.
    bool first = true;
    world.tree.input_event.connect([&](const engine::InputEvent&) {
        if (first) world.interaction_state.set_interaction_state(States::NO_INTERACTION);
        first = false;
    });
    world.driver.move_pointer({320, 180});
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 0);
    // Once the screen opens again, a click on the bare table pauses as before.
    world.set_state(States::PLAYING);
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 1);
}

TEST_F(BackgroundSceneTest, MatsOfEveryFloor) {
    for (std::string_view floor : game::FLOOR_NAMES) {
        SCOPED_TRACE(floor);
        auto* mat = world.root()->make_child<BackgroundScene>(world.interaction_state, true);
        mat->set_current_floor(floor);
        engine::Canvas canvas;
        engine::draw_tree(*mat, canvas);
        expect_matches_golden(canvas.image(), "widgets/mat_" + std::string(floor));
        mat->queue_free();
        world.step();
    }
}

TEST(BackgroundSceneWiringTest, BuiltWithoutWiringItAnswersToTheAttachedInteractionState) {
    WidgetWorld world;
    world.services.attach(world.tree);
    auto* run = world.root()->make_child<FakeMacroController>();
    run->make_child<BackgroundScene>();
    world.step();
    world.services.interaction_state()->current_state = States::NO_INTERACTION;
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 0);
    world.services.interaction_state()->current_state = States::PLAYING;
    world.driver.click({320, 180});
    world.step();
    EXPECT_EQ(run->pause_calls, 1);
}

}  // namespace
}  // namespace game
