/*
 * Feeds records to a HoverBubble and checks what it shows, where and when. A changed record makes
 * the bubble transparent and starts a delay; when that ends, a layout waits for the next frame,
 * may widen the box a few times, and then the bubble becomes opaque. The tests therefore step the
 * world until it is shown before they read labels, icons or positions. The bubble compares each
 * offer with the record it holds, so a test that wants a second showing must change a field or
 * hide the bubble first. The last test is separate and covers how TooltipServices finds its
 * services.
 */
#include "game/shell/hover_bubble.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/text/utf8.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "tests/support/fake_hover_item.h"
#include "tests/support/fake_table_widgets.h"

namespace {

using engine::Vector2;
using game::HoverBubble;
using game::TooltipRecord;
using hitstand_test::TooltipTestWorld;

// Baseline that the tests alter one field at a time. The value is shown and a keyword is set, so
// the value row, the divider and the keyword bubble all have something to hide.
TooltipRecord plain_record(Vector2 position = {100, 100}) {
    TooltipRecord r;
    r.name = "Plain card";
    r.description = "Does nothing at all.";
    r.value = 7;
    r.suit = "hearts";
    r.position = position;
    r.show_value = true;
    r.keywords = {"{hearts}"};
    return r;
}

class HoverBubbleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Shown tooltips must be visible: the controller shows the node before it offers.
        bubble().show();
    }
    HoverBubble& bubble() { return world.bubble(); }

    // Each test gets a fresh world, so no record or running timer carries over from the one
    // before.
    TooltipTestWorld world;
};

TEST_F(HoverBubbleTest, ANewRecordWaitsTransparentForTheDelayThenShows) {
    bubble().update_bubble_properties(plain_record());
    EXPECT_FALSE(bubble().is_opaque());
    EXPECT_FALSE(bubble().delay_timer->is_stopped());
    EXPECT_DOUBLE_EQ(bubble().delay_timer->get_wait_time(), HoverBubble::HOVER_DELAY);
    ASSERT_TRUE(world.step_until_shown());
    // The bubble stands 61 pixels right of the record's position and 10 above it, when no edge is
    // near.
    EXPECT_EQ(bubble().get_position(), Vector2(100 + 61, 90));
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "Plain card");
    EXPECT_EQ(bubble().description_label->get_parsed_text(), "Does nothing at all.");
    EXPECT_EQ(bubble().number_label->get_text(), "7");
    EXPECT_TRUE(bubble().value_row->is_visible());
    EXPECT_TRUE(bubble().divider->is_visible());
    EXPECT_TRUE(bubble().suit_icon->is_visible());
    EXPECT_EQ(bubble().suit_icon->get_frame(), game::tooltip_assets::SUIT_FRAME_HEARTS);
}

TEST_F(HoverBubbleTest, AnEqualRecordChangesNothingAndAnyDifferentFieldIsAChange) {
    bubble().update_bubble_properties(plain_record());
    ASSERT_TRUE(world.step_until_shown());
    const Vector2 shown_at = bubble().get_position();
    bubble().update_bubble_properties(plain_record());
    EXPECT_TRUE(bubble().is_opaque());
    // A stopped timer shows that an equal record did not even begin a new delay; the opaque check
    // alone could pass too early.
    EXPECT_TRUE(bubble().delay_timer->is_stopped());
    EXPECT_EQ(bubble().get_position(), shown_at);

    // One entry for each field that counts as a change. A field that is left out of the comparison
    // would leave the old tooltip standing beside a changed item.
    const std::vector<std::pair<const char*, std::function<void(TooltipRecord&)>>> changes = {
        {"name", [](TooltipRecord& r) { r.name += "!"; }},
        {"description", [](TooltipRecord& r) { r.description += "!"; }},
        {"value", [](TooltipRecord& r) { r.value += 1; }},
        {"suit", [](TooltipRecord& r) { r.suit = "clubs"; }},
        {"shrouded", [](TooltipRecord& r) { r.shrouded = true; }},
        {"reward shrouded", [](TooltipRecord& r) { r.reward_shrouded = true; }},
        {"position", [](TooltipRecord& r) { r.position.x += 1; }},
        {"show value", [](TooltipRecord& r) { r.show_value = false; }},
        {"keywords", [](TooltipRecord& r) { r.keywords.push_back("{burn}"); }},
        {"origin", [](TooltipRecord& r) { r.origin_card_id = "001"; }},
        {"foil", [](TooltipRecord& r) { r.is_foil = true; }},
    };
    for (const auto& [what, change] : changes) {
        // Returns to the plain record before each change, so that just one field differs. In the
        // first round it is already shown and this call does nothing.
        bubble().update_bubble_properties(plain_record());
        ASSERT_TRUE(world.step_until_shown()) << what;
        TooltipRecord r = plain_record();
        change(r);
        bubble().update_bubble_properties(r);
        EXPECT_FALSE(bubble().is_opaque()) << what;
        EXPECT_FALSE(bubble().delay_timer->is_stopped()) << what;
    }
}

