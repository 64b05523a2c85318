/*
 * Checks that IDCardServices::from_current() picks up what the current services hold at the moment
 * of the call: fonts at once, interaction state and cursor as null until attach() has been given
 * the tree.
 */
#include "game/widgets/id_card_services.h"

#include <gtest/gtest.h>

#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/widgets/id_card.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

TEST(IDCardServicesTest, FromCurrentTakesTheFontsAtOnceAndTheTreeServicesOnceAttached) {
    hitstand_test::WidgetWorld world;
    const IDCardServices before = IDCardServices::from_current();
    EXPECT_EQ(before.fonts, &world.services.fonts);
    EXPECT_EQ(before.interaction_state, nullptr);
    EXPECT_EQ(before.cursor, nullptr);

    world.services.attach(world.tree);
    const IDCardServices after = IDCardServices::from_current();
    EXPECT_EQ(after.interaction_state, world.services.interaction_state());
    EXPECT_EQ(after.cursor, world.services.cursor());
    EXPECT_EQ(after.navigation_glyphs, world.services.navigation_glyphs());

    // An ID card built without wiring writes its name in the current fonts.
    auto* card = world.root()->make_child<IDCard>();
    // Without this guard the comparison below would also pass if the label's font and the
    // looked-up font were both null.
    ASSERT_NE(card->name_label->get_font(), nullptr);
    EXPECT_EQ(card->name_label->get_font(), world.services.fonts.get("font_pixel_5_9"));
}

}  // namespace
}  // namespace game
