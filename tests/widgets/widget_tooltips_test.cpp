// Where the pointer's text tooltip of each table widget shows, with a real pointer moved onto the
// widget: the land card, the ID card and both pile displays place it from their highlight's
// place on the canvas, wherever the widget stands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/hover_area.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/game_controller.h"
#include "game/shell/cursor.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/discard_display.h"
#include "game/widgets/id_card.h"
#include "game/widgets/id_card_parts.h"
#include "game/widgets/in_game_land_card.h"
#include "tests/support/fake_card_services.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

using engine::Vector2;
using hitstand_test::FakeDeckController;

// The middle of the canvas points an area holds.
Vector2 centre_of(const engine::HoverArea& area) {
    // Tries the centre of each pixel of the 640 by 360 canvas and averages those inside the area.
    // If the hits in a row are x 10.5, 11.5 and 12.5, the middle is 11.5. Asking has_point avoids
    // working out the area's position and scale, but the average is sure to lie inside only for a
    // shape without hollows.
    Vector2 sum{0, 0};
    int n = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x)
            if (area.has_point({x + 0.5, y + 0.5})) {
                sum = sum + Vector2{x + 0.5, y + 0.5};
                ++n;
            }
    // An expectation is used because a fatal assertion cannot stand in a function that returns a
    // value. With no hits the sum is returned as it is, which avoids a division by zero.
    EXPECT_GT(n, 0);
    return n > 0 ? Vector2{sum.x / n, sum.y / n} : sum;
}

// Holds a card test bed with a player's side at (300, 200), so a tooltip placed from local
// coordinates would land visibly wrong. The encounter and the side belong to the bed's node tree,
// and the pointers here just refer to them.
class WidgetTooltipsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The widgets must be given the same cursor that the checks read, or their tooltips would
        // show up on another one.
        bed.services.cursor = bed.game.services().cursor();
        ASSERT_NE(bed.services.cursor, nullptr);
        encounter = bed.game.tree().get_root()->make_child<hitstand_test::FakeGameController>();
        side = encounter->make_child<FakeDeckController>("Player");
        side->set_position({300, 200});
    }
    Cursor& cursor() { return *bed.game.services().cursor(); }
    // The pointer first goes to the corner for one step, so that the widget sees it arrive anew
    // even if it was already there.
    void point_at(const engine::HoverArea& area) {
        bed.game.input().move_pointer({1, 1});
        bed.game.step();
        bed.game.input().move_pointer(centre_of(area));
        bed.game.step();
    }
    std::string tr(std::string_view key) { return bed.game.services().translation.tr(key); }
    PileDisplayServices pile_services() {
        PileDisplayServices s{*bed.interaction};
        s.cursor = bed.services.cursor;
        return s;
    }
    // The fatal assertion leaves just this helper, and the calling test carries on. Text is
    // compared through the translation, so the check does not depend on the wording.
    void expect_tooltip(std::string_view key, Vector2 at) {
        ASSERT_TRUE(cursor().is_tooltip_shown());
        EXPECT_EQ(cursor().tooltip_label()->get_text(), tr(key));
        EXPECT_EQ(cursor().tooltip_label()->get_position(), at);
    }

    hitstand_test::CardTestBed bed;
    GameController* encounter = nullptr;
    FakeDeckController* side = nullptr;
};

TEST_F(WidgetTooltipsTest, LandCardShowsItsTooltipUnderItsHighlight) {
    auto* land = side->add_child(std::make_unique<InGameLandCard>(bed.services));
    land->set_position({-100, -50});  // at (200, 150) on the canvas
    bed.game.step();
    point_at(*land->hover_area);
    ASSERT_TRUE(land->is_focused);
    expect_tooltip("HOVER_LAND_CARD", land->highlight_sprite->get_global_position() +
                                          SystemParameters::FULL_CARD_TOOLTIP_OFFSET);
    // The card's own x is -100, so a tooltip to the right of 150 shows that the parent's 300 was
    // counted in.
    EXPECT_GT(cursor().tooltip_label()->get_position().x, 150);
}

TEST_F(WidgetTooltipsTest, IDCardSpriteShowsItsTooltipBesideTheCard) {
    // Starts from the current services, then replaces the interaction state and the cursor with
    // the bed's, which the checks below rely on.
    IDCardServices services = IDCardServices::from_current();
    services.interaction_state = bed.interaction.get();
    services.cursor = bed.services.cursor;
    auto made = std::make_unique<IDCard>(services);
    made->hoverable = true;
    // Within the side at (300, 200) this puts the card at (50, 50) on the canvas. It is made
    // hoverable and placed before it joins the tree.
    made->set_position({-250, -150});
    IDCard* card = side->add_child(std::move(made));
    bed.game.step();
    point_at(*card->hover_area);
    expect_tooltip("HOVER_ID_CARD", card->id_card_sprite->highlight_sprite->get_global_position() +
                                        SystemParameters::ID_CARD_HOVER_TOOLTIP_POSITION);
}

TEST_F(WidgetTooltipsTest, PileDisplaysShowTheirTooltipsAtTheirHighlights) {
    auto* deck = side->make_child<DeckDisplay>(pile_services());
    deck->set_position({40, 10});
    auto* holder = side->make_child<engine::Node2D>("DiscardPilePosition");
    holder->set_position({120, 10});
    auto* discard = holder->make_child<DiscardDisplay>(pile_services());
    side->draw_pile = FakeDeckController::cards(6);
    side->discard_pile = FakeDeckController::cards(2);
    // The display is told the size separately from the pile, so both have to say 6.
    deck->change_deck_size(6);
    // Moves the discard highlight away from its start, so the tooltip has to follow the highlight
    // and not just the pile's position.
    discard->update_highlight_position({4, 6});
    bed.game.step();

    point_at(*deck->click_sprite()->hover_area());
    expect_tooltip("HOVER_DRAW_PILE", deck->nine_slice_pos_handler()->get_global_position() +
                                          SystemParameters::CURSOR_TOOLTIP_OFFSET);
    point_at(*discard->click_sprite()->hover_area());
    expect_tooltip("HOVER_DISCARD_PILE", discard->highlight_sprite->get_global_position() +
                                             SystemParameters::CURSOR_TOOLTIP_OFFSET);

    // Under the moon shroud the draw pile says why it cannot be looked at.
    side->moon_shroud_effect_active = true;
    // The flag was set on the side without telling the display, so the new text has to be chosen
    // when the pointer arrives. Just the draw pile changes its text, and the discard pile keeps
    // its own.
    point_at(*deck->click_sprite()->hover_area());
    expect_tooltip("HOVER_DRAW_PILE_MOON_ACTIVE",
                   deck->nine_slice_pos_handler()->get_global_position() +
                       SystemParameters::CURSOR_TOOLTIP_OFFSET);
    point_at(*discard->click_sprite()->hover_area());
    expect_tooltip("HOVER_DISCARD_PILE", discard->highlight_sprite->get_global_position() +
                                             SystemParameters::CURSOR_TOOLTIP_OFFSET);
}

}  // namespace
}  // namespace game
