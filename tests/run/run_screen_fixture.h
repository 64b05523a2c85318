#pragma once

// The run screen in a headless game: a run save written as the test wants it, the run screen
// opened on it (as a new run or Continue does), and a scripted player that answers whatever the
// screen offers through the same signals a click sends.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/features.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/catalogue/new_run.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/states/after_round_phase.h"
#include "game/run/choice_ui.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/support/headless_game.h"

namespace run_screen_test {

using game::ChoiceUI;
using game::RunScreen;
using game::RunState;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

class RunScreenTest : public ::testing::Test {
  protected:
    RunScreenTest() {
        // A release build: slot 1 follows the starting deck (the test build's testing room has
        // its own case).
        engine::set_debug_build(false);
        engine::set_feature("test_build", false);
        // Pointer input, and a click acts at once (with hover clicks on, the first one only
        // shows the tooltip).
        input = std::make_unique<engine::Input>(game.tree());
        game.services().settings.play_hover_clicks = false;
        game.services().meta.create_meta_progression_file();
        game::register_run_screen(game.tree());
    }
    ~RunScreenTest() override { engine::reset_features(); }

    game::Services& services() { return game.services(); }
    // A new run's state with the game's catalogue.
    RunState new_state() {
        RunState run = RunState::new_run();
        run.deck = game::RunDeck(&services().cards);
        return run;
    }
    // A hearts deck of `n` cards.
    static void give_deck(RunState& run, int n) {
        std::vector<game::RunDeckCard> cards;
        for (int i = 0; i < n; ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "%03d", 1 + i % 10);
            cards.push_back({id});
        }
        ASSERT_TRUE(run.deck.assign_cards(cards));
    }
    void write_save(const RunState& run) {
        ASSERT_EQ(services().run_save.save_game(run, services().rng), engine::IoStatus::Ok);
    }
    // A run at the floor's slot with a deck of `deck_size` cards.
    RunState run_at(const std::string& floor, int slot, int deck_size = 10) {
        RunState run = new_state();
        give_deck(run, deck_size);
        run.floor_name = floor;
        run.encounter_count = slot;
        return run;
    }
    // Writes the run as its save and opens the run screen on it, as Continue does.
    void continue_run(const RunState& run) {
        write_save(run);
        open();
    }
    // What the run save holds now.
    RunState saved_run() {
        RunState saved = new_state();
        EXPECT_EQ(services().run_save.read_saved_run(saved), game::RunSaveResult::Loaded);
        return saved;
    }
    // Opens the run screen on the save, as Continue does, and lets it settle.
    RunScreen* open(bool settle = true) {
        game.tree().change_scene_to(game::RUN_SCREEN_NAME);
        game.step();
        screen = dynamic_cast<RunScreen*>(game.tree().get_current_scene());
        if (settle) idle();
        return screen;
    }
    void idle() { ASSERT_TRUE(game.run_until_idle()); }

    // --- what the screen shows ---
    ChoiceUI::Screen choice_screen() const {
        return screen->choice_UI ? screen->choice_UI->current_screen() : ChoiceUI::Screen::NONE;
    }
    // The room choice screen's offered cards (not the rows), in child order.
    std::vector<engine::Node2D*> offered() const {
        std::vector<engine::Node2D*> cards;
        for (engine::Node* child : screen->room_choice_ui->get_children())
            if (child->is_in_group("choices") && child->is_in_group("navigatable_node") &&
                !child->is_queued_for_deletion())
                cards.push_back(static_cast<engine::Node2D*>(child));
        return cards;
    }
    static void click(engine::Node2D* card) {
        if (auto* c = dynamic_cast<game::Card*>(card))
            c->card_clicked.emit();
        else if (auto* id = dynamic_cast<game::RoomChoiceIDCard*>(card))
            id->card_clicked.emit();
    }
    bool dialogue_showing() const {
        return screen->dialogue_manager && screen->dialogue_manager->showing_dialogue;
    }
    void dismiss_dialogue() {
        game.input().press_action("dismiss");
        game.step();
        game.input().release_action("dismiss");
        game.step();
    }

    // The encounter in progress, or nullptr.
    game::GameController* encounter() const { return screen->running_encounter(); }
    // Ends the encounter in play as its game-over test does when a side has no hit points left.
    void decide_encounter(bool won) {
        game::GameController* table = encounter();
        ASSERT_NE(table, nullptr);
        ASSERT_FALSE(table->current_state.empty()) << "play has not begun";
        (won ? table->opponent : table->player)->hitpoints = 0;
        table->after_round_phase->check_for_game_over();
    }

    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
    RunScreen* screen = nullptr;
};

}  // namespace run_screen_test
