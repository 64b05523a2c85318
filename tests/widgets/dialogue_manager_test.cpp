/*
 * Drives a DialogueManager with simulated mouse, pad and action input and checks when a line
 * appears, how it is revealed and what dismisses it. A line set with set_dialogue_text first
 * passes a start-up delay during which clicks are ignored; after that, the release of an accepted
 * button or action clears it. The fixture counts the dialogue_set and dialogue_cleared signals, so
 * the tests can tell one clear from several. Time moves in frames of fixed length, and the exact
 * frame in which input is read matters.
 */
#include "game/widgets/dialogue_manager.h"

#include <gtest/gtest.h>

#include "engine/core/timer.h"
#include "engine/render/label.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

using hitstand_test::WidgetWorld;

class DialogueManagerTest : public ::testing::Test {
  protected:
    // The waits in these tests are multiples of this length, so they end on a frame boundary.
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        box = world.root()->make_child<DialogueManager>();
        box->dialogue_set.connect([this] { ++sets; });
        box->dialogue_cleared.connect([this] { ++clears; });
    }
    // The assertion inside ends only this helper when it fails; the calling test would go on at
    // the old speed.
    void set_speed(double speed) {
        ASSERT_TRUE(world.services.settings.set_setting("animation_speed", engine::Variant(speed)));
    }
    // Steps whole frames of FRAME until `seconds` have passed since the line was set.
    void wait(double seconds) { world.run_for(seconds, FRAME); }
    // A click during the next frame: it is read at the frame's start, before the frame's time
    // passes (so a click in the frame that ends the delay comes too early).
    void click() {
        world.driver.click({320, 180});
        world.step(FRAME);
    }
    // A click in the frame that ends `seconds` after the line was set.
    void click_at(double seconds, double& now) {
        // Leaves the last frame to click(), which steps it itself. With seconds at 0.5 and now at
        // 0 it waits 0.45, and the click is read at that point. The caller's now is then moved on,
        // so later times still count from when the line was set.
        wait(seconds - FRAME - now);
        click();
        now = seconds;
    }

    WidgetWorld world;
    DialogueManager* box = nullptr;
    int sets = 0;
    int clears = 0;
};

TEST_F(DialogueManagerTest, StartUpDelayFollowsTheAnimationSpeed) {
    struct Case {
        double speed, too_early, in_time;
    };
    for (const Case c : {Case{1.0, 0.5, 0.7}, Case{2.0, 0.3, 0.5}}) {
        SCOPED_TRACE(c.speed);
        set_speed(c.speed);
        // The box is reused for both speeds, so the count starts again with each.
        clears = 0;
        box->set_dialogue_text("a line");
        double now = 0;
        click_at(c.too_early, now);
        EXPECT_TRUE(box->showing_dialogue);
        EXPECT_EQ(clears, 0);
        // The early click is not remembered once the delay has passed.
        wait(c.in_time - FRAME - now);
        // At speed 1.0 this is 0.65 seconds in: the delay is over, yet the line still stands
        // because the early click was dropped and not kept.
        EXPECT_TRUE(box->can_clear_dialogue);
        EXPECT_TRUE(box->showing_dialogue);
        click();
        EXPECT_FALSE(box->showing_dialogue);
        EXPECT_FALSE(box->can_clear_dialogue);
        EXPECT_EQ(clears, 1);
        EXPECT_FALSE(box->dialogue_label()->is_visible());
        EXPECT_EQ(box->dialogue_label()->get_text(), "");
    }
}

TEST_F(DialogueManagerTest, RevealRunsOverOneSecondDividedBySpeed) {
    set_speed(2.0);
    box->set_dialogue_text("abcdefghij");
    EXPECT_EQ(sets, 1);
    EXPECT_TRUE(box->dialogue_label()->is_visible());
    EXPECT_DOUBLE_EQ(box->dialogue_label()->get_percent_visible(), 0.0);
    wait(0.25);
    // At speed 2 the reveal takes 0.5 seconds, so one frame is a tenth of it; the tolerance of
    // 0.11 lets the result be a frame off either way.
    EXPECT_NEAR(box->dialogue_label()->get_percent_visible(), 0.5, 0.11);
    wait(0.3);
    EXPECT_DOUBLE_EQ(box->dialogue_label()->get_percent_visible(), 1.0);
}

