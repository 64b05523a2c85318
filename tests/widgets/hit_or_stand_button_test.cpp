/*
 * Tests the hit and stand buttons, whose state is carried by the name of the sprite's current
 * animation. A press reaches interact_with_button, which consults the interaction state and, on an
 * unlocked button during PLAYING, starts the lock transition and emits pressed. set_clickability
 * moves a button into or out of the locked animations. The fixture puts one button of each kind
 * under a fake controller and counts the hit presses. Time passes only when a test steps or runs
 * the world, so a test can act in the middle of a transition.
 */
#include "game/widgets/hit_or_stand_button.h"

#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/renderer.h"
#include "game/shell/navigation_interpreter.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/golden.h"

namespace game {
namespace {

using hitstand_test::WidgetWorld;
using States = InteractionState::States;

// Hit starts unlocked and stand starts locked, and the tests use that difference instead of
// setting it up.
class HitOrStandButtonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        encounter = world.root()->make_child<hitstand_test::FakeGameController>();
        hit = encounter->make_child<HitOrStandButton>(HitOrStandButton::Kind::HIT,
                                                      world.interaction_state);
        stand = encounter->make_child<HitOrStandButton>(HitOrStandButton::Kind::STAND,
                                                        world.interaction_state);
        hit->set_position({400, 300});
        stand->set_position({500, 300});
        // Only hit feeds this counter; a test that cares about stand connects its own.
        hit->pressed.connect([this] { ++hit_presses; });
        world.step();
    }
    // Both helpers look at the hit button; stand's sprite is reached through stand itself.
    HitOrStandButtonAnimatedSprite& sprite() { return *hit->animated_sprite; }
    std::string anim() { return sprite().get_animation(); }
    // Long enough for any of the transitions to end.
    void finish_animations() { world.run_for(0.5); }

    WidgetWorld world;
    GameController* encounter = nullptr;
    HitOrStandButton* hit = nullptr;
    HitOrStandButton* stand = nullptr;
    int hit_presses = 0;
};

TEST_F(HitOrStandButtonTest, CreatedWithTheirNamesAndStates) {
    EXPECT_EQ(hit->get_name(), "HitButton");
    // The node is named StayButton although its group and animations say stand, so a lookup by
    // name needs a different word from a lookup by group.
    EXPECT_EQ(stand->get_name(), "StayButton");
    EXPECT_TRUE(hit->hit_button && !hit->stand_button);
    EXPECT_TRUE(stand->stand_button && !stand->hit_button);
    EXPECT_EQ(anim(), "hit_neutral");
    EXPECT_EQ(stand->animated_sprite->get_animation(), "stand_lock");
    EXPECT_TRUE(hit->is_in_group("hit_button"));
    EXPECT_TRUE(stand->is_in_group("stand_button"));
    EXPECT_EQ(hit->input_glyph_position_offset, engine::Vector2(-46, 2));
}

// A press during PLAYING is accepted from neutral, mouseover and lock_to_neutral. Enabling leaves
// those three alone and sends the four locking or locked animations to lock_to_neutral. Disabling
// plays neutral_to_lock from neutral, leaves lock as it is and cuts straight to lock from the
// others. A press on lock plays the refused attempt whatever the interaction state.
TEST_F(HitOrStandButtonTest, TransitionTable) {
    // Both press actions make the same call; they differ only in the interaction state set
    // beforehand.
    enum class Action { PRESS_PLAYING, PRESS_OTHER, ENABLE, DISABLE };
    struct Row {
        const char* from;
        Action action;
        const char* to;  // "" for no change
        bool emits;
    };
    const Row rows[] = {
        {"neutral", Action::PRESS_PLAYING, "press_to_lock", true},
        {"neutral", Action::PRESS_OTHER, "", false},
        {"neutral", Action::ENABLE, "", false},
        {"neutral", Action::DISABLE, "neutral_to_lock", false},
        {"mouseover", Action::PRESS_PLAYING, "press_to_lock", true},
        {"mouseover", Action::PRESS_OTHER, "", false},
        {"mouseover", Action::ENABLE, "", false},
        {"mouseover", Action::DISABLE, "lock", false},
        {"lock_to_neutral", Action::PRESS_PLAYING, "press_to_lock", true},
        {"lock_to_neutral", Action::PRESS_OTHER, "", false},
        {"lock_to_neutral", Action::ENABLE, "", false},
        {"lock_to_neutral", Action::DISABLE, "lock", false},
        {"press_to_lock", Action::PRESS_PLAYING, "", false},
        {"press_to_lock", Action::PRESS_OTHER, "", false},
        {"press_to_lock", Action::ENABLE, "lock_to_neutral", false},
        {"press_to_lock", Action::DISABLE, "lock", false},
        {"neutral_to_lock", Action::PRESS_PLAYING, "", false},
        {"neutral_to_lock", Action::PRESS_OTHER, "", false},
        {"neutral_to_lock", Action::ENABLE, "lock_to_neutral", false},
        {"neutral_to_lock", Action::DISABLE, "lock", false},
        {"lock", Action::PRESS_PLAYING, "lock_to_click_attempt", false},
        {"lock", Action::PRESS_OTHER, "lock_to_click_attempt", false},
        {"lock", Action::ENABLE, "lock_to_neutral", false},
        {"lock", Action::DISABLE, "", false},
        {"lock_to_click_attempt", Action::PRESS_PLAYING, "", false},
        {"lock_to_click_attempt", Action::PRESS_OTHER, "", false},
        {"lock_to_click_attempt", Action::ENABLE, "lock_to_neutral", false},
        {"lock_to_click_attempt", Action::DISABLE, "lock", false},
    };
    for (const Row& r : rows) {
        // Rows leave out the kind, so "neutral" is played as hit_neutral.
        const std::string from = std::string("hit_") + r.from;
        SCOPED_TRACE(from + " action " + std::to_string(static_cast<int>(r.action)));
        world.set_state(r.action == Action::PRESS_OTHER ? States::NO_INTERACTION : States::PLAYING);
        // Forcing the animation is enough to put the button in that state. The first mouseover row
        // follows a disabling row, yet its press is accepted, so no separate enabled flag may
        // decide the outcome.
        sprite().set_animation(from);
        sprite().set_frame(0);
        sprite().play();
        // The handler keeps adding across rows, so each row starts again from zero.
        hit_presses = 0;
        switch (r.action) {
            case Action::PRESS_PLAYING:
            case Action::PRESS_OTHER:
                sprite().interact_with_button();
                break;
            case Action::ENABLE:
                hit->set_clickability(true);
                break;
            case Action::DISABLE:
                hit->set_clickability(false);
                break;
        }
        EXPECT_EQ(anim(), *r.to ? std::string("hit_") + r.to : from);
        EXPECT_EQ(hit_presses, r.emits ? 1 : 0);
    }
}

