/*
 * Checks the text button: its lower-case caption, the frame and click area fitted round it, and
 * its looks and signal under pointer, navigation and direct presses. The fixture's make helper
 * places a button on a screen node of its own and counts button_pressed, while the world supplies
 * input and the interaction state. Input sent through the driver takes effect when the world is
 * stepped, so tests step before they compare. The last test builds a button without passing
 * services in, to check that it finds the attached ones.
 */
#include "game/widgets/standard_button.h"

#include <gtest/gtest.h>

#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "engine/render/nine_patch.h"
#include "game/shell/fonts.h"
#include "game/shell/navigation_interpreter.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

using hitstand_test::WidgetWorld;
using States = InteractionState::States;

// These are the values current_look is compared with, so their numbers have to match the button's
// own numbering.
enum Look { NORMAL = 0, HOVERED = 1, PRESSED = 2, DISABLED = 3 };

class StandardButtonTest : public ::testing::Test {
  protected:
    // Each button gets its own screen as parent, so a test can remove a button by freeing that
    // parent. The signal is connected here, so presses counts for whichever buttons the test has
    // made.
    StandardButton* make(std::string key, StandardButton::GrowDirections grow =
                                              StandardButton::GrowDirections::GROW_END) {
        auto* screen = world.root()->make_child<engine::Node2D>("Screen");
        auto* b = screen->make_child<StandardButton>(world.interaction_state, std::move(key), grow,
                                                     fonts.font_pixel_5_9);
        b->set_position({100, 100});
        b->button_pressed.connect([this] { ++presses; });
        return b;
    }
    // Adds the frame's offset and half its size to the button's position. This equals a canvas
    // point only while the screen node stays at the origin and nothing is scaled.
    engine::Vector2 centre_of(const StandardButton& b) const {
        const engine::NinePatch* f = b.nine_slice();
        return b.get_position() + f->get_position() + f->get_size() / 2;
    }

    WidgetWorld world;
    Fonts fonts;
    int presses = 0;
};

TEST_F(StandardButtonTest, CaptionIsTheLowerCaseTranslation) {
    StandardButton* b = make("CARD_NAME_PREFIX_ACE_OF");
    EXPECT_EQ(b->text, engine::to_lower(world.services.translation.tr("CARD_NAME_PREFIX_ACE_OF")));
    b->set_text("PAY 45 CHIPS \u00c9CU");
    EXPECT_EQ(b->text, "pay 45 chips \u00e9cu");
    EXPECT_EQ(b->label()->get_text(), b->text);
}

TEST_F(StandardButtonTest, FrameAndClickAreaFitTheCaption) {
    StandardButton* b = make("skip");
    const engine::Rect2 box = b->label()->get_rect();
    // An empty caption box would let the size checks below pass without proving that the frame
    // follows the text.
    ASSERT_GT(box.size.x, 0);
    const int m = StandardButton::PATCH_MARGIN;
    const int bottom = StandardButton::BOTTOM_PATCH_MARGIN;
    // The width gets the margin on both sides plus 1, but the height gets just the bottom margin
    // plus 1. A caption 20 wide therefore gives a frame of 21 plus twice PATCH_MARGIN.
    EXPECT_EQ(b->nine_slice()->get_size(),
              engine::Vector2(box.size.x + 2 * m + 1, box.size.y + bottom + 1));
    EXPECT_EQ(b->nine_slice()->get_position(), b->label_start_pos + b->nine_slice_offset);
    EXPECT_EQ(b->click_area()->get_position(), b->nine_slice()->get_position());
    // The click area is fitted by scale and not by size: a frame 45 wide gives a horizontal scale
    // of 3. It has to follow the frame, or clicks near the edges would miss.
    EXPECT_EQ(b->click_area()->get_scale(), b->nine_slice()->get_size() / 15.0);
    EXPECT_DOUBLE_EQ(b->input_glyph_position_offset.x, b->label_start_pos.x - 16);
}

TEST_F(StandardButtonTest, LongerCaptionGrowsTowardTheChosenSide) {
    using G = StandardButton::GrowDirections;
    for (G grow : {G::GROW_BEGIN, G::GROW_END, G::GROW_BOTH}) {
        SCOPED_TRACE(static_cast<int>(grow));
        StandardButton* b = make("ok", grow);
        const engine::NinePatch* f = b->nine_slice();
        // The old edges are copied out first, because f points at the live frame that set_text is
        // about to resize.
        const double left = f->get_position().x;
        const double right = left + f->get_size().x;
        const double width = f->get_size().x;
        b->set_text("a much longer caption");
        const double new_left = f->get_position().x;
        const double new_right = new_left + f->get_size().x;
        EXPECT_GT(f->get_size().x, width);
        EXPECT_EQ(b->click_area()->get_position(), f->get_position());
        switch (grow) {
            case G::GROW_BEGIN:
                EXPECT_DOUBLE_EQ(new_right, right);
                break;
            case G::GROW_END:
                EXPECT_DOUBLE_EQ(new_left, left);
                break;
            case G::GROW_BOTH:
                // The middle may shift by up to a pixel, which leaves room for growth that does
                // not split evenly between the two sides.
                EXPECT_NEAR((new_left + new_right) / 2, (left + right) / 2, 1.0);
                break;
        }
        // The old screen has to be gone before the next round, which puts its button at the same
        // position.
        b->get_parent()->queue_free();
        world.step();
    }
}

