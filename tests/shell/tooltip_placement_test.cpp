/*
 * Pins down the geometry of place_tooltip with exact numbers on both sides of each limit. The
 * function takes the item's position, the box size, the height of the keyword block, the kind of
 * anchor and the widening pass, and answers with a position or a request to widen. The last test
 * covers the choice of anchor from a translated name.
 */
#include "game/shell/tooltip_placement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::Vector2;
using game::place_tooltip;
using game::TooltipAnchor;
using game::TooltipLayout;

TEST(TooltipPlacementTest, SitsBesideTheItemByItsKind) {
    struct Case {
        TooltipAnchor anchor;
        Vector2 expected;
    };
    const Vector2 item{100, 100};
    // A card and an ID card put the box 10 px above the item's y, a land 18 px: 100 - 10 = 90 and
    // 100 - 18 = 82. The x offset is a width that depends on the kind plus a gap of 4.
    for (const Case& c : {Case{TooltipAnchor::Card, {100 + 57 + 4, 90}},
                          Case{TooltipAnchor::IdCard, {100 + 88 + 4, 90}},
                          Case{TooltipAnchor::Land, {100 + 110 + 4, 82}}}) {
        const auto p = place_tooltip(item, {108, 40}, 0, c.anchor);
        EXPECT_EQ(p.position, c.expected);
        EXPECT_FALSE(p.widen);
        EXPECT_FALSE(p.flipped);
    }
}

TEST(TooltipPlacementTest, FlipsToTheLeftWhenTheRightEdgeWouldReach630) {
    const double w = 108;
    // Placed right, x = item.x + 61: the flip comes when x + w reaches 630.
    const double last_right = 630 - w - 61 - 1;  // x + w = 629
    struct Case {
        double item_x;
        bool flipped;
    };
    // With w = 108, last_right is 460: x = 521 and the box ends at 629, which still fits. At 461
    // it would end at 630, so it flips and starts at 461 - 108 - 8 = 345.
    for (const Case& c :
         {Case{last_right, false}, Case{last_right + 1, true}, Case{last_right + 50, true}}) {
        const auto p = place_tooltip({c.item_x, 100}, {w, 40}, 0, TooltipAnchor::Card);
        EXPECT_EQ(p.flipped, c.flipped) << c.item_x;
        if (c.flipped) {
            // Its box ends 8 px before the card.
            EXPECT_DOUBLE_EQ(p.position.x, c.item_x - w - 8);
        } else {
            EXPECT_DOUBLE_EQ(p.position.x, c.item_x + 61);
        }
    }
}

TEST(TooltipPlacementTest, KeepsTenPixelsFromTheTop) {
    // The wanted y is the item's y less 10, but never under 10: 5 gives -5 and is raised to 10, 20
    // gives 10 unaided, and 21 gives 11.
    EXPECT_DOUBLE_EQ(place_tooltip({50, 5}, {108, 40}, 0, TooltipAnchor::Card).position.y, 10);
    EXPECT_DOUBLE_EQ(place_tooltip({50, 20}, {108, 40}, 0, TooltipAnchor::Card).position.y, 10);
    EXPECT_DOUBLE_EQ(place_tooltip({50, 21}, {108, 40}, 0, TooltipAnchor::Card).position.y, 11);
}

TEST(TooltipPlacementTest, ACardNearTheBottomPushesItsTooltipUp) {
    // Box 60 high, keyword block 30: the content needs 60 + 30 + 12 = 102 px above y 350.
    const auto p = place_tooltip({50, 300}, {150, 60}, 30, TooltipAnchor::Card);
    // Unmoved, the box would start at 290 and its content end at 392, so it is pushed up to 248.
    EXPECT_FALSE(p.widen);
    EXPECT_DOUBLE_EQ(p.position.y, 350 - 102);
    // One pixel clear of the limit stays where it is.
    const auto q = place_tooltip({50, 350 - 102 + 10 - 1}, {150, 60}, 30, TooltipAnchor::Card);
    // The item at y 257 puts the box at 247, and 247 + 102 = 349 stays under 350.
    EXPECT_DOUBLE_EQ(q.position.y, 350 - 102 - 1);
}

TEST(TooltipPlacementTest, TooTallContentWidensABoundedNumberOfTimesThenShowsAtTheTop) {
    // 300 + 40 + 12 = 352 px is more than the 350 available, so pushing up cannot help. Passes
    // from 0 to max_widening_passes - 1 ask for a wider box; the pass equal to the maximum gives
    // up and settles for the top margin, which is what ends a caller's loop.
    const Vector2 tall{200, 300};
    for (int pass = 0; pass < TooltipLayout::max_widening_passes; ++pass)
        EXPECT_TRUE(place_tooltip({50, 200}, tall, 40, TooltipAnchor::Card, pass).widen) << pass;
    const auto last =
        place_tooltip({50, 200}, tall, 40, TooltipAnchor::Card, TooltipLayout::max_widening_passes);
    EXPECT_FALSE(last.widen);
    EXPECT_DOUBLE_EQ(last.position.y, 10);
    EXPECT_DOUBLE_EQ(last.position.x, 50 + 61);
}

TEST(TooltipPlacementTest, ExactlyFittingAtTheTopStillWidens) {
    // y' = 350 - h - k - 12 = 10: not above the top margin, so the content is too tall.
    const auto p = place_tooltip({50, 200}, {150, 328 - 20}, 20, TooltipAnchor::Card);
    EXPECT_TRUE(p.widen);
    // One pixel less content gives 350 - 327 - 12 = 11, which is just under the margin and needs
    // no widening.
    const auto q = place_tooltip({50, 200}, {150, 327 - 20}, 20, TooltipAnchor::Card);
    EXPECT_FALSE(q.widen);
    EXPECT_DOUBLE_EQ(q.position.y, 11);
}

TEST(TooltipPlacementTest, TheAnchorFollowsTheTranslatedName) {
    const std::map<std::string, std::string, std::less<>> table = {
        {"ENCOUNTER_NAME", "Opponent"},
        {"TITLE_ID_CARD_DESCRIPTION", "You"},
        {"FLOOR_NAME_TAVERN", "The Tavern"},
        {"TITLE_NEW_GAME", "New game"},
    };
    // A key without an entry comes back as itself, so its translated name and its key are the same
    // text.
    auto tr = [&](std::string_view key) {
        auto it = table.find(key);
        return it == table.end() ? std::string(key) : it->second;
    };
    EXPECT_EQ(game::tooltip_anchor_for_name("Opponent", tr), TooltipAnchor::IdCard);
    EXPECT_EQ(game::tooltip_anchor_for_name("You", tr), TooltipAnchor::IdCard);
    EXPECT_EQ(game::tooltip_anchor_for_name("The Tavern", tr), TooltipAnchor::Land);
    EXPECT_EQ(game::tooltip_anchor_for_name("New game", tr), TooltipAnchor::Land);
    // Untranslated keys count by their own text; anything else is a card.
    EXPECT_EQ(game::tooltip_anchor_for_name("FLOOR_NAME_DUNGEON", tr), TooltipAnchor::Land);
    EXPECT_EQ(game::tooltip_anchor_for_name("Ace of Spades", tr), TooltipAnchor::Card);
    // This key does have a translation, "Opponent", so its raw text is no longer the name that
    // gives an ID card.
    EXPECT_EQ(game::tooltip_anchor_for_name("ENCOUNTER_NAME", tr), TooltipAnchor::Card);
}

}  // namespace
