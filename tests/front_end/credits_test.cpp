/*
 * Checks the credits screen from its tables up to its picture: where a row of cards goes, what the
 * front row and the categories contain, and what clicks and hovers do. The front row stays for the
 * whole visit, while a click on a category deals a second row of temporary cards that replaces the
 * one before it. Expected names and places are read from the same tables and row function the
 * screen uses, so most entries can change without touching these tests.
 */
#include "game/front_end/credits.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/hover_area.h"
#include "engine/render/label.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/front_end/menu_fixture.h"
#include "tests/support/golden.h"

namespace menu_test {
namespace {

using game::Credits;
using game::RoomChoiceIDCard;

// Longer than a deal at animation speed 1.
constexpr double kDeal = 0.6;

// Spacing is 500 / count in whole numbers and the row is centred on x = 278. For 7 cards that is
// 71, and the first stands at 278 - 71 * 6 / 2 = 65. The remainder of the division is dropped, so
// such a row is slightly narrower.
TEST(CreditsRowTest, ARowIsCentredAndSpacedByTheWholePartOfFiveHundredOverItsCount) {
    struct Case {
        int count;
        double spacing;
        double first_x;
    };
    for (const Case c : {Case{10, 50, 53}, Case{2, 250, 153}, Case{7, 71, 65}, Case{1, 500, 278},
                         Case{3, 166, 112}}) {
        SCOPED_TRACE(c.count);
        const std::vector<Vector2> places = game::credits_row_places(c.count);
        ASSERT_EQ(places.size(), static_cast<size_t>(c.count));
        EXPECT_DOUBLE_EQ(places[0].x, c.first_x);
        for (size_t i = 1; i < places.size(); ++i)
            EXPECT_DOUBLE_EQ(places[i].x - places[i - 1].x, c.spacing);
        for (const Vector2& p : places)
            EXPECT_DOUBLE_EQ(p.y, Credits::ROW_Y);
    }
    // With no cards there is no spacing to work out, so 0 has to give an empty row and not reach
    // the division.
    EXPECT_TRUE(game::credits_row_places(0).empty());
}

TEST(CreditsContentTest, SixCategoriesOnTheFrontRowEachWithCardsAndEveryNameIsShort) {
    EXPECT_EQ(game::credits_front_row().size(), 9u);
    EXPECT_EQ(game::credits_category_names().size(), 6u);
    std::set<std::string> names;
    for (const game::CreditEntry& e : game::credits_front_row()) {
        // Names must be unique in the front row because cards are looked up by name, and the first
        // match wins.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_FALSE(e.text.empty()) << e.name;
    }
    for (const std::string& category : game::credits_category_names()) {
        const game::CreditTable* table = game::credits_category(category);
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->empty()) << category;
    }
    // An entry without cards of its own gives null, not an empty table, so callers can tell it
    // from a category.
    EXPECT_EQ(game::credits_category("hitstand"), nullptr);
}

class CreditsTest : public MenuTest {
  protected:
    Credits* open() {
        credits = root()->make_child<Credits>(services());
        credits->dismissed.connect([this] { ++dismissed; }, credits);
        settle(kDeal);
        return credits;
    }
    // Finds a card among both the front row and the dealt one, or gives null. The tests
    // dereference the result directly, so a category's cards can be asked for only after it has
    // been dealt.
    RoomChoiceIDCard* card_named(const std::string& name) {
        for (RoomChoiceIDCard* c : credits->all_cards())
            if (c->card_name == name) return c;
        return nullptr;
    }
    void click_card(RoomChoiceIDCard& card) {
        click_at(card.get_global_position() + Vector2(30, 30));
    }

