#pragma once

// The encounter controller, "GameController": the root object of one duel between the table
// sides "Player" and "Opponent", a child of the run controller while the encounter runs. It
// builds both draw piles from the run's data, wires the relics to the encounter's moments and
// drives the turn machine: twelve state children, each started with enter_state and ending with
// its own state_exited, which the routing below turns into the next state.
//
// How the run controller uses an encounter (the whole API):
//
//   auto encounter = GameController::create(setup);          // EncounterSetup, below
//   encounter->macro_controller = run;                        // before it joins the tree
//   encounter->game_over.connect(...);                        // "player_won" / "player_lost"
//   GameController* g = run->add_child(std::move(encounter)); // setup and deal-in run here
//   ... the opening dialogue ...
//   g->start_play({[](const EncounterOutcome& o) { ... }, run, "the encounter"});
//
// start_play enters the first state and announces the start to the relics; the completion fires
// once, when the encounter is decided (after the loss animation for a loss), with the outcome,
// right after game_over. The outcome is also written into the run controller as the game-over
// test decides it (won: the player's hit points and chips). After a win the run controller may
// call collect_all_cards before it frees the encounter.
//
// The class is also the encounter as the table widgets, the sides and the effects see it; a
// controller made with the plain constructor (as test fixtures do) has no children and runs no
// setup.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class InputEvent;
class Label;
class Sprite;
class Timer;
}  // namespace engine

namespace game {

class AfterRoundPhase;
class BackgroundScene;
class Card;
class DamageAnimator;
class DeckController;
class DeckControllerView;
class DiscardPhase;
class EncounterState;
class HitOrStandButton;
class HoverController;
class InputHit;
class InputPlayPile;
class InputSleeve;
class InputStand;
class IntentIndicator;
class MacroController;
class OpponentAwaitInput;
class PlayerAwaitInput;
class ScoreUpdate;
class StartOfEncounterActions;
class StartOfTurnActions;
class TableAnimations;

// What the run controller gives an encounter: both decks as parallel lists (ids, x values, foil
// flags; the player's with the six wear lists), the opponent's stand point, the run's relics,
// the floor, and whether cards may change the opponent's bust limit. The hit points and chips
// the sides read from the run controller itself.
struct EncounterSetup {
    std::vector<std::string> player_deck;
    std::vector<int> player_x_values;
    std::vector<bool> player_foil_cards;
    std::vector<int> player_distress_frames;
    std::vector<bool> player_distress_flip_h;
    std::vector<bool> player_distress_flip_v;
    std::vector<int> player_grime_frames;
    std::vector<bool> player_grime_flip_h;
    std::vector<bool> player_grime_flip_v;
    // Whether the six wear lists above are given; without them the cards keep random wear.
    bool player_looks_given = false;
    std::vector<std::string> opponent_deck;
    std::vector<int> opponent_x_values;
    std::vector<bool> opponent_foil_cards;
    int opponent_stand_point = 4;
    std::vector<std::string> player_relics;
    std::string floor_name = "tavern";
    bool opponent_bust_limit_modifiable = true;
};

// How an encounter ended.
struct EncounterOutcome {
    bool player_won = false;
    int player_hitpoints = 0;
    int player_max_hitpoints = 0;
    int player_chips = 0;
    // The opponent's chips left (the reward a won encounter adds to the run).
    int opponent_chips = 0;
};

class GameController : public engine::Node2D {
  public:
    static constexpr std::string_view JESTER_ID = "300";
    // How long the player's error line shows, in seconds.
    static constexpr double ERROR_TIME = 2.0;
    static constexpr engine::Vector2 HIT_BUTTON_POSITION{547, 124};
    static constexpr engine::Vector2 STAND_BUTTON_POSITION{547, 166};
    // Under the opponent's ID card, clear of its play pile at its widest.
    static constexpr engine::Vector2 INTENT_INDICATOR_POSITION{126, 76};
    static constexpr engine::Vector2 PLAYER_ERROR_LABEL_POSITION{200, 262};
    static constexpr engine::Vector2 STATE_LABEL_POSITION{4, 352};

    explicit GameController(std::string name = "GameController");
    ~GameController() override;

    // A whole encounter: the sides, the buttons, the tooltip, the mat, the round result and the
    // twelve states, linked together. Setup runs when it joins the tree.
    static std::unique_ptr<GameController> create(EncounterSetup setup);

    // --- fields ---
    // The run controller that created the encounter.
    MacroController* macro_controller = nullptr;
    DeckController* player = nullptr;
    DeckController* opponent = nullptr;
    // The side whose turn it is; changed only by the hand-over after a score update.
    DeckController* current_player = nullptr;
    // The state last entered; "" before the first and again once the encounter is decided.
    std::string current_state;
    // "hit" at the start, then "hit", "stay", "no_input_possible" or "forced_stand"; "" after
    // each round's comparison until the side acts (turn_result.h).
    std::string player_last_turn_result = "hit";
    std::string opponent_last_turn_result = "hit";
    // While set, the Opponent's turn opens each exchange.
    bool play_order_reversed = false;
    bool game_completed = false;
    int player_blackjack_count = 0;
    std::string current_floor_name = "tavern";
    // "won" or "lost" once decided.
    std::string last_game_result;

