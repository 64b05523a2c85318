/*
 * Checks the small picture buttons: which frames a type selects, how presses flip between them,
 * and how the highlight fades. The fixture puts one "peek" button in a stepped world and counts
 * its pressed signal, so a test can send a click or a navigation call and compare the count with
 * the frame shown. A last test builds three kinds of button on attached services and checks where
 * their input glyphs come from.
 */
#include "game/widgets/small_button.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/standard_button.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

using hitstand_test::WidgetWorld;

TEST(SmallButtonFrames, ByType) {
    struct Case {
        const char* type;
        int normal, pressed;
    };
    // The pressed frame directly follows the normal one in each pair. An empty or unknown type
    // falls back to the pair of "back", 0 and 1.
    for (const Case c : {Case{"back", 0, 1}, Case{"peek", 2, 3}, Case{"swap", 4, 5},
                         Case{"1x", 6, 7}, Case{"2x", 8, 9}, Case{"3x", 10, 11}, Case{"4x", 12, 13},
                         Case{"forward", 14, 15}, Case{"", 0, 1}, Case{"unknown", 0, 1}}) {
        SCOPED_TRACE(c.type);
        SmallButton b(c.type);
        EXPECT_EQ(b.normal_frame, c.normal);
        EXPECT_EQ(b.pressed_frame, c.pressed);
        EXPECT_EQ(b.sprite()->get_frame(), c.normal);
    }
}

class SmallButtonTest : public ::testing::Test {
  protected:
    // A "peek" button shows frame 2 at rest and 3 when pressed, which is where the frame numbers
    // in the tests below come from. The step lets the world process the new button before a test
    // sends input.
    void SetUp() override {
        button = world.root()->make_child<SmallButton>("peek");
        button->set_position({50, 50});
        button->pressed.connect([this] { ++presses; });
        world.step();
    }
    WidgetWorld world;
    SmallButton* button = nullptr;
    int presses = 0;
};

TEST_F(SmallButtonTest, EachPressFlipsTheFrameInEveryState) {
    // Neither state blocks this button. A press toggles and nothing springs back on release: the
    // click goes from frame 2 to 3, and the navigation press returns it from 3 to 2.
    world.set_state(InteractionState::States::PREVIEWING);
    world.driver.click({50, 50});
    world.step();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button->currently_pressed);
    EXPECT_EQ(button->sprite()->get_frame(), 3);
    world.set_state(InteractionState::States::NO_INTERACTION);
    button->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(button->currently_pressed);
    EXPECT_EQ(button->sprite()->get_frame(), 2);
    // A click beside the picture does nothing.
    world.driver.click({70, 50});
    world.step();
    EXPECT_EQ(presses, 2);
}

TEST_F(SmallButtonTest, HiddenButtonIsInert) {
    // Hiding has to stop both ways in, the mouse click and the direct navigation call, so neither
    // the count nor the frame may move.
    button->hide();
    world.driver.click({50, 50});
    world.step();
    button->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(button->sprite()->get_frame(), 2);
}

TEST_F(SmallButtonTest, InitialiseResetsToTheNormalFrame) {
    button->toggle_frame();
    EXPECT_TRUE(button->currently_pressed);
    button->initialise_button();
    EXPECT_FALSE(button->currently_pressed);
    EXPECT_EQ(button->sprite()->get_frame(), 2);
}

TEST_F(SmallButtonTest, HighlightFadesWithoutAGate) {
    world.set_state(InteractionState::States::NO_INTERACTION);
    world.driver.move_pointer({50, 50});
    world.step(0.05);
    EXPECT_TRUE(button->is_focused);
    // By now 0.11 seconds have passed with the pointer on the button, enough for the highlight to
    // reach its full 0.5 and stop there.
    world.step(0.05);
    world.step(0.01);
    EXPECT_DOUBLE_EQ(button->sprite()->current_hover_amount, 0.5);
    world.driver.move_pointer({0, 0});
    // Half of the 0.5 is left after 0.15 seconds, hence about 0.25 with a small tolerance. The
    // further 0.2 seconds run past the end of the fade, so the last value is exactly 0.
    world.step(0.15);
    EXPECT_FALSE(button->is_focused);
    EXPECT_NEAR(button->sprite()->current_hover_amount, 0.25, 0.03);
    world.step(0.2);
    EXPECT_DOUBLE_EQ(button->sprite()->current_hover_amount, 0.0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Keyboard and game-pad players see each button's input glyph: the buttons' adapters draw from
// the attached services' glyph sheet.
TEST(ButtonGlyphsTest, EveryButtonKindDrawsItsGlyphFromTheSheet) {
    WidgetWorld world;
    // The services are attached before the buttons are made, since the constructors below are
    // given none and the glyph sheet has to come from the attached ones.
    world.services.attach(world.tree);
    ASSERT_NE(world.services.navigation_glyphs(), nullptr);
    ASSERT_NE(world.services.navigation_glyphs()->sheet, nullptr);
    const Navigable* buttons[] = {
        world.root()->make_child<SmallButton>("back"),
        world.root()->make_child<StandardButton>("TEST_KEY"),
        world.root()->make_child<HitOrStandButton>(HitOrStandButton::Kind::HIT),
    };
    for (const Navigable* button : buttons) {
        ASSERT_NE(button->navigation_interpreter, nullptr);
        EXPECT_EQ(button->navigation_interpreter->input_glyph_sprite()->get_texture(),
                  world.services.navigation_glyphs()->sheet);
    }
}

}  // namespace
}  // namespace game
