/*
 * Runs a hover controller against fake items and real cards, and checks three results together:
 * the list of hovered instance ids, which item is lifted, and what the tooltip bubble shows. A
 * hover starts with enter() or a card's card_hover_started signal; the list and the lift change
 * within that call, while the bubble is visible at once but turns opaque after a delay. Tests
 * therefore step frames with step_until_shown() before they read the shown name. Tests that close
 * the gate do it through the world's interaction state, whose changes land on a step and not in
 * the call that asks.
 */
#include "game/shell/hover_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/effects/card_effect.h"
#include "game/encounter/deck_controller_view.h"
#include "game/shell/interaction_state.h"
#include "game/shell/navigation_interpreter.h"
#include "game/widgets/card.h"
#include "tests/support/fake_hover_item.h"

namespace {

using engine::Vector2;
using game::HoverController;
using game::InteractionState;
using hitstand_test::FakeHoverItem;
using hitstand_test::TooltipTestWorld;

// A bare table side: it joins the "deck_controller" group and owns a "ScoreCard" child, which is
// the node the score refresh callback is expected to receive for cards placed under it.
class TableSide : public game::DeckControllerView {
  public:
    explicit TableSide(std::string name) : game::DeckControllerView(std::move(name)) {
        add_to_group("deck_controller");
        make_child<engine::Node2D>("ScoreCard");
    }
    void check_and_update_moon_shroud_effect_status() override {}
};

// An effect that reports itself clickable and has a non-empty effect list; the glyph test gives it
// to a card in the play pile so that the exploit label appears.
class ClickableEffect : public game::CardEffect {
  public:
    ClickableEffect() {
        effects_list = {"clicked_effect"};
        can_be_clicked = true;
    }
};

// GoogleTest builds a new fixture, and so a new world, for every test; hovered entries and bubble
// state do not carry over from one to the next.
class HoverControllerTest : public ::testing::Test {
  protected:
    HoverController& controller() { return *world.controller; }
    game::HoverBubble& bubble() { return world.bubble(); }
    // Counts instead of searching because the list holds one entry per report: two enter() calls
    // on an item give 2. The item is dereferenced for its id, so it must still be alive.
    size_t entries_of(const engine::Node* item) {
        return std::count(controller().hovered_cards.begin(), controller().hovered_cards.end(),
                          item->get_instance_id());
    }
    std::string shown_name() { return bubble().name_label->get_parsed_text(); }
    // The request lands during the step, not in the setter, so the state is checked after it. A
    // failed ASSERT here returns from this helper only; the calling test goes on.
    void set_state(InteractionState::States s) {
        world.bed.interaction->set_interaction_state(s);
        world.step();
        ASSERT_EQ(world.bed.interaction->current_state, s);
    }

    TooltipTestWorld world;
};

// Hidden means three things at once: not visible, parked at HIDDEN_PARK and holding no card
// record. A click on a hovered card brings the bubble back to the same condition.
TEST_F(HoverControllerTest, TheBubbleStartsHiddenAboveTheCards) {
    EXPECT_EQ(bubble().get_name(), "HoverBubble");
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_EQ(bubble().get_z_index(), HoverController::BUBBLE_Z_INDEX);
    EXPECT_EQ(bubble().get_position(), game::HoverBubble::HIDDEN_PARK);
    EXPECT_FALSE(bubble().current_card_data);
}

TEST_F(HoverControllerTest, TheLaterChildOfOverlappingCardsIsOnTopAndLeavingItBringsTheOtherBack) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    a->card_name = "Card A";
    // B is added after A, so it has the greater child index and wins while both are hovered.
    FakeHoverItem* b = world.add_item("B", {120, 100});
    b->card_name = "Card B";

    a->enter();
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(shown_name(), "Card A");
    EXPECT_TRUE(a->lifted());

