/*
 * Plays a run without a player: it lets the game come to rest, looks at what the screen waits for
 * and gives one answer, by a click, a key action or a card's signal. act() is that single step,
 * and the play functions loop over it until the run ends or their condition holds. The result
 * lives in end_; once it is set, act() does nothing more until open_new_run clears it. Counters
 * and fingerprints of the game's state notice an answer that changed nothing, so the bot tries
 * another one or fails with a description instead of looping for good.
 */
#include "tests/support/run_bot.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_tree.h"
#include "engine/core/wait_registry.h"
#include "engine/input/hover_area.h"
#include "game/catalogue/new_run.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/after_round_phase.h"
#include "game/encounter/states/player_await_input.h"
#include "game/events/event_scene.h"
#include "game/run/choice_ui.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_list.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/support/duel_choices.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

namespace {

// check_end looks for this name in two places: as the current scene, and as a closed room inside
// the run screen.
constexpr std::string_view LOST_SCENE = "EventPlayerLost";
// Inside a land card's hover shape.
constexpr engine::Vector2 LAND_CARD_MIDDLE{70, 40};

// The lead goes before the first line too, so {"a", "b"} with " " gives " a b", and an empty list
// gives an empty text.
std::string joined(const std::vector<std::string>& lines, std::string_view lead = "\n  ") {
    std::string out;
    for (const std::string& line : lines)
        out += std::string(lead) + line;
    return out;
}

}  // namespace

// Hidden, locked and already dying cards are passed over. Null means there is none, and callers
// then fall back to a button or give up.
game::Card* first_open_card(const engine::Node* container) {
    for (game::Card* card : game::ChoiceUI::cards_of(container))
        if (card->is_visible() && !card->card_locked && !card->is_queued_for_deletion())
            return card;
    return nullptr;
}

// --- the policy table ---

const RoomPolicy* run_bot_policy(std::string_view room_id, const game::RoomRecord& record) {
    // Goes from the narrowest key to the widest: the room's id, then an event's name, then the
    // room's type. A row for one room therefore overrides the row for its type, wherever the two
    // stand in the table.
    const std::vector<RoomPolicy>& table = run_bot_policies();
    // Among rows with the same key the first one wins.
    auto find = [&](std::string_view key) -> const RoomPolicy* {
        for (const RoomPolicy& policy : table)
            if (policy.room == key) return &policy;
        return nullptr;
    };
    // The result points into the table, so it is good only as long as the table is.
    if (const RoomPolicy* p = find(room_id)) return p;
    if (record.type == game::room_types::EVENT)
        if (const RoomPolicy* p = find(record.name)) return p;
    // May be null; play_event then goes by the offered order alone.
    return find(record.type);
}

// --- the bot ---

RunBot::RunBot(HeadlessGame& game) : RunBot(game, Options{}) {}

// The run screen is registered only if the tree does not have it yet, so several bots can be made
// on one game.
RunBot::RunBot(HeadlessGame& game, Options opts)
    : options(opts), game_(game), choice_state_(opts.choice_seed) {
    if (!game_.tree().has_scene(game::RUN_SCREEN_NAME)) game::register_run_screen(game_.tree());
    // A click acts at once (with hover clicks on, the first one only shows the tooltip).
    game_.services().settings.play_hover_clicks = false;
}

// The slot captures this, so it must not stay connected to a screen that outlives the bot.
RunBot::~RunBot() {
    room_starting_.disconnect();
}

// Null when another scene is current, as after a loss that leaves the run screen. The const_cast
// is there only to reach the tree from const readers.
game::RunScreen* RunBot::screen() const {
    return dynamic_cast<game::RunScreen*>(
        const_cast<HeadlessGame&>(game_).tree().get_current_scene());
}

// Answers are chosen only at rest, since offers and positions may still change while the game
// moves. A game that never settles ends the run as failed.
bool RunBot::idle() {
    if (game_.run_until_idle()) return true;
    return fail("the game did not come to rest");
}

// Returns false so that callers can write return fail(...). The GoogleTest failure is not fatal
// and the test goes on, so the outcome must also be read from end_ or the return value.
bool RunBot::fail(const std::string& why) {
    end_ = End::FAILED;
    ADD_FAILURE() << "run bot: " << why << "\n" << describe();
    return false;
}

// Each Continue brings a new run screen, so the connection has to move along. Instance ids are
// compared, not pointers, as a new screen could get the old one's address. The early return keeps
// a screen from being connected twice, which would list its rooms twice.
void RunBot::watch_screen() {
    game::RunScreen* s = screen();
    if (s == nullptr || s->get_instance_id() == watched_screen_) return;
    room_starting_.disconnect();
    watched_screen_ = s->get_instance_id();
    room_starting_ =
        s->room_starting.connect([this](const std::string& id) { on_room_starting(id); }, s);
}

