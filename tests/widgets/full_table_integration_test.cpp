// The whole tavern table mid-round, built from the real widgets: both ID cards, the intent
// indicator, the pile displays with cards on the discard piles, the hit and stand buttons, a
// dialogue line, cards in play and in hand, and the card tooltip over a hovered card.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas_item.h"
#include "game/catalogue/card_art.h"
#include "game/catalogue/system_parameters.h"
#include "game/shell/hover_bubble.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace {

using engine::Vector2;
using hitstand_test::FullTable;
using hitstand_test::HeadlessGame;

constexpr Vector2 CANVAS{640, 360};

struct Box {
    Vector2 position;
    Vector2 size;
    bool inside(Vector2 area) const {
        return position.x >= 0 && position.y >= 0 && position.x + size.x <= area.x &&
               position.y + size.y <= area.y;
    }
    bool overlaps(const Box& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
};

Box card_box(const game::Card& card) {
    return {card.get_global_position(), game::SystemParameters::CARD_SIZE};
}

class FullTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(hitstand_test::load_card_art(game));
        table = std::make_unique<FullTable>(game);
        game.step();
    }

    // A round under way: the player has drawn three cards to 16 and holds two, the opponent has
    // one card in play; both sides have discarded from an earlier round.
    void deal_mid_round() {
        FullTable& t = *table;
        game.services().translation.load_csv_text(
            "keys,en\n"
            "FULL_TABLE_OPPONENT_NAME,Old Marlow\n"
            "FULL_TABLE_DIALOGUE,\"Ante up, friend. The house stands on seventeen.\"\n");
        t.player.id_card->initialise_id_card("PLAYER_NAME_FALLBACK", 0, 135, 24, 30, true, true);
        t.player.id_card->change_shieldpoints(6);
        t.player.id_card->advantage_counter->set_advantage(2);
        t.opponent.id_card->initialise_id_card("FULL_TABLE_OPPONENT_NAME", 3, 45, 38, 50, true,
                                               false);
        t.intent_indicator->stand_point = 4;
        t.intent_indicator->set_stand_point_text("17");

        t.fill_draw_pile(t.player, 9);
        t.fill_draw_pile(t.opponent, 12);
        t.put_on_discard(t.player, "009", {-3, 2});
        t.put_on_discard(t.player, "021", {2, -3});
        t.put_on_discard(t.opponent, "049", {1, 2});

        t.put_in_play(t.opponent, "036", {1, -2});
        t.put_in_play(t.player, "046", {0, 1});
        t.put_in_play(t.player, "018", {2, -3});
        t.put_in_play(t.player, "030", {-1, 2});
        t.put_in_hand("010");
        ace = t.put_in_hand("040");

        t.stand_button->set_clickability(true);
        game.step_for(2.5);
    }

    // Clicks a part of the card that no later card covers (with the default hover-click setting
    // the first click shows the tooltip) and waits for the tooltip.
    bool hover(game::Card& card, Vector2 at) {
        game.input().click(card.get_global_position() + at);
        const game::HoverBubble& bubble = *table->hover_panel->hover_bubble;
        for (int i = 0; i < 120; ++i) {
            game.step();
            if (bubble.is_visible() && bubble.is_opaque() && !bubble.is_layout_pending() &&
                bubble.delay_timer->is_stopped()) {
                game.step_for(0.5);  // the lift has settled
                return true;
            }
        }
        return false;
    }

    Box bubble_box() const {
        const game::HoverBubble& b = *table->hover_panel->hover_bubble;
        return {b.get_global_position(), b.box_size()};
    }

    HeadlessGame game;
    std::unique_ptr<FullTable> table;
    game::Card* ace = nullptr;
};

TEST_F(FullTableTest, TavernMidRoundWithTheTooltipOverAHandCard) {
    deal_mid_round();
    ASSERT_TRUE(hover(*ace, {10, 30}));
    EXPECT_EQ(table->hover_panel->get_top_card(), ace);
    // The opponent speaks while the player looks at the card (a click would dismiss the line).
    table->dialogue->set_dialogue_text("FULL_TABLE_DIALOGUE");
    game.step_for(1.5);
    ASSERT_TRUE(table->dialogue->showing_dialogue);
    expect_matches_golden(game.snapshot(), "widgets/full_table_tavern");
}

// The words drawn into the pictures follow the language chosen before the table is built: the
// mat's rules, the hit and stand buttons, the opponent's sign and the name on a card's banner.
class FullTableLanguageTest : public FullTableTest,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        game.services().translation.set_locale(GetParam());
        FullTableTest::SetUp();
    }
};

