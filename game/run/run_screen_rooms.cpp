// The run screen's rooms: starting a room by its type, and the encounter's outcome.

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/catalogue/new_run.h"
#include "game/effects/relics/relic_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/run/choice_ui.h"
#include "game/run/opponent_set_up.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_list.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/music_player.h"
#include "game/shell/navigation_controller.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"

namespace game {

namespace {

using States = InteractionState::States;
using Music = MusicPlayer::RoomTypes;

// How each room type starts, and the music's room type for it. Types missing here are unique
// events (their scene comes from the event scene maker).
enum class Start { ENCOUNTER, SHOP, TESTING_ROOM, WIN_SCREEN, BY_NAME, RELIC_REWARD };
struct RoomStart {
    std::string_view type;
    Start start;
    Music music;
};
// The size is part of the type: a new row needs a larger number, and a number larger than the rows
// would leave blank entries whose empty type starts an encounter.
constexpr std::array<RoomStart, 8> ROOM_STARTS = {{
    {room_types::OPPONENT, Start::ENCOUNTER, Music::ENCOUNTER},
    {room_types::BOSS, Start::ENCOUNTER, Music::ENCOUNTER},
    {room_types::SHOP, Start::SHOP, Music::EVENT},
    {room_types::TESTING_ROOM, Start::TESTING_ROOM, Music::START_OF_FLOOR},
    {room_types::WIN_SCREEN, Start::WIN_SCREEN, Music::EVENT},
    {room_types::EVENT, Start::BY_NAME, Music::EVENT},
    {room_types::START_OF_FLOOR, Start::BY_NAME, Music::START_OF_FLOOR},
    {room_types::EVENT_RELIC_REWARD_CHIP, Start::RELIC_REWARD, Music::EVENT},
}};

// nullptr is an ordinary answer here: start_a_game then plays the event music and uses the room
// type itself as the scene type.
const RoomStart* room_start(std::string_view type) {
    for (const RoomStart& entry : ROOM_STARTS)
        if (entry.type == type) return &entry;
    return nullptr;
}

// The achievement of beating each floor's boss.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> BOSS_ACHIEVEMENTS = {{
    {"tavern", "ACH_0_BEAT_FLOOR_0_TAVERN"},
    {"lounge", "ACH_0_BEAT_FLOOR_1_LOUNGE"},
    {"vip_area", "ACH_0_BEAT_FLOOR_2_VIP_AREA"},
    {"head_office", "ACH_0_BEAT_FLOOR_3_HEAD_OFFICE"},
    {"upward", "ACH_0_BEAT_FLOOR_4_HOPE"},
    {"basement", "ACH_1_BEAT_FLOOR_1_BASEMENT"},
    {"underground_casino", "ACH_1_BEAT_FLOOR_2_CASINO"},
    {"dungeon", "ACH_1_BEAT_FLOOR_3_DUNGEON"},
    {"downward", "ACH_1_BEAT_FLOOR_4_DESPAIR"},
    {"landlords_office", "ACH_1_BEAT_FLOOR_5_LANDLORDS_OFFICE"},
}};

constexpr std::string_view LANDLORDS_OFFICE = "landlords_office";

// A floor without an entry gives an empty view, on which encounter_won marks nothing.
std::string_view boss_achievement(std::string_view floor_name) {
    for (const auto& [floor, achievement] : BOSS_ACHIEVEMENTS)
        if (floor == floor_name) return achievement;
    return {};
}

}  // namespace

// Without a relic controller the answer is false, so the win screen ends the run on "upward" and
// "downward".
bool RunScreen::final_boss_active() const {
    return relic_controller != nullptr && relic_controller->final_boss_active;
}

bool RunScreen::better_decks_active() const {
    return relic_controller != nullptr && relic_controller->opponent_better_decks_active;
}

// encounter_won and after_closing_line both ask this and must get the same answer: the first moves
// the slot on, the second skips the rewards. The current room and the floor must therefore stay
// unchanged between the two.
bool RunScreen::is_final_landlord_boss() const {
    return current_room != nullptr && current_room->type == room_types::BOSS &&
           state.floor_name == LANDLORDS_OFFICE;
}

