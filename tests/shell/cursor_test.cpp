/*
 * Drives the cursor through the navigation fixture and checks the pointer picture and its size,
 * its hiding in keyboard mode, and the tooltip's text, width, place and gating. The tests feed in
 * input or state, step the tree where input has to be processed, and then read the pointer state
 * or the tooltip label. The score tooltip tests add a fake table side with played cards, from
 * which the cursor composes its lines.
 */
#include "game/shell/cursor.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input_event.h"
#include "engine/render/rich_label.h"
#include "tests/shell/navigation_fixture.h"
#include "tests/support/fake_table.h"

namespace {

using hitstand_test::NavigationFixture;
using States = game::InteractionState::States;

class CursorTest : public NavigationFixture {
  protected:
    // Meant for comparing by address: a check passes only if the input holds the very image of one
    // of the cursor's pictures.
    const engine::Image* shown_pointer() const { return input.get_pointer_state().image.get(); }
    engine::RichLabel& label() const { return *cursor->tooltip_label(); }
};

struct SizeRow {
    int window_height;
    double scale_factor;
    int size;
};

class PointerSize : public CursorTest, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(PointerSize, FollowsWindowHeightAndScaleFactor) {
    const SizeRow row = GetParam();
    EXPECT_EQ(game::Cursor::pointer_size_for(row.window_height, row.scale_factor), row.size);

    platform.set_window_size({row.window_height * 16 / 9, row.window_height});
    platform.set_screen_scale_factor(row.scale_factor);
    // The size comes from the window height and the screen scale, so both are set before this
    // call.
    cursor->init_cursor();
    EXPECT_EQ(cursor->get_cursor_size(), row.size);
    ASSERT_NE(cursor->cursor_point, nullptr) << "pointer pictures not generated";
    // The height is 12 pixels per size step plus 2, so size 3 is 38 high, while the hotspot stays
    // at (1, 1) for every size.
    EXPECT_EQ(cursor->cursor_point->height(), 12 * row.size + 2);
    EXPECT_EQ(shown_pointer(), &cursor->cursor_point->image());
    EXPECT_EQ(input.get_pointer_state().hotspot, engine::Vector2(1, 1));
}

// Pairs of rows mark the steps at 720 and 1080: at scale 1, 719 gives 1 and 720 gives 2, 1079
// gives 2 and 1080 gives 3. From 1440 on it is 4. Scale 2 lowers the size, 1080 going from 3 to 2,
// but 719 stays at 1.
INSTANTIATE_TEST_SUITE_P(Table, PointerSize,
                         ::testing::Values(SizeRow{719, 1, 1}, SizeRow{720, 1, 2},
                                           SizeRow{1079, 1, 2}, SizeRow{1080, 1, 3},
                                           SizeRow{1440, 1, 4}, SizeRow{2160, 1, 4},
                                           SizeRow{719, 2, 1}, SizeRow{720, 2, 1},
                                           SizeRow{1080, 2, 2}, SizeRow{1440, 2, 2}));

TEST_F(CursorTest, AnyMouseButtonPressesAndReleasesThePointer) {
    tree.step(FRAME);
    for (auto button :
         {engine::MouseButton::Left, engine::MouseButton::Right, engine::MouseButton::WheelUp}) {
        input_driver.press_mouse({10, 10}, button);
        tree.step(FRAME);
        EXPECT_EQ(shown_pointer(), &cursor->cursor_click->image());
        input_driver.release_mouse({10, 10}, button);
        tree.step(FRAME);
        EXPECT_EQ(shown_pointer(), &cursor->cursor_point->image());
    }
    cursor->set_cursor("grab");  // unknown: nothing changes
    EXPECT_EQ(shown_pointer(), &cursor->cursor_point->image());
}

TEST_F(CursorTest, KeyboardModeHidesThePointerUntilTheMouseMoves) {
    tree.step(FRAME);
    release("move_right");
    EXPECT_FALSE(input.is_system_pointer_visible());
    EXPECT_EQ(navigation->current_navigation_mode, game::NavigationModes::KEYBOARD);
    input_driver.move_pointer({50, 50});
    tree.step(FRAME);
    EXPECT_TRUE(input.is_system_pointer_visible());
    EXPECT_EQ(navigation->current_navigation_mode, game::NavigationModes::MOUSE);
}

struct WidthRow {
    std::string text;
    double width;
};

TEST_F(CursorTest, TooltipWidthByTextLength) {
    // The width has two values and switches at 20 characters: 19 give 57 and 20 give 128.
    const WidthRow rows[] = {
        {std::string(19, 'a'), 57},
        {std::string(20, 'a'), 128},
        {"", 57},
        // The filled colour counts: "[color={trigger_color}]x[/color]" is 23 characters shown.
        {"[color={trigger_color}]x[/color]", 128},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 57},  // characters, not bytes
    };
    for (const WidthRow& row : rows) {
        cursor->activate_hover_with_text(row.text, {100, 100});
        EXPECT_EQ(label().get_size().x, row.width) << row.text;
    }
    EXPECT_EQ(label().get_text(), "\xc3\xa9\xc3\xa9\xc3\xa9");
}

