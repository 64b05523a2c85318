// One relic icon: its tooltip, the gate asked when hover or focus begins, clicks with and
// without the arming click, relic_clicked before the clicked effect, and its animations.
#include "game/effects/relics/relic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/hover_area.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/relics/relic_controller.h"
#include "game/shell/cursor.h"
#include "game/shell/navigation_interpreter.h"
#include "tests/support/relic_test_bed.h"

namespace game {
namespace {

using hitstand_test::CallLog;
using hitstand_test::RelicTestBed;
using States = InteractionState::States;

// Drives one relic through simulated pointer input and checks what it shows and what it reports.
// Each test gets a fresh bed, table and controller holding two relics, of which the second has a
// clicked effect and is the usual subject. The pointer helpers feed input and then step the game
// once, so assertions see the result. The signal listener and the effects write to the same log,
// so comparing that log checks the order of calls as well as their presence.
class RelicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bed.give_effect("001", {"clicked_effect"});
        bed.give_effect("005", {});
        table = bed.make_table();
        controller = bed.relic_controller_of(*table.player);
        controller->initialise_relics({"005", "001"});
        // The array follows the order of the ids passed in: index 0 is "005", which has no
        // effects, and index 1 is "001", which has one.
        relic = controller->relic_array[1];
        relic->relic_clicked.connect([this] { bed.log.push_back("relic_clicked"); }, relic);
        bed.step();
    }

    // The centre of the relic's chip on the canvas.
    engine::Vector2 centre() const {
        return relic->get_global_position() + engine::Vector2(17, 17);
    }
    // Begins a hover only if the pointer was elsewhere before; call leave() first to hover the
    // same relic afresh.
    void hover() {
        bed.game.input().move_pointer(centre());
        bed.step();
    }
    void leave() {
        bed.game.input().move_pointer({300, 140});
        bed.step();
    }
    // Presses and releases wherever the pointer already is, so the preceding hover(), leave() or
    // move_pointer() decides what gets clicked.
    void click() {
        bed.game.input().press_mouse(bed.game.input().pointer());
        bed.game.input().release_mouse(bed.game.input().pointer());
        bed.step();
    }
    Cursor& cursor() { return *bed.game.services().cursor(); }

    // Members are destroyed in reverse order, so the bed outlives the table. The two raw pointers
    // below are borrowed, and the fixture never deletes them.
    RelicTestBed bed;
    RelicTestBed::Table table;
    RelicController* controller = nullptr;
    Relic* relic = nullptr;
};

TEST_F(RelicTest, HoveringShowsTheNameAndDescriptionBelowTheRelic) {
    hover();
    EXPECT_TRUE(relic->is_focused);
    EXPECT_EQ(relic->animated_sprite->get_animation(), "hover");
    ASSERT_TRUE(cursor().is_tooltip_shown());
    const std::string& tr_name = bed.game.services().translation.tr("RELIC_BARGAINING_CHIP_NAME");
    // rfind with start position 0 matches only at the front, so this is a prefix test. The parsed
    // text carries no colour tags, unlike the string from get_tooltip_text().
    EXPECT_EQ(cursor().tooltip_label()->get_parsed_text().rfind(tr_name + "\n", 0), 0u);
    EXPECT_EQ(cursor().tooltip_label()->get_position(),
              relic->get_global_position() + SystemParameters::CURSOR_RELIC_TOOLTIP_OFFSET);

    leave();
    EXPECT_FALSE(relic->is_focused);
    EXPECT_FALSE(cursor().is_tooltip_shown());
    EXPECT_EQ(relic->animated_sprite->get_animation(), "default");
    EXPECT_EQ(relic->animated_sprite->get_frame(), 0);
    EXPECT_FALSE(relic->animated_sprite->is_playing());
}

TEST_F(RelicTest, TheTooltipFollowsTheRelicsOwnHardFlagAndItsScale) {
    const RelicList& list = bed.game.services().relics;
    const auto& tr = bed.game.services().translation;
    const std::string name = "[color=#950048]" + tr.tr("RELIC_BARGAINING_CHIP_NAME") + "[/color]\n";
    EXPECT_EQ(relic->get_tooltip_text(), name + tr.tr("RELIC_BARGAINING_CHIP_DESCRIPTION"));
    // No step follows: the text is worked out from the flag at the time of the call.
    relic->harder_advantage_active = true;
    EXPECT_EQ(relic->get_tooltip_text(), name + tr.tr("RELIC_BARGAINING_CHIP_DESCRIPTION_HARD"));

    RelicController* screen = bed.root()->make_child<RelicController>(bed.services());
    screen->initialise_relics({"104"}, true);
    Relic* chip = screen->relic_array[0];
    EXPECT_EQ(chip->get_tooltip_text(), "[color=#950048]" + tr.tr("DIFFICULTY_CHIP_4_NAME") +
                                            "[/color]\n" +
                                            list.get_loc_description_difficulty_chip("104"));

    // At twice the size the tooltip stands twice as far below.
    relic->set_scale({2, 2});
    relic->highlight_relic();
    // The expected offset is a literal, not the constant used for the unscaled relic, so a change
    // to CURSOR_RELIC_TOOLTIP_OFFSET has to be carried over here by hand.
    EXPECT_EQ(cursor().tooltip_label()->get_position(),
              relic->get_global_position() + engine::Vector2(0, 96));
}

