/*
 * Builds a small run screen out of fakes and checks how the draw and discard pile displays look
 * and react. Pile changes come in through change_deck_size for the deck and
 * update_highlight_position for the discard, while focus and clicks go through each display's
 * navigation interpreter. A click that is allowed ends up as a recorded preview in the display's
 * fake overlay and as a seen flag in the tutorialisation dictionary, which in turn removes the
 * unread badge. The encounter count, the interaction state and the side's own effects decide
 * whether a badge or a reaction happens at all.
 */
#include "game/widgets/deck_display.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

#include "engine/input/hover_area.h"
#include "engine/render/nine_patch.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/discard_display.h"
#include "tests/support/fake_table_widgets.h"

namespace game {
namespace {

using hitstand_test::FakeChoiceController;
using hitstand_test::FakeDeckController;
using hitstand_test::FakeMacroController;
using hitstand_test::WidgetWorld;
using States = InteractionState::States;

// Looks at direct children only, so it finds backs and badges just as long as they are added
// straight to the display and not to a node below it.
int count_in_group(const engine::Node& node, std::string_view group) {
    int n = 0;
    for (engine::Node* c : node.get_children())
        n += c->is_in_group(group) ? 1 : 0;
    return n;
}

// A run screen with an encounter and its two sides, each with both displays.
class PileDisplayTest : public ::testing::Test {
  protected:
    // Plain pointers into the node tree, which owns the objects. An overlay pointer goes stale
    // once a test removes that overlay from its display.
    struct Side {
        FakeDeckController* side;
        DeckDisplay* deck;
        DiscardDisplay* discard;
        FakeChoiceController* deck_overlay;
        FakeChoiceController* discard_overlay;
    };

    // The order follows the tree: the run first, then the encounter with its macro_controller set,
    // and only then the sides, so that the displays find the whole chain above them. The closing
    // step gives the new nodes one frame before a test begins.
    void SetUp() override {
        run = world.root()->make_child<FakeMacroController>();
        auto* encounter = run->make_child<hitstand_test::FakeGameController>();
        encounter->macro_controller = run;
        player = make_side(*encounter, "Player", {100, 250});
        opponent = make_side(*encounter, "Opponent", {100, 20});
        world.step();
    }
    Side make_side(GameController& encounter, const char* name, engine::Vector2 at) {
        Side s{};
        s.side = encounter.make_child<FakeDeckController>(name);
        s.side->set_position(at);
        PileDisplayServices services{world.interaction_state};
        s.deck = s.side->make_child<DeckDisplay>(services);
        // The discard display sits in a holder 80 units to the right of the side, so its global
        // place differs from its local one. The overlay position check at the end of the highlight
        // test depends on that.
        auto* holder = s.side->make_child<engine::Node2D>("DiscardPilePosition");
        holder->set_position({80, 0});
        s.discard = holder->make_child<DiscardDisplay>(services);
        auto deck_overlay = std::make_unique<FakeChoiceController>();
        // The raw pointer has to be taken before the move, since the display becomes the owner and
        // the local unique_ptr is empty afterwards.
        s.deck_overlay = deck_overlay.get();
        s.deck->set_choice_controller(std::move(deck_overlay));
        auto discard_overlay = std::make_unique<FakeChoiceController>();
        s.discard_overlay = discard_overlay.get();
        s.discard->set_choice_controller(std::move(discard_overlay));
        return s;
    }
    // A flag that was never written reads as false, the same as one stored as false.
    bool flag(const char* name) {
        const engine::Variant* v = world.services.meta.tutorialisation_dict.find(name);
        return v != nullptr && v->as_bool(false);
    }

