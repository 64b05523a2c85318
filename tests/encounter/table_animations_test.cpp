// The table-wide movements on a real table: the deal-in one widget after another from the
// dealer, the collection group by group, and the fall of the table in its order with the end
// only after the last fall; a golden of the table in the middle of its fall.

#include "game/encounter/table_animations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/node_2d.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/id_card.h"
#include "tests/support/encounter_table.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace hitstand_test {
namespace {

using engine::Node2D;
using engine::Vector2;
using game::DeckController;
using game::TableAnimations;

constexpr Vector2 kDealer = game::SystemParameters::DEALER_POSITION;

class TableAnimationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        indicator = table.opponent->make_child<Node2D>("IntentIndicator");
        indicator->set_position({136, 30});
    }

    game::Card* put(DeckController& side, std::string_view pile, const char* id) {
        game::Card* card = table.add_card(side, id);
        table.place(side, card, pile);
        return card;
    }

    // A completion that sets `flag`.
    static engine::Completion<> record(bool& flag) {
        return {[&flag] { flag = true; }, nullptr, "the test's movement"};
    }

    HeadlessGame game;
    EncounterTable table{game, false};
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    Node2D* indicator = nullptr;
    TableAnimations animations{*table.encounter};
};

// The six widgets leave the dealer one after another, each only once the one before has
// arrived, and come to rest where they stood; the Player's ID card stays.
TEST_F(TableAnimationsTest, TheDealInBringsTheWidgetsOneByOne) {
    const std::vector<Node2D*> widgets =
        TableAnimations::deal_in_widgets(player, opponent, indicator);
    ASSERT_EQ(widgets.size(), 6u);
    EXPECT_EQ(widgets[0], opponent.id_card);
    EXPECT_EQ(widgets[1], indicator);
    EXPECT_EQ(widgets[2], player.score_card);
    EXPECT_EQ(widgets[3], player.draw_display);
    EXPECT_EQ(widgets[4], opponent.score_card);
    EXPECT_EQ(widgets[5], opponent.draw_display);
    std::vector<Vector2> homes;
    for (Node2D* w : widgets)
        homes.push_back(w->get_global_position());
    const Vector2 player_id_card = player.id_card->get_global_position();

    bool done = false;
    animations.deal_in(widgets, record(done));
    for (Node2D* w : widgets)
        EXPECT_EQ(w->get_global_position(), kDealer);
    // The frame each widget leaves the dealer and the frame it arrives.
    std::map<size_t, int> left, arrived;
    for (int frame = 0; !done && frame < 600; ++frame) {
        game.step();
        for (size_t i = 0; i < widgets.size(); ++i) {
            const Vector2 p = widgets[i]->get_global_position();
            if (!left.count(i) && p != kDealer) left[i] = frame;
            if (!arrived.count(i) && p == homes[i]) arrived[i] = frame;
        }
        EXPECT_EQ(player.id_card->get_global_position(), player_id_card);
    }
    ASSERT_TRUE(done);
    ASSERT_EQ(arrived.size(), 6u);
    for (size_t i = 1; i < widgets.size(); ++i)
        EXPECT_GE(left[i], arrived[i - 1]) << "widget " << i << " left before the one before";
    // Six moves of MOVEMENT_TIME_SHORT.
    EXPECT_NEAR(arrived[5] * HeadlessGame::kFrame, 6 * 0.25, 8 * HeadlessGame::kFrame);
}

// With nothing on the table only the six widgets go, and the collection still completes.
TEST_F(TableAnimationsTest, AnEmptyTableCollectsOnlyTheWidgets) {
    EXPECT_TRUE(TableAnimations::collection_groups(player, opponent).empty());
    const auto widgets = TableAnimations::deal_in_widgets(player, opponent, indicator);
    bool done = false;
    animations.collect_all_cards(player, opponent, widgets, record(done));
    EXPECT_TRUE(table.step_until(done));
    for (Node2D* w : widgets)
        EXPECT_EQ(w->get_global_position(), kDealer);
    EXPECT_NE(player.id_card->get_global_position(), kDealer);
}

// The groups go in order (the Player's play pile, the Opponent's, the Player's discard pile, the
// Opponent's, the hand), each only once the one before has arrived, each group together; the
// widgets last; the draw pile stays where it is kept.
TEST_F(TableAnimationsTest, TheCollectionGoesGroupByGroup) {
    table.fill_draw_pile(player, {"002", "003"});
    game::Card* hand = put(player, DeckController::SLEEVE_PILE, "004");
    game::Card* opp_discard = put(opponent, DeckController::DISCARD_PILE, "005");
    game::Card* play_a = put(player, DeckController::PLAY_PILE, "006");
    game::Card* play_b = put(player, DeckController::PLAY_PILE, "007");
    game::Card* opp_play = put(opponent, DeckController::PLAY_PILE, "008");
    ASSERT_TRUE(game.run_until_idle());
    const auto groups = TableAnimations::collection_groups(player, opponent);
    ASSERT_EQ(groups.size(), 4u) << "the empty discard pile of the Player is left out";
    EXPECT_EQ(groups[0], (std::vector<Node2D*>{play_a, play_b}));
    EXPECT_EQ(groups[1], (std::vector<Node2D*>{opp_play}));
    EXPECT_EQ(groups[2], (std::vector<Node2D*>{opp_discard}));
    EXPECT_EQ(groups[3], (std::vector<Node2D*>{hand}));

    const auto widgets = TableAnimations::deal_in_widgets(player, opponent, indicator);
    const std::vector<Node2D*> order{play_a, opp_play, opp_discard, hand, widgets[0]};
    std::vector<Vector2> starts;
    for (Node2D* n : order)
        starts.push_back(n->get_global_position());
    bool done = false;
    animations.collect_all_cards(player, opponent, widgets, record(done));
    std::map<size_t, int> left, arrived;
    for (int frame = 0; !done && frame < 600; ++frame) {
        game.step();
        for (size_t i = 0; i < order.size(); ++i) {
            const Vector2 p = order[i]->get_global_position();
            if (!left.count(i) && p != starts[i]) left[i] = frame;
            if (!arrived.count(i) && p == kDealer) arrived[i] = frame;
        }
        if (arrived.count(0)) EXPECT_EQ(play_b->get_global_position(), kDealer);
    }
    ASSERT_TRUE(done);
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_GE(left[i], arrived[i - 1]) << i;
    for (game::Card* card : player.draw_pile)
        EXPECT_EQ(card->get_parent(), nullptr) << "a draw-pile card was put on the table";
}