// --- the start of a room ---

void RunScreen::start_a_game(const std::string& room_id) {
    const RoomRecord* record = services_.rooms.find_room(room_id);
    if (record == nullptr) {
        // Only a save from another version can name a room the catalogue lacks.
        engine::print_error("run: \"" + room_id + "\" is no room; the slot is passed");
        // Leaves before the current room is replaced, so the room started earlier stays on record
        // while the slot moves on by one.
        finish_room(nullptr, 1);
        return;
    }
    // Set before anything else, because set_up_opponent is given this id and the encounter's end
    // reads the record again through current_room.
    current_room_id = room_id;
    current_room = record;
    // The plain-choice events and the shop deal their cards where the line stands in the middle.
    const bool row_of_choices =
        record->type == room_types::EVENT || record->type == room_types::SHOP;
    dialogue_manager->set_place(row_of_choices ? DialogueManager::Place::ABOVE_CHOICES
                                               : DialogueManager::Place::MIDDLE);
    room_starting.emit(room_id);
    const RoomStart* start = room_start(record->type);
    if (MusicPlayer* music = services_.music())
        music->set_room_type(start ? start->music : Music::EVENT);
    if (start == nullptr) {
        start_event(*record, record->type, false);
        return;
    }
    switch (start->start) {
        case Start::ENCOUNTER:
            start_encounter(*record);
            return;
        case Start::SHOP:
            allow_choices()->show_shop();
            show_room_start_line(*record);
            return;
        case Start::TESTING_ROOM:
            // Shows no opening line, even if the record has one.
            allow_choices()->show_testing_room();
            return;
        case Start::WIN_SCREEN: {
            // On "upward" or "downward" the run ends here unless the final boss is active; in the
            // landlord's office it ends only if that boss is active. Elsewhere, say in "tavern",
            // neither test holds and the land cards are offered.
            const bool path_end = state.floor_name == "upward" || state.floor_name == "downward";
            const bool run_ends = (path_end && !final_boss_active()) ||
                                  (state.floor_name == LANDLORDS_OFFICE && final_boss_active());
            if (run_ends)
                start_event(*record, record->type, false);
            else
                allow_choices()->show_land_cards();
            return;
        }
        case Start::BY_NAME:
            start_event(*record, record->type, true);
            return;
        case Start::RELIC_REWARD:
            // Until this flag is cleared the room is passed over: the slot moves on by one and no
            // scene is made.
            if (!services_.meta.is_tutorialisation_cleared(TUTORIAL_RUN_SEEN_FLAG)) {
                finish_room(nullptr, 1);
                return;
            }
            start_event(*record, record->type, false);
            return;
    }
}

// With by_name the scene is set up from the record's name and no opening line is shown from here;
// otherwise the scene type alone picks the event and the line follows. A type the maker doesn't
// know gets a closed room instead.
void RunScreen::start_event(const RoomRecord& record, std::string_view scene_type, bool by_name) {
    std::optional<EventRoomScene> made = make_event_room_scene(scene_type);
    if (!made) {
        open_placeholder_event(record);
        return;
    }
    made->scene->add_to_group("events");
    // Connected before the scene joins the tree, so an event that completes while joining is still
    // heard.
    made->event_completed->connect([this] { _on_Event_completed(); }, this);
    // Under the dialogue box and the pause menu, so the room's speech lines show over its table.
    engine::Node2D* scene = add_child(std::move(made->scene));
    move_child(scene, dialogue_manager->get_index());
    if (by_name && made->initialise_event)
        made->initialise_event(record.name);
    else if (!by_name)
        show_room_start_line(record);
}

// The title is the name from the room offer if the record has one, otherwise the record's own
// name. Leaving the room goes on with the run as a finished event does, except for the win screen.
void RunScreen::open_placeholder_event(const RoomRecord& record) {
    const std::string title = record.event_room_choice_name.value_or(record.name);
    auto* room = make_child<PlaceholderRoom>(services_, title);
    room->add_to_group("events");
    move_child(room, room_choice_ui->get_index() + 1);
    if (record.type == room_types::WIN_SCREEN) {
        // The won-run screen ends the run: it leads to a new one.
        room->event_completed.connect(
            [this] {
                // The old save is deleted first; deleting it after the new run has begun would hit
                // whatever that run has put in the same place.
                services_.run_save.delete_saved_game();
                start_a_new_run(services_.rng, services_.run_save, *get_tree());
            },
            this);
        return;
    }
    room->event_completed.connect([this] { _on_Event_completed(); }, this);
}

