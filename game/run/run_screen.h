#pragma once

// The run screen and its controller: the run controller "MacroController" itself. It holds the
// run's state, writes and reads the run save, offers each slot's rooms through the room choice
// screen, starts the chosen room by its type, takes back what the room changed and offers the
// next one, floor after floor, until the run is lost or won.
//
// Children, looked up by these names:
//
//   BackgroundScene     the current floor's mat between rooms
//   IDCard              the run ID card (its deck view "IDCardChoiceController")
//   RelicController     the run's relics, display only
//   DeckDisplay         slides in while cards join or leave the run deck
//   RoomChoiceUI        the room offer
//   DialogueManager     speech lines, above the rooms
//   PauseMenu           above everything
//
// Rooms (an encounter, a choice screen, an event) are children made when the room starts and
// freed when it reports its end. Every step of the room flow ends with the call that goes on
// (the next offer, the room's start), so a step that answers at once (an offer with nothing to
// choose, a skipped room) runs inside the one before it and leaves nothing behind to undo.
//
// Save points: the start of every room offer, every room choice (before the room starts) and
// every won encounter. Nothing else writes the run save.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/shell/interaction_state.h"

namespace engine {
class InputEvent;
class Node2D;
class SceneTree;
}  // namespace engine

namespace game {

class BackgroundScene;
class Card;
class ChoiceUI;
class DeckDisplay;
class GameController;
class PauseMenuView;
class PlaceholderRoom;
class RoomChoiceUI;
class Services;
struct OpponentSetUp;
struct RoomRecord;

// The lost-run screen's name with the scene tree; until it is registered the run screen shows
// a closed room in its place that leads to a new run.
inline constexpr std::string_view LOST_RUN_SCREEN_NAME = "lost_run";

class RunScreen final : public MacroController {
  public:
    // Top right: the bottom corners hold the deck display and the room rows.
    static constexpr engine::Vector2 ID_CARD_POSITION{512, 6};
    static constexpr engine::Vector2 ID_CARD_BADGE_POSITION{88, 2};
    static constexpr engine::Vector2 RELIC_ROW_POSITION{0, 0};
    static constexpr std::string_view PLAYER_NAME = "PLAYER_NAME_FALLBACK";
    static constexpr std::string_view DECK_SEEN_FLAG = "deck_seen";
    static constexpr std::string_view TUTORIAL_RUN_SEEN_FLAG = "tutorial_run_seen";
    static constexpr std::string_view CHIPMUNK_RELIC = "010";

    // `services` must be attached to a tree.
    explicit RunScreen(Services& services);
    ~RunScreen() override;

    // --- children ---
    BackgroundScene* background_scene = nullptr;
    DeckDisplay* deck_display = nullptr;
    RoomChoiceUI* room_choice_ui = nullptr;
    PauseMenuView* pause_menu = nullptr;

    // --- the run ---
    RunState state;
    int player_sprite_frame = 0;
    // The room last started (its id and record; nullptr before the first).
    std::string current_room_id;
    const RoomRecord* current_room = nullptr;
    std::string current_room_end_dialogue;
    // The rooms in progress: at most one of them at a time.
    engine::Node2D* game_controller = nullptr;
    ChoiceUI* choice_UI = nullptr;
    bool can_pause = true;

    // A room is about to start (its id), before anything of it is set up: what the run state
    // holds now is what the room starts with.
    engine::Signal<const std::string&> room_starting;

    // --- the room flow ---
    void get_possible_next_room();
    void _on_RoomChoiceUI_next_room_chosen(const std::string& next_room);
    // Starts the room by its record's type.
    void start_a_game(const std::string& room_id);
    // A new choice screen, added as a child with its five ending signals connected.
    ChoiceUI* allow_choices();
    void _on_ChoiceUI_starting_suit_chosen();
    void _on_ChoiceUI_reward_card_chosen();
    void _on_ChoiceUI_shop_card_chosen();
    void _on_ChoiceUI_test_room_finished();
    void _on_ChoiceUI_land_card_chosen();
    void _on_Event_completed();

    // --- the encounter's end ---
    void on_GameController_loss_animation_started();
    void on_GameController_game_over(const std::string& result);
    void on_Player_advantage_spent();

    // --- speech lines and pause ---
    void _on_DialogueManager_dialogue_set();
    void _on_DialogueManager_dialogue_cleared();
    void pause_or_unpause() override;
    void pause_the_game();
    void _on_PauseMenu_game_unpaused();
    void _exit_tree() override;

    // --- the run save ---
    void save_game();
    void load_game();

    // --- MacroController ---
    RunState& run_state() override { return state; }
    void set_player_chips(int chip_number) override;
    void add_new_player_relic(std::string_view relic_id) override;
    void animate_showing_deck(engine::Completion<> on_completed = {}) override;
    void animate_hiding_deck(engine::Completion<> on_completed = {}) override;
    void animate_adding_cards_to_deck(const std::vector<Card*>& cards,
                                      engine::Completion<> on_completed = {}) override;
    void animate_changing_card_in_deck(int deck_index, std::string_view new_card_id,
                                       engine::Completion<> on_completed = {}) override;
    void remove_card_from_deck(int deck_index, engine::Completion<> on_completed = {}) override;
    std::vector<std::unique_ptr<Card>> get_instanced_deck() override;

    // The closed room on show (an event not built yet), or nullptr.
    PlaceholderRoom* placeholder_room() const;
    // The encounter in progress, or nullptr.
    GameController* running_encounter() const;

    void _ready() override;
    void _input(const engine::InputEvent& event) override;

  private:
    // --- rooms (run_screen_rooms.cpp) ---
    void start_encounter(const RoomRecord& record);
    void start_event(const RoomRecord& record, std::string_view scene_type, bool by_name);
    void open_placeholder_event(const RoomRecord& record);
    void show_room_start_line(const RoomRecord& record);
    // Play begins once the opening line is cleared (or at once without one).
    void start_encounter_play();
    void encounter_won();
    // The run takes back the player side's deck (first ids), hit points, maximum and chips,
    // plus what is left of the opponent's chips when positive.
    void write_back_from_the_table(GameController& encounter);
    void encounter_lost();
    void after_closing_line();
    void free_encounter();
    bool final_boss_active() const;
    bool better_decks_active() const;
    bool is_final_landlord_boss() const;

    // --- the flow (run_screen.cpp) ---
    void build_children();
    void initialise_run_id_card();
    void show_between_rooms(bool shown);
    void redraw_relic_row();
    void finish_room(engine::Node* room, int slot_change, bool reset_slot = false);
    void dismiss_id_card_deck_view();
    void set_state(InteractionState::States new_state);

    // --- the deck display (run_screen_deck.cpp) ---
    void slide_deck_display(bool in, engine::Completion<> on_arrival);
    void fly_next_card(std::vector<Card*> cards, size_t index, engine::Completion<> on_completed);
    Card* make_deck_card(int deck_index);

    Services& services_;
    // The line on show is the opening line of the encounter being set up.
    bool encounter_waits_for_opening_line_ = false;
    // The closing line of a won encounter is on show.
    bool waiting_for_closing_line_ = false;
    // The won encounter has gathered its cards.
    bool cards_collected_ = false;
};

// Registers the run screen with the tree under RUN_SCREEN_NAME (made with the current services).
void register_run_screen(engine::SceneTree& tree);

}  // namespace game
