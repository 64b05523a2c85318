/*
 * Runs the part of a run that lies between encounters. _ready loads the save into `state` and
 * picks the screen to start with; from then on get_possible_next_room saves and offers rooms, the
 * chosen room is recorded and started, and finish_room moves the slot and returns to the offer.
 * The handlers share `state`, which must be loaded before they use it. Speech lines and the pause
 * menu act through the interaction state gate, and because that gate may be absent, each use tests
 * it first.
 */
#include "game/run/run_screen.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "game/catalogue/new_run.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/run/choice_ui.h"
#include "game/run/pause_menu_view.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_scenes.h"
#include "game/services.h"
#include "game/widgets/advantage_counter.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/deck_display.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/unread_badge.h"

namespace game {

using States = InteractionState::States;

RunScreen::RunScreen(Services& services) : MacroController("MacroController"), services_(services) {
    // The deck gets its card catalogue and progress here, before load_game fills the state in
    // _ready.
    state.deck = RunDeck(&services.cards, RunDeckProgress::of(services.meta));
    build_children();
}

RunScreen::~RunScreen() = default;

// The order of creation is the order of the children. allow_choices depends on it: it inserts its
// screen directly behind room_choice_ui, ahead of the dialogue manager and the pause menu.
void RunScreen::build_children() {
    background_scene = make_child<BackgroundScene>();
    background_scene->show_rules = false;
    background_scene->hide();

    relic_controller = make_child<RelicController>();
    relic_controller->hide();

    id_card = make_child<IDCard>();
    id_card->hoverable = true;
    id_card->set_position(ID_CARD_POSITION);
    // The card gets a choice controller of its own, which dismiss_id_card_deck_view later looks
    // for in order to close an open deck view.
    id_card->set_choice_controller(
        std::make_unique<ChoiceController>(ChoiceControllerServices::from_current()));
    id_card->hide();

    deck_display = make_child<DeckDisplay>();
    deck_display->set_position(services_.system.DECK_DISPLAY_HIDDEN_POSITION);

    room_choice_ui = make_child<RoomChoiceUI>(services_);
    // Passing `this` as the owner lets a connection be cut later with disconnect_owner(this), as
    // finish_room does for the choice screens.
    room_choice_ui->next_room_chosen.connect(
        [this](const std::string& room) { _on_RoomChoiceUI_next_room_chosen(room); }, this);

    dialogue_manager = make_child<DialogueManager>(services_.fonts.font_pixel_5_9);
    dialogue_manager->dialogue_set.connect([this] { _on_DialogueManager_dialogue_set(); }, this);
    dialogue_manager->dialogue_cleared.connect([this] { _on_DialogueManager_dialogue_cleared(); },
                                               this);

    pause_menu = add_child(make_pause_menu(services_));
    pause_menu->game_unpaused.connect([this] { _on_PauseMenu_game_unpaused(); }, this);
}

// Registers a factory and creates no screen yet. Services::get() is called each time the factory
// runs, so the services need not exist at registration.
void register_run_screen(engine::SceneTree& tree) {
    tree.register_scene(std::string(RUN_SCREEN_NAME),
                        [] { return std::make_unique<RunScreen>(Services::get()); });
}

// --- the start of the run screen ---

void RunScreen::_ready() {
    set_state(States::PLAYING);
    // Must come before the code below, which picks the first screen from the loaded values.
    load_game();
    player_sprite_frame = services_.settings.face_index;
    // The difficulty flags live on the relic row.
    redraw_relic_row();
    // Three ways to start: an empty deck in one of the first tavern slots still needs its suit
    // choice; a defeated opponent means the rewards are still open; anything else goes to the room
    // offer.
    if (state.deck.empty() && state.floor_name == "tavern" && state.encounter_count <= 1) {
        initialise_run_id_card();
        id_card->show();
        allow_choices()->present_starting_suit_choices();
    } else if (state.this_opponent_defeated) {
        // The floor is set by hand in this branch because get_possible_next_room, which normally
        // does it, runs only after the rewards are done.
        background_scene->set_current_floor(state.floor_name);
        background_scene->show();
        initialise_run_id_card();
        allow_choices()->present_rewards();
    } else {
        get_possible_next_room();
    }
}

void RunScreen::initialise_run_id_card() {
    id_card->initialise_id_card(PLAYER_NAME, player_sprite_frame, state.player_chips,
                                state.player_hitpoints, state.player_max_hitpoints, false, true);
    // The stored advantage is shown only while the run owns the relic; without it the counter
    // shows 0 even if the state holds a number.
    const bool chipmunk = std::find(state.player_relics.begin(), state.player_relics.end(),
                                    CHIPMUNK_RELIC) != state.player_relics.end();
    id_card->advantage_counter->set_advantage(chipmunk ? state.chipmunk_stored_advantage : 0);
}

// The casts give the three pointers one common type, which the braced list needs.
void RunScreen::show_between_rooms(bool shown) {
    for (engine::Node2D* node :
         {static_cast<engine::Node2D*>(background_scene), static_cast<engine::Node2D*>(id_card),
          static_cast<engine::Node2D*>(relic_controller)})
        node->set_visible(shown);
}

void RunScreen::redraw_relic_row() {
    relic_controller->initialise_relics(state.player_relics, true);
}

// --- the room offer ---

void RunScreen::get_possible_next_room() {
    // Cleared before the save, so that reloading leads to the room offer and not to the same
    // rewards again.
    state.this_opponent_defeated = false;
    save_game();
    background_scene->set_current_floor(state.floor_name);
    redraw_relic_row();
    initialise_run_id_card();
    show_between_rooms(true);
    // Filled only when empty, as a list in use already holds the rooms chosen on this floor. This
    // comes after the save above, so the file may still hold an empty list, which the reader
    // accepts.
    if (state.floor_rooms_array.empty())
        state.floor_rooms_array = services_.rooms.order_array(state.floor_name);
    const std::vector<std::string> possible = services_.room_rules.get_next_room_possibilities(
        state.floor_name, state.encounter_count, state.floor_rooms_array, state.seen_shops_array);
    room_choice_ui->show_lore(state.floor_name, state.encounter_count);
    if (possible.empty()) {
        // The catalogue yields a room for every slot of its floors; a floor or slot outside
        // them (a save from another version) has none. The run cannot go on from here.
        engine::print_error("run: no room for slot " + std::to_string(state.encounter_count) +
                            " of \"" + state.floor_name + "\"; the run ends here");
        encounter_lost();
        return;
    }
    // Last: it may answer at once.
    room_choice_ui->present_possible_room_choices(possible, state.floor_rooms_array,
                                                  state.encounter_count);
}

void RunScreen::_on_RoomChoiceUI_next_room_chosen(const std::string& next_room) {
    const RoomRecord* record = services_.rooms.find_room(next_room);
    // A negative slot is raised to 0 before the cast, which would otherwise turn -1 into a huge
    // index.
    const size_t slot = static_cast<size_t>(std::max(0, state.encounter_count));
    // Grows the list just far enough for this slot; the entries added in between stay empty.
    if (state.floor_rooms_array.size() <= slot) state.floor_rooms_array.resize(slot + 1);
    state.floor_rooms_array[slot] = next_room;
    // A linked room takes the next slot: choosing such a room in slot 3 fixes slot 4 too. In the
    // last slot the link is ignored, as the list is not grown for it.
    if (record != nullptr && record->linked_room && slot + 1 < state.floor_rooms_array.size())
        state.floor_rooms_array[slot + 1] = *record->linked_room;
    // Only random shops are remembered, each once, and the list is handed to the room rules with
    // the next offer.
    if (services_.rooms.is_random_shop(next_room) &&
        std::find(state.seen_shops_array.begin(), state.seen_shops_array.end(), next_room) ==
            state.seen_shops_array.end())
        state.seen_shops_array.push_back(next_room);
    // Saved before the room starts, so the file already holds the choice and the seen shop while
    // the room is being played.
    save_game();
    start_a_game(next_room);
}

// --- choice screens ---

ChoiceUI* RunScreen::allow_choices() {
    id_card->show();
    // The badge appears from slot 2 on, until the flag for having seen the deck is cleared in the
    // meta progress.
    if (state.encounter_count >= 2 && !services_.meta.is_tutorialisation_cleared(DECK_SEEN_FLAG))
        add_unread_badge(*id_card, ID_CARD_BADGE_POSITION);
    relic_controller->show();
    // Each call makes a new screen, and the caller tells it what to present. finish_room
    // disconnects and frees it once one of its signals arrives.
    auto* ui = make_child<ChoiceUI>(services_);
    ui->starting_suit_chosen.connect([this] { _on_ChoiceUI_starting_suit_chosen(); }, this);
    ui->reward_card_chosen.connect([this] { _on_ChoiceUI_reward_card_chosen(); }, this);
    ui->shop_card_chosen.connect([this] { _on_ChoiceUI_shop_card_chosen(); }, this);
    ui->test_room_finished.connect([this] { _on_ChoiceUI_test_room_finished(); }, this);
    ui->land_card_chosen.connect([this] { _on_ChoiceUI_land_card_chosen(); }, this);
    // Below the dialogue box and the pause menu.
    move_child(ui, room_choice_ui->get_index() + 1);
    choice_UI = ui;
    // A deck view left open on the ID card is closed, so that it does not stay up along with the
    // new choices.
    dismiss_id_card_deck_view();
    return ui;
}

void RunScreen::dismiss_id_card_deck_view() {
    auto* view = dynamic_cast<ChoiceController*>(id_card->choice_controller);
    // Goes through the handler of the back button, so closing it from code does the same as a
    // press.
    if (view != nullptr && view->is_open()) view->_on_BackButton_pressed();
}

// The common way out of a room. `room` may be null when the caller has already released it; the
// slot is moved and the next offer made all the same.
void RunScreen::finish_room(engine::Node* room, int slot_change, bool reset_slot) {
    if (room != nullptr) {
        if (auto* ui = dynamic_cast<ChoiceUI*>(room)) {
            // The signals are cut before the node is freed, so that a second signal from the same
            // screen cannot move the run on again.
            for (engine::Signal<>* signal :
                 {&ui->starting_suit_chosen, &ui->reward_card_chosen, &ui->shop_card_chosen,
                  &ui->test_room_finished, &ui->land_card_chosen})
                signal->disconnect_owner(this);
            // Cleared only if it still points at this screen, so a newer screen is not forgotten.
            if (choice_UI == ui) choice_UI = nullptr;
        }
        room->queue_free();
    }
    // A reset wins over `slot_change`, which is then ignored.
    if (reset_slot)
        state.encounter_count = 0;
    else
        state.encounter_count += slot_change;
    // Comes last because the offer, and the save it begins with, use the slot set just above.
    get_possible_next_room();
}

void RunScreen::_on_ChoiceUI_starting_suit_chosen() {
    // The slot stays the same: after the suit choice, the room for the current slot is still to be
    // chosen.
    finish_room(choice_UI, 0);
}
void RunScreen::_on_ChoiceUI_reward_card_chosen() {
    finish_room(choice_UI, 1);
}
void RunScreen::_on_ChoiceUI_shop_card_chosen() {
    finish_room(choice_UI, 1);
}
void RunScreen::_on_ChoiceUI_test_room_finished() {
    finish_room(choice_UI, 1);
}
void RunScreen::_on_ChoiceUI_land_card_chosen() {
    // Starts again at slot 0; the 0 passed as slot change has no effect here.
    finish_room(choice_UI, 0, true);
}

void RunScreen::_on_Event_completed() {
    for (engine::Node* event : get_tree()->get_nodes_in_group("events")) {
        // The group can hold events of other parents; only children of this screen are released.
        if (event->get_parent() != this) continue;
        if (auto* placeholder = dynamic_cast<PlaceholderRoom*>(event))
            placeholder->event_completed.disconnect_owner(this);
        // Taken out of the group as well, so that a later pass over it does not meet this event
        // again.
        event->remove_from_group("events");
        event->queue_free();
    }
    // Null, because the loop has already released the event nodes; only the step to the next slot
    // remains.
    finish_room(nullptr, 1);
}

// --- speech lines ---

void RunScreen::_on_DialogueManager_dialogue_set() {
    // Lines spoken during an encounter leave the interaction state alone, so play goes on beneath
    // them.
    if (dialogue_type != "during_encounter") set_state(States::NO_INTERACTION);
}

void RunScreen::_on_DialogueManager_dialogue_cleared() {
    // Copied first, because the member is cleared before the follow-up calls and the tests below
    // still need the old type.
    const std::string type = dialogue_type;
    dialogue_type.clear();
    if (type == "end" || type == "during_encounter") {
        if (type == "end" && waiting_for_closing_line_) {
            // Reset before the call, so that another line cleared later does not run the closing
            // step twice.
            waiting_for_closing_line_ = false;
            after_closing_line();
        }
        return;
    }
    // The click that dismissed the line may have opened a prompt under it: its state stays.
    const InteractionState* gate = services_.interaction_state();
    // Without a gate this counts as PLAYING, and the set_state below then does nothing.
    const States asked = gate != nullptr ? gate->last_asked_state() : States::PLAYING;
    if (asked != States::CHOOSING && asked != States::PREVIEWING && asked != States::PEEKING)
        set_state(States::PLAYING);
    // Runs after the state has been set, so the encounter starts in play unless a prompt has taken
    // over.
    if (type == "start" && encounter_waits_for_opening_line_) {
        encounter_waits_for_opening_line_ = false;
        start_encounter_play();
    }
}

// --- pause ---

void RunScreen::_input(const engine::InputEvent& event) {
    // Acts on release, so holding the key down toggles the pause once.
    if (engine::event_is_action_released(event, "ui_cancel")) {
        pause_or_unpause();
    }
}

void RunScreen::pause_or_unpause() {
    if (pause_menu->is_showing())
        pause_menu->unpause_game();
    else
        pause_the_game();
}

void RunScreen::pause_the_game() {
    // Does nothing while the menu is showing, so the gate is not asked to hold a second pause over
    // the first.
    if (pause_menu->is_showing() || !can_pause) return;
    // The gate holds the pause: what the game asks for under it is where the resume goes.
    if (InteractionState* gate = services_.interaction_state()) gate->hold_pause();
    pause_menu->show_pause_menu();
}

// The gate is released here and not in pause_or_unpause, so each way of closing the menu that
// sends this signal resumes play.
void RunScreen::_on_PauseMenu_game_unpaused() {
    if (InteractionState* gate = services_.interaction_state()) gate->release_pause();
}

void RunScreen::_exit_tree() {
    // Quit from the pause menu: the next screen sets its own state.
    if (InteractionState* gate = services_.interaction_state()) gate->drop_pause();
}

// --- the run save ---

void RunScreen::save_game() {
    // The state and the random streams are saved together, so that a loaded run continues with the
    // random numbers that belong to it.
    services_.run_save.save_game(state, services_.rng);
}

void RunScreen::load_game() {
    services_.run_save.load_game(state, services_.rng);
}

// --- chips and relics ---

void RunScreen::set_player_chips(int chip_number) {
    state.set_player_chips(chip_number);
    id_card->change_chips(chip_number);
    // The player of a running encounter has its own chip count, which would fall behind the state
    // if it were not set here too.
    if (GameController* encounter = running_encounter(); encounter && encounter->player)
        encounter->player->chips = state.player_chips;
}

void RunScreen::add_new_player_relic(std::string_view relic_id) {
    // The row is redrawn only when the state reports that the relic was added.
    if (state.add_new_player_relic(relic_id)) redraw_relic_row();
}

// --- helpers ---

void RunScreen::set_state(States new_state) {
    // Without a gate the request is dropped, so callers need not test for one.
    if (InteractionState* gate = services_.interaction_state())
        gate->set_interaction_state(new_state);
}

}  // namespace game