// Every room that starts is listed and told to the observer; only encounters go on to the hit
// points below.
void RunBot::on_room_starting(const std::string& room_id) {
    rooms.push_back(room_id);
    if (observer) observer->room_started(*this, room_id);
    game::RunScreen* s = screen();
    const game::RoomRecord* record = game_.services().rooms.find_room(room_id);
    if (s == nullptr || record == nullptr || !record->is_encounter()) return;
    // Before the table is built: its sides read the run's numbers as they join the tree.
    if (options.encounter_hitpoints > 0)
        s->state.player_hitpoints = s->state.player_max_hitpoints = options.encounter_hitpoints;
}

// --- starting ---

void RunBot::open_new_run() {
    game::Services& services = game_.services();
    // As a new run does, but with known seeds.
    services.rng = game::SeededRNG();
    // Each stream gets its own seed: with options.seed 5 the first gets 5 times the constant, the
    // second 6 times. The product wraps at 64 bits, but the constant is odd, so different factors
    // still give different seeds.
    uint64_t seed = options.seed;
    for (const game::SeededRNG::Stream& stream : game::SeededRNG::STREAMS)
        (services.rng.*stream.member).set_seed(seed++ * 0x9E3779B97F4A7C15ull);
    // The streams must be seeded before this, because the save is written from them.
    if (services.run_save.write_new_run(services.rng) != engine::IoStatus::Ok) {
        fail("the new run's save could not be written");
        return;
    }
    // Clears the outcome of an earlier run, so one bot can play several. The lists and totals,
    // such as rooms and encounters_won, are not reset.
    end_ = End::NONE;
    continue_saved_run();
}

game::RunScreen* RunBot::continue_saved_run() {
    // The step comes before the lookup, so the new screen is the current one. The watch comes
    // before the wait, so rooms that start while the game settles are heard.
    game_.tree().change_scene_to(game::RUN_SCREEN_NAME);
    game_.step();
    watch_screen();
    // A failure here is not returned but stays in end_, where start_at_room and act() see it.
    idle();
    return screen();
}

bool RunBot::start_at_room(std::string_view room, std::optional<int> slot) {
    // Reaches a given room by way of the save: it plays a new run up to its first room offer,
    // writes the wanted room into the floor's order, saves, and continues from that save.
    game::Services& services = game_.services();
    const game::RoomList& catalogue = services.rooms;
    std::string room_id;
    // The name is tried as a room id first, then as a type or an event's name; of several matches
    // the first in the dictionary's order is taken.
    if (catalogue.has_room(room)) {
        room_id = std::string(room);
    } else {
        for (const auto& [id, record] : catalogue.room_dictionary())
            if (record.type == room ||
                (record.type == game::room_types::EVENT && record.name == room)) {
                room_id = id;
                break;
            }
    }
    if (room_id.empty()) return fail("no room \"" + std::string(room) + "\" in the catalogue");
    std::string floor = "tavern";
    // The underscore is part of the match, so a prefix "ab" fits "ab_1" but not "abc_1". A room
    // that fits no prefix stays on the default floor.
    for (const game::FloorEntry& entry : catalogue.floors())
        if (!entry.prefix.empty() && room_id.starts_with(entry.prefix + "_")) floor = entry.name;

    open_new_run();
    // The choices before the first offer are answered on the way, so the state patched below is
    // one the game itself has reached.
    if (!play_until([this] { return at_room_offer(); })) return fail("no room offer came");
    // A reference into the screen's state: it must not be used after continue_saved_run, which
    // replaces the screen.
    game::RunState& run = screen()->state;
    game::FloorSlots slots = catalogue.order_array(floor);
    int chosen = -1;
    if (slot) {
        chosen = *slot;
    } else {
        // Without a given slot, a place the floor's order already gives this room is kept.
        for (size_t i = 0; i < slots.size() && chosen < 0; ++i)
            if (slots[i] == room_id) chosen = static_cast<int>(i);
        int open_seen = 0;
        // Otherwise the third open slot is taken. With slots fixed, open, open, fixed, open the
        // count reaches 3 at index 4, so 4 is chosen; with fewer than three open slots the
        // fallback is 1.
        for (size_t i = 0; i < slots.size() && chosen < 0; ++i)
            if (!slots[i] && ++open_seen == 3) chosen = static_cast<int>(i);
        if (chosen < 0) chosen = 1;
    }
    // A slot past the end lengthens the order: slot 12 of a 10-slot floor resizes it to 13,
    // leaving slots 10 and 11 empty.
    if (slots.size() <= static_cast<size_t>(chosen)) slots.resize(chosen + 1);
    slots[chosen] = room_id;
    run.floor_name = floor;
    run.floor_rooms_array = slots;
    // The count doubles as the index of the current slot, so it has to match the slot the room was
    // written to.
    run.encounter_count = chosen;
    run.this_opponent_defeated = false;
    if (services.run_save.save_game(run, services.rng) != engine::IoStatus::Ok)
        return fail("the patched save could not be written");
    continue_saved_run();
    return end_ == End::NONE;
}

