#include "game/shell/navigation_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/render/sprite.h"
#include "tests/shell/navigation_fixture.h"

namespace {

using game::NavigationModes;
using hitstand_test::FakeCard;
using hitstand_test::FakeTableSide;
using hitstand_test::FakeThing;
using hitstand_test::NavigationFixture;
using Strings = std::vector<std::string>;

// --- an encounter table: the player's side with cards in play and in the hand, hit and stand ---

class EncounterTable : public NavigationFixture {
  protected:
    EncounterTable() {
        navigation->on_MacroController_encounter_started();
        side = tree.get_root()->add_child(std::make_unique<FakeTableSide>("Player"));
        play_a = card("PlayA", {150, 160}, side->play_pile);
        play_b = card("PlayB", {220, 160}, side->play_pile);
        hand_a = card("HandA", {150, 290}, side->sleeve_pile);
        hand_b = card("HandB", {220, 290}, side->sleeve_pile);
        drawn = card("InDrawPile", {10, 160}, side->draw_pile);
        hit = thing("Hit", {560, 150}, {"hit_button"});
        stand = thing("Stand", {560, 200}, {"stand_button"});
        tree.step(FRAME);
    }
    FakeCard* card(const std::string& name, engine::Vector2 position,
                   std::vector<game::Card*>& pile) {
        auto* c = side->add_child(std::make_unique<FakeCard>(&log, resources, name));
        join(c, position);
        pile.push_back(c);
        return c;
    }

    FakeTableSide* side = nullptr;
    FakeCard *play_a = nullptr, *play_b = nullptr, *hand_a = nullptr, *hand_b = nullptr,
             *drawn = nullptr;
    FakeThing *hit = nullptr, *stand = nullptr;
};

TEST_F(EncounterTable, ActsOnlyAtRelease) {
    input_driver.press_action("move_right");
    input_driver.press_key(engine::key::RIGHT, /*echo=*/true);
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "<none>");
    EXPECT_EQ(navigation->current_navigation_mode, NavigationModes::MOUSE);
    input_driver.release_action("move_right");
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "Hit");
    EXPECT_EQ(navigation->current_navigation_mode, NavigationModes::KEYBOARD);
}

TEST_F(EncounterTable, StickStepsOnlyAtFullDeflectionAndOncePerPush) {
    input_driver.pad_axis(engine::PadAxis::LeftX, 0.99);
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "<none>");
    EXPECT_EQ(navigation->current_navigation_mode, NavigationModes::MOUSE);

    input_driver.pad_axis(engine::PadAxis::LeftX, 1.0);
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "Hit");
    input_driver.pad_axis(engine::PadAxis::LeftX, 0.0);  // letting go makes no step
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "Hit");
    input_driver.pad_axis(engine::PadAxis::RightX, 1.0);  // only the left stick counts
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "Hit");
    input_driver.pad_axis(engine::PadAxis::LeftY, 1.0);  // down from hit: stand
    tree.step(FRAME);
    EXPECT_EQ(focused_name(), "Stand");
}

TEST_F(EncounterTable, FirstStepEitherWayLandsOnTheHitButton) {
    release("move_left");
    EXPECT_EQ(focused_name(), "Hit");
    EXPECT_EQ(log.take(), Strings{"Hit:focused"});
}

TEST_F(EncounterTable, HitAndStandAreNeverHorizontalNeighbours) {
    release("move_right");  // hit
    Strings seen;
    for (int i = 0; i < 4; ++i) {
        release("move_right");
        seen.push_back(focused_name());
    }
    // The middle track in column order: PlayA, PlayB, Hit (stand left out from hit).
    EXPECT_EQ(seen, (Strings{"PlayA", "PlayB", "Hit", "PlayA"}));
    navigation->clear_currently_focused_node();
    release("move_down");  // from nothing down lands on the stand button
    ASSERT_EQ(focused_name(), "Stand");
    release("move_left");  // the middle track without the hit button: PlayA, PlayB, Stand
    EXPECT_EQ(focused_name(), "PlayB");
    release("move_right");
    EXPECT_EQ(focused_name(), "Hit");
}

TEST_F(EncounterTable, HandCardStepsUpOrDownToStand) {
    for (const char* action : {"move_up", "move_down"}) {
        release("move_down");  // nothing focused: down lands on the stand button
        release("move_down");  // stand -> the bottom track, the hand card nearest in x
        ASSERT_EQ(focused_name(), "HandB") << action;
        release(action);
        EXPECT_EQ(focused_name(), "Stand") << action;
        navigation->clear_currently_focused_node();
    }
}