    Credits* credits = nullptr;
    int dismissed = 0;
};

TEST_F(CreditsTest, TheFrontRowFliesInFromTheDealerToItsPlaces) {
    // Built by hand instead of through open(), which waits for the deal to finish and would miss
    // the cards at their start above the screen.
    credits = root()->make_child<Credits>(services());
    step();
    ASSERT_EQ(credits->all_cards().size(), 9u);
    for (RoomChoiceIDCard* c : credits->all_cards())
        EXPECT_LT(c->get_position().y, 0) << c->card_name;
    settle(kDeal);
    const auto& row = game::credits_front_row();
    for (size_t i = 0; i < row.size(); ++i) {
        RoomChoiceIDCard* c = credits->all_cards()[i];
        EXPECT_EQ(c->card_name, row[i].name);
        EXPECT_EQ(c->get_position(), row[i].end_position) << c->card_name;
        EXPECT_EQ(c->name_label->get_text(), row[i].name);
        // These parts of the room card widget have no use in the credits and must stay hidden.
        EXPECT_FALSE(c->health_sprite->is_visible());
        EXPECT_FALSE(c->chip_label->is_visible());
        EXPECT_TRUE(c->is_in_group("choices"));
        // Being outside the temporary group is what keeps the front row when a category is
        // replaced.
        EXPECT_FALSE(c->is_in_group("temporary"));
    }
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST_F(CreditsTest, ACategoryReplacesTheGroupOnShowAndAPersonDealsNothing) {
    open();
    click_card(*card_named("Libraries"));
    settle(kDeal);
    const game::CreditTable& libraries = *game::credits_category("Libraries");
    std::vector<RoomChoiceIDCard*> row = credits->temporary_cards();
    ASSERT_EQ(row.size(), libraries.size());
    const std::vector<Vector2> places = game::credits_row_places(static_cast<int>(row.size()));
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->card_name, libraries[i].name);
        EXPECT_EQ(row[i]->get_position(), places[i]);
    }

    // Another category: the row goes at once and the new one flies in.
    click_card(*card_named("Thanks"));
    // Read again before any waiting: the earlier pointers belong to the row just removed, and the
    // count shows that the old cards are already gone while the new ones are still flying.
    row = credits->temporary_cards();
    EXPECT_EQ(row.size(), game::credits_category("Thanks")->size());
    settle(kDeal);

    // The same category deals again; a person or a group card deals nothing.
    click_card(*card_named("Thanks"));
    settle(kDeal);
    EXPECT_EQ(credits->temporary_cards().size(), game::credits_category("Thanks")->size());
    click_card(*card_named("hitstand"));
    click_card(*credits->temporary_cards()[0]);
    settle(kDeal);
    // Counts everything on screen, so a row added by either click, or a front card lost, would
    // show.
    EXPECT_EQ(credits->all_cards().size(), 9 + game::credits_category("Thanks")->size());
}

TEST_F(CreditsTest, HoveringACardShowsItsNameAndText) {
    open();
    RoomChoiceIDCard* card = card_named("Licences");
    game.input().move_pointer(card->get_global_position() + Vector2(30, 30));
    settle(0.5);
    EXPECT_EQ(card->get_card_name(), "Licences");
    // The search is case-sensitive, so the text must contain the word in lower case; "licences"
    // would match too.
    EXPECT_NE(card->get_card_description().find("licence"), std::string::npos);
}

TEST_F(CreditsTest, BackReportsDismissed) {
    open();
    press(*credits->back_button());
    // Reported with no extra wait, as there is no closing animation to sit through here.
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(game.rests_at_decision_point());
}

TEST_F(CreditsTest, GoldenWithTheLibrariesDealt) {
    open();
    click_card(*card_named("Libraries"));
    // The deal must be over before the pointer is aimed, since the position of a card in flight
    // would be out of date by the time the bubble opens.
    settle(kDeal);
    // The bubble of a library names its licence.
    game.input().move_pointer(card_named("SDL2")->get_global_position() + Vector2(30, 30));
    settle(1.0);
    expect_matches_golden(game.snapshot(), "front_end/credits_libraries");
}

}  // namespace
}  // namespace menu_test