void RunScreen::show_room_start_line(const RoomRecord& record) {
    if (!record.start_dialogue) return;
    // Cleared so that this line isn't taken for an encounter's "start" or "end" line, a value the
    // last encounter may have left behind.
    dialogue_type.clear();
    dialogue_manager->set_dialogue_text(Services::translate(*record.start_dialogue));
}

PlaceholderRoom* RunScreen::placeholder_room() const {
    // A finished room stays among the children until it is really freed, so one already queued for
    // deletion doesn't count as on show.
    for (engine::Node* child : get_children())
        if (auto* room = dynamic_cast<PlaceholderRoom*>(child))
            if (!child->is_queued_for_deletion()) return room;
    return nullptr;
}

// --- the encounter ---

namespace {

// The encounter's set-up from the run deck and the prepared opponent.
EncounterSetup encounter_setup(const RunState& run, const OpponentSetUp& opponent) {
    EncounterSetup setup;
    const RunDeck& deck = run.deck;
    setup.player_deck = deck.player_deck();
    setup.player_x_values = deck.player_x_values();
    setup.player_foil_cards = deck.player_foil_cards();
    setup.player_distress_frames = deck.player_distress_frames();
    setup.player_distress_flip_h = deck.player_distress_flip_h();
    setup.player_distress_flip_v = deck.player_distress_flip_v();
    setup.player_grime_frames = deck.player_grime_frames();
    setup.player_grime_flip_h = deck.player_grime_flip_h();
    setup.player_grime_flip_v = deck.player_grime_flip_v();
    // The wear lists above come from the run deck, so the table is told that the player's cards
    // already have their looks.
    setup.player_looks_given = true;
    setup.opponent_deck = opponent.deck;
    setup.opponent_x_values = opponent.x_values;
    setup.opponent_foil_cards = opponent.foil_cards;
    setup.opponent_stand_point = opponent.stand_point;
    setup.player_relics = run.player_relics;
    setup.floor_name = run.floor_name;
    setup.opponent_bust_limit_modifiable = !opponent.bust_limit_fixed;
    return setup;
}

}  // namespace

// Sets up the opponent, builds the table, fills both ID cards, then either shows the opening line
// and holds play back or starts play at once. The music's default tracks are set before the
// record's stem is made active on top of them.
void RunScreen::start_encounter(const RoomRecord& record) {
    show_between_rooms(false);
    MusicPlayer* music = services_.music();
    if (music) music->set_players_to_default_active_tracks(state.floor_name, state.encounter_count);
    const OpponentSetUp opponent =
        set_up_opponent(current_room_id, record, state, better_decks_active());
    opponent_health_points = opponent.health_points;
    if (music && record.stem_data) music->make_stem_active(*record.stem_data);

    // The table: both sides read the run's numbers and the opponent's hit points from here as
    // they join the tree; the background shows the floor.
    auto made = GameController::create(encounter_setup(state, opponent));
    made->macro_controller = this;
    made->current_floor_name = state.floor_name;
    made->loss_animation_started.connect([this] { on_GameController_loss_animation_started(); },
                                         this);
    made->game_over.connect(
        [this](const std::string& result) { on_GameController_game_over(result); }, this);
    GameController* encounter = add_child(std::move(made));
    move_child(encounter, room_choice_ui->get_index() + 1);
    // Stored before any line is shown, since start_encounter_play finds the table through this
    // pointer.
    game_controller = encounter;

    const int chips = record.chip_reward.value_or(0);
    DeckController* player = encounter->player;
    DeckController* rival = encounter->opponent;
    // The room's chip reward is put on the table as the opponent's chips, and a win pays what is
    // left of it: a reward of 30 with 10 gone by the end pays 20. No reward in the record means 0.
    rival->chips = chips;
    player->id_card->initialise_id_card(PLAYER_NAME, player_sprite_frame, state.player_chips,
                                        state.player_hitpoints, state.player_max_hitpoints, true,
                                        true);
    // The same number goes in as current and maximum hit points, so the opponent starts at full
    // health.
    rival->id_card->initialise_id_card(record.name, opponent.sprite, chips, opponent_health_points,
                                       opponent_health_points, true, false);
    player->advantage_spent.connect([this] { on_Player_advantage_spent(); }, this);

    dialogue_type = "start";
    // Kept until the win; an empty text means there is no closing line and encounter_won goes
    // straight on.
    current_room_end_dialogue = record.end_dialogue.value_or("");
    if (record.start_dialogue) {
        // The flag and the dialogue type are set before the text, so anything that reacts to the
        // line appearing already finds them.
        encounter_waits_for_opening_line_ = true;
        dialogue_manager->set_dialogue_text(Services::translate(*record.start_dialogue));
        set_state(States::NO_INTERACTION);
    }
    if (NavigationController* navigation = services_.navigation())
        navigation->on_MacroController_encounter_started();
    // Without an opening line play starts at once.
    if (!record.start_dialogue) {
        dialogue_type.clear();
        start_encounter_play();
    }
}

