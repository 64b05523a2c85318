#pragma once

// A real encounter table for tests of the encounter engine: the run screen's controller
// ("MacroController", a small stand-in with the numbers an encounter reads) holding the
// encounter controller ("GameController") with its mat, the card tooltip "HoverPanel", the
// player's wait "PlayerAwaitInput" (a recorder of the clicks the sides link to it), the
// game-over test "AfterRoundPhase" (a recorder of its calls) and the two real table sides
// "Player" and "Opponent", the Player's with its three real choice overlays and the Opponent's
// with its real decision rule "AI"; and the run screen's dialogue box. The turn machine is not
// here: tests move cards and count scores themselves.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "game/effects/card_effect.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/game_over_check.h"
#include "game/encounter/opponent_ai.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/player_await_input.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

// Records the clicks that the sides link to the player's wait: "play:<id>" and "sleeve:<id>".
class RecordingPlayerAwaitInput : public game::PlayerAwaitInput {
  public:
    std::vector<std::string> clicks;
    void _on_SleevePile_Card_clicked(game::Card* card) override;
    void _on_PlayPile_Card_clicked(game::Card* card) override;
};

// A card effect written by the test: it lists the kinds given and runs the test's functions for
// the play, another-card-drawn, on-damage-taken and on-heal kinds. By default each completes
// inside its call; a test that sets `complete_play` (or another `complete_` flag) false
// completes it later with complete_play_effect() (and so on).
class ScriptedEffect : public game::CardEffect {
  public:
    using Hook = std::function<void(game::DeckController* side, game::Card* card,
                                    game::Card* newly_played_card)>;

    explicit ScriptedEffect(std::vector<std::string> kinds);

    Hook on_play;
    Hook on_another_card_drawn;
    Hook on_damage_taken;
    std::function<void(game::DeckController* side, game::Card* card, int healed)> on_heal;
    bool complete_play = true;
    bool complete_another_card_drawn = true;
    bool complete_on_damage_taken = true;
    bool complete_on_heal = true;
    int play_calls = 0;
    int another_card_drawn_calls = 0;
    int on_damage_taken_calls = 0;
    // The amounts healed that each on-heal call was given.
    std::vector<int> heal_amounts;

    void enact_play_effect(game::DeckController* current_player, game::DeckController* other_player,
                           game::Card* card) override;
    void enact_another_card_drawn_effect(game::DeckController* current_player,
                                         game::DeckController* other_player, game::Card* card,
                                         game::Card* newly_played_card) override;
    void enact_on_damage_taken_effect(game::DeckController* current_player,
                                      game::DeckController* other_player,
                                      game::Card* card) override;
    void enact_on_heal_effect(game::DeckController* current_player,
                              game::DeckController* other_player, game::Card* card,
                              int actual_heal_amount) override;
    void complete_play_effect() { play_effect_completed.emit(); }
    void complete_on_damage_taken_effect() { on_damage_taken_effect_completed.emit(); }
    void complete_on_heal_effect() { on_heal_effect_completed.emit(); }
};

// The encounter's game-over test as the sides see it: it counts its calls and records both
// sides' hit points at each; `on_check` runs on each call.
class RecordingAfterRoundPhase : public engine::Node, public game::GameOverCheck {
  public:
    RecordingAfterRoundPhase() : engine::Node("AfterRoundPhase") {}

    struct Check {
        int player_hitpoints;
        int opponent_hitpoints;
    };
    std::vector<Check> checks;
    std::function<void()> on_check;

    void check_for_game_over() override;
};

// The encounter controller of the table: it recounts both sides' scores, the player's first, as
// the encounter does; nothing else of the turn machine is here.
class TableGameController : public game::GameController {
  public:
    int update_scores_calls = 0;
    void update_scores() override;
    // The errors shown, as "player:<key>" or "opponent:<key>".
    std::vector<std::string> errors;
    void show_error(std::string_view error_string, bool is_player) override;
};

class EncounterTable {
  public:
    // Builds the table in the game's tree on the tavern's mat, both sides set up. With
    // `with_mat` false there is no mat (faster tests that draw nothing).
    explicit EncounterTable(HeadlessGame& game, bool with_mat = true);
    ~EncounterTable();
    EncounterTable(const EncounterTable&) = delete;
    EncounterTable& operator=(const EncounterTable&) = delete;

    HeadlessGame& game;
    FakeMacroController* run = nullptr;
    TableGameController* encounter = nullptr;
    game::BackgroundScene* mat = nullptr;
    game::HoverController* hover_panel = nullptr;
    RecordingPlayerAwaitInput* await_input = nullptr;
    RecordingAfterRoundPhase* after_round = nullptr;
    game::DeckController* player = nullptr;
    game::DeckController* opponent = nullptr;
    game::DialogueManager* dialogue = nullptr;
    // The Player's overlays and the Opponent's decision rule.
    game::ChoiceController* card_choices = nullptr;
    game::ChoiceController* action_choices = nullptr;
    game::ChoiceController* previews = nullptr;
    game::OpponentAI* ai = nullptr;

    // Light, fixed wear, so that pictures of the table do not depend on the random wear.
    static void clean_wear(game::Card& card);
    // Gives the Opponent's ID card a readable name for pictures of the table.
    void name_the_opponent();
    // A new card of `id` (with clean wear) added to the side's scene at `position`, in no pile.
    game::Card* add_card(game::DeckController& side, std::string_view id,
                         engine::Vector2 position = {});
    // The same with a scripted effect in place of the card's own; returns the effect.
    ScriptedEffect* give_effect(game::Card& card, std::vector<std::string> kinds);
    // Moves the card from "no_pile_yet" into the pile and steps until the move has completed.
    // Fails the test when it does not complete within a few seconds of game time.
    void place(game::DeckController& side, game::Card* card, std::string_view pile,
               bool skip_effects = true);
    // Puts new cards of the ids straight into the side's draw pile (top first).
    void fill_draw_pile(game::DeckController& side, const std::vector<std::string>& ids);
    // Steps until the move completion fires; false after `max_seconds`.
    bool step_until(const bool& done, double max_seconds = 5.0);
    // Answers the Player's open prompt as the player does: once the offered cards have landed,
    // clicks card `index` of the open card or action choice (hover clicks are switched off for
    // it; a negative index counts from the last card, -1), or closes the open preview. False when
    // no prompt is open or there is no such card.
    bool answer_player_prompt(int index = 0);

  private:
    std::unique_ptr<engine::Input> input_;
};

}  // namespace hitstand_test
