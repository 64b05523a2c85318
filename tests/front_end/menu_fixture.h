#pragma once

// A menu in a headless game with a window to change: pointer input at canvas points, the
// window's calls recorded by the headless back end, and the tree stepped in real frames.

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/hover_area.h"
#include "engine/input/input.h"
#include "engine/platform/headless_platform.h"
#include "engine/render/label.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/standard_button.h"
#include "tests/support/headless_game.h"

namespace menu_test {

using engine::Vector2;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

class MenuTest : public ::testing::Test {
  protected:
    MenuTest() {
        input = std::make_unique<engine::Input>(game.tree());
        game.services().set_window(&window);
        // A click acts at once (with hover clicks on, the first click only shows a tooltip).
        game.services().settings.play_hover_clicks = false;
        game.step();
    }

    game::Services& services() { return game.services(); }
    game::PlayerSettings& settings() { return game.services().settings; }
    engine::Node* root() { return game.tree().get_root(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game.step();
    }
    void settle(double seconds) { game.step_for(seconds); }

    // Moves the pointer there, then clicks, as the player does.
    void click_at(Vector2 point) {
        game.input().move_pointer(point);
        step();
        game.input().click(point);
        step(2);
    }
    void click_node(const engine::Node2D& node, Vector2 offset = {0, 0}) {
        click_at(node.get_global_position() + offset);
    }

    // A click inside a standard button's frame.
    void press(const game::StandardButton& button) {
        click_at(button.click_area()->get_global_position() + Vector2(4, 4));
    }

    void pause_game() {
        services().interaction_state()->set_interaction_state(States::PAUSED);
        game.tree().set_paused(true);
        step();
    }

    // The window outlives the game that draws into it.
    engine::HeadlessPlatform window;
    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
};

}  // namespace menu_test