TEST_F(StandardButtonTest, HoverPressAndLooks) {
    StandardButton* b = make("buy");
    // Both caption offsets are measured from this resting place: hovering lifts the text by 1 and
    // pressing sets it 1 below rest, which is 2 below the hovered position.
    const engine::Vector2 rest = b->label()->get_position();
    world.step();
    world.driver.move_pointer(centre_of(*b));
    world.step();
    EXPECT_TRUE(b->is_focused);
    EXPECT_EQ(b->current_look(), HOVERED);
    EXPECT_EQ(b->label()->get_position(), rest + engine::Vector2(0, -1));
    world.driver.click(centre_of(*b));
    world.step();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(b->current_look(), PRESSED);
    EXPECT_EQ(b->label()->get_position(), rest + engine::Vector2(0, 1));
    // A right click or the press alone does nothing.
    world.driver.press_mouse(centre_of(*b));
    world.driver.release_mouse(centre_of(*b), engine::MouseButton::Right);
    world.step();
    EXPECT_EQ(presses, 1);
    // A hidden button is not there to be clicked.
    b->hide();
    world.driver.click(centre_of(*b));
    world.step();
    EXPECT_EQ(presses, 1);
    b->show();
    world.driver.move_pointer({0, 0});
    world.step();
    EXPECT_FALSE(b->is_focused);
    EXPECT_EQ(b->current_look(), NORMAL);
    EXPECT_EQ(b->label()->get_position(), rest);
}

TEST_F(StandardButtonTest, NavigationHighlightsAndPresses) {
    StandardButton* b = make("leave");
    ASSERT_NE(b->navigation_interpreter, nullptr);
    // The pointer is not moved in this test, so the focus and the press come from the navigation
    // adapter alone.
    b->navigation_interpreter->focus_node();
    EXPECT_TRUE(b->is_focused);
    b->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 1);
    b->navigation_interpreter->unfocus_node();
    EXPECT_EQ(b->current_look(), NORMAL);
}

TEST_F(StandardButtonTest, DisabledButtonIgnoresAllAndEnablesToNormalUnderThePointer) {
    StandardButton* b = make("spin");
    world.step();
    b->disable_button();
    EXPECT_EQ(b->current_look(), DISABLED);
    world.driver.move_pointer(centre_of(*b));
    world.step();
    world.driver.click(centre_of(*b));
    world.step();
    // Navigation calls the button without going through the pointer, so being disabled has to
    // block this route as well.
    b->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(b->is_focused);
    EXPECT_EQ(b->current_look(), DISABLED);
    // The pointer is still over the button here. Enabling does not turn that into a hover, not
    // even after a step: the pointer has to leave and come back first.
    b->enable_button();
    EXPECT_EQ(b->current_look(), NORMAL);
    world.step();
    EXPECT_EQ(b->current_look(), NORMAL);
    world.driver.move_pointer({0, 0});
    world.step();
    world.driver.move_pointer(centre_of(*b));
    world.step();
    EXPECT_EQ(b->current_look(), HOVERED);
}

TEST_F(StandardButtonTest, PressOutsideAnAllowedStateChangesNothing) {
    StandardButton* b = make("roll");
    // press is called directly, without any input, so the check of the interaction state has to
    // sit in the button's own press handling. A refused press must not change the look either.
    for (States s : {States::NO_INTERACTION, States::PREVIEWING, States::CHOOSING}) {
        world.set_state(s);
        b->press();
        EXPECT_EQ(presses, 0);
        EXPECT_NE(b->current_look(), PRESSED);
    }
    world.set_state(States::PLAYING);
    b->press();
    EXPECT_EQ(presses, 1);
}

TEST(StandardButtonWiringTest, BuiltWithoutWiringItUsesTheAttachedServices) {
    WidgetWorld world;
    world.services.attach(world.tree);
    auto* screen = world.root()->make_child<engine::Node2D>("Screen");
    // Just the key is passed, so the font and the interaction state have to come from the services
    // attached above.
    auto* b = screen->make_child<StandardButton>("roll");
    int presses = 0;
    b->button_pressed.connect([&] { ++presses; });
    ASSERT_NE(b->label()->get_font(), nullptr);
    EXPECT_EQ(b->label()->get_font(), world.services.fonts.font_pixel_5_9);
    // The state is changed after the button was built and still decides the outcome, so the button
    // must look it up at press time and not keep the value from its construction.
    world.services.interaction_state()->current_state = States::NO_INTERACTION;
    b->press();
    EXPECT_EQ(presses, 0);
    world.services.interaction_state()->current_state = States::PLAYING;
    b->press();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace game