TEST_F(RelicTest, TheGateIsAskedWhenHoverBeginsNotAtTheClick) {
    // With hover clicks off a focused relic would act on the first click, so the empty log below
    // shows that the missing focus stopped it, not arming.
    bed.set_hover_clicks(false);
    bed.set_state(States::NO_INTERACTION);
    hover();
    EXPECT_FALSE(relic->is_focused);
    EXPECT_FALSE(cursor().is_tooltip_shown());
    click();
    EXPECT_TRUE(bed.log.empty());

    // Focused while the player may act, it stays clickable after the state has changed.
    leave();
    // The pointer has already left, so the next hover() is a new entry and asks the gate again
    // under the new state.
    bed.set_state(States::PLAYING);
    hover();
    ASSERT_TRUE(relic->is_focused);
    bed.set_state(States::NO_INTERACTION);
    click();
    EXPECT_EQ(bed.log, (CallLog{"relic_clicked", "001 clicked_effect"}));
}

TEST_F(RelicTest, WithHoverClicksTheFirstClickArmsAndTheSecondActs) {
    bed.set_hover_clicks(true);
    hover();
    click();
    EXPECT_TRUE(relic->pending_click);
    EXPECT_TRUE(bed.log.empty());
    click();
    EXPECT_FALSE(relic->pending_click);
    EXPECT_EQ(bed.log, (CallLog{"relic_clicked", "001 clicked_effect"}));
}

// Had the armed state survived the exit, the click after re-entry would count as the second one
// and fill the log. Instead it arms again, leaving pending_click true and the log empty.
TEST_F(RelicTest, LeavingBetweenTheTwoClicksCancelsTheFirst) {
    bed.set_hover_clicks(true);
    hover();
    click();
    leave();
    EXPECT_FALSE(relic->pending_click);
    hover();
    click();
    EXPECT_TRUE(bed.log.empty());
    EXPECT_TRUE(relic->pending_click);
}

TEST_F(RelicTest, WithoutHoverClicksOneClickActs) {
    bed.set_hover_clicks(false);
    hover();
    click();
    EXPECT_EQ(bed.log, (CallLog{"relic_clicked", "001 clicked_effect"}));
}

TEST_F(RelicTest, AClickOnNoFocusedRelicDoesNothing) {
    bed.set_hover_clicks(false);
    bed.game.input().move_pointer({300, 140});
    click();
    EXPECT_TRUE(bed.log.empty());
}

// Hover clicks are on and nothing has hovered the relic, so a single interact that reaches the
// effect shows that this path needs neither an arming click nor focus.
TEST_F(RelicTest, InteractActsAtOnceWithoutArmingOrFocus) {
    bed.set_hover_clicks(true);
    relic->navigation_interpreter->interact_with_node();
    EXPECT_EQ(bed.log, (CallLog{"relic_clicked", "001 clicked_effect"}));

    // A relic of the run screen has no effect: the click only signals.
    bed.log.clear();
    controller->relic_array[0]->relic_clicked.connect([this] { bed.log.push_back("005 clicked"); },
                                                      relic);
    controller->relic_array[0]->navigation_interpreter->interact_with_node();
    EXPECT_EQ(bed.log, (CallLog{"005 clicked"}));
}

// Tries pointer hover, navigation focus, interact and click in turn; the one empty log at the end
// covers both of the last two.
TEST_F(RelicTest, ARelicThatIsNotHoverableIgnoresHoverFocusAndInteract) {
    bed.set_hover_clicks(false);
    relic->is_hoverable = false;
    hover();
    EXPECT_FALSE(relic->is_focused);
    relic->navigation_interpreter->focus_node();
    EXPECT_FALSE(relic->is_focused);
    relic->navigation_interpreter->interact_with_node();
    click();
    EXPECT_TRUE(bed.log.empty());
}

TEST_F(RelicTest, AHiddenRelicDoesNotTakeThePointer) {
    // Hides the controller rather than the relic, so the relic must respect its parent's
    // visibility.
    controller->hide();
    hover();
    EXPECT_FALSE(relic->is_focused);
    EXPECT_FALSE(cursor().is_tooltip_shown());
}

TEST_F(RelicTest, TheBriefHighlightPlaysActivateOnceThenRestsOnTheStillDefault) {
    relic->briefly_highlight_relic();
    // The second call comes while the first highlight is still playing, and must neither break it
    // nor keep the relic from settling.
    relic->briefly_highlight_relic();
    EXPECT_EQ(relic->animated_sprite->get_animation(), "activate");
    EXPECT_TRUE(relic->animated_sprite->is_playing());
    ASSERT_TRUE(bed.game.run_until_idle(2.0));
    EXPECT_EQ(relic->animated_sprite->get_animation(), "default");
    EXPECT_EQ(relic->animated_sprite->get_frame(), 0);
    EXPECT_FALSE(relic->animated_sprite->is_playing());
}

TEST_F(RelicTest, AnIdleRelicPlaysActivateAndReturnsToItKeepingItsFrame) {
    Relic* idle = controller->relic_array[0];
    idle->set_relic_art("005", true);
    EXPECT_TRUE(idle->idle_animation);
    bed.run_for(0.2);
    const int frame = idle->animated_sprite->get_frame();
    // A frame above 0 is needed for the checks below: at frame 0, an animation that restarted
    // would look the same as one that kept its place.
    ASSERT_GT(frame, 0);
    // No time passes between the highlight and unhighlight calls, so the frame can be compared
    // exactly across both animation switches.
    idle->highlight_relic();
    EXPECT_EQ(idle->animated_sprite->get_animation(), "hover");
    EXPECT_EQ(idle->animated_sprite->get_frame(), frame);
    idle->unhighlight_relic();
    EXPECT_EQ(idle->animated_sprite->get_animation(), "activate");
    EXPECT_EQ(idle->animated_sprite->get_frame(), frame);
    EXPECT_TRUE(idle->animated_sprite->is_playing());
    // Playing while idle is no wait: the game is idle at the player's decision.
    EXPECT_TRUE(bed.game.run_until_idle(1.0));
}

}  // namespace
}  // namespace game