TEST_F(EncounterTable, CardsOutsidePlayAndHandNeverTakeFocus) {
    release("move_right");
    for (int i = 0; i < 6; ++i) {
        release("move_right");
        EXPECT_NE(focused_name(), "InDrawPile");
    }
}

TEST_F(EncounterTable, InteractAndTheHitAndStandActions) {
    release("interact");  // no focus: only keyboard mode
    EXPECT_EQ(navigation->current_navigation_mode, NavigationModes::KEYBOARD);
    EXPECT_TRUE(log.take().empty());
    release("move_right");
    release("move_right");
    release("interact");
    EXPECT_EQ(log.take(),
              (Strings{"Hit:focused", "Hit:unfocused", "PlayA:focused", "PlayA:interacted"}));
    release("hit");
    EXPECT_EQ(focused_name(), "<none>");
    EXPECT_EQ(log.take(), Strings{"PlayA:unfocused"});
}

TEST_F(EncounterTable, StateChangeDropsTheFocusAndHidesTheTextTooltip) {
    release("move_right");
    release("move_right");
    ASSERT_EQ(focused_name(), "PlayA");
    cursor->activate_hover_with_text("tip", {10, 10});
    log.take();
    set_state(States::NO_INTERACTION);
    EXPECT_EQ(focused_name(), "<none>");
    EXPECT_EQ(log.take(), Strings{"PlayA:unfocused"});
    EXPECT_FALSE(cursor->is_tooltip_shown());

    // Nothing is hoverable now: a step finds no candidates, glyphs go, the focus stays none.
    hit->navigation_interpreter->show_input_glyph();
    release("move_right");
    EXPECT_EQ(focused_name(), "<none>");
    EXPECT_FALSE(hit->navigation_interpreter->input_glyph_sprite()->is_visible());
}

// While a choice or a preview is open every node counts as top track and horizontal steps walk
// the top track, so they reach only the offered cards; in other states tracks follow position
// and piles again.
using OfferState = game::InteractionState::States;

struct OfferRow {
    OfferState state;
    const char* overlay;  // the offers' parent
    const char* track_of_table_card;
    const char* track_of_offer;
    Strings walk;  // three steps right from no focus
};

class TopTrackWhileOffering : public EncounterTable,
                              public ::testing::WithParamInterface<OfferRow> {};

TEST_P(TopTrackWhileOffering, WalksTheTracksOfTheState) {
    const OfferRow& row = GetParam();
    auto* overlay = tree.get_root()->make_child<engine::Node2D>(row.overlay);
    auto* first = overlay->add_child(std::make_unique<FakeCard>(&log, resources, "OfferA"));
    auto* second = overlay->add_child(std::make_unique<FakeCard>(&log, resources, "OfferB"));
    join(second, {300, 135}, {"choices"});
    join(first, {200, 135}, {"choices"});
    if (row.state != States::PLAYING) set_state(row.state);
    EXPECT_EQ(navigation->get_current_auto_track_of_node(play_a), row.track_of_table_card);
    EXPECT_EQ(navigation->get_current_auto_track_of_node(first), row.track_of_offer);
    Strings seen;
    for (int i = 0; i < 3; ++i) {
        release("move_right");
        seen.push_back(focused_name());
    }
    EXPECT_EQ(seen, row.walk);
}

INSTANTIATE_TEST_SUITE_P(
    ByState, TopTrackWhileOffering,
    ::testing::Values(
        OfferRow{OfferState::CHOOSING,
                 "CardChoiceController",
                 "top_track",
                 "top_track",
                 {"OfferA", "OfferB", "OfferA"}},
        OfferRow{OfferState::PREVIEWING,
                 "PreviewChoiceController",
                 "top_track",
                 "top_track",
                 {"OfferA", "OfferB", "OfferA"}},
        // Peeking: the offers cannot be hovered and the play pile is the middle track.
        OfferRow{OfferState::PEEKING,
                 "CardChoiceController",
                 "middle_track",
                 "middle_track",
                 {"PlayA", "PlayB", "PlayA"}},
        // Playing: the offers lie in the middle track by position, beside the play pile and
        // the buttons; the first step goes to hit.
        OfferRow{OfferState::PLAYING,
                 "CardChoiceController",
                 "middle_track",
                 "middle_track",
                 {"Hit", "PlayA", "OfferA"}}),
    [](const ::testing::TestParamInfo<OfferRow>& info) {
        switch (info.param.state) {
            case OfferState::CHOOSING:
                return std::string("Choosing");
            case OfferState::PREVIEWING:
                return std::string("Previewing");
            case OfferState::PEEKING:
                return std::string("Peeking");
            default:
                return std::string("Playing");
        }
    });