TEST_F(HoverBubbleTest, ARunningDelayIsNotRestartedAndShowsTheNewestRecord) {
    bubble().update_bubble_properties(plain_record());
    // One step makes the time left differ from the full delay; without it, a restarted timer would
    // look the same as a running one.
    world.step(1);
    const double left = bubble().delay_timer->get_time_left();
    TooltipRecord other = plain_record({200, 100});
    other.name = "Other card";
    bubble().update_bubble_properties(other);
    EXPECT_DOUBLE_EQ(bubble().delay_timer->get_time_left(), left);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "Other card");
    // The position, like the name, is that of the later record: 200 + 61.
    EXPECT_EQ(bubble().get_position(), Vector2(200 + 61, 90));
}

TEST_F(HoverBubbleTest, APendingLayoutOfAnOlderRecordIsDropped) {
    bubble().update_bubble_properties(plain_record());
    // Step until the delay has ended and the layout waits for the next frame.
    for (int i = 0; i < 30 && !bubble().is_layout_pending(); ++i)
        world.step();
    // This is the gap under test: the delay has ended but its layout has not run. A record that
    // arrives now must cancel that layout and start a delay of its own.
    ASSERT_TRUE(bubble().is_layout_pending());
    TooltipRecord other = plain_record({300, 100});
    other.name = "Other card";
    bubble().update_bubble_properties(other);
    world.step();
    // Not shown with the old texts beside the new item: it waits for its own delay.
    EXPECT_FALSE(bubble().is_opaque());
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "Other card");
}

TEST_F(HoverBubbleTest, ShroudedAndRewardShroudedRecordsHideTheirTexts) {
    TooltipRecord shrouded = plain_record();
    shrouded.name = "A card whose name is rather long indeed";
    shrouded.shrouded = true;
    bubble().update_bubble_properties(shrouded);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "???");
    EXPECT_EQ(bubble().description_label->get_parsed_text(), "???");
    // The width still follows the hidden name.
    const double name_width = bubble().name_label->get_font()->string_width(shrouded.name);
    // Guards the next check: if the name were narrower than the smallest width, that minimum would
    // decide and the name's influence would not be seen.
    EXPECT_GT(name_width, HoverBubble::MIN_WIDTH_SHORT);
    EXPECT_DOUBLE_EQ(bubble().description_min_width(), std::ceil(name_width));

    TooltipRecord reward = plain_record();
    reward.reward_shrouded = true;
    bubble().update_bubble_properties(reward);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "???");
    const std::string shown = bubble().description_label->get_parsed_text();
    EXPECT_NE(shown.find("21 chips"), std::string::npos) << shown;
    // get_parsed_text has the tags removed, so the colour can only be found in the raw text.
    EXPECT_NE(bubble().description_label->get_text().find(
                  std::string("[color=") +
                  std::string(game::SystemParameters::TEXT_COLOUR_PURPLE_STRING) + "]"),
              std::string::npos);
    ASSERT_TRUE(bubble().current_card_data);
    // The bubble's stored record carries the replaced description, markup included, not the one
    // that was offered.
    EXPECT_EQ(bubble().current_card_data->description, bubble().description_label->get_text());
}