TEST_F(DialogueManagerTest, OnlyReleasesDismiss) {
    box->set_dialogue_text("a line");
    // Past the start-up delay, so a line that stays up is due to the kind of input and not to its
    // timing.
    wait(0.7);
    world.driver.press_mouse({100, 100});
    world.step(FRAME);
    world.driver.press_action("dismiss");
    world.step(FRAME);
    EXPECT_TRUE(box->showing_dialogue);
    world.driver.release_action("dismiss");
    world.step(FRAME);
    EXPECT_FALSE(box->showing_dialogue);
    EXPECT_EQ(clears, 1);
    // The mouse button let go later finds no line.
    world.driver.release_mouse({100, 100});
    world.step(FRAME);
    EXPECT_EQ(clears, 1);
}

TEST_F(DialogueManagerTest, EachDismissingActionClearsTheLine) {
    // Runs over the class's own list, so an action added there is tested as well.
    for (std::string_view action : DialogueManager::DISMISS_ACTIONS) {
        SCOPED_TRACE(action);
        clears = 0;
        box->set_dialogue_text("a line");
        wait(0.7);
        world.driver.tap_action(action);
        world.step(FRAME);
        EXPECT_FALSE(box->showing_dialogue);
        EXPECT_EQ(clears, 1);
    }
}

TEST_F(DialogueManagerTest, AStickLettingGoOfAMoveDismisses) {
    box->set_dialogue_text("a line");
    wait(0.7);
    // Pushing the stick counts as pressing a move and changes nothing; its return to the centre is
    // the release that clears the line.
    world.driver.pad_axis(engine::PadAxis::LeftX, 1.0);
    world.step(FRAME);
    EXPECT_TRUE(box->showing_dialogue);
    world.driver.pad_axis(engine::PadAxis::LeftX, 0.0);
    world.step(FRAME);
    EXPECT_FALSE(box->showing_dialogue);
}

TEST_F(DialogueManagerTest, OtherInputNeverDismisses) {
    box->set_dialogue_text("a line");
    wait(0.7);
    // All of this is queued for one frame and includes releases, so the button or action itself
    // must be what is refused.
    world.driver.press_mouse({100, 100}, engine::MouseButton::Right);
    world.driver.release_mouse({100, 100}, engine::MouseButton::Right);
    world.driver.press_mouse({100, 100}, engine::MouseButton::WheelUp);
    world.driver.release_mouse({100, 100}, engine::MouseButton::WheelUp);
    world.driver.tap_action("ui_cancel");
    world.driver.tap_action("cheat_reroll");
    world.driver.move_pointer({200, 200});
    world.step(FRAME);
    EXPECT_TRUE(box->showing_dialogue);
    EXPECT_EQ(clears, 0);
}

TEST_F(DialogueManagerTest, OneClearedPerLineAndNoneWithoutALine) {
    click();
    EXPECT_EQ(clears, 0);
    box->set_dialogue_text("first");
    wait(0.3);
    // A new line replaces the first one, restarts the delay and gets the only clear.
    box->set_dialogue_text("second");
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(box->dialogue_label()->get_text(), "second");
    wait(0.5);
    // This click is read 0.5 seconds after the second line but 0.8 after the first. A delay still
    // running from the first line would be over by now and let it through.
    click();
    EXPECT_TRUE(box->showing_dialogue);
    wait(0.2);
    click();
    // The line is already gone, so neither this click nor the action after it may raise the count.
    click();
    world.driver.tap_action("interact");
    world.step(FRAME);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(sets, 2);
}

TEST_F(DialogueManagerTest, ShowsTheTranslationOfAKey) {
    box->set_dialogue_text("CARD_NAME_PREFIX_ACE_OF");
    EXPECT_EQ(box->dialogue_label()->get_text(),
              world.services.translation.tr("CARD_NAME_PREFIX_ACE_OF"));
    // Guards the comparison above, which would also hold if both sides were just the untranslated
    // key.
    EXPECT_NE(box->dialogue_label()->get_text(), "CARD_NAME_PREFIX_ACE_OF");
}

TEST(DialogueManagerWiringTest, BuiltWithoutAFontItWritesInTheCurrentServicesFont) {
    WidgetWorld world;
    auto* box = world.root()->make_child<DialogueManager>();
    // Checked first so that two null fonts cannot pass as equal.
    ASSERT_NE(box->dialogue_label()->get_font(), nullptr);
    EXPECT_EQ(box->dialogue_label()->get_font(), world.services.fonts.font_pixel_5_9);
}

}  // namespace
}  // namespace game
