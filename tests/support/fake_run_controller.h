#pragma once

// A stand-in for the run controller as the choice screens, events and table widgets reach it: a
// run state of its own, the run ID card and relic row when asked for, and deck animations that
// hide the cards and end after a fixed time, each with its own completion. It records every call.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/run/macro_controller.h"
#include "game/run/run_state.h"

namespace hitstand_test {

class FakeRunController : public game::MacroController {
  public:
    // How long each deck animation takes, in game seconds.
    static constexpr double ANIMATION_TIME = 0.3;

    FakeRunController();
    ~FakeRunController() override;

    game::RunState state;

    // What the rooms asked for.
    std::vector<int> chips_set;
    std::vector<std::string> relics_added;
    // The card ids of each call of animate_adding_cards_to_deck.
    std::vector<std::vector<std::string>> cards_animated;
    int deck_shows = 0;
    int deck_hides = 0;
    std::vector<int> cards_removed;
    std::vector<std::pair<int, std::string>> cards_changed;
    int pause_calls = 0;

    // Makes the run ID card ("IDCard") and the relic row ("RelicController") as children; the
    // services must be attached to a tree.
    void add_run_widgets();

    game::RunState& run_state() override { return state; }
    void set_player_chips(int chip_number) override;
    void add_new_player_relic(std::string_view relic_id) override;
    void animate_showing_deck(engine::Completion<> on_completed = {}) override;
    void animate_hiding_deck(engine::Completion<> on_completed = {}) override;
    void animate_adding_cards_to_deck(const std::vector<game::Card*>& cards,
                                      engine::Completion<> on_completed = {}) override;
    void animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                       engine::Completion<> on_completed = {}) override;
    void remove_card_from_deck(int deck_index, engine::Completion<> on_completed = {}) override;
    void pause_or_unpause() override { ++pause_calls; }
    std::vector<std::unique_ptr<game::Card>> get_instanced_deck() override;

  private:
    // Emits `done`, then calls `on_completed`, ANIMATION_TIME from now.
    void finish_later(engine::Completion<> on_completed, engine::Signal<>& done);
};

}  // namespace hitstand_test