// Each transition must hand over by itself to a still picture: the named resting animation,
// stopped on frame 0. A refused attempt falls back to lock, not to neutral.
TEST_F(HitOrStandButtonTest, TransitionsRestOnTheFirstFrameOfTheirTarget) {
    struct Case {
        const char* transition;
        const char* rest;
    };
    for (const Case c : {Case{"lock_to_neutral", "neutral"}, Case{"press_to_lock", "lock"},
                         Case{"neutral_to_lock", "lock"}, Case{"lock_to_click_attempt", "lock"}}) {
        SCOPED_TRACE(c.transition);
        sprite().set_animation(std::string("hit_") + c.transition);
        sprite().set_frame(0);
        sprite().play();
        finish_animations();
        EXPECT_EQ(anim(), std::string("hit_") + c.rest);
        EXPECT_FALSE(sprite().is_playing());
        EXPECT_EQ(sprite().get_frame(), 0);
    }
}

TEST_F(HitOrStandButtonTest, DisabledPressIsRefusedInEveryState) {
    int stand_presses = 0;
    stand->pressed.connect([&] { ++stand_presses; });
    for (States s : {States::PLAYING, States::NO_INTERACTION, States::PAUSED}) {
        world.set_state(s);
        stand->_on_NavigationInterpreter_node_interacted_with();
        EXPECT_EQ(stand->animated_sprite->get_animation(), "stand_lock_to_click_attempt");
        // Lets the attempt return to stand_lock. Otherwise the next pass would find the attempt
        // animation already showing and its check would prove nothing.
        finish_animations();
    }
    EXPECT_EQ(stand_presses, 0);
}

TEST_F(HitOrStandButtonTest, QuickSecondPressIsIgnoredAndAClickPressesOnce) {
    world.driver.click({420, 310});
    world.step();
    // This click lands while press_to_lock is playing, a state in which presses are ignored.
    world.driver.click({420, 310});
    world.step();
    EXPECT_EQ(hit_presses, 1);
    EXPECT_EQ(anim(), "hit_press_to_lock");
    finish_animations();
    EXPECT_EQ(anim(), "hit_lock");
    EXPECT_EQ(hit_presses, 1);
}

TEST_F(HitOrStandButtonTest, EnabledPressOutsidePlayingChangesNothing) {
    world.set_state(States::CHOOSING);
    world.driver.click({420, 310});
    world.step();
    EXPECT_EQ(hit_presses, 0);
    EXPECT_EQ(anim(), "hit_neutral");
}