TEST_F(HoverBubbleTest, AShroudedRecordWithShowValueHidesTheValueRowAndTheDivider) {
    bubble().update_bubble_properties(plain_record());
    ASSERT_TRUE(world.step_until_shown());
    ASSERT_TRUE(bubble().value_row->is_visible());
    // Both kinds of shroud must hide the row, although show_value is still true in the record.
    for (bool reward : {false, true}) {
        TooltipRecord r = plain_record({120, 100});
        (reward ? r.reward_shrouded : r.shrouded) = true;
        bubble().update_bubble_properties(r);
        ASSERT_TRUE(world.step_until_shown());
        EXPECT_FALSE(bubble().value_row->is_visible()) << reward;
        EXPECT_FALSE(bubble().divider->is_visible()) << reward;
        // The number is emptied as well as hidden, so the label does not keep the value of the
        // record before.
        EXPECT_EQ(bubble().number_label->get_text(), "");
        EXPECT_TRUE(bubble().keyword_bubble_controller->bubbles().empty());
        // Brings the row back, so the next round again starts from a visible one.
        bubble().update_bubble_properties(plain_record());
        ASSERT_TRUE(world.step_until_shown());
    }
}

TEST_F(HoverBubbleTest, TheMinimumWidthStepsAt41And81Characters) {
    struct Case {
        size_t length;
        double width;
    };
    // Lengths on both sides of each step: up to 40 characters give 108, 41 to 80 give 150, and
    // from 81 on it is 200.
    for (const Case& c : {Case{0, 108}, Case{40, 108}, Case{41, 150}, Case{80, 150}, Case{81, 200},
                          Case{300, 200}}) {
        EXPECT_DOUBLE_EQ(HoverBubble::min_width_for(c.length), c.width) << c.length;
        TooltipRecord r = plain_record();
        // A one-letter name, because a long name can also set the minimum width and would hide the
        // effect of the description.
        r.name = "X";
        r.description = std::string(c.length, 'a');
        bubble().update_bubble_properties(r);
        ASSERT_TRUE(world.step_until_shown());
        EXPECT_DOUBLE_EQ(bubble().description_min_width(), c.width) << c.length;
        EXPECT_GE(bubble().box_size().x, c.width);
    }
    // A description named by key is as long as its text, not its key.
    ASSERT_TRUE(world.bed.game.services().translation.load_csv_text("keys,en\nLONG_TEXT_KEY," +
                                                                    std::string(81, 'a') + "\n"));
    TooltipRecord keyed = plain_record();
    keyed.name = "X";
    // The key has 13 characters, which would give 108; its text has 81, which gives 200.
    keyed.description = "LONG_TEXT_KEY";
    bubble().update_bubble_properties(keyed);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_DOUBLE_EQ(bubble().description_min_width(), 200);
    // Characters, not bytes: 41 letters with accents are 41 characters.
    std::string accented;
    for (int i = 0; i < 40; ++i)
        accented += "\xC3\xA9";  // é
    // 40 characters here are 80 bytes, so a width taken from the bytes would be 150 instead of the
    // 108 expected below.
    EXPECT_EQ(engine::utf8_to_utf32(accented).size(), 40u);
    TooltipRecord r = plain_record();
    r.name = "X";
    r.description = accented;
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_DOUBLE_EQ(bubble().description_min_width(), 108);
}

// A wide script's character counts as the letters it spans: a description of 14 kanji is as
// long as one of 42 letters, and a keyword bubble of Japanese still holds several characters a
// line where the width shared out would hold four.
TEST_F(HoverBubbleTest, WidthsByLengthCountAWideCharacterAsTheLettersItSpans) {
    world.bed.game.services().translation.set_locale("ja");
    const std::string kanji = "\u5927";  // drawn by the CJK fallback, three letters wide
    std::string description;
    for (int i = 0; i < 14; ++i)
        description += kanji;
    TooltipRecord r = plain_record();
    r.name = "X";
    r.description = description;
    r.keywords = {"{burn}", "{hearts}"};
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    // Fourteen characters counted three times make 42, past the step at 41; counted once each they
    // would stay at 108.
    EXPECT_GE(bubble().description_min_width(), 150);
    const auto bubbles = bubble().keyword_bubble_controller->bubbles();
    ASSERT_EQ(bubbles.size(), 2u);
    for (const game::KeywordBubble* b : bubbles) {
        const engine::RichLabel& text = *b->label;
        const double wide = text.get_font()->get_advance(U'\u5927');
        // At least seven wide characters fit on a line of each keyword bubble.
        EXPECT_GE(text.get_size().x, 7 * wide) << text.get_parsed_text();
    }
    // The bubbles lie under the box, not past its side.
    EXPECT_LE(bubble().keyword_bubble_controller->get_max_keyword_pos().x,
              bubble().box_size().x + 2 * HoverBubble::BOX_OFFSET.x);
}

