/*
 * Compares drawn ID cards and intent indicators with stored golden images. Each test builds its
 * nodes under the world's root, runs the world for a fixed time and draws the whole tree. The
 * picture depends on how far the animations have got, so the run times are as much a part of the
 * expectation as the values.
 */
#include <gtest/gtest.h>

#include "engine/render/canvas.h"
#include "engine/render/color_rect.h"
#include "engine/render/renderer.h"
#include "game/widgets/id_card.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/fake_encounter_for_id_card.h"
#include "tests/support/golden.h"

namespace {

using id_card_test::FakeEncounter;
using id_card_test::FakeSide;
using id_card_test::IDCardWorld;

engine::Image draw(IDCardWorld& world) {
    engine::Canvas canvas;
    canvas.clear(engine::Color::hex_rgb(0x2f5a46));
    engine::draw_tree(*world.root(), canvas);
    return canvas.image();
}

// Player cards (left) and opponent cards (right) at full, low and zero hit points, with shield.
TEST(IDCardGolden, PlayerAndOpponentAtFullLowAndZeroHitPoints) {
    IDCardWorld world;
    world.services.translation.load_csv_text("keys,en\nTEST_OPPONENT_NAME,Big Sal\n");
    world.services.settings.set_setting("hair_index", 3);
    world.services.settings.set_setting("hat_index", 1);
    world.services.settings.set_setting("glasses_index", 1);
    world.services.settings.set_setting("clothes_index", 4);
    const int hp[] = {30, 9, 0};
    // Opponents have twice the player's numbers, so the rows show 30, 9 and 0 of 30 beside 60, 18
    // and 0 of 60.
    for (int row = 0; row < 3; ++row) {
        for (int side = 0; side < 2; ++side) {
            auto* parent = world.root()->make_child<FakeSide>(side == 0 ? "Player" : "Opponent");
            auto* card = parent->make_child<game::IDCard>(world.widget_services());
            card->set_position({40.0 + side * 300, 40.0 + row * 105});
            card->portrait_sprite->update_frames();
            if (side == 0)
                card->initialise_id_card("PLAYER_NAME_FALLBACK", 0, 1250, hp[row], 30, true, true);
            else
                card->initialise_id_card("TEST_OPPONENT_NAME", 5 + row * 7, 45, hp[row] * 2, 60,
                                         true, false);
            card->change_shieldpoints(row == 0 ? 12 : 4);
            if (side == 0) card->advantage_counter->set_advantage(3 + row);
        }
    }
    // Long enough for the counters to settle, so the picture shows final values.
    world.run_for(3.0);
    expect_matches_golden(draw(world), "widgets/id_card_states");
}

// Mid-animation: a heal label, a spinning chip count, a shield gain, a cannot-pay message and a
// damage sword in flight.
TEST(IDCardGolden, CountersMidAnimation) {
    IDCardWorld world;
    auto* parent = world.root()->make_child<FakeSide>("Player");
    auto* card = parent->make_child<game::IDCard>(world.widget_services());
    card->set_position({200, 150});
    card->initialise_id_card("PLAYER_NAME_FALLBACK", 0, 50, 12, 30, true, true);
    world.run_for(0.5);
    // These changes start together with no step between them, so 0.2 seconds later all of them are
    // caught partway. A longer wait would change the picture.
    card->change_hitpoints(20);
    card->change_chips(0);
    card->change_shieldpoints(5);
    card->advantage_counter->show_not_enough_advantage_error();
    card->receive_damage(8, {420, 40}, false);
    world.run_for(0.2);
    expect_matches_golden(draw(world), "widgets/id_card_mid_animation");
}

TEST(IntentIndicatorGolden, GreenAndRed) {
    IDCardWorld world;
    // Each indicator gets an encounter of its own, because the signal below must reach only one of
    // them.
    FakeEncounter green_side, red_side;
    auto* green = green_side.opponent->make_child<game::IntentIndicator>(world.widget_services());
    auto* red = red_side.opponent->make_child<game::IntentIndicator>(world.widget_services());
    green->set_position({280, 160});
    red->set_position({330, 160});
    // Ownership moves to the root while the nodes stay where they are, so green and red remain
    // valid.
    world.root()->add_child(std::move(green_side.owned));
    world.root()->add_child(std::move(red_side.owned));
    world.step();
    // Leaving the await-input state with "stay" turns this side's indicator red; the other side
    // gets no signal and stays green.
    red_side.await_input->state_exited.emit("stay");
    world.run_for(2.0);
    expect_matches_golden(draw(world), "widgets/intent_indicator_states");
}

}  // namespace