// May be called more than once: it does nothing without a table, after play has begun
// (current_state is no longer empty) or once the game is completed.
void RunScreen::start_encounter_play() {
    GameController* encounter = running_encounter();
    if (encounter == nullptr || !encounter->current_state.empty() || encounter->game_completed)
        return;
    encounter->start_play();
}

GameController* RunScreen::running_encounter() const {
    return dynamic_cast<GameController*>(game_controller);
}

// Pausing stays off from here until on_GameController_game_over turns it on again.
void RunScreen::on_GameController_loss_animation_started() {
    can_pause = false;
    if (GameController* encounter = running_encounter())
        encounter->loss_animation_started.disconnect_owner(this);
}

void RunScreen::on_Player_advantage_spent() {
    state.advantage_used_this_run = true;
}

// Any result other than "player_won" counts as a loss. The connection is dropped first, so a
// second report from the same table can't pay the reward or record the loss again.
void RunScreen::on_GameController_game_over(const std::string& result) {
    if (GameController* encounter = running_encounter())
        encounter->game_over.disconnect_owner(this);
    can_pause = true;
    set_state(States::NO_INTERACTION);
    if (NavigationController* navigation = services_.navigation())
        navigation->on_MacroController_encounter_ended();
    if (result == "player_won")
        encounter_won();
    else
        encounter_lost();
}

// Needs current_room to be set, as it is read without a check. The order matters: slot state, then
// the table's numbers, then the ID card and the save, and only then music, achievement and closing
// line.
void RunScreen::encounter_won() {
    const RoomRecord& record = *current_room;
    // The final boss leads straight to the floor's end room: the save must not offer rewards
    // that the run never shows, so it is written for the next slot instead.
    if (is_final_landlord_boss())
        ++state.encounter_count;
    else
        state.this_opponent_defeated = true;
    if (GameController* encounter = running_encounter()) {
        write_back_from_the_table(*encounter);
    } else {
        // With no table to read, the full reward is paid.
        const int reward = record.chip_reward.value_or(0);
        if (reward > 0) set_player_chips(state.player_chips + reward);
    }
    initialise_run_id_card();
    // Saved before the closing line and the rewards, so leaving the game during either keeps the
    // win.
    save_game();
    MusicPlayer* music = services_.music();
    if (record.type == room_types::BOSS) {
        if (music) music->change_to_succ();
        // Looked up while floor_name is still the floor whose boss was beaten.
        const std::string_view achievement = boss_achievement(state.floor_name);
        if (!achievement.empty()) services_.storefront.mark_once(achievement);
    } else if (music) {
        music->set_room_type(Music::EVENT);
    }
    if (current_room_end_dialogue.empty()) {
        after_closing_line();
        return;
    }
    // Set before the text, as with the opening line, so a line cleared at once still counts as the
    // closing one.
    waiting_for_closing_line_ = true;
    dialogue_type = "end";
    dialogue_manager->set_dialogue_text(Services::translate(current_room_end_dialogue));
}