TEST_F(HoverBubbleTest, ShowValueOffShowsOnlyNameAndDescription) {
    TooltipRecord r = plain_record();
    r.show_value = false;
    r.keywords = {"{burn}", "{hearts}"};
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_FALSE(bubble().value_row->is_visible());
    EXPECT_FALSE(bubble().divider->is_visible());
    // The record names two keywords, but with show_value off they are not shown either.
    EXPECT_TRUE(bubble().keyword_bubble_controller->bubbles().empty());
    // The hidden value row takes no space: the name moves up to the top of the box.
    EXPECT_DOUBLE_EQ(bubble().name_label->get_position().y, 0);
}

TEST_F(HoverBubbleTest, AFoilRecordGetsThePurpleFoilWordBeforeItsName) {
    TooltipRecord r = plain_record();
    r.is_foil = true;
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(bubble().name_label->get_parsed_text(), "Foil Plain card");
    EXPECT_NE(bubble().name_label->get_text().find("[color=#950048]Foil[/color] Plain card"),
              std::string::npos)
        << bubble().name_label->get_text();
    const auto& font = bubble().name_label->get_font();
    // The foil word is part of the width: "Foil " is measured together with the name, and 108
    // stays the lower limit.
    EXPECT_DOUBLE_EQ(
        bubble().description_min_width(),
        std::max(108.0, std::ceil(font->string_width("Plain card") + font->string_width("Foil "))));
}

TEST_F(HoverBubbleTest, SuitIconFramesAndTheHiddenSpecialIcon) {
    struct Case {
        const char* suit;
        int frame;
        bool visible;
    };
    // The special suit still sets its frame, although the icon is hidden. The order matters for
    // the end of the test, which expects the last case's frame 21 to be left in place.
    for (const Case& c : {Case{"spades", 0, true}, Case{"clubs", 1, true},
                          Case{"diamonds", 2, true}, Case{"hearts", 3, true},
                          Case{"special", 17, false}, Case{"all_suits_at_once", 21, true}}) {
        TooltipRecord r = plain_record();
        r.suit = c.suit;
        bubble().update_bubble_properties(r);
        ASSERT_TRUE(world.step_until_shown());
        EXPECT_EQ(bubble().suit_icon->get_frame(), c.frame) << c.suit;
        EXPECT_EQ(bubble().suit_icon->is_visible(), c.visible) << c.suit;
    }
    // An unknown suit leaves the frame as it was.
    TooltipRecord r = plain_record();
    r.suit = "none";
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    // suit_frame_for answers -1 for an unknown suit, and that value must not reach the icon as a
    // frame.
    EXPECT_EQ(bubble().suit_icon->get_frame(), 21);
    EXPECT_EQ(HoverBubble::suit_frame_for("none"), -1);
}

TEST_F(HoverBubbleTest, TheDescriptionIsTranslatedAndKeyworded) {
    TooltipRecord r = plain_record();
    r.description = "Then {keyword_burn} it.";
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    // The placeholder is replaced by the translated word inside its colour tag; the text around it
    // is untouched.
    EXPECT_EQ(bubble().description_label->get_text(), "Then [color=#950048]burn[/color] it.");
}

TEST_F(HoverBubbleTest, ATooltipNearTheBottomIsPushedUpAboveItsKeywords) {
    TooltipRecord r = plain_record({100, 330});
    r.keywords = {"{burn}", "{lock}", "{hearts}"};
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown());
    const double k = bubble().keyword_bubble_controller->get_max_keyword_pos().y;
    // With no keywords below the box the sum that follows would hold without proving that their
    // depth is taken into account.
    EXPECT_GT(k, 0);
    // The lower edge for box and keywords is 350, with 12 pixels kept free. Without the push the
    // bubble would start at 330 - 10 = 320 and run past it.
    EXPECT_DOUBLE_EQ(bubble().get_position().y, 350 - bubble().box_size().y - k - 12);
}

