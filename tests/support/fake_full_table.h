#pragma once

// A whole encounter table built from the real table widgets, for integration tests and
// benchmarks: the run screen ("MacroController") holding the encounter controller
// ("GameController") with its mat, its two turn states, the two table sides "Player" and
// "Opponent" (fake sides in the group "deck_controller") with their ID cards, score cards, pile
// displays and pile anchors, the opponent's intent indicator and decision rule, the hit and stand
// buttons and the card tooltip "HoverPanel"; and the run screen's dialogue box above it all.
//
// The widgets are under test here, not the sides' moves: the table places cards straight at the
// slots the table sides' layout rules give (DeckController's play-pile spacing, hand spacing and
// fan), and links the cards of the play piles and the hand to the tooltip as a side does.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/render/node_2d.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card_view.h"
#include "game/encounter/states/opponent_await_input.h"
#include "game/encounter/states/start_of_turn_actions.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/discard_display.h"
#include "game/widgets/hit_or_stand_button.h"
#include "game/widgets/id_card.h"
#include "game/widgets/intent_indicator.h"
#include "tests/support/fake_encounter_for_id_card.h"
#include "tests/support/fake_table_widgets.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

// Where the widgets stand on the 640 x 360 table (both sides sit at the origin, so these are
// canvas positions). The opponent holds the half above the mat's centre line, the player the
// half below it; the piles and buttons form a column at the right edge.
namespace full_table_layout {
inline constexpr engine::Vector2 OPPONENT_ID_CARD{8, 16};
inline constexpr engine::Vector2 INTENT_INDICATOR{136, 30};
inline constexpr engine::Vector2 OPPONENT_PLAY_PILE{330, 34};
inline constexpr engine::Vector2 OPPONENT_DISCARD_PILE{500, 18};
inline constexpr engine::Vector2 OPPONENT_DECK_DISPLAY{570, 18};

inline constexpr engine::Vector2 PLAYER_ID_CARD{8, 252};
inline constexpr engine::Vector2 PLAYER_PLAY_PILE{250, 184};
inline constexpr engine::Vector2 PLAYER_SLEEVE_PILE{180, 290};
inline constexpr engine::Vector2 PLAYER_SLEEVE_PILE_NO_ADVANTAGE{180, 300};
inline constexpr engine::Vector2 PLAYER_DISCARD_PILE{500, 222};
inline constexpr engine::Vector2 PLAYER_DECK_DISPLAY{570, 222};

inline constexpr engine::Vector2 HIT_BUTTON{547, 124};
inline constexpr engine::Vector2 STAND_BUTTON{547, 166};
}  // namespace full_table_layout

// Starts the art store of the game's services and steps until it has loaded; false when it
// failed or did not finish.
bool load_card_art(HeadlessGame& game, int max_frames = 2000);

class FullTable {
  public:
    struct Side {
        FakeDeckController* side = nullptr;
        game::IDCard* id_card = nullptr;
        game::ScoreCardView* score_card = nullptr;
        game::DeckDisplay* deck_display = nullptr;
        engine::Node2D* play_pile_position = nullptr;
        engine::Node2D* discard_pile_position = nullptr;
        game::DiscardDisplay* discard_display = nullptr;
        // Card offsets inside the play pile, one per card (the sides draw them at random).
        std::vector<engine::Vector2> play_pile_offsets;
    };

    // Builds the table in the game's tree on the floor "tavern". The art store should be loaded
    // first, or cards and pile displays draw no pictures.
    explicit FullTable(HeadlessGame& game);
    ~FullTable();
    FullTable(const FullTable&) = delete;
    FullTable& operator=(const FullTable&) = delete;

    HeadlessGame& game;
    FakeMacroController* run = nullptr;
    FakeGameController* encounter = nullptr;
    game::BackgroundScene* mat = nullptr;
    game::OpponentAwaitInput* opponent_await_input = nullptr;
    game::StartOfTurnActions* start_of_turn = nullptr;
    Side player;
    Side opponent;
    engine::Node2D* sleeve_pile_position = nullptr;
    engine::Node2D* sleeve_pile_no_advantage_position = nullptr;
    game::IntentIndicator* intent_indicator = nullptr;
    id_card_test::FakeAI* ai = nullptr;
    game::HitOrStandButton* hit_button = nullptr;
    game::HitOrStandButton* stand_button = nullptr;
    game::HoverController* hover_panel = nullptr;
    game::DialogueManager* dialogue = nullptr;

    // A card bound to `id` with the wear given (none by default), not yet in the scene.
    std::unique_ptr<game::Card> make_card(std::string_view id, int distress_frame = 22,
                                          int grime_frame = 249);

    // Each puts a new card of `id` into a pile of the side and lays the pile out again; cards of
    // the play piles and the hand are linked to the tooltip. `offset` is the card's random
    // offset in its pile.
    game::Card* put_in_play(Side& side, std::string_view id, engine::Vector2 offset = {});
    game::Card* put_in_hand(std::string_view id);
    game::Card* put_on_discard(Side& side, std::string_view id, engine::Vector2 offset = {});
    // Fills the draw pile with `count` cards of `id` (out of the scene, as the sides keep them)
    // and tells the display.
    void fill_draw_pile(Side& side, int count, std::string_view id = "002");

    // Lays the play pile and the hand out at their slots.
    void lay_out_play_pile(Side& side);
    void lay_out_hand();

  private:
    Side build_side(const char* name, engine::Vector2 id_card, engine::Vector2 deck,
                    engine::Vector2 discard, engine::Vector2 play);
    game::Card* adopt(Side& side, std::unique_ptr<game::Card> card, bool hoverable);

    std::unique_ptr<engine::Input> input_;
    // Draw-pile cards: outside the scene, owned here.
    std::vector<std::unique_ptr<game::Card>> draw_cards_;
};

}  // namespace hitstand_test