// --- playing ---

bool RunBot::check_end() {
    // True means stop, be it a win, a loss or a failure; end_ says which.
    if (end_ != End::NONE) return true;
    game::RunScreen* s = screen();
    if (s == nullptr) {
        const engine::Node* now = game_.tree().get_current_scene();
        const std::string name = now ? now->get_name() : std::string("nothing");
        if (name == LOST_SCENE) {
            end_ = End::LOST;
            return true;
        }
        // A scene change to anything but the lost scene is not an ending the bot knows, so it
        // counts as a failure.
        fail("the run screen was left for " + name);
        return true;
    }
    if (game::PlaceholderRoom* room = s->placeholder_room();
        room && room->get_name() == LOST_SCENE) {
        end_ = End::LOST;
        return true;
    }
    // The room's type is not enough: its event or closed room must be up and no choice screen
    // open, so a choice screen on top is still answered first.
    if (s->current_room && s->current_room->type == game::room_types::WIN_SCREEN &&
        s->choice_UI == nullptr && (open_event() || s->placeholder_room())) {
        end_ = End::WON;
        return true;
    }
    return false;
}

// Gives one answer and returns true, or returns false when the run has ended or failed. The order
// of the cases below matters, since several can hold at once.
bool RunBot::act() {
    if (end_ != End::NONE) return false;
    watch_screen();
    if (!idle()) return false;
    // The end is worked out before the observer is told, so at the last rest the observer already
    // sees the outcome.
    const bool ended = check_end();
    if (observer) observer->at_rest(*this);
    if (ended) return false;
    // Not null here: check_end returns true when there is no run screen.
    game::RunScreen& s = *screen();
    // Only a change of floor adds an entry, so a floor entered again later is listed again.
    if (floors.empty() || floors.back() != s.state.floor_name) floors.push_back(s.state.floor_name);

    // Floor and slot are part of the key, as in "room_2@tavern:4", so the same room met again in
    // another slot starts with fresh counters.
    const std::string key = s.current_room_id + "@" + s.state.floor_name + ":" +
                            std::to_string(s.state.encounter_count);
    if (key != room_key_) {
        room_key_ = key;
        actions_in_room_ = 0;
        event_fingerprint_.clear();
        event_choice_index_ = 0;
        tried_in_room_.clear();
    }
    // Counted before the answer: with a limit of 40, the 41st try fails. This bounds loops that
    // the finer checks miss, such as answers that change something but lead nowhere.
    if (++actions_in_room_ > options.actions_per_room)
        return fail("the room took more than " + std::to_string(options.actions_per_room) +
                    " answers");

    // A won table can still be there for several answers; remembering its instance id counts the
    // win once.
    if (game::GameController* table = s.running_encounter();
        table && table->last_game_result == "won" && table->get_instance_id() != last_won_) {
        last_won_ = table->get_instance_id();
        ++encounters_won;
    }
    // A speech line is dismissed before anything under it is answered. Press and release each get
    // their own step, so the game sees the key both down and up.
    if (s.dialogue_manager && s.dialogue_manager->showing_dialogue) {
        game_.input().press_action("dismiss");
        game_.step();
        game_.input().release_action("dismiss");
        game_.step();
        return true;
    }
    // A seed of 0 turns random answers off. Otherwise they cover choice screens, events and
    // offers; the table's own moves and closed rooms keep their usual play.
    if (options.choice_seed != 0 && (s.choice_UI != nullptr || s.running_encounter() == nullptr) &&
        s.placeholder_room() == nullptr)
        return answer_at_random();
    // Comes before the table, since a choice screen can be open while an encounter still counts as
    // running.
    if (s.choice_UI != nullptr) {
        if (answer_choice_screen(*s.choice_UI)) return true;
        return fail("the choice screen offers nothing the bot can answer");
    }
    if (game::GameController* table = s.running_encounter()) return play_encounter_move(*table);
    if (game::PlaceholderRoom* room = s.placeholder_room()) {
        const auto choices = room->offered_choices();
        if (choices.empty()) return fail("a closed room offers nothing");
        // Takes the first choice; the second member of the pair is the point to click.
        click_at(choices.front().second);
        return true;
    }
    if (game::EventScene* event = open_event()) return play_event(*event);
    if (at_room_offer()) return answer_room_offer();
    return fail("nothing to answer");
}

RunBot::End RunBot::play_to_end() {
    // The work is done in the condition. The loop ends because each room allows a limited number
    // of answers, and going past that sets end_.
    while (act()) {
    }
    return end_;
}