    HitOrStandButton* hit_button = nullptr;
    HitOrStandButton* stand_button = nullptr;
    IntentIndicator* opponent_intent_indicator = nullptr;
    HoverController* hover_panel = nullptr;
    BackgroundScene* background_scene = nullptr;
    engine::Label* player_error_label = nullptr;
    engine::Timer* player_error_timer = nullptr;
    engine::Label* state_label = nullptr;
    engine::Sprite* button_frame_sprite = nullptr;
    DamageAnimator* damage_animator = nullptr;

    StartOfEncounterActions* start_of_encounter_actions = nullptr;
    StartOfTurnActions* start_of_turn_actions = nullptr;
    ScoreUpdate* score_first_update = nullptr;
    PlayerAwaitInput* player_await_input = nullptr;
    OpponentAwaitInput* opponent_await_input = nullptr;
    InputHit* input_hit = nullptr;
    InputStand* input_stand = nullptr;
    InputSleeve* input_sleeve = nullptr;
    InputPlayPile* input_play_pile = nullptr;
    ScoreUpdate* score_update = nullptr;
    AfterRoundPhase* after_round_phase = nullptr;
    DiscardPhase* discard_phase = nullptr;

    // --- signals ---
    // Sent by start_play twice: (Player, Opponent), then (Opponent, Player).
    engine::Signal<DeckController*, DeckController*> game_started;
    // "player_won" at once; "player_lost" after the loss animation.
    engine::Signal<const std::string&> game_over;
    engine::Signal<> loss_animation_started;
    engine::Signal<> cards_collected;
    engine::Signal<> card_movement_complete;
    // A state is about to be entered (its name, the side given to it); for the state label and
    // listeners.
    engine::Signal<const std::string&, DeckController*> state_entered;

    // --- operations ---
    // After the opening dialogue: the Player's turn, the first state, game_started twice.
    // `on_over` fires once when the encounter is decided. While the table is still being dealt
    // in, play begins when it has been: the first move finds every widget in its place.
    void start_play(engine::Completion<const EncounterOutcome&> on_over = {});
    EncounterOutcome outcome() const;

    // Enters the state (its child of that name) for the side, scores recounted first; only
    // while both sides have hit points. A name without a child is a development assertion.
    void transition_to(std::string_view target_state, DeckController* curr_player);

    // Both sides' score cards recount, the Player's first.
    virtual void update_scores();

    // The Jester rule: the side's play pile holds at least CardParameters::JESTER_MAX_CARD_NUMBER
    // cards and one of them is a Jester (by resolved id, so a Glitched card that copied one
    // counts). While it holds, the side may neither hit nor play from its hand.
    bool get_is_jester_stopping_cards_from_being_played(const DeckControllerView& side) const;
    // The Jesters of the side's play pile, in pile order.
    std::vector<Card*> get_jesters_in_play(const DeckControllerView& side) const;

    // Explains a refused move: on the player's side (`is_player`) on its error label, on the
    // opponent's side by its dialogue line.
    virtual void show_error(std::string_view error_string, bool is_player);

    // Moves each node to its end position, one after another (SHOVE at each start), then
    // card_movement_complete and `on_completed`.
    void move_cards(std::vector<engine::Node2D*> nodes, std::vector<engine::Vector2> end_positions,
                    engine::Completion<> on_completed = {});
    // Moves all nodes to one position at once (one SHOVE), then card_movement_complete and
    // `on_completed`.
    void move_cards_together(std::vector<engine::Node2D*> nodes, engine::Vector2 end_position,
                             engine::Completion<> on_completed = {});
    // Gathers the table at the dealer position, group by group, then cards_collected.
    void collect_all_cards(engine::Completion<> on_completed = {});

    // --- routing (each state's state_exited) ---
    void _on_StartOfEncounterActions_state_exited();
    void _on_StartOfTurnActions_state_exited();
    void _on_ScoreFirstUpdate_state_exited();
    void _on_PlayerAwaitInput_state_exited(const std::string& action, Card* card);
    void _on_OpponentAwaitInput_state_exited(const std::string& action);
    void _on_Input_state_exited();
    void _on_ScoreUpdate_state_exited();
    void _on_AfterRoundPhase_state_exited(bool play_should_continue);
    void _on_DiscardPhase_state_exited();
    void _on_AfterRoundPhase_player_won();
    void _on_AfterRoundPhase_player_lost();
    void _on_PlayerErrorTimer_timeout();

    // The development actions (development or "test_build" builds, keys and pads only).
    void _input(const engine::InputEvent& event) override;
    void _ready() override;

  protected:
    // The loss's end: the table falls away, then `fallen` fires.
    void play_loss_animation(engine::Completion<> fallen);
    // The deal-in of the six widgets at setup.
    void deal_in();

  private:
    void build(EncounterSetup setup);
    void set_up_encounter();
    void wire_relic_hooks();
    void hand_over();
    void finish(bool won);
    EncounterState* state_named(std::string_view name) const;
    // The widgets that the deal-in and the collection move.
    std::vector<engine::Node2D*> table_widgets() const;

    void begin_play();

    bool built_ = false;
    bool set_up_ = false;
    EncounterSetup setup_;
    engine::Completion<const EncounterOutcome&> on_over_;
    bool dealing_in_ = false;
    bool play_asked_ = false;
    std::unique_ptr<TableAnimations> table_animations_;
};

}  // namespace game