    b->enter();
    EXPECT_EQ(controller().hovered_cards.size(), 2u);
    EXPECT_EQ(controller().get_top_card(), b);
    // The lift moves from A to B inside the enter() call, but the bubble has to run its delay
    // again for the new record.
    EXPECT_FALSE(a->lifted());
    EXPECT_TRUE(b->lifted());
    EXPECT_FALSE(bubble().is_opaque());  // B's record waits for the delay
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(shown_name(), "Card B");
    // The bubble sits 61 to the right of the item's position and 10 above it: B at (120, 100)
    // gives (181, 90).
    EXPECT_EQ(bubble().get_position(), Vector2(120 + 61, 90));

    // A never left, so its entry is still in the list and it becomes the top card again without a
    // new enter(). Its tooltip goes through the delay like a fresh one.
    b->leave();
    EXPECT_FALSE(b->lifted());
    EXPECT_TRUE(a->lifted());
    EXPECT_EQ(controller().get_top_card(), a);
    EXPECT_FALSE(bubble().is_opaque());
    ASSERT_TRUE(world.step_until_shown());
    EXPECT_EQ(shown_name(), "Card A");
}

// High reports first and Low second, so a rule of "latest report wins" would pick Low; the child
// index decides instead.
TEST_F(HoverControllerTest, TheGreatestChildIndexWinsWhateverTheOrderOfArrival) {
    FakeHoverItem* low = world.add_item("Low", {100, 100});
    FakeHoverItem* high = world.add_item("High", {110, 100});
    high->enter();
    low->enter();
    EXPECT_EQ(controller().get_top_card(), high);
    EXPECT_TRUE(high->lifted());
    EXPECT_FALSE(low->lifted());

    // Equal indices (under two parents): the earliest in the list.
    auto* left = world.bed.game.tree().get_root()->make_child<engine::Node2D>("Left");
    auto* right = world.bed.game.tree().get_root()->make_child<engine::Node2D>("Right");
    FakeHoverItem* first = world.add_item("First", {300, 100}, right);
    FakeHoverItem* second = world.add_item("Second", {300, 100}, left);
    // Both earlier items leave first, so that the list holds just the two tied items when the tie
    // is tested.
    high->leave();
    low->leave();
    first->enter();
    second->enter();
    EXPECT_EQ(controller().get_top_card(), first);
}

TEST_F(HoverControllerTest, RereportingTheShownCardChangesNothingAndHoveringAgainShowsItAgain) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    a->enter();
    ASSERT_TRUE(world.step_until_shown());
    a->enter();
    EXPECT_TRUE(bubble().is_opaque());
    // A stopped timer shows that the second report of the shown card did not restart the delay,
    // although it did add a second entry.
    EXPECT_TRUE(bubble().delay_timer->is_stopped());
    EXPECT_EQ(entries_of(a), 2u);

    a->leave();
    // Two reports need two ends. After the second one the top card and the record are cleared, and
    // the next enter() starts over: visible, but not opaque until the delay has passed.
    a->leave();
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_FALSE(bubble().current_card_data);
    EXPECT_FALSE(controller().top_card);
    a->enter();
    EXPECT_TRUE(bubble().is_visible());
    EXPECT_FALSE(bubble().is_opaque());
    ASSERT_TRUE(world.step_until_shown());
}

TEST_F(HoverControllerTest, ARefusedStartLeavesNoEntryAndItsEndStillLowersAndRefreshes) {
    std::vector<engine::Node*> refreshed;
    // Replaces the controller's refresh callback with a recorder, so the test sees which node was
    // refreshed and how often.
    controller().update_score_visuals_only = [&](engine::Node& n) { refreshed.push_back(&n); };
    auto* side = world.bed.game.tree().get_root()->add_child(std::make_unique<TableSide>("Player"));
    FakeHoverItem* a = world.add_item("A", {100, 100}, side);

    set_state(InteractionState::States::NO_INTERACTION);
    // With the gate closed the start has no effect at all: no entry, no highlight call, no bubble
    // and no refresh.
    a->enter();
    EXPECT_TRUE(controller().hovered_cards.empty());
    EXPECT_TRUE(a->highlight_calls.empty());
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_TRUE(refreshed.empty());

    // The end is handled even though its start was refused: one highlight call with false and one
    // refresh of the side's ScoreCard. A card lifted before the gate closed can thus still be
    // lowered.
    a->leave();
    EXPECT_EQ(a->highlight_calls, std::vector<bool>{false});
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(refreshed[0], side->get_node("ScoreCard"));
    EXPECT_FALSE(bubble().is_visible());
}