// The condition is asked only at rest and before each answer, so it may hold at once with nothing
// played. If the run has ended the result is false, even if the condition would hold.
bool RunBot::play_until(const std::function<bool()>& stop) {
    for (;;) {
        watch_screen();
        if (!idle() || check_end()) return false;
        if (stop()) return true;
        if (!act()) return false;
    }
}

bool RunBot::play_room() {
    // Taken before the first answer, because the answer to an offer is what starts the next room.
    const size_t started = rooms.size();
    // Into the room (past an offer or a speech line), then on to the next offer.
    if (!play_until([&] { return rooms.size() > started && !at_room_offer(); }) &&
        rooms.size() == started)
        return false;
    // A room that ends the run counts as played, so a win or a loss returns true and only a
    // failure returns false.
    if (end_ != End::NONE) return end_ != End::FAILED;
    // The result is not needed: if no offer comes, end_ tells whether the run ended or failed.
    play_until([this] { return at_room_offer(); });
    return end_ != End::FAILED;
}

// --- choice screens ---

bool RunBot::answer_choice_screen(game::ChoiceUI& ui) {
    using Screen = game::ChoiceUI::Screen;
    // The same screen still on show after an answer: the answer did nothing.
    const engine::ObjectId id = ui.get_instance_id();
    // Counts by instance, so the two clicks of one deck choice count as 0 and 1 although the first
    // one worked. The ninth answer still passes with 8; the tenth gives up, and act() reports it.
    choice_answers_ = id == choice_screen_ ? choice_answers_ + 1 : 0;
    choice_screen_ = id;
    if (choice_answers_ > 8) return false;
    switch (ui.current_screen()) {
        case Screen::STARTING_DECK:
            // Takes two calls: the first clicks a deck, and the next finds the confirm button
            // visible and presses it.
            if (ui.deck_confirm_button->is_visible()) return press(*ui.deck_confirm_button);
            if (game::Card* deck = first_open_card(ui.starting_suit_choice))
                return click_card(*deck);
            return false;
        case Screen::REWARDS:
            // The first card offered; the skip when it was not taken.
            if (choice_answers_ == 0)
                if (game::Card* reward = first_open_card(ui.reward_card_choice))
                    return click_card(*reward);
            // Also the way out when no card is open. A hidden or disabled button makes this false,
            // which ends the run as failed.
            return press(*ui.skip_reward_button);
        case Screen::SHOP:
            // Buys nothing and leaves.
            return press(*ui.shop_finished_button);
        case Screen::TESTING_ROOM:
            return press(*ui.test_finished_button);
        case Screen::LAND_CARDS:
            // The first floor the run may go to (not one played, not a locked one), at the
            // middle of its hover shape.
            for (game::Card* land : game::ChoiceUI::cards_of(ui.land_card_choice))
                if (land->card_description == "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE") {
                    click_at(land->to_global(LAND_CARD_MIDDLE));
                    return true;
                }
            // No floor can be chosen, so act() fails.
            return false;
        default:
            return false;
    }
}

// True says only that the click was made; whether it was taken shows in the next call's answer
// count.
bool RunBot::click_card(game::Card& card) {
    click_at(card.to_global(CARD_MIDDLE));
    return true;
}

bool RunBot::press(game::StandardButton& button) {
    // Refused here instead of clicked in vain, so the caller learns at once that the button cannot
    // be used.
    if (!button.is_visible() || button.is_disabled) return false;
    // Half the size in from the click area's own origin on both axes, turned into a canvas point.
    const double half = game::StandardButton::CLICK_AREA_SIZE / 2;
    click_at(button.click_area()->to_global({half, half}));
    return true;
}

// --- encounters ---

bool RunBot::answer_table_prompt(game::DeckController& side) {
    // An open preview is closed through its back handler and not answered. It counts as an answer
    // to act(), but not in prompts_answered.
    if (side.preview_choice_controller && side.preview_choice_controller->is_open()) {
        side.preview_choice_controller->_on_BackButton_pressed();
        game_.step();
        return true;
    }
    game::ChoiceController* overlay = nullptr;
    // With both overlays open the action choice wins, as the last one in the list.
    for (game::ChoiceController* c : {side.card_choice_controller, side.action_choice_controller})
        if (c && c->is_open()) overlay = c;
    if (overlay == nullptr) return false;
    const std::vector<game::Card*> cards = overlay->offered_cards();
    // False sends the caller on to its check of the player's wait, which reports the table if it
    // is not waiting.
    if (cards.empty()) return false;
    click_at(game::ChoiceController::offered_card_click_point(*cards.front()));
    ++prompts_answered;
    return true;
}

