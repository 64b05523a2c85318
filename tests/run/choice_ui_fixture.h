#pragma once

// A choice screen on a stand-in run screen, in a headless game with pointer input: records the
// screen's signals and the interaction states it lands, steps the tree, and reads the cards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/run/choice_ui.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"
#include "tests/support/fake_run_controller.h"
#include "tests/support/headless_game.h"

namespace choice_ui_test {

using engine::Vector2;
using game::Card;
using game::ChoiceUI;
using hitstand_test::FakeRunController;
using hitstand_test::HeadlessGame;
using States = game::InteractionState::States;

// Longer than any deal, collection or flight of the screens at animation speed 1.
constexpr double kSettle = 6.0;
constexpr double kFrame = HeadlessGame::kFrame;

// Sets one field of a starting deck's record in the meta-progression.
inline void set_deck_field(game::MetaProgression& meta, const std::string& deck,
                           const std::string& field, int value) {
    engine::VariantMap record = meta.starting_decks_dict.get(deck).as_map();
    record.set(field, value);
    meta.starting_decks_dict.set(deck, record);
}
// Records one run started and won with the deck at that difficulty.
inline void deck_won(game::MetaProgression& meta, const std::string& deck, int difficulty) {
    set_deck_field(meta, deck, "runs_started", 1);
    set_deck_field(meta, deck, "runs_won_up", 1);
    set_deck_field(meta, deck, "highest_difficulty_won_with", difficulty);
}

class ChoiceUITest : public ::testing::Test {
  protected:
    ChoiceUITest() {
        input = std::make_unique<engine::Input>(game.tree());
        // A click acts at once (with hover clicks on, the first click only shows the tooltip).
        game.services().settings.play_hover_clicks = false;
        game.services().meta.create_meta_progression_file();
        run = game.tree().get_root()->make_child<FakeRunController>();
        run->add_run_widgets();
        run->state.deck = game::RunDeck(&game.services().cards);
        game.services().interaction_state()->interaction_state_changed.connect(
            [this] { states.push_back(gate().current_state); }, run);
        game.step();
    }

    // A fresh screen on the run screen, its signals counted.
    ChoiceUI* add_screen(engine::Node* parent = nullptr) {
        ui = (parent ? parent : run)->make_child<ChoiceUI>(game.services());
        ui->starting_suit_chosen.connect([this] { ++starting_suit_chosen; }, ui);
        ui->reward_card_chosen.connect([this] { ++reward_card_chosen; }, ui);
        ui->shop_card_chosen.connect([this] { ++shop_card_chosen; }, ui);
        ui->test_room_finished.connect([this] { ++test_room_finished; }, ui);
        ui->land_card_chosen.connect([this] { ++land_card_chosen; }, ui);
        ui->card_movement_complete.connect([this] { ++movements_completed; }, ui);
        ui->title_card_chosen.connect(
            [this](Card* card) { title_cards_chosen.push_back(card->card_name); }, ui);
        return ui;
    }

    game::InteractionState& gate() { return *game.services().interaction_state(); }
    States state() { return gate().current_state; }
    game::RunState& run_state() { return run->state; }
    game::MetaProgression& meta() { return game.services().meta; }
    void set_field(const std::string& deck, const std::string& field, int value) {
        set_deck_field(meta(), deck, field, value);
    }
    void won(const std::string& deck, int difficulty) { deck_won(meta(), deck, difficulty); }
    const game::SystemParameters& system() { return game.services().system; }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            game.step();
    }
    void settle(double seconds = kSettle) { game.step_for(seconds); }

    // Moves the pointer onto the canvas point, then clicks there, as the player does.
    void click_at(Vector2 point) {
        game.input().move_pointer(point);
        step();
        game.input().click(point);
        step(2);
    }
    // A point well inside a card.
    static Vector2 middle_of(const Card& card) {
        return card.get_global_position() + Vector2(28, 44);
    }

    // Counts the card-movement sounds started while stepping for `seconds`: the channel's
    // stream is taken away after each frame, so every new sound shows up once.
    int movement_sounds_during(double seconds) {
        game::CardSoundEffectPlayer* voice = game.services().sound_player()->movement_voice();
        voice->set_stream(nullptr);
        int sounds = 0;
        for (double t = 0; t + 1e-9 < seconds; t += kFrame) {
            game.step();
            if (voice->get_stream() != nullptr) ++sounds;
            voice->set_stream(nullptr);
        }
        return sounds;
    }

    HeadlessGame game;
    std::unique_ptr<engine::Input> input;
    FakeRunController* run = nullptr;
    ChoiceUI* ui = nullptr;
    std::vector<States> states;

    int starting_suit_chosen = 0;
    int reward_card_chosen = 0;
    int shop_card_chosen = 0;
    int test_room_finished = 0;
    int land_card_chosen = 0;
    int movements_completed = 0;
    std::vector<std::string> title_cards_chosen;
};

}  // namespace choice_ui_test