TEST_F(HoverControllerTest, ACardReportedTwiceKeepsItsTooltipUntilBothReportsHaveEnded) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    a->enter();  // pointer
    a->enter();  // keyboard focus
    ASSERT_TRUE(world.step_until_shown());
    a->leave();
    EXPECT_EQ(entries_of(a), 1u);
    // Ten further frames give a wrongly scheduled hide time to show itself; one entry remains, so
    // the tooltip must stay opaque.
    world.step(10);
    EXPECT_TRUE(bubble().is_visible());
    EXPECT_TRUE(bubble().is_opaque());
    EXPECT_EQ(controller().get_top_card(), a);
    a->leave();
    EXPECT_EQ(entries_of(a), 0u);
    EXPECT_FALSE(bubble().is_visible());
    // An end without a start removes nothing and leaves the list alone.
    FakeHoverItem* b = world.add_item("B", {200, 100});
    a->enter();
    b->leave();
    EXPECT_EQ(entries_of(a), 1u);
    EXPECT_TRUE(bubble().is_visible());
}

TEST_F(HoverControllerTest, AClickHidesTheTooltipUntilTheNextHoverChange) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    FakeHoverItem* b = world.add_item("B", {300, 100});
    a->enter();
    ASSERT_TRUE(world.step_until_shown());
    // The click clears the bubble but not the hover: the entry, the top card and the lift all
    // stay, as the checks below show.
    a->click();
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_FALSE(bubble().current_card_data);
    EXPECT_EQ(bubble().get_position(), game::HoverBubble::HIDDEN_PARK);
    // The pointer rests on the card: nothing brings it back.
    world.step(30);
    EXPECT_FALSE(bubble().is_visible());
    EXPECT_EQ(entries_of(a), 1u);
    EXPECT_EQ(controller().get_top_card(), a);
    EXPECT_TRUE(a->lifted());
    // The next hover change does.
    b->enter();
    b->leave();
    EXPECT_TRUE(bubble().is_visible());
    ASSERT_TRUE(world.step_until_shown());
    // A was created without setting card_name, so the tooltip shows the fake item's default name
    // and not the node name "A".
    EXPECT_EQ(shown_name(), "Item");
}