    WidgetWorld world;
    FakeMacroController* run = nullptr;
    Side player{};
    Side opponent{};
};

TEST_F(PileDisplayTest, BacksByPileSize) {
    struct Case {
        int cards, backs;
    };
    // The sizes sit on both sides of a change: 3 cards give 2 backs and 4 give 3, 6 give 3 and 7
    // give 4. The sizes from 12 up all stay at 5.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{6, 3},
                         Case{7, 4}, Case{12, 5}, Case{13, 5}, Case{40, 5}}) {
        SCOPED_TRACE(c.cards);
        EXPECT_EQ(DeckDisplay::backs_for(c.cards), c.backs);
        player.deck->change_deck_size(c.cards);
        // The same display goes through all the sizes, so this also shows that no backs are left
        // over from the size before.
        EXPECT_EQ(count_in_group(*player.deck, "deck_sprites"), c.backs);
        if (c.backs > 0) {
            // The top card lies 2 units higher for each back below it: 4 cards give 3 backs and a
            // y of -4.
            EXPECT_EQ(player.deck->card_pos, engine::Vector2(0, -2.0 * (c.backs - 1)));
            // The highlight reaches over the top back and is drawn over the backs.
            EXPECT_LE(player.deck->highlight_nine_patch_rect()->get_position().y,
                      player.deck->card_pos.y);
            EXPECT_EQ(player.deck->get_child(player.deck->get_child_count() - 1),
                      player.deck->nine_slice_pos_handler());
        }
        EXPECT_EQ(player.deck->click_sprite()->hovering_allowed, c.backs > 0);
    }
    player.deck->change_deck_size(40);
    EXPECT_EQ(player.deck->card_pos.y, -8);
}

TEST_F(PileDisplayTest, BadgesAppearFromTheirRoomOn) {
    // The discard badge waits for a card to land.
    run->state.encounter_count = 6;
    // Encounter 6 is late enough for both sides' badges, so the discard's missing one can only be
    // due to no card having landed.
    player.deck->change_deck_size(10);
    EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), 1);
    EXPECT_EQ(count_in_group(*player.discard, "unread_badge"), 0);
    struct Case {
        int count;
        bool player_badge, opponent_badge;
    };
    // The player's badges start at encounter 4 and the opponent's at 6. The first case steps back
    // from 6 to 3, so the badge already on the player's deck has to disappear again when the size
    // is reported.
    for (const Case c :
         {Case{3, false, false}, Case{4, true, false}, Case{5, true, false}, Case{6, true, true}}) {
        SCOPED_TRACE(c.count);
        run->state.encounter_count = c.count;
        player.deck->change_deck_size(10);
        opponent.deck->change_deck_size(10);
        EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), c.player_badge ? 1 : 0);
        EXPECT_EQ(count_in_group(*opponent.deck, "unread_badge"), c.opponent_badge ? 1 : 0);
        player.discard->update_highlight_position({3, -2});
        opponent.discard->update_highlight_position({1, 1});
        EXPECT_EQ(count_in_group(*player.discard, "unread_badge"), c.player_badge ? 1 : 0);
        EXPECT_EQ(count_in_group(*opponent.discard, "unread_badge"), c.opponent_badge ? 1 : 0);
        // The highlight follows the position passed in with the landed card.
        EXPECT_EQ(player.discard->highlight_sprite->get_position(), engine::Vector2(3, -2));
        player.discard->update_highlight_position({0, 0});
        opponent.discard->update_highlight_position({0, 0});
    }
    // No badge on an empty pile.
    player.deck->change_deck_size(0);
    EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), 0);
}

TEST_F(PileDisplayTest, RunScreenDisplayNeverCarriesABadgeNorOpensAPreview) {
    run->state.encounter_count = 9;
    // This display hangs directly on the run, with no encounter or side above it, and gets no
    // overlay.
    auto* display = run->make_child<DeckDisplay>(PileDisplayServices{world.interaction_state});
    world.step();
    EXPECT_FALSE(display->click_sprite()->hovering_allowed);
    display->change_deck_size(20);
    EXPECT_EQ(count_in_group(*display, "unread_badge"), 0);
    EXPECT_TRUE(display->click_sprite()->hovering_allowed);
    // The handler is called directly, past the click sprite; the test asks no more than that it
    // returns.
    display->_on_DeckDisplayClickSprite_sprite_clicked();
}

