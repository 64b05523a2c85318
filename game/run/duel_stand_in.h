#pragma once

// A stand-in for the run controller that hosts duels one after another: it gives each encounter
// its setup data (both decks, the hit points, the stand point, the relics) the way the run
// controller will, fills both ID cards, shows the opening line and, once it is dismissed, starts
// play; it takes each result back and, when asked, opens the next duel. The game binary runs on
// it until the title screen and the run exist; tests of whole encounters use it too.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "game/encounter/game_controller.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"

namespace game {

class DuelStandIn : public MacroController {
  public:
    // One duel: the encounter's setup and the numbers the sides read at setup.
    struct Duel {
        EncounterSetup setup;
        int player_hitpoints = 40;
        int player_max_hitpoints = 40;
        int player_chips = 25;
        int opponent_hitpoints = 30;
        int opponent_chips = 10;
        std::string player_name = "PLAYER_NAME_FALLBACK";
        std::string opponent_name = "DIALOGUE_BARTENDER_NAME";
        int opponent_portrait_frame = 0;
        // The opponent's opening line; "" starts play at once.
        std::string opening_line;
    };

    // The pause between one duel's end and the next duel, in seconds.
    static constexpr double NEXT_DUEL_DELAY = 0.5;
    double next_duel_delay = NEXT_DUEL_DELAY;

    // The binary's duel: the hearts starting deck against plain spades and diamonds at the
    // tavern, with the bartender's opening line.
    static Duel tavern_duel();

    // `next_duel` gives the n-th duel (counted from 0). With `endless` each ended duel is
    // followed by the next one.
    explicit DuelStandIn(std::function<Duel(int)> next_duel, bool endless = true);
    ~DuelStandIn() override;

    RunState state;
    // The duel being played, or null between duels.
    GameController* encounter = nullptr;
    std::vector<EncounterOutcome> outcomes;
    int duels_started = 0;

    // A duel has been decided (after the loss animation for a loss).
    engine::Signal<const EncounterOutcome&> duel_ended;

    // Sets up the next duel and shows its opening line (or starts it at once).
    void start_duel();

    void _ready() override;

    // --- the run controller's members ---
    RunState& run_state() override { return state; }
    void pause_or_unpause() override {}
    std::vector<std::unique_ptr<Card>> get_instanced_deck() override;
    void set_player_chips(int chip_number) override;
    void add_new_player_relic(std::string_view relic_id) override;
    // The deck display's animations: there is no deck display; each ends at once.
    void animate_showing_deck(engine::Completion<> on_completed = {}) override;
    void animate_hiding_deck(engine::Completion<> on_completed = {}) override;
    void animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                      engine::Completion<> on_completed = {}) override;
    void animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                       engine::Completion<> on_completed = {}) override;
    void remove_card_from_deck(int deck_index, engine::Completion<> on_completed = {}) override;

  private:
    void on_dialogue_cleared();
    void on_duel_over(const EncounterOutcome& outcome);

    std::function<Duel(int)> next_duel_;
    bool endless_;
    bool waiting_for_opening_line_ = false;
};

}  // namespace game