// A pointer at rest brings no new hover: what the controller does for a card the pointer rests
// on while the gate is closed, and for one it comes to rest on before it is connected.
TEST_F(HoverControllerTest, AHoverThePointerBroughtWhileClosedBeginsOnceTheGateOpens) {
    world.bed.set_hover_clicks(false);
    const Vector2 point{120, 130};
    struct Case {
        const char* what;
        // Runs with the card under the resting pointer and the gate closed.
        std::function<void(game::Card&, HoverController&)> meanwhile;
        // Whether the hover held back by the closed gate should begin when the gate opens; it
        // gives the expected entry count, 1 or 0, and the expected is_focused.
        bool hovered_when_open;
    };
    const Case cases[] = {
        {"the pointer stays", [](game::Card&, HoverController&) {}, true},
        {"the screen ends the hover",
         [](game::Card& c, HoverController&) { c._on_HoverArea_mouse_exited(); }, false},
        {"the pointer leaves and comes back",
         [this, point](game::Card&, HoverController&) {
             // Each move gets its own step so that the hover area sees the pointer gone before it
             // returns; two moves within one frame could look like no movement.
             world.bed.game.input().move_pointer({500, 300});
             world.step();
             world.bed.game.input().move_pointer(point);
             world.step();
         },
         true},
        {"the pointer leaves",
         [this](game::Card&, HoverController&) {
             world.bed.game.input().move_pointer({500, 300});
             world.step();
         },
         false},
        {"the card is disconnected",
         [](game::Card& c, HoverController& h) { h.disconnect_item(c); }, false},
    };
    for (const Case& c : cases) {
        // The gate closes before the card exists, so the hover that the resting pointer causes is
        // refused and the entry count is 0 before the case runs.
        set_state(InteractionState::States::NO_INTERACTION);
        world.bed.game.input().move_pointer(point);
        game::Card* card = world.add_card("002", {100, 100});
        world.step();
        ASSERT_TRUE(card->hover_area->is_hovered()) << c.what;
        EXPECT_EQ(entries_of(card), 0u) << c.what;
        c.meanwhile(*card, controller());
        // Opening the gate is the trigger: no pointer movement happens here, so an entry found
        // afterwards comes from the hover that was held back.
        set_state(InteractionState::States::PLAYING);
        EXPECT_EQ(entries_of(card), c.hovered_when_open ? 1u : 0u) << c.what;
        EXPECT_EQ(card->is_focused, c.hovered_when_open) << c.what;
        // Ends the hover before the card is freed, so the next case starts without it. Where no
        // hover began, this end has no entry to remove.
        card->_on_HoverArea_mouse_exited();
        card->queue_free();
        world.step();
    }

    // Connected while the pointer already rests on it, the gate open: its hover begins at once.
    set_state(InteractionState::States::PLAYING);
    // This card comes from the test bed and is not yet connected to the controller, so the hover
    // area can register the pointer before connect_item() is called.
    game::Card* late = world.bed.add_card("003");
    late->set_position({100, 100});
    world.step();
    ASSERT_TRUE(late->hover_area->is_hovered());
    controller().connect_item(*late);
    EXPECT_EQ(entries_of(late), 1u);
    // Connected again while hovered: it does not stand in the list twice.
    controller().disconnect_item(*late);
    controller().connect_item(*late);
    EXPECT_EQ(entries_of(late), 1u);
}

TEST_F(HoverControllerTest, AFreedItemDropsOutOfTheList) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    FakeHoverItem* b = world.add_item("B", {120, 100});
    a->enter();
    b->enter();
    // The free takes effect during the step, and B never reports an end. Its entry must still be
    // gone once A has left, or the list would not be empty.
    b->queue_free();
    world.step();
    a->leave();
    EXPECT_TRUE(controller().hovered_cards.empty());
    EXPECT_FALSE(bubble().is_visible());
}

TEST_F(HoverControllerTest, OutsidePartsCanTestAndRemoveEntries) {
    FakeHoverItem* a = world.add_item("A", {100, 100});
    a->enter();
    a->enter();
    EXPECT_TRUE(controller().is_hovered(a));
    // One call removes all entries of the item: A was reported twice, and is_hovered() is false
    // afterwards. A null item is answered with false.
    controller().remove_hovered(a);
    EXPECT_FALSE(controller().is_hovered(a));
    EXPECT_FALSE(controller().is_hovered(nullptr));
}

TEST_F(HoverControllerTest, TheScoreIsRefreshedOnlyForTableCardsThatAreNotChoicesOrShrouded) {
    std::vector<engine::Node*> refreshed;
    controller().update_score_visuals_only = [&](engine::Node& n) { refreshed.push_back(&n); };
    auto* side = world.bed.game.tree().get_root()->add_child(std::make_unique<TableSide>("Player"));
    struct Case {
        const char* group;
        bool shrouded;
        size_t on_start;
        size_t on_end;
    };
    // A plain table card refreshes on both start and end, a choice on neither. A sleeve card or a
    // shrouded card skips the start but still refreshes on the end.
    for (const Case& c : {Case{"", false, 1, 1}, Case{"choices", false, 0, 0},
                          Case{"sleeve_cards", false, 0, 1}, Case{"", true, 0, 1}}) {
        FakeHoverItem* item = world.add_item("Item", {100, 100}, side);
        if (*c.group) item->add_to_group(c.group);
        item->card_shrouded = c.shrouded;
        // Cleared before the start and again before the end, so that each count covers one event.
        refreshed.clear();
        item->enter();
        EXPECT_EQ(refreshed.size(), c.on_start) << c.group << c.shrouded;
        refreshed.clear();
        item->leave();
        EXPECT_EQ(refreshed.size(), c.on_end) << c.group << c.shrouded;
        item->queue_free();
        world.step();
    }
}