bool RunBot::play_encounter_move(game::GameController& table) {
    // A new table is told by its instance id, and what was counted for the old one, including
    // having given it up, starts over.
    if (table.get_instance_id() != this_table_) {
        this_table_ = table.get_instance_id();
        idle_moves_ = 0;
        moves_in_encounter_ = 0;
        giving_up_ = false;
        encounter_start_ = game_.tree().clock().seconds();
    }
    // At every move: a side that heals is held down too.
    game::DeckController& rival = *table.opponent;
    // A limit of 0 turns this off. With a limit of 10, a rival at 30 of 30 becomes 10 of 10. The
    // fields are written directly, so the id card has to be told separately.
    if (options.opponent_hitpoints_at_most > 0 &&
        rival.hitpoints > options.opponent_hitpoints_at_most) {
        rival.max_hitpoints = rival.hitpoints = options.opponent_hitpoints_at_most;
        if (rival.id_card) {
            rival.id_card->change_max_hitpoints(rival.max_hitpoints);
            rival.id_card->change_hitpoints(rival.hitpoints);
        }
    }
    // Prompts come first because the table does not have to be at the player's wait while one is
    // open.
    if (answer_table_prompt(*table.player)) return true;
    if (table.current_state != "PlayerAwaitInput" || !table.player_await_input->is_waiting())
        return fail("the table rests, but not at the player's wait (state '" + table.current_state +
                    "')");
    ++moves_in_encounter_;
    // With a limit of 50, the 51st move ends the duel in the player's favour instead of being
    // played. This keeps long runs short and is counted in encounters_decided.
    if (options.moves_per_encounter > 0 && moves_in_encounter_ > options.moves_per_encounter) {
        // As the game-over test does when the opponent has no hit points left.
        ++encounters_decided;
        table.opponent->hitpoints = 0;
        table.after_round_phase->check_for_game_over();
        return true;
    }
    // Noted before the move, so describe() can still give them after the table has gone.
    last_side_hitpoints = table.player->hitpoints;
    last_opponent_hitpoints = table.opponent->hitpoints;
    // The order of the tests matters: the table's address is compared before the table is read, so
    // one the screen no longer runs is not touched.
    const auto still_waits = [&] {
        game::RunScreen* s = screen();
        return s && s->running_encounter() == &table && table.current_state == "PlayerAwaitInput" &&
               table.player_await_input->is_waiting();
    };
    bool hit = false;
    // A long duel the opponent's shield outgrows goes backwards: it is given up for good.
    if (!giving_up_ && options.give_up_after_seconds > 0 &&
        game_.tree().clock().seconds() - encounter_start_ > options.give_up_after_seconds &&
        table.opponent->hitpoints + table.opponent->shieldpoints > table.opponent->max_hitpoints) {
        giving_up_ = true;
        ++duels_given_up;
    }
    if (giving_up_) {
        // Stands at once every round until it falls.
    } else if (options.careful_duels) {
        // A hand card or an exploit where it pays (a refused one leaves the wait open, and the
        // move is a hit or a stand after all).
        const CarefulMove move = careful_move(table, next_choice());
        if (move.card != nullptr) {
            const game::DeckController& me = *table.player;
            const auto prompt_open = [&] {
                for (const game::ChoiceController* c :
                     {me.card_choice_controller, me.action_choice_controller,
                      me.preview_choice_controller})
                    if (c != nullptr && c->is_open()) return true;
                return false;
            };
            // A card counts as played only if the wait ended or a prompt opened; that prompt is
            // answered by the next act(). A refused card falls through to the move's hit or stand.
            if (point_and_click(game_, *move.card) && (!still_waits() || prompt_open())) {
                ++cards_played;
                ++encounter_moves;
                // An empty fingerprint cannot equal the next one, so a played card restarts the
                // count of idle moves.
                table_fingerprint_.clear();
                return true;
            }
        }
        // The wait may be over even though no card counted as played, and then a key press would
        // no longer be meant for it.
        if (!still_waits()) return true;
        hit = move.hit;
    } else {
        // The line moves with the side's bust limit.
        const int limit = table.player->score_card ? table.player->score_card->max_score : 21;
        // Shifts hit_below by as much as the bust limit differs from 21. With hit_below 17 and a
        // limit of 21 the line is 17: 16 hits, 17 stands. With a limit of 26 the line is 22.
        hit = table.player->score < limit - (21 - options.hit_below);
    }
    game_.input().tap_action(hit ? "hit" : "stand");
    game_.step();
    // Still waiting one step later means the key was refused, so the other one is tried in the
    // same move.
    if (still_waits()) {
        game_.input().tap_action(hit ? "stand" : "hit");
        game_.step();
    }
    ++encounter_moves;
    // Takes in scores, hit points, shields and the draw pile, so a hit that only moves a card
    // still counts as progress.
    const std::string print = table.current_state + " " + std::to_string(table.player->score) +
                              " " + std::to_string(table.player->hitpoints) + " " +
                              std::to_string(table.player->shieldpoints) + " " +
                              std::to_string(table.opponent->hitpoints) + " " +
                              std::to_string(table.opponent->shieldpoints) + " " +
                              std::to_string(table.player->draw_pile.size()) + " " +
                              std::to_string(table.opponent->score);
    // Only unchanged moves in a row add up; one change puts the count back to 0.
    idle_moves_ = print == table_fingerprint_ ? idle_moves_ + 1 : 0;
    table_fingerprint_ = print;
    if (idle_moves_ > options.idle_moves)
        return fail("neither the hit nor the stand key changes anything on the table");
    return true;
}