TEST_F(PileDisplayTest, ClickOpensAPreviewInCatalogueOrderAndClearsTheFlag) {
    run->state.encounter_count = 6;
    // The fake's pile and the size reported to the display are set separately, so a test has to
    // keep the two in step.
    player.side->draw_pile = FakeDeckController::cards(7);
    player.deck->change_deck_size(7);
    ASSERT_EQ(count_in_group(*player.deck, "unread_badge"), 1);
    ASSERT_FALSE(flag("draw_pile_seen"));
    player.deck->navigation_interpreter->interact_with_node();
    ASSERT_EQ(player.deck_overlay->previews.size(), 1u);
    const auto& p = player.deck_overlay->previews[0];
    EXPECT_EQ(p.origin, player.deck);
    EXPECT_EQ(p.card_count, 7u);
    EXPECT_TRUE(p.hide_order);
    EXPECT_TRUE(flag("draw_pile_seen"));
    EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), 0);
    // Seen for good: no badge comes back.
    player.deck->change_deck_size(7);
    EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), 0);

    // The flags are kept per side and per pile, so seeing the opponent's discard must leave the
    // player's discard_pile_seen unset.
    opponent.side->discard_pile = FakeDeckController::cards(2);
    opponent.discard->update_highlight_position({0, 0});
    ASSERT_EQ(count_in_group(*opponent.discard, "unread_badge"), 1);
    opponent.discard->navigation_interpreter->interact_with_node();
    ASSERT_EQ(opponent.discard_overlay->previews.size(), 1u);
    EXPECT_TRUE(opponent.discard_overlay->previews[0].hide_order);
    EXPECT_EQ(opponent.discard_overlay->previews[0].card_count, 2u);
    EXPECT_TRUE(flag("opponent_discard_pile_seen"));
    EXPECT_FALSE(flag("discard_pile_seen"));
}

TEST_F(PileDisplayTest, EmptyPileIsInertAndKeepsItsFlag) {
    // Late enough for badges, so it is the empty piles alone that keep the displays quiet here.
    run->state.encounter_count = 6;
    player.deck->change_deck_size(0);
    player.deck->navigation_interpreter->focus_node();
    EXPECT_FALSE(player.deck->is_focused);
    player.deck->navigation_interpreter->interact_with_node();
    player.discard->navigation_interpreter->interact_with_node();
    EXPECT_TRUE(player.deck_overlay->previews.empty());
    EXPECT_TRUE(player.discard_overlay->previews.empty());
    // A flag set by a click on nothing would later suppress the badge of a pile the player has
    // never looked into.
    EXPECT_FALSE(flag("draw_pile_seen"));
    EXPECT_FALSE(flag("discard_pile_seen"));
}

TEST_F(PileDisplayTest, WithoutAnOverlayAClickSaysSoOnceAndChangesNothing) {
    run->state.encounter_count = 6;
    // Takes the overlay out of the tree and destroys it at once, so player.deck_overlay and
    // player.discard_overlay must not be used in the rest of this test.
    player.deck->remove_child(player.deck->choice_controller()).reset();
    player.discard->remove_child(player.discard->choice_controller()).reset();
    world.step();
    player.side->draw_pile = FakeDeckController::cards(4);
    player.side->discard_pile = FakeDeckController::cards(4);
    player.deck->change_deck_size(4);
    player.discard->update_highlight_position({0, 0});
    ASSERT_EQ(count_in_group(*player.deck, "unread_badge"), 1);
    ASSERT_EQ(count_in_group(*player.discard, "unread_badge"), 1);
    std::vector<std::string> errors;
    {
        // The inner block limits the capture to the clicks. Errors arrive in click order, the
        // deck's before the discard's, which the checks by index rely on.
        engine::LogCapture capture([&](std::string_view line, bool is_error) {
            if (is_error) errors.emplace_back(line);
        });
        // The second round must add no message, and since no preview opened, flags and badges must
        // stay as they were.
        for (int i = 0; i < 2; ++i) {
            player.deck->navigation_interpreter->interact_with_node();
            player.discard->navigation_interpreter->interact_with_node();
        }
    }
    ASSERT_EQ(errors.size(), 2u);  // once for each display
    EXPECT_NE(errors[0].find("DeckDisplay"), std::string::npos);
    EXPECT_NE(errors[1].find("DiscardDisplay"), std::string::npos);
    EXPECT_FALSE(flag("draw_pile_seen"));
    EXPECT_FALSE(flag("discard_pile_seen"));
    EXPECT_EQ(count_in_group(*player.deck, "unread_badge"), 1);
    EXPECT_EQ(count_in_group(*player.discard, "unread_badge"), 1);
}