TEST_F(CursorTest, TooltipTextIsTranslatedWithTheTriggerColourFilled) {
    // The placeholder sits in the translated text, so the key has to be looked up before the
    // colour is filled in.
    translation.load_csv_text("keys,en\nTIP_KEY,Hit [color={trigger_color}]now[/color]\n");
    cursor->activate_hover_with_text("TIP_KEY", {10, 20});
    EXPECT_EQ(label().get_text(), "Hit [color=#343483]now[/color]");
    EXPECT_TRUE(cursor->is_tooltip_shown());
    EXPECT_FALSE(cursor->first_time_shown);
    cursor->hide_hover_nodes();
    EXPECT_FALSE(cursor->is_tooltip_shown());
}

TEST_F(CursorTest, TooltipXIsKeptOnTheCanvas) {
    // 512 is kept but 513 goes back to 509, so the tooltip jumps left once it passes the limit; on
    // the other side anything below 3 becomes 3. The y of -40 comes through unchanged.
    const std::pair<double, double> rows[] = {{512, 512}, {513, 509}, {-5, 3}, {3, 3}, {2, 3}};
    for (auto [x, expected] : rows) {
        cursor->activate_hover_with_text("tip", {x, -40});
        EXPECT_EQ(label().get_position(), engine::Vector2(expected, -40)) << x;
    }
}

TEST_F(CursorTest, TooltipGateByInteractionState) {
    set_state(States::NO_INTERACTION);
    cursor->activate_hover_with_text("first", {10, 10});
    EXPECT_TRUE(cursor->is_tooltip_shown());
    set_state(States::PAUSED);
    cursor->activate_hover_with_text("paused", {10, 10});
    EXPECT_EQ(label().get_text(), "paused");

    // The refused call has another text and place, so a partial update of either would show.
    for (States refused : {States::CHOOSING, States::PREVIEWING}) {
        set_state(refused);
        cursor->activate_hover_with_text("refused", {200, 200});
        // A tooltip already shown stays as it was.
        EXPECT_EQ(label().get_text(), "paused");
        EXPECT_EQ(label().get_position(), engine::Vector2(10, 10));
    }
}

// Puts a fake score card at (20, 30) in a side at (100, 50), which makes (120, 80) on the canvas.
// The tree owns both nodes; the raw pointers only refer to them.
class ScoreTooltip : public CursorTest {
  protected:
    ScoreTooltip() {
        side = tree.get_root()->add_child(std::make_unique<hitstand_test::FakeTableSide>());
        side->set_position({100, 50});
        score_card =
            side->add_child(std::make_unique<hitstand_test::FakeScoreCard>(nullptr, resources));
        score_card->set_position({20, 30});
        side->score = 0;
    }
    // Leaves the side's score alone, so tests that need a score set it themselves.
    void play(const std::string& suit, int value) {
        game::Card* card = side->add_child(hitstand_test::make_plain_card(suit, value));
        side->play_pile.push_back(card);
    }
    std::string text() const { return cursor->compose_score_tooltip_text(*score_card); }

    hitstand_test::FakeTableSide* side = nullptr;
    hitstand_test::FakeScoreCard* score_card = nullptr;
};

TEST_F(ScoreTooltip, NoCardsInPlayShowsOnlyTheScoreLine) {
    EXPECT_EQ(text(), "Score: 0 / 21");
}

// Hearts is played first but spades is listed first, and the special card's -2 comes out as
// Nothings, since only a sum of exactly zero drops its line. The score line takes the numbers set
// on the side and the score card, 12 and 24, not a sum of the played values.
TEST_F(ScoreTooltip, SuitLinesInFixedOrderWithoutZeroSums) {
    play("hearts", 5);
    play("spades", 3);
    play("clubs", 4);
    play("clubs", -4);  // cancels to 0: no line
    play("special", -2);
    play("all_suits_at_once", 1);
    play("none", 9);  // counts in no suit
    side->score = 12;
    score_card->max_score = 24;
    EXPECT_EQ(text(), "Score: 12 / 24\nSpades: 3\nHearts: 5\nAll Suits: 1\nNothings: -2");
}

TEST_F(ScoreTooltip, MoonShroudHidesEverything) {
    play("hearts", 5);
    side->score = 5;
    side->moon_shroud_after_check = true;
    EXPECT_EQ(text(), "Score: ??? / ???");
    EXPECT_EQ(side->moon_shroud_checks, 1);
}

TEST_F(ScoreTooltip, ShownBelowTheScoreCard) {
    play("diamonds", 7);
    side->score = 7;
    cursor->show_score_tooltip(*score_card);
    EXPECT_TRUE(cursor->is_tooltip_shown());
    EXPECT_EQ(label().get_text(), "Score: 7 / 21\nDiamonds: 7");
    EXPECT_EQ(label().get_position(), engine::Vector2(118, 171));  // (120, 80) + (-2, 91)
}

TEST_F(ScoreTooltip, ScoreCardOutsideATableSideShowsNothing) {
    // Has no table side above it, so there is no score to read.
    auto loose = std::make_unique<hitstand_test::FakeScoreCard>(nullptr, resources);
    cursor->show_score_tooltip(*loose);
    EXPECT_FALSE(cursor->is_tooltip_shown());
}

}  // namespace