// --- events ---

std::string RunBot::fingerprint() const {
    // Describes what an event's answer could change: the offered choices, the run's numbers and
    // the pending waits. Two equal texts around a click mean the click did nothing.
    std::string print;
    if (game::EventScene* event = open_event()) {
        print += event->get_name();
        // Points are cut to whole numbers, so a drift from 12.3 to 12.9 does not pass for a
        // change.
        for (const game::EventChoicePoint& p : event->offered_choices())
            print += "|" + p.name + "@" + std::to_string(int(p.point.x)) + "," +
                     std::to_string(int(p.point.y));
    }
    if (game::RunScreen* s = screen()) {
        const game::RunState& run = s->state;
        print += "#" + std::to_string(run.player_hitpoints) + "/" +
                 std::to_string(run.player_max_hitpoints) + " " + std::to_string(run.player_chips) +
                 " " + std::to_string(run.deck.player_deck().size()) + " " +
                 std::to_string(run.player_relics.size()) + " " +
                 std::to_string(run.encounter_count) + " " + s->current_room_id;
    }
    // Also tells apart two moments that look the same on screen but wait for different things.
    print += joined(engine::pending_waits(), "|");
    return print;
}

bool RunBot::play_event(game::EventScene& event) {
    game::RunScreen& s = *screen();
    const RoomPolicy* policy =
        s.current_room ? run_bot_policy(s.current_room_id, *s.current_room) : nullptr;
    // The policy's own play goes first; when it returns false, the general way below takes over.
    if (policy && policy->play && policy->play(*this, event)) return true;

    const std::vector<game::EventChoicePoint> offered = event.offered_choices();
    if (offered.empty()) return fail("the event offers nothing to click");
    // Preferred names that are on offer come first, then the rest as offered: preferred c, x with
    // offered a, b, c gives c, a, b. A name offered twice is listed once.
    std::vector<std::string> order;
    if (policy)
        for (const std::string& name : policy->preferred)
            if (std::any_of(offered.begin(), offered.end(),
                            [&](const game::EventChoicePoint& p) { return p.name == name; }))
                order.push_back(name);
    for (const game::EventChoicePoint& p : offered)
        if (std::find(order.begin(), order.end(), p.name) == order.end()) order.push_back(p.name);

    const std::string before = fingerprint();
    // The index carries on only while the event looks just as it did after the last refused click.
    if (before != event_fingerprint_) event_choice_index_ = 0;
    // Each offered name has been clicked once without effect.
    if (event_choice_index_ >= order.size())
        return fail("no offered choice of the event changes anything");
    // Goes by name, so the point is looked up again at the time of the click.
    click_event_choice(order[event_choice_index_]);
    // The second fingerprint must be taken at rest, or a change still under way would be missed or
    // misread.
    if (!idle()) return false;
    // A click that left everything as it was (a refused choice): the next one, next time.
    if (fingerprint() == before) {
        event_fingerprint_ = before;
        ++event_choice_index_;
    } else {
        event_fingerprint_.clear();
        event_choice_index_ = 0;
    }
    return true;
}

// The pointer gets a step over its target before the press, so hover is up to date when the button
// goes down. The steps after it let the click take effect before the caller looks.
void RunBot::click_at(engine::Vector2 point) {
    game_.input().move_pointer(point);
    game_.step();
    press_here(point);
    game_.step();
    game_.step();
}

// False when no event is open or it offers no such name; nothing is clicked then.
bool RunBot::click_event_choice(std::string_view name) {
    game::EventScene* event = open_event();
    if (event == nullptr) return false;
    for (const game::EventChoicePoint& point : event->offered_choices())
        if (point.name == name) {
            click_at(point.point);
            return true;
        }
    return false;
}

// --- the room offer ---

std::vector<engine::Node2D*> RunBot::offered_rooms() const {
    std::vector<engine::Node2D*> cards;
    game::RunScreen* s = screen();
    if (s == nullptr) return cards;
    // Both groups are required, so other children of the offer are left out. The cast relies on
    // members of these groups being Node2D nodes, as nothing checks it here.
    for (engine::Node* child : s->room_choice_ui->get_children())
        if (child->is_in_group("choices") && child->is_in_group("navigatable_node") &&
            !child->is_queued_for_deletion())
            cards.push_back(static_cast<engine::Node2D*>(child));
    return cards;
}