TEST_F(PileDisplayTest, MoonShroudBlocksTheDrawDisplayOnly) {
    // The effect belongs to the side that both displays share, yet it may stop only the deck's
    // preview.
    player.side->moon_shroud_effect_active = true;
    player.side->draw_pile = FakeDeckController::cards(5);
    player.side->discard_pile = FakeDeckController::cards(5);
    player.deck->change_deck_size(5);
    player.deck->navigation_interpreter->interact_with_node();
    EXPECT_TRUE(player.deck_overlay->previews.empty());
    player.discard->navigation_interpreter->interact_with_node();
    EXPECT_EQ(player.discard_overlay->previews.size(), 1u);
}

TEST_F(PileDisplayTest, NoReactionOutsidePlayingAndPeeking) {
    player.side->draw_pile = FakeDeckController::cards(5);
    player.side->discard_pile = FakeDeckController::cards(5);
    player.deck->change_deck_size(5);
    // Both piles hold cards, so the state alone is what blocks focus and clicks. The previews are
    // checked once after the loop and cover the clicks made in all four states.
    for (States s :
         {States::CHOOSING, States::PREVIEWING, States::PAUSED, States::NO_INTERACTION}) {
        SCOPED_TRACE(to_string(s));
        world.set_state(s);
        player.deck->navigation_interpreter->focus_node();
        player.discard->navigation_interpreter->focus_node();
        EXPECT_FALSE(player.deck->is_focused);
        EXPECT_FALSE(player.discard->is_focused);
        player.deck->navigation_interpreter->interact_with_node();
        player.discard->navigation_interpreter->interact_with_node();
    }
    EXPECT_TRUE(player.deck_overlay->previews.empty());
    EXPECT_TRUE(player.discard_overlay->previews.empty());
    // The same calls on the same deck now work, which shows that the earlier refusals left nothing
    // blocked behind.
    world.set_state(States::PEEKING);
    player.deck->navigation_interpreter->focus_node();
    EXPECT_TRUE(player.deck->is_focused);
    player.deck->navigation_interpreter->interact_with_node();
    EXPECT_EQ(player.deck_overlay->previews.size(), 1u);
}

TEST_F(PileDisplayTest, HighlightFadesAndAChoiceReturnsToPlaying) {
    player.deck->change_deck_size(5);
    DeckDisplayClickSprite* sprite = player.deck->click_sprite();
    player.deck->navigation_interpreter->focus_node();
    world.run_for(0.1, 0.05);
    world.step(0.01);
    // The highlight's alpha has to match the hover amount, both halfway through the fade in and
    // after the fade out has finished.
    EXPECT_DOUBLE_EQ(sprite->current_hover_amount, 0.5);
    EXPECT_FLOAT_EQ(player.deck->nine_slice_pos_handler()->get_modulate().a, 0.5f);
    player.deck->navigation_interpreter->unfocus_node();
    world.run_for(0.3, 0.05);
    world.step(0.01);
    EXPECT_DOUBLE_EQ(sprite->current_hover_amount, 0.0);
    EXPECT_FLOAT_EQ(player.deck->nine_slice_pos_handler()->get_modulate().a, 0.0f);

    // CHOOSING is forced by hand, so PLAYING at the end can only come from the emitted choice. Two
    // frames are allowed for the change.
    world.set_state(States::CHOOSING);
    player.deck_overlay->choice_made.emit(0);
    world.step();
    world.step();
    EXPECT_EQ(world.interaction_state.current_state, States::PLAYING);
    // The overlays are shifted back by the display's own position (the discard display's
    // global one).
    EXPECT_EQ(player.deck_overlay->get_position(), -player.deck->get_position());
    EXPECT_EQ(player.discard_overlay->get_global_position(), engine::Vector2(0, 0));
}

TEST(PileDisplayServicesTest, FromCurrentTakesTheAttachedTreeServices) {
    WidgetWorld world;
    // Has to come before from_current(), which reads the services attached to the current tree.
    // Comparing addresses shows that the same objects are handed on and not others of equal value.
    world.services.attach(world.tree);
    const PileDisplayServices s = PileDisplayServices::from_current();
    EXPECT_EQ(&s.interaction_state, world.services.interaction_state());
    EXPECT_EQ(s.cursor, world.services.cursor());
    EXPECT_EQ(s.card_art, world.services.card_art());
    EXPECT_EQ(s.navigation_glyphs, world.services.navigation_glyphs());
    // Built without wiring, a display answers to the services' interaction state.
    auto* display = world.root()->make_child<DeckDisplay>();
    EXPECT_NE(display->click_sprite(), nullptr);
}

}  // namespace
}  // namespace game
