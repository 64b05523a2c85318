/*
 * Builds keyword bubbles through the controller of a tooltip test world and checks how they are
 * laid out, cleared and worded. The tests call create_keyword_bubbles with a width, a list of
 * keywords and a card id, then read the result back through bubbles() and get_max_keyword_pos().
 * Clearing works in two stages: the list empties at once, while the nodes leave their columns only
 * after world.step().
 */
#include "game/shell/keyword_bubble_controller.h"

#include <gtest/gtest.h>

#include "tests/support/fake_hover_item.h"

namespace {

using game::KeywordBubbleController;
using hitstand_test::TooltipTestWorld;

class KeywordBubbleTest : public ::testing::Test {
  protected:
    KeywordBubbleController& block() { return *world.bubble().keyword_bubble_controller; }
    TooltipTestWorld world;
};

TEST_F(KeywordBubbleTest, NoneOneOrThreeKeywordsInOneOrTwoColumns) {
    block().create_keyword_bubbles(150, {}, "");
    EXPECT_TRUE(block().bubbles().empty());
    EXPECT_EQ(block().get_max_keyword_pos(), engine::Vector2(0, 0));

    block().create_keyword_bubbles(150, {"{burn}"}, "");
    ASSERT_EQ(block().bubbles().size(), 1u);
    EXPECT_EQ(block().bubbles()[0]->get_parent(), block().left_column);
    EXPECT_DOUBLE_EQ(block().bubbles()[0]->get_size().x, 150);
    EXPECT_DOUBLE_EQ(block().get_max_keyword_pos().x, 150);

    // This call replaces the bubble made by the one before, so the count is 3, not 4. With several
    // keywords the width of 150 is split into two columns of 75, filled left, right, left.
    block().create_keyword_bubbles(150, {"{burn}", "{lock}", "{hearts}"}, "");
    const auto bubbles = block().bubbles();
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_EQ(bubbles[0]->get_parent(), block().left_column);
    EXPECT_EQ(bubbles[1]->get_parent(), block().right_column);
    EXPECT_EQ(bubbles[2]->get_parent(), block().left_column);
    for (auto* b : bubbles)
        EXPECT_DOUBLE_EQ(b->get_size().x, 75);
    // Row 1 holds the third keyword under the first.
    EXPECT_DOUBLE_EQ(bubbles[2]->get_position().y,
                     bubbles[0]->get_size().y + KeywordBubbleController::BUBBLE_SEPARATION);
    // The width counts both columns and the gap, so the gap comes on top of the 150 asked for. The
    // height is that of the taller column: two bubbles on the left or one on the right.
    const engine::Vector2 size = block().get_max_keyword_pos();
    EXPECT_DOUBLE_EQ(size.x, 75 + KeywordBubbleController::COLUMN_SEPARATION + 75);
    EXPECT_DOUBLE_EQ(size.y, std::max(bubbles[2]->get_position().y + bubbles[2]->get_size().y,
                                      bubbles[1]->get_size().y));
}

TEST_F(KeywordBubbleTest, ClearedBubblesHideAtOnceAndGoAtTheEndOfTheFrame) {
    block().create_keyword_bubbles(108, {"{burn}", "{lock}"}, "");
    // A copy of the list, because bubbles() is empty after the clear. The pointers may be used
    // only until world.step() deletes the nodes.
    const auto old = block().bubbles();
    block().clear_keyword_bubbles();
    EXPECT_TRUE(block().bubbles().empty());
    EXPECT_EQ(block().get_max_keyword_pos(), engine::Vector2(0, 0));
    for (auto* b : old) {
        EXPECT_FALSE(b->is_visible());
        EXPECT_TRUE(b->is_queued_for_deletion());
    }
    world.step();
    EXPECT_EQ(block().left_column->get_child_count(), 0);
    EXPECT_EQ(block().right_column->get_child_count(), 0);
}

TEST_F(KeywordBubbleTest, BubblesTakeTheCataloguesTextsAndTheTemplatesFont) {
    block().create_keyword_bubbles(108, {"{burn_upper}"}, "");
    ASSERT_EQ(block().bubbles().size(), 1u);
    const auto* label = block().bubbles()[0]->label;
    EXPECT_EQ(label->get_text(),
              world.services.card_list->get_keyword_description_string("{burn_upper}"));
    EXPECT_EQ(label->get_font(), block().template_label->get_font());
    EXPECT_NE(label->get_font(), nullptr);
    EXPECT_FALSE(block().template_label->is_visible());
}

TEST_F(KeywordBubbleTest, TheOriginBubbleNamesTheCardThatMadeIt) {
    auto& tr = world.bed.game.services().translation;
    const std::string origin = block().bubble_text("{origin}", "001");
    EXPECT_EQ(origin, "[color=#950048]" + tr.tr("KEYWORD_ORIGIN") + "[/color]\n" +
                          engine::format_named(
                              tr.tr("KEYWORD_DESCRIPTION_ORIGIN"),
                              {{"card_name", world.services.card_list->get_loc_card_name("001")}}));
    // The name's own placeholders are filled ("Ace of Spades", not "Ace of {suit_name}").
    EXPECT_EQ(origin.find('{'), std::string::npos) << origin;
    EXPECT_NE(origin.find("This card was made by"), std::string::npos) << origin;

    // The origin need not be a numbered card: "triple_down" brings in the name of a difficulty
    // chip.
    const std::string cursed = block().bubble_text("{origin}", "triple_down");
    EXPECT_NE(cursed.find(tr.tr("DIFFICULTY_CHIP_2_NAME")), std::string::npos) << cursed;
}

}  // namespace
