// Hover, click, focus and movement of the card, and the land card.

#include <gtest/gtest.h>

#include "game/widgets/card.h"
#include "game/widgets/flying_icon.h"
#include "game/widgets/in_game_land_card.h"
#include "game/widgets/movement_handler.h"
#include "tests/support/fake_card_services.h"

namespace game {
namespace {

using engine::Vector2;
using hitstand_test::CardTestBed;

// The log records signals in the order they arrive, and the tests compare that order as well as
// the content. They clear the log between steps so that each comparison covers one action.
class CardHoverTest : public ::testing::Test {
  protected:
    CardTestBed bed;
    std::vector<std::string> log;

    // A card at (100, 100) whose signals go to the log; hover starts and ends lift and drop
    // it as the screen's tooltip would.
    Card* table_card() {
        Card* card = bed.add_card("001");
        card->set_position({100, 100});
        card->card_hover_started.connect([this](Card* c) {
            log.push_back("hover");
            // Highlighting also sets is_focused, and a focused card is the one that a release
            // clicks. Without this call the second click of the sequence test would not report
            // "clicked".
            c->highlight_card(true);
        });
        card->card_hover_ended.connect([this](Card* c) {
            log.push_back("end");
            c->highlight_card(false);
        });
        card->card_clicked.connect([this] { log.push_back("clicked"); });
        card->card_pressed.connect([this] { log.push_back("pressed"); });
        bed.game.step();
        return card;
    }
    void click_at(Vector2 p) {
        // One step follows each input, so its signals are in the log when the helper returns.
        bed.game.input().click(p);
        bed.game.step();
    }
    void move_to(Vector2 p) {
        bed.game.input().move_pointer(p);
        bed.game.step();
    }
};

TEST_F(CardHoverTest, HoverClickSequence) {
    Card* card = table_card();
    // With hover clicks on, moving the pointer over the card reports nothing. The first click
    // starts the hover and only the second one clicks.
    move_to({120, 140});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(card->hover_clicks_android);
    click_at({120, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "hover"}));
    EXPECT_TRUE(card->is_focused);
    log.clear();
    click_at({120, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "clicked"}));
    log.clear();
    move_to({10, 10});
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    log.clear();
    // Leaving ended the hover, so coming back starts the sequence over: the next click hovers
    // again instead of clicking.
    move_to({120, 140});
    EXPECT_TRUE(log.empty());
    click_at({120, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "hover"}));
}

TEST_F(CardHoverTest, WithoutHoverClicksThePointerHoversAndAReleaseClicks) {
    bed.set_hover_clicks(false);
    table_card();
    move_to({120, 140});
    EXPECT_EQ(log, std::vector<std::string>{"hover"});
    log.clear();
    click_at({120, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "clicked"}));
}

TEST_F(CardHoverTest, AReleaseOnAnUnfocusedCardEmitsOnlyThePress) {
    bed.set_hover_clicks(false);
    // The card is added without the handlers of table_card, so nothing highlights it when the
    // pointer arrives. It stays unfocused, and the release therefore gives no click.
    Card* card = bed.add_card("001");
    card->set_position({100, 100});
    int clicks = 0;
    card->card_clicked.connect([&] { ++clicks; });
    bed.game.step();
    move_to({120, 140});
    click_at({120, 140});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CardHoverTest, KeyboardInteractClicksEvenWhereAMouseClickIsRefused) {
    Card* card = table_card();
    // The focus is set by hand, so the refused mouse click below is due to the interaction state
    // and not to a missing focus.
    card->is_focused = true;
    bed.interaction->set_interaction_state(InteractionState::States::NO_INTERACTION);
    bed.game.step();
    card->sprite_clicked();
    EXPECT_TRUE(log.empty());
    card->_on_NavigationInterpreter_node_interacted_with();
    // The keyboard path reports the click before the press, the reverse of the mouse order.
    EXPECT_EQ(log, (std::vector<std::string>{"clicked", "pressed"}));
}