bool RunBot::at_room_offer() const {
    game::RunScreen* s = screen();
    // Not an offer while a choice screen is open, while the offer takes no pick, or while its
    // cards are missing.
    return s && s->choice_UI == nullptr && s->room_choice_ui->is_accepting_pick() &&
           !offered_rooms().empty();
}

bool RunBot::answer_room_offer() {
    // With this option, each offer is first loaded again from the save and compared, which tests
    // Continue at each stop of the run.
    if (options.continue_at_offers) {
        game::Services& services = game_.services();
        if (!services.run_save.probe().can_continue()) return fail("the save cannot be continued");
        // A copy, because the screen that holds the state is replaced by the next call.
        const game::RunState before = screen()->state;
        const size_t offer = offered_rooms().size();
        continue_saved_run();
        game::RunScreen* s = screen();
        if (s == nullptr) return fail("Continue opened no run screen");
        // These checks are not fatal: a difference is reported and the run plays on.
        EXPECT_EQ(s->state.floor_name, before.floor_name);
        EXPECT_EQ(s->state.encounter_count, before.encounter_count);
        EXPECT_EQ(s->state.deck.player_deck(), before.deck.player_deck());
        EXPECT_EQ(offered_rooms().size(), offer);
        ++continues;
        if (!at_room_offer()) return fail("Continue did not show the offer again");
    }
    // Asked for again after a possible reload, since the earlier cards went with the old screen.
    engine::Node2D* card = offered_rooms().front();
    // The card's own signal is emitted, with no pointer involved. The two card types each have
    // their own card_clicked, so each needs its own cast.
    if (auto* c = dynamic_cast<game::Card*>(card))
        c->card_clicked.emit();
    else if (auto* id = dynamic_cast<game::RoomChoiceIDCard*>(card))
        id->card_clicked.emit();
    return true;
}

// --- reading ---

game::EventScene* RunBot::open_event() const {
    game::RunScreen* s = screen();
    if (s == nullptr) return nullptr;
    for (engine::Node* child : s->get_children())
        if (auto* event = dynamic_cast<game::EventScene*>(child))
            if (!child->is_queued_for_deletion()) return event;
    return nullptr;
}

std::vector<std::string> RunBot::offered_names() const {
    // Follows the order in which screens cover each other: choice screen, closed room, event, room
    // offer. During a plain encounter the list is empty.
    std::vector<std::string> names;
    game::RunScreen* s = screen();
    if (s == nullptr) return names;
    if (s->choice_UI != nullptr) {
        for (engine::Node* child : s->choice_UI->get_children())
            for (game::Card* card : game::ChoiceUI::cards_of(child))
                if (card->is_visible() && !card->is_queued_for_deletion())
                    names.push_back(card->card_name);
    } else if (game::PlaceholderRoom* room = s->placeholder_room()) {
        for (const auto& [key, point] : room->offered_choices())
            names.push_back(key);
    } else if (game::EventScene* event = open_event()) {
        for (const game::EventChoicePoint& p : event->offered_choices())
            names.push_back(p.name);
    } else if (!s->running_encounter()) {
        for (engine::Node2D* card : offered_rooms())
            names.push_back(card->get_name());
    }
    return names;
}