TEST(CardTooltipKeywordsTest, RecordKeywordsThenFoilOriginAndSuit) {
    const std::vector<std::string> own = {"{burn}", "{card_187}"};
    // The order is fixed: the card's own keywords, then foil, origin and suit. An empty origin or
    // a null keyword list adds nothing, and the suit "special" gives no keyword.
    EXPECT_EQ(game::card_tooltip_keywords(&own, true, "001", "hearts"),
              (std::vector<std::string>{"{burn}", "{card_187}", "{foil}", "{origin}", "{hearts}"}));
    EXPECT_EQ(game::card_tooltip_keywords(nullptr, false, "", "all_suits_at_once"),
              std::vector<std::string>{"{all_suits_at_once}"});
    EXPECT_TRUE(game::card_tooltip_keywords(nullptr, false, "", "special").empty());
}

TEST_F(HoverControllerTest, RealCardsGetTheirKeywordBubbles) {
    struct Case {
        const char* id;
        bool foil;
        size_t bubbles;
    };
    // "074" is a special card without keywords, "002" has only its suit, "070" is special with
    // three keywords of its own.
    for (const Case& c : {Case{"074", false, 0}, Case{"002", false, 1}, Case{"070", false, 3},
                          Case{"001", true, 3}}) {
        game::Card* card = world.add_card(c.id, {100, 100});
        card->set_card_foil(c.foil);
        // The signal is emitted directly, so the result does not depend on where the pointer is.
        card->card_hover_started.emit(card);
        ASSERT_TRUE(world.step_until_shown()) << c.id;
        ASSERT_TRUE(bubble().current_card_data);
        const auto& kw = bubble().current_card_data->keywords;
        EXPECT_EQ(bubble().keyword_bubble_controller->bubbles().size(), c.bubbles) << c.id;
        EXPECT_EQ(std::count(kw.begin(), kw.end(), "{special}"), 0) << c.id;
        EXPECT_EQ(bubble().current_card_data->is_foil, c.foil);
        // rfind with start position 0 can match only at the very beginning, so this tests that the
        // name starts with "Foil ".
        if (c.foil) EXPECT_EQ(shown_name().rfind("Foil ", 0), 0u) << shown_name();
        card->card_hover_ended.emit(card);
        card->queue_free();
        world.step();
    }
}

TEST_F(HoverControllerTest, MouseGlyphsForExploitableAndHandCardsOfATableSide) {
    auto* side = world.bed.game.tree().get_root()->add_child(std::make_unique<TableSide>("Player"));
    game::Card* in_play = world.add_card("002", {100, 100}, side);
    in_play->card_effect_resource = std::make_unique<ClickableEffect>();
    // The card is put in the pile by hand as well as under the side. Play pile plus clickable
    // effect gives the exploit label; the sleeve pile below gives the play-from-hand label.
    side->play_pile.push_back(in_play);
    game::Card* in_hand = world.add_card("003", {200, 200}, side);
    side->sleeve_pile.push_back(in_hand);

    in_play->card_hover_started.emit(in_play);
    EXPECT_TRUE(in_play->navigation_interpreter->exploit_label()->is_visible());
    in_play->card_hover_ended.emit(in_play);
    EXPECT_FALSE(in_play->navigation_interpreter->input_glyph_sprite()->is_visible());

    in_hand->card_hover_started.emit(in_hand);
    EXPECT_TRUE(in_hand->navigation_interpreter->play_from_hand_label()->is_visible());
    EXPECT_TRUE(in_hand->navigation_interpreter->input_glyph_sprite()->is_visible());
}

}  // namespace