// The fall: after the pause, each thing rises by one in the draw order and by (10, -30), in the
// listed order, each after the one before has risen; the end comes only when the Player's ID
// card, the last, has fallen to y = 375. The times are fixed: the animation speed changes
// nothing.
TEST_F(TableAnimationsTest, TheTableFallsInOrderAndEndsAfterTheLastFall) {
    game.services().settings.animation_speed = 2;
    game::Card* opp_discard = put(opponent, DeckController::DISCARD_PILE, "005");
    game::Card* opp_play = put(opponent, DeckController::PLAY_PILE, "008");
    game::Card* hand = put(player, DeckController::SLEEVE_PILE, "004");
    game::Card* discard = put(player, DeckController::DISCARD_PILE, "010");
    game::Card* play_a = put(player, DeckController::PLAY_PILE, "006");
    game::Card* play_b = put(player, DeckController::PLAY_PILE, "007");
    ASSERT_TRUE(game.run_until_idle());
    const std::vector<Node2D*> order = TableAnimations::loss_drop_order(player, opponent);
    const std::vector<Node2D*> expected{opp_discard,
                                        opp_play,
                                        hand,
                                        discard,
                                        play_a,
                                        play_b,
                                        opponent.draw_display,
                                        player.draw_display,
                                        opponent.score_card,
                                        player.score_card,
                                        opponent.id_card,
                                        player.id_card};
    ASSERT_EQ(order, expected);

    std::vector<int> z;
    std::vector<Vector2> starts;
    for (Node2D* n : order) {
        z.push_back(n->get_z_index());
        starts.push_back(n->get_global_position());
    }
    bool done = false;
    animations.drop_table(order, {indicator}, record(done));
    EXPECT_FALSE(indicator->is_visible());
    std::vector<size_t> rose;
    int first_rise = -1;
    int frame = 0;
    for (; !done && frame < 600; ++frame) {
        game.step();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->get_z_index() == z[i] + 1 &&
                std::find(rose.begin(), rose.end(), i) == rose.end()) {
                rose.push_back(i);
                if (first_rise < 0) first_rise = frame;
            }
        if (!done) EXPECT_LT(player.id_card->get_global_position().y, 375);
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(first_rise * HeadlessGame::kFrame, 0.5, 2 * HeadlessGame::kFrame)
        << "the pause before the first rise is fixed";
    std::vector<size_t> in_order(order.size());
    for (size_t i = 0; i < in_order.size(); ++i)
        in_order[i] = i;
    EXPECT_EQ(rose, in_order);
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i]->get_global_position(), Vector2(starts[i].x + 20, 375)) << i;
    }
    // 0.5 s, twelve rises of 0.09 s (each ends on a frame), the last fall of 0.8 s, whatever the
    // animation speed.
    EXPECT_NEAR(frame * HeadlessGame::kFrame, 0.5 + 12 * 0.09 + 0.8, 14 * HeadlessGame::kFrame);
}

// --- golden ---

class TableFallGolden : public ::testing::Test {
  protected:
    HeadlessGame game;
    bool art_loaded = load_card_art(game);
    EncounterTable table{game};
};

// The Player has lost: the Opponent's cards and the Player's hand are gone below the table, the
// Player's play pile is falling, the displays and score cards are still waiting.
TEST_F(TableFallGolden, TheTableMidFall) {
    ASSERT_TRUE(art_loaded);
    table.name_the_opponent();
    DeckController& player = *table.player;
    DeckController& opponent = *table.opponent;
    table.fill_draw_pile(player, {"002", "003", "004", "005"});
    table.fill_draw_pile(opponent, {"015", "016", "017"});
    auto put = [&](DeckController& side, std::string_view pile,
                   std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            table.place(side, table.add_card(side, id), pile);
    };
    put(opponent, DeckController::DISCARD_PILE, {"047"});
    put(opponent, DeckController::PLAY_PILE, {"036", "013"});
    put(player, DeckController::SLEEVE_PILE, {"001", "017", "035"});
    put(player, DeckController::DISCARD_PILE, {"014", "005"});
    put(player, DeckController::PLAY_PILE, {"003", "028", "044", "009"});
    player.score_card->update_score();
    opponent.score_card->update_score();
    ASSERT_TRUE(game.run_until_idle());

    TableAnimations animations(*table.encounter);
    animations.drop_table(TableAnimations::loss_drop_order(player, opponent), {}, {});
    game.step_for(0.5 + 10 * 0.09 + 0.05);
    expect_matches_golden(game.snapshot(), "encounter/table_falling");
}

}  // namespace
}  // namespace hitstand_test
