#pragma once

// An event room on a stand-in run screen, in a headless game with pointer input: the run's
// numbers in the fake's run state, the run ID card and relic row as children, the interaction
// states requested recorded, and steps by frame or by time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "tests/support/event_player.h"
#include "tests/support/fake_run_controller.h"
#include "tests/support/headless_game.h"

namespace event_test {

using engine::Vector2;
using game::Card;
using hitstand_test::FakeRunController;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

// Longer than any deal, fade or flight of the event screens at animation speed 1.
constexpr double kSettle = 6.0;

class EventTest : public ::testing::Test {
  protected:
    EventTest() {
        input = std::make_unique<engine::Input>(game.tree());
        // A click acts at once (with hover clicks on, the first click only shows the tooltip).
        game.services().settings.play_hover_clicks = false;
        game.services().meta.create_meta_progression_file();
        run = game.tree().get_root()->make_child<FakeRunController>();
        run->add_run_widgets();
        run->state.deck = game::RunDeck(&game.services().cards);
        game.services().interaction_state()->interaction_state_changed.connect(
            [this] { states.push_back(state()); }, run);
        game.step();
    }

    // Adds the event as the run controller does: in "events", its end counted, then added.
    template <typename T>
    T* add_event(std::unique_ptr<T> event) {
        event->add_to_group("events");
        event->event_completed.connect([this] { ++completed; }, run);
        return run->add_child(std::move(event));
    }

    States state() { return game.services().interaction_state()->current_state; }
    game::RunState& run_state() { return run->state; }
    game::Services& services() { return game.services(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game.step();
    }
    void settle(double seconds = kSettle) { game.step_for(seconds); }

    // Moves the pointer onto the point, then clicks there, as the player does.
    void click_at(Vector2 point) {
        game.input().move_pointer(point);
        step();
        game.input().click(point);
        step(2);
    }
    static Vector2 middle_of(const Card& card) {
        return card.get_global_position() + Vector2(28, 44);
    }

    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
    FakeRunController* run = nullptr;
    std::vector<States> states;
    int completed = 0;
};

}  // namespace event_test