TEST_F(HoverBubbleTest, TooTallContentWidensThenShowsAtTheTopAfterABoundedNumberOfPasses) {
    TooltipRecord r = plain_record({100, 200});
    std::string huge;
    for (int i = 0; i < 2500; ++i)
        huge += "word ";
    r.description = huge;
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown(120));
    // Widening stops at a fixed number of passes, so text that can never fit does not keep the
    // layout busy for ever. The bubble is then shown at y = 10, even though its end is cut off.
    EXPECT_EQ(bubble().widening_passes(), game::TooltipLayout::max_widening_passes);
    EXPECT_DOUBLE_EQ(bubble().get_position().y, 10);
    // Each pass multiplies the width by 1.5: 200, 300, 450 and finally 675.
    EXPECT_DOUBLE_EQ(bubble().description_min_width(), 200 * 1.5 * 1.5 * 1.5);
}

TEST_F(HoverBubbleTest, ContentThatFitsOnceWidenedShowsAtItsWiderSize) {
    TooltipRecord r = plain_record({100, 200});
    std::string words;
    for (int i = 0; i < 380; ++i)
        words += "word ";
    r.description = words;
    bubble().update_bubble_properties(r);
    ASSERT_TRUE(world.step_until_shown(120));
    // Fewer words than in the test above: too many for the first width, but they fit before the
    // passes run out. The box then lies between the top limit of 10 and the lower edge of 350.
    EXPECT_GE(bubble().widening_passes(), 1);
    EXPECT_LT(bubble().widening_passes(), game::TooltipLayout::max_widening_passes);
    EXPECT_GT(bubble().get_position().y, 10);
    EXPECT_LT(bubble().get_position().y + bubble().box_size().y + 12, 350);
}

TEST_F(HoverBubbleTest, TheHighlightSoundPlaysWhenHoverClicksAreOn) {
    for (bool on : {true, false}) {
        world.bed.set_hover_clicks(on);
        world.bed.silence();
        // The position differs between the two rounds. An equal record would not be shown anew,
        // and the second round would then prove nothing about the setting.
        bubble().update_bubble_properties(plain_record({on ? 100.0 : 150.0, 100}));
        ASSERT_TRUE(world.step_until_shown());
        EXPECT_EQ(world.bed.sound_player->highlight_voice()->get_stream() != nullptr, on) << on;
    }
}

TEST_F(HoverBubbleTest, HidingEmptiesTheRecordAndTheDelayRunsOutQuietly) {
    bubble().update_bubble_properties(plain_record());
    // Called while the delay is still running, so the timer later ends with no record to show. The
    // steps below carry it past that moment.
    bubble().hide_and_clear();
    EXPECT_FALSE(bubble().current_card_data);
    EXPECT_EQ(bubble().get_position(), HoverBubble::HIDDEN_PARK);
    world.step(30);
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_TRUE(bubble().delay_timer->is_stopped());
    // The same record offered again is a change, since the record was emptied.
    bubble().show();
    bubble().update_bubble_properties(plain_record());
    ASSERT_TRUE(world.step_until_shown());
}

// Before the services are attached to a tree, the interaction state is null, while the plain
// services are already there. The pointers are compared with the world's own objects, so copies
// would fail.
TEST(TooltipServicesTest, FromCurrentTakesEveryServiceTheTreeServicesOnceAttached) {
    hitstand_test::WidgetWorld world;
    const game::TooltipServices before = game::TooltipServices::from_current();
    EXPECT_EQ(before.card_list, &world.services.cards);
    EXPECT_EQ(before.translation, &world.services.translation);
    EXPECT_EQ(before.settings, &world.services.settings);
    EXPECT_EQ(before.sounds, &world.services.sounds);
    EXPECT_EQ(before.fonts, &world.services.fonts);
    EXPECT_EQ(before.interaction_state, nullptr);

    world.services.attach(world.tree);
    // Asked for again, because the earlier result is a snapshot and does not gain the tree's
    // services by itself.
    const game::TooltipServices after = game::TooltipServices::from_current();
    EXPECT_EQ(after.sound_player, world.services.sound_player());
    EXPECT_EQ(after.interaction_state, world.services.interaction_state());
    EXPECT_EQ(after.navigation, world.services.navigation());
}

}  // namespace
