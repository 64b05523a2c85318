#pragma once

// Small stand-ins for the neighbours of the table widgets (run controller, encounter controller,
// table sides, choice overlay) and a world to run the widgets in: fresh global services in a
// temporary data folder, a stepped scene tree with its input state, the input gate and an input
// driver.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/encounter/choice_overlay.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/game_controller.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "tests/support/fake_run_controller.h"
#include "tests/support/headless_game.h"
#include "tests/support/input_driver.h"

namespace hitstand_test {

class FakeMacroController : public FakeRunController {
  public:
    std::vector<std::unique_ptr<game::Card>> get_instanced_deck() override { return {}; }
};

// An encounter controller that counts its score refreshes.
class FakeGameController : public game::GameController {
  public:
    int update_scores_calls = 0;
    void update_scores() override { ++update_scores_calls; }
    // The errors shown, as "player:<key>" or "opponent:<key>".
    std::vector<std::string> errors;
    void show_error(std::string_view error_string, bool is_player) override {
        errors.push_back((is_player ? "player:" : "opponent:") + std::string(error_string));
    }
};

// A table side ("Player" or "Opponent") in the group "deck_controller".
class FakeDeckController : public game::DeckControllerView {
  public:
    explicit FakeDeckController(std::string name) : game::DeckControllerView(std::move(name)) {
        add_to_group("deck_controller");
    }
    void check_and_update_moon_shroud_effect_status() override {}
    // n placeholder entries; the displays only count them.
    static std::vector<game::Card*> cards(size_t n) { return std::vector<game::Card*>(n); }
};

// Records every preview it is asked to open.
class FakeChoiceController : public game::ChoiceOverlay {
  public:
    struct Preview {
        engine::Node* origin;
        size_t card_count;
        bool hide_order;
        bool unused_flag;
    };
    std::vector<Preview> previews;
    void _on_Player_preview_to_view(engine::Node* origin, const std::vector<game::Card*>& cards,
                                    bool hide_order, bool unused_flag) override {
        previews.push_back({origin, cards.size(), hide_order, unused_flag});
    }
};

struct WidgetWorld {
    static constexpr double FRAME = 1.0 / 60.0;

    WidgetWorld();
    ~WidgetWorld();

    TempDataFolder folder;
    game::Services services;
    engine::SceneTree tree;
    engine::Input input{tree};
    game::InteractionState interaction_state{tree};
    InputDriver driver{tree};

    engine::Node* root() const { return tree.get_root(); }
    void step(double delta = FRAME) { tree.step(delta); }
    // Steps whole frames until at least `seconds` have passed.
    void run_for(double seconds, double frame = FRAME);
    // Puts the gate into the state at once.
    void set_state(game::InteractionState::States state);
};

}  // namespace hitstand_test
