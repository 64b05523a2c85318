#pragma once

// Small stand-ins for the neighbours of the ID card and the intent indicator (run controller,
// table sides, choice overlay, encounter with its turn states, score card and decision rule),
// and a world to run them in: fresh services in a temporary data folder, a stepped scene tree
// with its input state, the input gate and an input driver.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "game/encounter/choice_overlay.h"
#include "game/encounter/deck_controller_view.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/opponent_ai_view.h"
#include "game/encounter/score_card_view.h"
#include "game/encounter/states/opponent_await_input.h"
#include "game/encounter/states/start_of_turn_actions.h"
#include "game/run/macro_controller.h"
#include "game/services.h"
#include "game/shell/fonts.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/id_card_services.h"
#include "tests/support/fake_run_controller.h"
#include "tests/support/headless_game.h"
#include "tests/support/input_driver.h"

namespace id_card_test {

// The run screen's controller; its deck is `deck_size` plain cards, whose ids it remembers.
class FakeRunScreen : public hitstand_test::FakeRunController {
  public:
    int deck_size = 0;
    std::vector<engine::ObjectId> built_cards;
    std::vector<std::unique_ptr<game::Card>> get_instanced_deck() override;
};

// A table side ("Player" or "Opponent") in the group "deck_controller".
class FakeSide : public game::DeckControllerView {
  public:
    explicit FakeSide(std::string name) : game::DeckControllerView(std::move(name)) {
        add_to_group("deck_controller");
    }
    void check_and_update_moon_shroud_effect_status() override {}
};

// Records every preview, with whether each card was alive while the overlay looked at it.
class RecordingOverlay : public game::ChoiceOverlay {
  public:
    struct Preview {
        engine::Node* origin;
        size_t card_count;
        bool all_alive;
        bool hide_order;
    };
    std::vector<Preview> previews;
    void _on_Player_preview_to_view(engine::Node* origin, const std::vector<game::Card*>& cards,
                                    bool hide_order, bool) override;
};

class FakeAI : public game::OpponentAIView {
  public:
    bool would_hit = true;
    bool will_hit(bool) override { return would_hit; }
};

// An encounter controller with the two turn states and the side "Opponent" holding its score
// card and decision rule; the test adds the intent indicator to `opponent`.
struct FakeEncounter {
    FakeEncounter();
    std::unique_ptr<game::GameController> owned;
    game::GameController* controller = nullptr;
    game::OpponentAwaitInput* await_input = nullptr;
    game::StartOfTurnActions* start_of_turn = nullptr;
    FakeSide* opponent = nullptr;
    game::ScoreCardView* score_card = nullptr;
    FakeAI* ai = nullptr;
};

struct IDCardWorld {
    static constexpr double FRAME = 1.0 / 60.0;

    IDCardWorld();
    ~IDCardWorld();

    hitstand_test::TempDataFolder folder;
    game::Services services;
    engine::SceneTree tree;
    engine::Input input{tree};
    game::InteractionState interaction_state{tree};
    hitstand_test::InputDriver driver{tree};
    game::Fonts fonts;

    // The interaction state and the fonts (no pointer service).
    game::IDCardServices widget_services();
    engine::Node* root() const { return tree.get_root(); }
    void step(double delta = FRAME) { tree.step(delta); }
    // Steps whole frames until at least `seconds` have passed.
    void run_for(double seconds, double frame = FRAME);
    void set_state(game::InteractionState::States state);
};

}  // namespace id_card_test