TEST_F(EncounterTable, FreedFocusCountsAsNoFocus) {
    release("move_right");
    release("move_right");
    ASSERT_EQ(focused_name(), "PlayA");
    side->play_pile.erase(side->play_pile.begin());
    play_a->queue_free();
    tree.step(FRAME);
    log.take();
    release("move_right");
    EXPECT_EQ(focused_name(), "Hit");
    EXPECT_EQ(log.take(), Strings{"Hit:focused"});
}

TEST_F(EncounterTable, StickAtFullDeflectionBackwardsStepsLeftAndUp) {
    struct Step {
        engine::PadAxis axis;
        double value;
        const char* focused;
    };
    const Step steps[] = {
        {engine::PadAxis::LeftX, -0.99, "<none>"},  // short of full deflection: nothing
        {engine::PadAxis::LeftX, -1.0, "Hit"},      // left from nothing: the hit button
        {engine::PadAxis::LeftX, -1.0, "PlayB"},    // left along the middle track
        {engine::PadAxis::LeftY, 1.0, "HandB"},     // down to the hand: nearest in x
        {engine::PadAxis::LeftY, -1.0, "Stand"},    // up from the hand: the stand button
        {engine::PadAxis::LeftY, -1.0, "Stand"},    // up into the empty top track: it stays
        {engine::PadAxis::LeftX, -1.0, "PlayB"},    // left of the stand button, hit left out
        {engine::PadAxis::LeftY, -0.5, "PlayB"},
    };
    for (const Step& step : steps) {
        input_driver.pad_axis(step.axis, step.value);
        tree.step(FRAME);
        EXPECT_EQ(focused_name(), step.focused) << step.value;
    }
}

// A node that is both the hit and the stand button leaves the candidates with the other button's
// group: the step then starts as from nothing, alone or among others.
class BothButtons : public NavigationFixture {
  protected:
    BothButtons() {
        navigation->on_MacroController_encounter_started();
        both = thing("Both", {560, 150}, {"hit_button", "stand_button"});
        tree.step(FRAME);
    }
    FakeThing* both = nullptr;
};

TEST_F(BothButtons, AloneItKeepsTheFocus) {
    release("move_right");
    ASSERT_EQ(focused_name(), "Both");
    release("move_right");
    EXPECT_EQ(focused_name(), "Both");
    release("move_left");
    EXPECT_EQ(focused_name(), "Both");
}

TEST_F(BothButtons, AmongOthersTheStepStartsFromNothing) {
    thing("Left", {100, 150});
    thing("Right", {300, 150});
    tree.step(FRAME);
    release("move_right");
    ASSERT_EQ(focused_name(), "Both");
    release("move_right");
    EXPECT_EQ(focused_name(), "Left");
    navigation->clear_currently_focused_node();
    release("move_left");
    ASSERT_EQ(focused_name(), "Both");
    release("move_left");
    EXPECT_EQ(focused_name(), "Right");
}

// The pause menu over an encounter: every hoverable node is a candidate; horizontal steps walk
// reading order, vertical ones start in column order.
class PausedEncounter : public EncounterTable {
  protected:
    PausedEncounter() {
        auto* menu = tree.get_root()->make_child<engine::Node2D>("PauseMenu");
        thing(menu, "Resume", {320, 100});
        thing(menu, "Settings", {320, 150});
        thing(menu, "Quit", {320, 200});
        thing(menu, "Back", {200, 150});
        tree.set_paused(true);
        set_state(States::PAUSED);
    }
};

TEST_F(PausedEncounter, StepsWalkThePauseMenuOnly) {
    EXPECT_EQ(walk("move_right", 5, " "), "Resume Back Settings Quit Resume ");
    navigation->clear_currently_focused_node();
    EXPECT_EQ(walk("move_left", 2, " "), "Quit Settings ");
    navigation->clear_currently_focused_node();
    // From nothing the first in column order, then the nearest in x, ties by column order.
    EXPECT_EQ(walk("move_down", 3, " "), "Back Resume Settings ");
}

// --- track layout outside an encounter ---

class TrackLayout : public NavigationFixture {};

TEST_F(TrackLayout, TrackLimitsBelongToTheMiddle) {
    const std::pair<double, const char*> rows[] = {
        {99.5, "top_track"}, {100, "middle_track"}, {300, "middle_track"}, {300.5, "bottom_track"}};
    for (auto [y, track] : rows) {
        FakeThing* t = thing("T", {10, y});
        EXPECT_EQ(navigation->get_current_auto_track_of_node(t), track) << y;
    }
    EXPECT_EQ(navigation->get_current_auto_track_of_node(nullptr), "middle_track");
}