// Meant to run once per win: the opponent's chips are added to the run's but not taken off the
// opponent here, so a second call would add them again.
void RunScreen::write_back_from_the_table(GameController& encounter) {
    DeckController& player = *encounter.player;
    // Every card the player's side holds, back to the id it came in with; x value, foil flag
    // and wear as they are now.
    std::vector<RunDeckCard> cards;
    cards.reserve(player.deck_storage.size());
    for (const Card* card : player.deck_storage) {
        if (card == nullptr) continue;
        RunDeckCard entry = RunDeckCard::of(*card);
        // A card that changed its id at the table returns to the run as the card it was; without a
        // recorded original id it keeps the current one.
        if (!card->original_card_id.empty()) entry.card_id = card->original_card_id;
        cards.push_back(std::move(entry));
    }
    // If the deck is refused, hit points and chips are still written back below.
    if (!state.deck.assign_cards(cards))
        engine::print_error("run: the table's deck was refused; the run deck stays as it was");
    state.player_hitpoints = player.hitpoints;
    state.player_max_hitpoints = player.max_hitpoints;
    // What is left of the chip reward; a win never costs chips.
    const int left = encounter.opponent->chips;
    if (left > 0) {
        set_player_chips(state.player_chips + left);
        player.chips = state.player_chips;
    }
    if (player.id_card) player.id_card->change_chips(state.player_chips);
    if (encounter.opponent->id_card) encounter.opponent->id_card->change_chips(0);
    const bool chipmunk = std::find(state.player_relics.begin(), state.player_relics.end(),
                                    CHIPMUNK_RELIC) != state.player_relics.end();
    // Without the relic the stored value isn't touched.
    if (chipmunk) state.chipmunk_stored_advantage = player.advantage;
}

// Runs twice when there is a table: the first pass starts collecting the cards and names this
// method as the follow-up, the second finds cards_collected_ set and goes on to the rewards or the
// next offer.
void RunScreen::after_closing_line() {
    if (GameController* encounter = running_encounter(); encounter && !cards_collected_) {
        // Set before the call, because a collection that ends at once comes straight back into
        // this method and would otherwise start again.
        cards_collected_ = true;
        encounter->collect_all_cards(
            {[this] { after_closing_line(); }, this, "the collection of the table"});
        return;
    }
    // Reset here so that the next encounter collects its cards too.
    cards_collected_ = false;
    if (is_final_landlord_boss()) {
        // Freed before the next offer: that call may start a new encounter within itself, and
        // freeing afterwards would take the new table instead of the old one.
        free_encounter();
        get_possible_next_room();
        return;
    }
    ChoiceUI* ui = allow_choices();
    background_scene->show();
    ui->present_rewards();
    free_encounter();
}

// Reports the loss with the deck the run started with and frees the table, then changes to the
// lost-run screen if the tree has one.
void RunScreen::encounter_lost() {
    services_.meta.on_Player_lost_run(state.player_starting_deck);
    state.this_opponent_defeated = false;
    free_encounter();
    engine::SceneTree* tree = get_tree();
    if (tree->has_scene(LOST_RUN_SCREEN_NAME)) {
        tree->change_scene_to(LOST_RUN_SCREEN_NAME);
        return;
    }
    // No lost-run screen yet: a closed room that leads to a new run.
    show_between_rooms(false);
    auto* room = make_child<PlaceholderRoom>(services_, "PLACEHOLDER_RUN_LOST", "EventPlayerLost");
    room->event_completed.connect(
        [this] {
            // Happens only when the player leaves the closed room, not when it opens.
            services_.run_save.delete_saved_game();
            start_a_new_run(services_.rng, services_.run_save, *get_tree());
        },
        this);
}

// The pointer is cleared at once though the node is freed later, so running_encounter() gives
// nullptr from here on. A second call does nothing.
void RunScreen::free_encounter() {
    if (game_controller != nullptr) game_controller->queue_free();
    game_controller = nullptr;
}

}  // namespace game