TEST_F(HitOrStandButtonTest, HighlightEndsThePulseAndNoTimeIsScaled) {
    // The speed setting is raised to show that it has no effect here. If storing it failed, the
    // timings below would prove nothing, hence the assert.
    ASSERT_TRUE(world.services.settings.set_setting("animation_speed", engine::Variant(3.0)));
    sprite().can_pulse = true;
    sprite().pulse_button_highlight();
    // About 1.3 seconds bring the pulse to its peak of 0.5, where it turns round; 0.65 seconds
    // later it is partway down.
    world.run_for(1.3, 0.05);
    world.step(0.01);
    EXPECT_NEAR(sprite().current_hover_amount, 0.5, 0.02);
    EXPECT_FALSE(sprite().pulsing_up);
    world.run_for(0.65, 0.05);
    EXPECT_LT(sprite().current_hover_amount, 0.5);
    EXPECT_GT(sprite().current_hover_amount, 0.15);

    // Focus switches the pulse off and raises the highlight to 0.65, above the pulse's peak.
    hit->_on_NavigationInterpreter_node_focused();
    EXPECT_FALSE(sprite().can_pulse);
    EXPECT_TRUE(hit->is_focused);
    EXPECT_EQ(anim(), "hit_mouseover");
    world.run_for(0.1, 0.05);
    world.step(0.01);
    EXPECT_DOUBLE_EQ(sprite().current_hover_amount, 0.65);
    hit->_on_NavigationInterpreter_node_unfocused();
    EXPECT_EQ(anim(), "hit_neutral");
    // After 0.15 seconds the fade is halfway, 0.65 to 0.325. At triple speed it would count as
    // 0.45 seconds and already be at 0.
    world.run_for(0.15, 0.05);
    EXPECT_NEAR(sprite().current_hover_amount, 0.325, 0.03);
    world.run_for(0.2, 0.05);
    EXPECT_DOUBLE_EQ(sprite().current_hover_amount, 0.0);
    // Losing focus does not bring the pulse back; can_pulse stays off until it is set again.
    EXPECT_FALSE(sprite().can_pulse);
}

TEST_F(HitOrStandButtonTest, PointerHighlightsOnlyWhilePlaying) {
    world.set_state(States::NO_INTERACTION);
    world.driver.move_pointer({420, 310});
    world.step();
    EXPECT_FALSE(hit->is_focused);
    // The pointer leaves before the state changes, so the next move enters the button afresh.
    world.driver.move_pointer({0, 0});
    world.step();
    world.set_state(States::PLAYING);
    world.driver.move_pointer({420, 310});
    world.step();
    EXPECT_TRUE(hit->is_focused);
    // A press ends the highlight without telling the button.
    sprite().interact_with_button();
    // No step runs after the press, so the highlight drops to 0 at once instead of fading as it
    // does on lost focus.
    EXPECT_FALSE(sprite().being_hovered);
    EXPECT_DOUBLE_EQ(sprite().current_hover_amount, 0.0);
}

TEST_F(HitOrStandButtonTest, UnknownFloorUsesTheTavernButtons) {
    EXPECT_EQ(HitOrStandButton::sprite_frames_set("../../x"),
              HitOrStandButton::sprite_frames_set("tavern"));
    // Shows that a known floor has its own set, so the equality above comes from the fallback and
    // not from one set shared by all floors.
    EXPECT_NE(HitOrStandButton::sprite_frames_set("dungeon"),
              HitOrStandButton::sprite_frames_set("tavern"));
}

TEST_F(HitOrStandButtonTest, GoldenStates) {
    // Hit at rest, highlighted; stand locked; then both on another floor.
    auto* lounge_hit = encounter->make_child<HitOrStandButton>(
        HitOrStandButton::Kind::HIT, world.interaction_state, nullptr, "lounge");
    lounge_hit->set_position({400, 250});
    // The two added buttons come from different floors, so the picture covers three sets.
    auto* lounge_stand = encounter->make_child<HitOrStandButton>(
        HitOrStandButton::Kind::STAND, world.interaction_state, nullptr, "underground_casino");
    lounge_stand->set_position({500, 250});
    lounge_hit->_on_NavigationInterpreter_node_focused();
    // Gives the focused button's highlight time to reach full strength.
    world.run_for(0.2);
    engine::Canvas canvas(240, 110);
    canvas.clear(engine::Color::hex_rgb(0x2f6b46));
    // Shifts the buttons into the small canvas: the one at (400, 300) is drawn at (20, 60), the
    // one at (500, 250) at (120, 10).
    encounter->set_position({-380, -240});
    engine::draw_tree(*encounter, canvas);
    expect_matches_golden(canvas.image(), "widgets/table_hit_stand_buttons");
}

// No interaction state is passed to this button, so it has to use the one belonging to the
// services attached to the tree. Attaching comes first, so that state is there when the button is
// built.
TEST(HitOrStandButtonWiringTest, BuiltWithoutWiringItAnswersToTheAttachedInteractionState) {
    WidgetWorld world;
    world.services.attach(world.tree);
    auto* encounter = world.root()->make_child<hitstand_test::FakeGameController>();
    auto* hit = encounter->make_child<HitOrStandButton>(HitOrStandButton::Kind::HIT);
    int presses = 0;
    hit->pressed.connect([&] { ++presses; });
    world.step();
    world.services.interaction_state()->current_state = States::NO_INTERACTION;
    hit->animated_sprite->interact_with_button();
    // The refused press also leaves the button unlocked, which is why the same button can be
    // pressed successfully below.
    EXPECT_EQ(presses, 0);
    world.services.interaction_state()->current_state = States::PLAYING;
    hit->animated_sprite->interact_with_button();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace game