TEST_F(CardHoverTest, TheLiftRisesTenPixelsAndAnEarlyDropStartsWhereItGot) {
    Card* card = table_card();
    // The icon gives the controller a first child, whose visibility is checked once the card is
    // lifted.
    card->tiny_icon_controller->set_tiny_icon("132");
    card->highlight_card(true);
    EXPECT_EQ(card->get_z_index(), 1);
    bed.game.step_for(0.15);
    EXPECT_EQ(card->lift_on_hover->get_position(), Vector2(0, -10));
    EXPECT_EQ(card->shroud_lift_on_hover->get_position(), Vector2(0, -10));
    EXPECT_FLOAT_EQ(card->highlight_sprite->get_modulate().a, 1.0f);
    EXPECT_TRUE(
        static_cast<engine::CanvasItem*>(card->tiny_icon_controller->get_child(0))->is_visible());
    card->highlight_card(false);
    bed.game.step_for(0.4);
    EXPECT_EQ(card->lift_on_hover->get_position(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(card->highlight_sprite->get_modulate().a, 0.0f);
    EXPECT_EQ(card->get_z_index(), 0);

    card->highlight_card(true);
    // A single step of 0.03 seconds catches the lift on its way, well before its top at -10.
    bed.game.step(0.03);
    const double reached = card->current_hover_offset.y;
    card->highlight_card(false);
    bed.game.step(0.001);
    // The drop must start from the height reached. Had it started from the full lift, the offset
    // would be near -10 after this one millisecond.
    EXPECT_GT(card->current_hover_offset.y, -10 + 0.5);
    EXPECT_NEAR(card->current_hover_offset.y, reached, 1.0);
}

TEST_F(CardHoverTest, ARefusedHoverLeavesTheCardAtRestButRecordsTheRequest) {
    Card* card = table_card();
    bed.interaction->set_interaction_state(InteractionState::States::NO_INTERACTION);
    bed.game.step();
    // The refused request still marks the card as focused; only the lift is withheld.
    card->highlight_card(true);
    bed.game.step_for(0.2);
    EXPECT_TRUE(card->is_focused);
    EXPECT_EQ(card->lift_on_hover->get_position(), Vector2(0, 0));
}

// Seconds until the move reports.
double move_time(CardTestBed& bed, Card* card, Vector2 target, bool very_fast) {
    bool done = false;
    // The completion callback ends the loop, and the limit of two simulated seconds keeps a move
    // that never reports from hanging the test.
    card->movement_handler->move_card_to(
        target, very_fast, [&](Card*) { done = true; }, nullptr);
    double t = 0;
    while (!done && t < 2) {
        bed.game.step(0.001);
        t += 0.001;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(card->get_position(), target);
    return t;
}

TEST_F(CardHoverTest, MoveDurationsFollowTheSpeedAtTheCall) {
    struct Case {
        double speed;
        double normal, fast;
    };
    // The durations are 0.2 seconds and, for a very fast move, 0.1 seconds, each divided by the
    // speed. At 0.75 that gives about 0.267 and 0.133.
    for (Case c : {Case{1, 0.2, 0.1}, Case{2, 0.1, 0.05}, Case{0.75, 4.0 / 15, 2.0 / 15}}) {
        bed.set_animation_speed(c.speed);
        Card* card = bed.add_card("001");
        bed.silence();
        EXPECT_NEAR(move_time(bed, card, {200, 50}, false), c.normal, 0.003) << c.speed;
        EXPECT_EQ(bed.movement_channel_sound(), CardTestBed::sounds().SHOVE);
        // The second move goes back to x 20 because a move to the place where the card already
        // stands would end at once and measure nothing.
        EXPECT_NEAR(move_time(bed, card, {20, 50}, true), c.fast, 0.003) << c.speed;
    }
}

TEST_F(CardHoverTest, AMoveToWhereTheCardStandsCompletesAtOnceWithoutSound) {
    Card* card = bed.add_card("001");
    card->set_position({40, 40});
    bed.silence();
    int done = 0;
    card->movement_handler->movement_completed.connect([&](Card* c) {
        EXPECT_EQ(c, card);
        ++done;
    });
    card->movement_handler->move_card_to({40, 40});
    // No step runs between the call and this check, so the signal must come from inside
    // move_card_to. A caller has to connect its handler before it asks for the move.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bed.movement_channel_sound(), nullptr);
}

TEST_F(CardHoverTest, OverlappingMovesReportTogetherAndTheLastTargetWins) {
    Card* card = bed.add_card("001");
    MovementHandler* mover = card->movement_handler;
    std::vector<std::string> order;
    int public_signals = 0;
    mover->movement_completed.connect([&](Card*) { ++public_signals; });
    // The first move would end at 0.2 seconds. The second starts at 0.1 and ends at 0.3, so
    // nothing has been reported at 0.25 and both callbacks have run by 0.35, in the order of the
    // calls.
    mover->move_card_to(
        {300, 0}, false, [&](Card*) { order.push_back("first"); }, nullptr);
    bed.game.step_for(0.1);
    mover->move_card_to(
        {0, 200}, false, [&](Card*) { order.push_back("second"); }, nullptr);
    // The earlier move would have ended here; its end must not release the later move.
    bed.game.step_for(0.15);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(public_signals, 0);
    bed.game.step_for(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // The public signal is sent once for each move, even though both end together.
    EXPECT_EQ(public_signals, 2);
    EXPECT_EQ(card->get_position(), Vector2(0, 200));
}

TEST_F(CardHoverTest, AMoveOfACardOutsideTheTreeStartsWhenItEnters) {
    auto owned = bed.make_card("001");
    // The raw pointer stays valid after the card is handed to the tree, since only the ownership
    // moves.
    Card* card = owned.get();
    bool done = false;
    card->movement_handler->move_card_to(
        {50, 60}, false, [&](Card*) { done = true; }, nullptr);
    // Half a second is longer than a whole move takes, so a move that ran outside the tree would
    // be noticed here.
    bed.game.step_for(0.5);
    EXPECT_FALSE(done);
    bed.game.tree().get_root()->add_child(std::move(owned));
    bed.game.step_for(0.3);
    EXPECT_TRUE(done);
    EXPECT_EQ(card->get_position(), Vector2(50, 60));
}

TEST_F(CardHoverTest, AFlyingIconTakesItsTimeAtAnySpeedAndFreesItself) {
    bed.set_animation_speed(3);
    auto* icon = bed.game.tree().get_root()->make_child<FlyingIcon>();
    // The id is taken while the icon lives. After it frees itself the pointer must not be used,
    // but the id can still be asked about.
    const engine::ObjectId id = icon->get_instance_id();
    icon->set_icon("hearts");
    EXPECT_EQ(icon->get_frame(), 3);
    icon->set_position({10, 10});
    icon->set_target_position({70, 10});
    icon->start_tweening_to_target();
    // The icon flies from x 10 to x 70, so x 40 after 0.3 seconds is halfway. The whole flight
    // takes about 0.6 seconds, even though the animation speed is 3.
    bed.game.step_for(0.3);
    ASSERT_TRUE(engine::is_instance_valid(id));
    EXPECT_NEAR(icon->get_position().x, 40, 1.5);
    bed.game.step_for(0.35);
    EXPECT_FALSE(engine::is_instance_valid(id));
}

TEST_F(CardHoverTest, TheLandCardTakesOneClickPerPermission) {
    auto* land =
        bed.game.tree().get_root()->add_child(std::make_unique<InGameLandCard>(bed.services));
    land->set_position({200, 100});
    int clicks = 0;
    land->clicked.connect([&] { ++clicks; });
    bed.game.step();
    move_to({260, 140});
    EXPECT_TRUE(land->is_focused);
    bed.game.step_for(0.25);
    EXPECT_NEAR(land->highlight_sprite->get_modulate().a, 0.5, 0.01);
    // Permission has not been given yet, so this click on the focused card counts for nothing.
    click_at({260, 140});
    EXPECT_EQ(clicks, 0);
    land->clickable = true;
    // A click beside the card must not use up the permission given above.
    click_at({10, 10});
    EXPECT_EQ(clicks, 0);
    click_at({260, 140});
    // The first click takes the permission back, so this second one is not counted and the total
    // stays at 1.
    click_at({260, 140});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(land->clickable);
    move_to({10, 10});
    bed.game.step_for(0.25);
    EXPECT_NEAR(land->highlight_sprite->get_modulate().a, 0.0, 0.01);
}

}  // namespace
}  // namespace game