TEST_F(TrackLayout, VerticalStepGoesToTheNearestXWithTiesByReadingOrder) {
    thing("Start", {300, 200});
    thing("FarLeft", {100, 50});
    thing("LowRight", {340, 60});
    thing("HighLeft", {260, 40});  // as near as LowRight, and higher: wins
    thing("LowLeft", {260, 60});
    tree.step(FRAME);
    release("move_right");
    ASSERT_EQ(focused_name(), "Start");
    release("move_up");
    EXPECT_EQ(focused_name(), "HighLeft");
    release("move_up");  // within the top track, the nearest other one
    EXPECT_EQ(focused_name(), "LowLeft");
}

TEST_F(TrackLayout, AThingAloneInItsTrackKeepsTheFocus) {
    thing("Alone", {300, 50});
    tree.step(FRAME);
    release("move_up");  // from nothing: no hit button, the first candidate
    ASSERT_EQ(focused_name(), "Alone");
    release("move_up");
    EXPECT_EQ(focused_name(), "Alone");
}

TEST_F(TrackLayout, SettingsNodeIsACandidateOfEveryTrack) {
    thing("Top", {100, 50});
    thing("Bottom", {100, 320});
    thing("Settings", {600, 10}, {"settings_node"});
    tree.step(FRAME);
    release("move_down");  // the bottom track in reading order: Settings (y 10), Bottom
    ASSERT_EQ(focused_name(), "Settings");
    release("move_right");  // the settings node lies in the top track by position
    EXPECT_EQ(focused_name(), "Top");
    release("move_right");
    EXPECT_EQ(focused_name(), "Settings");
}

TEST_F(TrackLayout, EqualPositionsKeepGroupOrder) {
    thing("Second", {100, 200});
    thing("First", {100, 200});
    thing("Third", {100, 200});
    tree.step(FRAME);
    Strings seen;
    for (int i = 0; i < 4; ++i) {
        release("move_right");
        seen.push_back(focused_name());
    }
    EXPECT_EQ(seen, (Strings{"Second", "First", "Third", "Second"}));
}

TEST_F(TrackLayout, GroupActionPressesEveryVisibleHoverableMember) {
    thing("Deck", {10, 10}, {"view_my_deck"});
    thing("RelicA", {10, 60}, {"view_my_deck"});
    FakeThing* hidden = thing("RelicB", {10, 90}, {"view_my_deck"});
    hidden->hide();
    thing("Other", {200, 200});
    tree.step(FRAME);
    release("move_right");
    ASSERT_EQ(focused_name(), "Other");
    log.take();
    release("view_my_deck");
    EXPECT_EQ(log.take(), (Strings{"Deck:interacted", "RelicA:interacted"}));
    EXPECT_EQ(focused_name(), "Other");
}

// --- a grid menu ---

class GridMenu : public NavigationFixture {
  protected:
    GridMenu() {
        navigation->set_grid_mode(true);
        // Two rows of three.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                thing(std::string(1, static_cast<char>('A' + row * 3 + col)),
                      {100.0 + 100 * col, 100.0 + 100 * row});
        tree.step(FRAME);
    }
};

TEST_F(GridMenu, RightWalksReadingOrderAndWraps) {
    EXPECT_EQ(walk("move_right", 7), "ABCDEFA");
}

TEST_F(GridMenu, LeftFromNothingTakesTheLast) {
    EXPECT_EQ(walk("move_left", 3), "FED");
}

TEST_F(GridMenu, DownWalksColumnOrderAndWraps) {
    EXPECT_EQ(walk("move_down", 7), "ADBECFA");
    EXPECT_EQ(walk("move_up", 2), "FC");
}

// --- a settings panel over the paused game ---

class SettingsPanel : public NavigationFixture {
  protected:
    SettingsPanel() {
        auto* panel = tree.get_root()->make_child<engine::Node2D>("SettingsPopOver");
        auto* left = panel->make_child<engine::Node2D>("ControlLeft");
        thing(panel, "Close", {600, 20});
        thing(left, "MusicDown", {200, 150});
        thing(left, "SoundDown", {200, 180});
        thing("TableCard", {300, 150});  // under the pause: not hoverable
        tree.set_paused(true);
        set_state(States::PAUSED);
    }
};

TEST_F(SettingsPanel, NavigatesWhilePausedOverEveryPanelNode) {
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        release("move_down");
        seen += focused_name() + " ";
    }
    // From nothing the first in reading order, then the nearest in x each time.
    EXPECT_EQ(seen, "Close MusicDown SoundDown MusicDown ");
}

TEST_F(SettingsPanel, ArrowsStayLiveInNoInteraction) {
    set_state(States::NO_INTERACTION);
    release("move_right");
    EXPECT_EQ(focused_name(), "MusicDown");
}

}  // namespace