std::vector<game::EventChoicePoint> RunBot::offered_points() const {
    // Gives points that would take a click now, where offered_names only lists what is on show.
    std::vector<game::EventChoicePoint> points;
    game::RunScreen* s = screen();
    if (s == nullptr) return points;
    const game::InteractionState* gate = game_.services().interaction_state();
    // Visibility is asked up through the parents, so a visible card in a hidden container does not
    // count. Without an interaction state the gate is left out.
    auto clickable = [gate](const engine::CanvasItem* node) {
        return node->is_visible_in_tree() && !node->is_queued_for_deletion() &&
               (gate == nullptr || gate->is_object_clickable(node));
    };
    if (game::ChoiceUI* ui = s->choice_UI) {
        auto add_cards = [&](const engine::CanvasItem* container, engine::Vector2 inside) {
            // Containers may be null or hidden, depending on which choice is shown.
            if (container == nullptr || !container->is_visible_in_tree()) return;
            for (game::Card* card : game::ChoiceUI::cards_of(container))
                if (!card->card_locked && clickable(card))
                    points.push_back({card->get_name(), card->to_global(inside)});
        };
        add_cards(ui->reward_card_choice, CARD_MIDDLE);
        add_cards(ui->shop_choice, CARD_MIDDLE);
        add_cards(ui->starting_suit_choice, CARD_MIDDLE);
        add_cards(ui->test_choice, CARD_MIDDLE);
        // Land cards need their own loop: only eligible ones count, and their hover shape asks for
        // another inner point than CARD_MIDDLE.
        if (ui->land_card_choice != nullptr && ui->land_card_choice->is_visible_in_tree())
            for (game::Card* land : game::ChoiceUI::cards_of(ui->land_card_choice))
                if (land->card_description == "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE" &&
                    clickable(land))
                    points.push_back({land->get_name(), land->to_global(LAND_CARD_MIDDLE)});
        for (game::Card* chip : ui->difficulty_chips())
            if (clickable(chip))
                points.push_back(
                    {chip->get_name(), chip->to_global(game::ChoiceUI::CHIP_SHAPE_CENTRE)});
        const double half = game::StandardButton::CLICK_AREA_SIZE / 2;
        for (game::StandardButton* button : {ui->skip_reward_button, ui->deck_confirm_button,
                                             ui->shop_finished_button, ui->test_finished_button})
            if (button != nullptr && !button->is_disabled && clickable(button))
                points.push_back(
                    {button->get_name(), button->click_area()->to_global({half, half})});
        // Returned even when empty: an open choice screen hides what lies under it, so nothing
        // below may be offered.
        return points;
    }
    // The event's own list is passed on as it is, without the test for clickable nodes.
    if (game::EventScene* event = open_event()) return event->offered_choices();
    if (at_room_offer()) {
        const std::vector<engine::Node2D*> cards = offered_rooms();
        for (size_t i = 0; i < cards.size(); ++i) {
            engine::Vector2 inside = CARD_MIDDLE;
            // An id card has a different shape, so its point is the middle of its resting
            // rectangle: position (-20, -30) with size (40, 60) gives (0, 0).
            if (dynamic_cast<game::RoomChoiceIDCard*>(cards[i]) != nullptr) {
                const engine::Rect2 rest = game::RoomChoiceIDCard::rest_rect();
                inside = rest.position + rest.size * 0.5;
            }
            // Named by place in the offer, so the names stay distinct even if two cards share a
            // node name.
            points.push_back({"room_" + std::to_string(i), cards[i]->to_global(inside)});
        }
    }
    return points;
}

std::string RunBot::describe() const {
    std::string out;
    game::RunScreen* s = screen();
    // Without a run screen only the bot's own notes are left, such as the hit points at the last
    // move.
    if (s == nullptr) {
        const engine::Node* now = const_cast<HeadlessGame&>(game_).tree().get_current_scene();
        return "  screen: " + (now ? now->get_name() : std::string("none")) +
               "\n  at the player's last move: " + std::to_string(last_side_hitpoints) + " / " +
               std::to_string(last_opponent_hitpoints) +
               " hit points\n  rooms so far:" + joined(rooms, " ") + "\n";
    }
    const game::RoomRecord* record = s->current_room;
    out += "  room: " + (s->current_room_id.empty() ? std::string("(none)") : s->current_room_id);
    if (record) out += " (type " + record->type + ", name " + record->name + ")";
    out += "\n  floor " + s->state.floor_name + ", slot " +
           std::to_string(s->state.encounter_count) + ", " +
           std::to_string(s->state.player_hitpoints) + "/" +
           std::to_string(s->state.player_max_hitpoints) + " hit points, " +
           std::to_string(s->state.player_chips) + " chips";
    // Includes the answer being given, as act() counts it before trying.
    out += "\n  answers in this room: " + std::to_string(actions_in_room_);
    out += "\n  offered:" + joined(offered_names(), " ");
    if (const game::InteractionState* gate = game_.services().interaction_state())
        out += std::string("\n  interaction state: ") + game::to_string(gate->current_state);
    if (s->dialogue_manager && s->dialogue_manager->showing_dialogue)
        out += "\n  a speech line is open (" + s->dialogue_type + ")";
    // These are the hit points now; the ones from before the last move follow below, so the two
    // can be compared.
    if (game::GameController* table = s->running_encounter())
        out += "\n  table state: " + table->current_state + ", sides " +
               std::to_string(table->player->hitpoints) + " / " +
               std::to_string(table->opponent->hitpoints) + " hit points";
    out += "\n  at the player's last move: " + std::to_string(last_side_hitpoints) + " / " +
           std::to_string(last_opponent_hitpoints) + " hit points, " +
           std::to_string(encounter_moves) + " moves, " + std::to_string(encounters_won) +
           " encounters won";
    out += "\n  children:";
    for (engine::Node* child : s->get_children())
        out += " " + child->get_name();
    // What the game still waits for, the first thing to read when it did not come to rest.
    out += "\n  pending waits:" + joined(engine::pending_waits());
    out += "\n  rooms so far:" + joined(rooms, " ");
    return out + "\n";
}

}  // namespace hitstand_test