TEST_P(FullTableLanguageTest, TheTablesPicturedWordsAreInTheChosenLanguage) {
    deal_mid_round();
    table->put_in_play(table->opponent, "137", {2, 1});  // the Devil, named on its banner
    game.step_for(1.0);
    EXPECT_EQ(game.services().card_art()->loaded_language(), GetParam());
    expect_matches_golden(game.snapshot(), std::string("widgets/full_table_tavern_") + GetParam());
}

// A CJK language and a Cyrillic one.
INSTANTIATE_TEST_SUITE_P(Languages, FullTableLanguageTest, ::testing::Values("ja", "ru"),
                         [](const auto& info) { return std::string(info.param); });

// Every card of the table has its face from the art store, and the pile displays their backs.
TEST_F(FullTableTest, CardsAndPilesDrawTheirPictures) {
    deal_mid_round();
    for (auto* side : {table->player.side, table->opponent.side})
        for (game::Card* card : side->deck_storage)
            EXPECT_TRUE(card->card_art_sprite->get_texture() != nullptr) << card->card_id;
    EXPECT_TRUE(table->player.deck_display->card_back_texture != nullptr);
    EXPECT_TRUE(table->opponent.deck_display->card_back_texture != nullptr);
}

// Wherever the hovered card lies, the tooltip stays on the canvas, leaves the card itself
// visible and is drawn above the cards, the buttons and the dialogue box.
TEST_F(FullTableTest, TooltipStaysOnTheCanvasBesideItsCardAndOnTop) {
    deal_mid_round();
    struct Case {
        const char* what;
        game::Card* card;
        Vector2 at;
    };
    FullTable& t = *table;
    const Case cases[] = {
        {"hand card", ace, {10, 30}},
        {"last card of the player's play pile", t.player.side->play_pile.back(), {40, 40}},
        {"opponent's card in play", t.opponent.side->play_pile.back(), {28, 44}},
    };
    const int bubble_z = table->hover_panel->hover_bubble->get_effective_z_index();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.input().move_pointer({320, 130});  // the bare mat: no hover
        game.step_for(0.5);
        ASSERT_TRUE(hover(*c.card, c.at));
        EXPECT_EQ(table->hover_panel->get_top_card(), c.card);
        const Box bubble = bubble_box();
        EXPECT_TRUE(bubble.inside(CANVAS)) << bubble.position.x << "," << bubble.position.y << " "
                                           << bubble.size.x << "x" << bubble.size.y;
        Box lifted = card_box(*c.card);
        lifted.position = lifted.position + c.card->current_hover_offset;
        EXPECT_FALSE(bubble.overlaps(lifted));
        for (const engine::CanvasItem* other :
             {static_cast<const engine::CanvasItem*>(t.dialogue),
              static_cast<const engine::CanvasItem*>(t.hit_button),
              static_cast<const engine::CanvasItem*>(t.stand_button),
              static_cast<const engine::CanvasItem*>(c.card)})
            EXPECT_GT(bubble_z, other->get_effective_z_index()) << other->get_name();
    }
}

// The mat lies under everything: a click on a card, a button, a pile display or an ID card is
// not a click on the bare mat and must not toggle the pause menu; one on the bare mat does.
TEST_F(FullTableTest, OnlyAClickOnTheBareMatPauses) {
    deal_mid_round();
    FullTable& t = *table;
    struct Case {
        const char* what;
        Vector2 at;
    };
    const Case on_things[] = {
        {"hand card", ace->get_global_position() + Vector2(10, 30)},
        {"card in play", t.player.side->play_pile.front()->get_global_position() + Vector2(20, 40)},
        {"hit button", t.hit_button->get_global_position() + Vector2(40, 18)},
        {"stand button", t.stand_button->get_global_position() + Vector2(40, 18)},
        {"draw pile", t.player.deck_display->get_global_position() + Vector2(28, 60)},
        {"discard pile", t.opponent.discard_pile_position->get_global_position() + Vector2(28, 60)},
        {"opponent's ID card", t.opponent.id_card->get_global_position() + Vector2(60, 28)},
    };
    for (const Case& c : on_things) {
        SCOPED_TRACE(c.what);
        game.input().click(c.at);
        game.step_for(0.2);
        EXPECT_EQ(t.run->pause_calls, 0);
    }
    game.input().click({320, 130});
    game.step();
    EXPECT_EQ(t.run->pause_calls, 1);
}

}  // namespace
