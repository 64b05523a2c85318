// The pointer's text tooltips of the ID card and its counters: each shows its own text while the
// pointer is over it and is gone once the pointer leaves.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/hover_area.h"
#include "engine/render/node_2d.h"
#include "engine/render/rich_label.h"
#include "game/services.h"
#include "game/shell/cursor.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/chip_counter.h"
#include "game/widgets/health_counter.h"
#include "game/widgets/id_card.h"
#include "game/widgets/shield_counter.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

// The card is built without being handed any services, so it relies on those attached to the tree.
struct IDCardHoverTextsTest : ::testing::Test {
    hitstand_test::WidgetWorld world;
    IDCard* card = nullptr;

    void SetUp() override {
        world.services.attach(world.tree);
        auto* player = world.root()->make_child<engine::Node2D>("Player");
        auto made = std::make_unique<IDCard>();
        // Set before the card joins the tree, so it is already in force when the card enters.
        made->hoverable = true;
        card = player->add_child(std::move(made));
        card->initialise_id_card("You", 0, 120, 20, 30, true, true);
        card->change_shieldpoints(4);
        // Lets the counters settle and the shield appear, since a hidden shield shows no text.
        world.run_for(2.0);
    }
    Cursor& cursor() const { return *world.services.cursor(); }
};

TEST_F(IDCardHoverTextsTest, EachPartShowsItsOwnTextAndHidesItOnLeaving) {
    struct Case {
        const char* part;
        // Looks the area up from the card when the case runs, as each part keeps its own.
        std::function<engine::HoverArea*(IDCard&)> area;
        std::string text;
    };
    const Case cases[] = {
        {"card", [](IDCard& c) { return c.hover_area; }, "View deck"},
        {"health", [](IDCard& c) { return c.health_counter->hover_area; }, "Health"},
        {"shield", [](IDCard& c) { return c.shield_counter->hover_area; }, "Shield"},
        {"chips", [](IDCard& c) { return c.chip_counter->hover_area; }, "Chips"},
        {"advantage", [](IDCard& c) { return c.advantage_counter->hover_area; }, "Advantage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        engine::HoverArea* area = c.area(*card);
        ASSERT_NE(area, nullptr);
        // Emitting the signal directly keeps the test independent of where the parts lie on the
        // card.
        area->mouse_entered.emit();
        world.step();
        EXPECT_TRUE(cursor().is_tooltip_shown());
        EXPECT_EQ(cursor().tooltip_label()->get_parsed_text(), c.text);
        area->mouse_exited.emit();
        // Showing takes one step but hiding is given half a second. Each case must end hidden, so
        // the next one cannot pass on leftover text.
        world.run_for(0.5);
        EXPECT_FALSE(cursor().is_tooltip_shown());
    }
}

TEST_F(IDCardHoverTextsTest, AHiddenShieldShowsNoText) {
    card->change_shieldpoints(0);
    // The shield does not vanish at once, so the test waits and then asserts that it is hidden.
    world.run_for(2.0);
    ASSERT_FALSE(card->shield_counter->is_visible_in_tree());
    // The signal is sent although the shield is hidden, so the check for visibility has to be made
    // when the signal is handled.
    card->shield_counter->hover_area->mouse_entered.emit();
    world.step();
    EXPECT_FALSE(cursor().is_tooltip_shown());
}

}  // namespace
}  // namespace game
