// The table games' push buttons: one press per enabling, nothing while disabled or behind the
// gate, the hover looks and tooltips of the three members, and mouse events that are no left
// release ignored.

#include "game/events/event_button.h"

#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "engine/render/animated_sprite.h"
#include "game/shell/navigation_interpreter.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::EventButton;

// Adds a press counter and pointer helpers to the event room fixture. The counter is shared by the
// buttons a test makes, so a test that checks it makes a single button.
class EventButtonTest : public EventTest {
  protected:
    template <typename T>
    T* make() {
        auto* button = run->make_child<T>();
        button->set_position({300, 150});
        button->button_pressed.connect([this] { ++presses; }, run);
        // One step lets the new button enter the running game before a test touches it.
        step();
        return button;
    }
    void hover(const EventButton& button) {
        game.input().move_pointer(button.click_point());
        step();
    }
    void unhover() {
        // A spot well away from where the tests place their buttons.
        game.input().move_pointer({5, 5});
        step();
    }
    int presses = 0;
};

TEST_F(EventButtonTest, AcceptsOnePressPerEnablingAndNothingWhileDisabled) {
    auto* button = make<game::EventCrownAnchorRollButton>();
    // A new button starts disabled, so this click neither counts nor starts the animation.
    click_at(button->click_point());
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(button->animation_playing);
    EXPECT_FALSE(button->sprite()->is_playing());

    button->enable_button();
    click_at(button->click_point());
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->can_be_pressed);
    EXPECT_TRUE(button->animation_playing);
    // The first press used up the enabling, so a second click leaves the count at 1 until
    // enable_button() is called again.
    click_at(button->click_point());
    EXPECT_EQ(presses, 1);
    settle(1);
    EXPECT_FALSE(button->animation_playing);
    EXPECT_EQ(button->sprite()->get_frame(), 0);

    button->enable_button();
    // Navigation presses the button without the pointer and reaches the same signal, taking the
    // count to 2.
    button->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 2);
}

TEST_F(EventButtonTest, TheGateBlocksClicksNavigationPressesAndHover) {
    auto* button = make<game::EventRouletteSpinButton>();
    button->enable_button();
    // The gate closes after the button was enabled, so what follows is blocked by the gate and not
    // by a disabled button.
    services().interaction_state()->set_interaction_state(States::NO_INTERACTION);
    step();
    hover(*button);
    EXPECT_EQ(button->sprite()->get_frame(), 0);
    click_at(button->click_point());
    button->navigation_interpreter->interact_with_node();
    EXPECT_EQ(presses, 0);
    // A blocked press does not use up the enabling: the button can still be pressed once the gate
    // opens.
    EXPECT_TRUE(button->can_be_pressed);
}

TEST_F(EventButtonTest, OnlyALeftReleaseWithoutEchoPresses) {
    auto* button = make<game::EventRouletteSpinButton>();
    button->enable_button();
    const Vector2 at = button->click_point();
    game.input().move_pointer(at);
    step();
    game.input().press_mouse(at, engine::MouseButton::Right);
    game.input().release_mouse(at, engine::MouseButton::Right);
    step();
    // The left press alone leaves the count at 0; the release that follows makes it 1.
    game.input().press_mouse(at);
    step();
    EXPECT_EQ(presses, 0);
    game.input().release_mouse(at);
    step();
    EXPECT_EQ(presses, 1);
}

TEST_F(EventButtonTest, HoverLooksOfTheThreeMembers) {
    struct Case {
        EventButton* button;
        int hover_frame;  // -1: the sell button's "hover" animation
    };
    auto* roll = make<game::EventCrownAnchorRollButton>();
    auto* spin = make<game::EventRouletteSpinButton>();
    // make() puts every button at the same spot, so two are moved aside; otherwise one pointer
    // position would lie over several of them.
    spin->set_position({400, 150});
    auto* sell = make<game::EventCryptoBroSellAnimButton>();
    sell->set_position({200, 150});
    step();
    for (const Case& c : {Case{roll, 6}, Case{spin, 7}, Case{sell, -1}}) {
        SCOPED_TRACE(c.button->get_name());
        // Disabled: no hover look.
        hover(*c.button);
        // Both frame and animation are checked because the members differ: roll and spin show
        // hover as a frame, sell as an animation of its own.
        EXPECT_EQ(c.button->sprite()->get_frame(), 0);
        EXPECT_FALSE(c.button->sprite()->get_animation() == "hover");
        unhover();
        c.button->enable_button();
        hover(*c.button);
        if (c.hover_frame >= 0)
            EXPECT_EQ(c.button->sprite()->get_frame(), c.hover_frame);
        else
            EXPECT_EQ(c.button->sprite()->get_animation(), "hover");
        unhover();
        EXPECT_EQ(c.button->sprite()->get_frame(), 0);
        if (c.hover_frame < 0) EXPECT_EQ(c.button->sprite()->get_animation(), "neutral");
    }
}

TEST_F(EventButtonTest, TheSellButtonGoesBackToNeutralOnUnhoverEvenWhilePressed) {
    auto* sell = make<game::EventCryptoBroSellAnimButton>();
    sell->enable_button();
    click_at(sell->click_point());
    EXPECT_EQ(sell->sprite()->get_animation(), "press");
    // Leaving the button cuts the "press" animation short instead of waiting for it to end.
    unhover();
    EXPECT_EQ(sell->sprite()->get_animation(), "neutral");
}

TEST_F(EventButtonTest, WhileTheSpinRunsHoverShowsNothing) {
    auto* spin = make<game::EventRouletteSpinButton>();
    spin->enable_button();
    click_at(spin->click_point());
    // Enabled again in mid-spin, so that the missing hover look comes from the running animation
    // and not from a disabled button. Moving away and back gives it a fresh hover to ignore.
    spin->enable_button();
    unhover();
    hover(*spin);
    // The spin decides which frame is showing at this moment, so the check only rules out the
    // hover frame, 7.
    EXPECT_NE(spin->sprite()->get_frame(), 7);
}

TEST_F(EventButtonTest, TheSpinTooltipShowsThePriceLastSet) {
    auto* spin = make<game::EventRouletteSpinButton>();
    // The price is set after the button was made, and the tooltip still shows it; the roll
    // button's text has no price in it.
    spin->chip_cost = 84;
    EXPECT_EQ(spin->tooltip_text(), "Spin for 84 chips");
    auto* roll = make<game::EventCrownAnchorRollButton>();
    EXPECT_EQ(roll->tooltip_text(), "Roll the die");
}

}  // namespace
}  // namespace event_test
