/*
 * Drives the screens around a run by sending input and stepping the game, then judging what it
 * sees at a rest. The screen methods send their input and hand over to play_until, which ends in
 * success or in a recorded test failure. play_run_until repeats one cycle: let the game settle,
 * try answer_by_input, and otherwise let the bot act. Screens are looked up from the current scene
 * when needed, because a step can replace the scene and end the life of pointers taken before it.
 */
#include "tests/support/front_end_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.h"
#include "engine/core/wait_registry.h"
#include "engine/input/input.h"
#include "engine/render/label.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/states/player_await_input.h"
#include "game/events/event_rooms_install.h"
#include "game/events/event_scene.h"
#include "game/front_end/boot_scene.h"
#include "game/front_end/pause_menu.h"
#include "game/front_end/title_screen.h"
#include "game/run/choice_ui.h"
#include "game/run/choice_ui_assets.h"
#include "game/run/floor_land_cards.h"
#include "game/run/pause_menu_view.h"
#include "game/run/room_choice_ui.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/room_choice_id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/support/headless_game.h"

namespace hitstand_test {

using engine::Vector2;
using game::ChoiceUI;

namespace {

// Where a card takes the pointer, from its corner: inside a card, a land card and a chip alike.
constexpr Vector2 kCardPoint{20, 30};
// A point of the canvas where nothing takes the pointer.
constexpr Vector2 kAway{639, 200};
// Inside a standard button's click area, from its corner.
constexpr Vector2 kButtonPoint{4, 4};

}  // namespace

FrontEndPlayer::FrontEndPlayer(HeadlessGame& game) : game_(game) {
    // An Input is made when the tree has none, and own_input_ stays null otherwise, so the
    // destructor deletes just what was made here.
    if (engine::Input::for_tree(&game_.tree()) == nullptr)
        own_input_ = new engine::Input(game_.tree());
    game_.services().settings.play_hover_clicks = false;
    game::register_run_screen(game_.tree());
    game::install_event_rooms(game_.tree());
    game::register_front_end_screens(game_.tree());
    game::install_pause_menu();
    start_ = game_.tree().clock().seconds();
}

FrontEndPlayer::~FrontEndPlayer() {
    // These setters take no tree, so what they hold is not tied to this game; they are emptied
    // here so that the makers do not outlast the player.
    game::set_pause_menu_maker({});
    game::set_event_scene_maker({});
    delete own_input_;
}

// --- reading ---

engine::Node* FrontEndPlayer::scene() const {
    return game_.tree().get_current_scene();
}

game::TitleScreen* FrontEndPlayer::title() const {
    return dynamic_cast<game::TitleScreen*>(scene());
}

game::RunScreen* FrontEndPlayer::run_screen() const {
    return dynamic_cast<game::RunScreen*>(scene());
}

game::Card* FrontEndPlayer::title_card(std::string_view name) const {
    game::TitleScreen* screen = title();
    if (screen == nullptr || screen->choice_ui == nullptr) return nullptr;
    // A card already queued for deletion can still be among the children, so it is passed over
    // rather than clicked.
    for (game::Card* card : ChoiceUI::cards_of(screen->choice_ui->title_card_choice))
        if (card->card_name == name && !card->is_queued_for_deletion()) return card;
    return nullptr;
}

std::vector<engine::Node2D*> FrontEndPlayer::offered_rooms() const {
    std::vector<engine::Node2D*> cards;
    game::RunScreen* run = run_screen();
    if (run == nullptr || run->room_choice_ui == nullptr) return cards;
    // A child counts as an offer when it is in both groups and not on its way out. The static_cast
    // is unchecked and relies on such children being Node2Ds.
    for (engine::Node* child : run->room_choice_ui->get_children())
        if (child->is_in_group("choices") && child->is_in_group("navigatable_node") &&
            !child->is_queued_for_deletion())
            cards.push_back(static_cast<engine::Node2D*>(child));
    return cards;
}

std::vector<std::string> FrontEndPlayer::offered_room_names() const {
    std::vector<std::string> names;
    for (engine::Node2D* node : offered_rooms()) {
        if (auto* card = dynamic_cast<game::Card*>(node)) names.push_back(card->card_name);
        if (auto* id = dynamic_cast<game::RoomChoiceIDCard*>(node)) names.push_back(id->card_name);
    }
    return names;
}

double FrontEndPlayer::seconds() const {
    return game_.tree().clock().seconds() - start_;
}

// --- the watchdog ---

std::string FrontEndPlayer::report(const std::string& where) const {
    // Written to work at any point of a failure: with no scene, no gate or no run screen the part
    // is left out or reads "none".
    const engine::Node* now = scene();
    std::string out = where + ": screen " + (now ? now->get_name() : std::string("none"));
    if (const game::InteractionState* gate = game_.services().interaction_state())
        out += "; interaction state " + std::string(game::to_string(gate->current_state));
    if (game_.tree().is_paused()) out += "; paused";
    if (const game::RunScreen* run = run_screen()) {
        if (run->choice_UI != nullptr)
            out += "; choice screen " +
                   std::to_string(static_cast<int>(run->choice_UI->current_screen()));
        if (run->dialogue_manager && run->dialogue_manager->showing_dialogue)
            out += "; speech line \"" + run->dialogue_manager->dialogue_label()->get_text() + "\"";
        out += "; room " + run->current_room_id;
    }
    out += "; pending waits:";
    const std::vector<std::string> waits = engine::pending_waits();
    if (waits.empty()) out += " none";
    for (const std::string& w : waits)
        out += "\n  " + w;
    return out;
}

// ADD_FAILURE does not end the test, so false is returned for the caller to pass up; chained waits
// joined with && then stop at the first failure.
bool FrontEndPlayer::fail(const std::string& where, const std::string& why) {
    ADD_FAILURE() << "watchdog: " << why << "\n" << report(where);
    return false;
}

// `done` is asked only at a rest, so a condition that holds for a moment during an animation is
// not taken. A game already at rest with `done` true returns without a step.
bool FrontEndPlayer::play_until(const std::string& where, const std::function<bool()>& done,
                                double seconds) {
    const double start = game_.tree().clock().seconds();
    for (;;) {
        const bool resting = !game_.tree().has_pending_work();
        // Checked before `done`: a rest with stalled waits is a failure even when the awaited
        // condition holds.
        if (resting && !engine::stalled_waits().empty())
            return fail(where, "stalled: nothing is scheduled but waits the game must end remain");
        if (resting && done()) return true;
        // Reached while the game is busy, or at rest with `done` still false; both use up the same
        // allowance of game time.
        if (game_.tree().clock().seconds() - start > seconds)
            return fail(where, "no rest within " + std::to_string(seconds) + " s of game time");
        game_.step();
    }
}

bool FrontEndPlayer::rest(const std::string& where, double seconds) {
    return play_until(
        where, [] { return engine::has_decision_point(); }, seconds);
}

// --- input ---

void FrontEndPlayer::click_at(Vector2 point) {
    // From outside onto the point, as a hand moves: a card that appeared under a resting
    // pointer while the screen took no input is entered only by a move onto it.
    game_.input().move_pointer(kAway);
    // A frame of its own, so the game sees the pointer outside before it arrives on the point.
    game_.step();
    game_.input().move_pointer(point);
    game_.step();
    game_.input().click(point);
    game_.step();
}

void FrontEndPlayer::click_card(const game::Card& card) {
    // The position is taken as the card's corner: a card at (100, 50) is clicked at (120, 80).
    click_at(card.get_global_position() + kCardPoint);
}

// --- the screens ---

bool FrontEndPlayer::boot_to_title() {
    game_.tree().set_current_scene(std::make_unique<game::BootScene>(game_.services()));
    // The first wait ends once the title is the scene; rest() then also asks for an open decision,
    // which may come later.
    return play_until("boot", [this] { return title() != nullptr; }) && rest("title");
}

bool FrontEndPlayer::title_choose(std::string_view name) {
    game::Card* card = title_card(name);
    if (card == nullptr) return fail("title", "no title card " + std::string(name));
    // Worked out once before any input, so press and release land on the same spot even if the
    // card moves under the pointer.
    const Vector2 point = card->get_global_position() + kCardPoint;
    if (name == NEW_GAME && title()->show_continue) {
        // Over a save New game is held until its animation has run.
        game_.input().move_pointer(point);
        game_.step();
        game_.input().press_mouse(point);
        // Frames divided by frames per second is the length of the hold animation in seconds; the
        // extra 0.2 s puts the release after its end.
        game_.step_for(game::choice_ui_assets::NEW_GAME_HOLD_FRAMES /
                           game::choice_ui_assets::NEW_GAME_HOLD_FPS +
                       0.2);
        game_.input().release_mouse(point);
        game_.step();
    } else {
        click_at(point);
    }
    return play_until("title " + std::string(name), [this] { return run_screen() != nullptr; }) &&
           rest("title " + std::string(name));
}

bool FrontEndPlayer::answer_starting_deck(ChoiceUI& ui) {
    // Asked from the last step back to the first, one click per call. A deck may still be open
    // after it was picked, and testing for decks first could then click it again instead of going
    // on.
    if (ui.deck_confirm_button->is_visible()) {
        click_button(*ui.deck_confirm_button);
    } else if (!ui.difficulty_chips().empty()) {
        click_card(*ui.difficulty_chips().front());
    } else if (game::Card* deck = first_open_card(ui.starting_suit_choice)) {
        click_card(*deck);
    } else {
        return false;
    }
    return true;
}

bool FrontEndPlayer::choose_starting_deck() {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return fail("starting deck", "the run screen is not on show");
    // A test build opens the testing room first: its done button. Then the deck, a difficulty
    // chip when they are dealt, and the confirm button, each once the screen is at rest.
    for (int answers = 0; answers < 10; ++answers) {
        // An always-true condition makes this a plain wait for a rest; unlike rest() it does not
        // ask for a decision point.
        if (!play_until("starting deck", [] { return true; })) return false;
        // Compared before `run` is used again, since the steps just taken may have replaced the
        // scene.
        if (run_screen() != run) return fail("starting deck", "the run screen was left");
        ChoiceUI* ui = run->choice_UI;
        // No choice screen means failure on the first pass and success after an answer. With a
        // testing room and chips the answers are done button, deck, chip and confirm, so the fifth
        // pass, with answers at 4, returns true.
        if (ui == nullptr) return answers > 0 || fail("starting deck", "no starting deck screen");
        if (ui->current_screen() == ChoiceUI::Screen::TESTING_ROOM) {
            click_button(*ui->test_finished_button);
        } else if (ui->current_screen() != ChoiceUI::Screen::STARTING_DECK) {
            return fail("starting deck", "another choice screen is on show");
        } else if (!answer_starting_deck(*ui)) {
            return fail("starting deck", "no open deck");
        }
    }
    return fail("starting deck", "the screen took more than ten answers");
}

bool FrontEndPlayer::quit_to_title() {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return fail("pause", "the run screen is not on show");
    game_.input().tap_action("ui_cancel");
    auto* menu = dynamic_cast<game::PauseMenu*>(run->pause_menu);
    if (menu == nullptr) return fail("pause", "the run screen has no pause menu");
    // Being paused is not enough: cards[3], clicked next, must have been made as well.
    if (!play_until("pause", [menu] { return menu->game_paused && menu->cards[3] != nullptr; }))
        return false;
    click_card(*menu->cards[3]);
    // Neither `menu` nor `run` is used from here on, as the change of scene may destroy both.
    return play_until("quit", [this] { return title() != nullptr; }) && rest("title after quit");
}

bool FrontEndPlayer::pause_and_resume() {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return fail("pause", "the run screen is not on show");
    auto* menu = dynamic_cast<game::PauseMenu*>(run->pause_menu);
    if (menu == nullptr) return fail("pause", "the run screen has no pause menu");
    game_.input().tap_action("ui_cancel");
    if (!play_until("pause", [menu] { return menu->game_paused; })) return false;
    game_.input().pad_button(engine::PadButton::Start, true);
    // The frame between press and release lets the game see the button held down.
    game_.step();
    game_.input().pad_button(engine::PadButton::Start, false);
    // Both pauses must have ended, the menu's own flag and the tree's, so a closed menu over a
    // paused tree does not count as resumed.
    return play_until("resume",
                      [this, menu] { return !menu->game_paused && !game_.tree().is_paused(); });
}

// --- a run ---

void FrontEndPlayer::click_button(const game::StandardButton& button) {
    // Measured from the click area, not from the button node, whose own origin may lie elsewhere.
    click_at(button.click_area()->get_global_position() + kButtonPoint);
}

// Makes at most one answer and returns true when it sent input. False means nothing was touched,
// so the bot can act on the same rest.
bool FrontEndPlayer::answer_by_input(const RunPolicy& policy) {
    game::RunScreen* run = run_screen();
    if (run == nullptr) return false;
    // Tested first because a speech line can be open over the other screens, and it is the bot's
    // to answer.
    if (run->dialogue_manager && run->dialogue_manager->showing_dialogue) return false;
    // The next floor by the case's path; the bot answers the other choice screens.
    if (ChoiceUI* ui = run->choice_UI) {
        if (ui->current_screen() != ChoiceUI::Screen::LAND_CARDS) return false;
        // Any path other than "down" counts as "up".
        const std::string_view wanted = policy.path == "down" ? "basement" : "lounge";
        game::Card* pick = nullptr;
        for (game::Card* land : ChoiceUI::cards_of(ui->land_card_choice)) {
            if (land->card_description != "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE") continue;
            const auto floor = game::floor_of_name_key(land->card_name);
            // The first eligible card is the fallback and a card of the wanted floor replaces it.
            // For "down" with lounge then basement, pick goes from lounge to basement; with the
            // lounge alone eligible, the lounge is taken.
            if (pick == nullptr || (floor && floor->floor == wanted)) pick = land;
        }
        if (pick == nullptr) return false;
        click_card(*pick);
        return true;
    }
    if (game::GameController* table = run->running_encounter()) {
        if (!policy.kill_cheat) return false;
        const game::DeckController& me = *table->player;
        // An open choice overlay belongs to the bot, so the cheat's key waits until all three are
        // closed.
        for (const game::ChoiceController* c :
             {me.card_choice_controller, me.action_choice_controller, me.preview_choice_controller})
            if (c && c->is_open()) return false;
        // The state name alone is not enough; the state must also be waiting for input before the
        // key is sent.
        if (table->current_state != "PlayerAwaitInput" || !table->player_await_input->is_waiting())
            return false;
        game_.input().tap_action("cheat_kill_opponent");
        game_.step();
        ++encounters_killed;
        return true;
    }
    if (run->choice_UI == nullptr && run->room_choice_ui->is_accepting_pick() &&
        !offered_rooms().empty()) {
        engine::Node2D* room = offered_rooms().front();
        if (auto* card = dynamic_cast<game::Card*>(room)) {
            click_card(*card);
        } else {
            // An ID card is clicked at the middle of its rest rectangle, given in the card's own
            // coordinates. A rectangle at (10, 20) of size (40, 60) gives the local point (30,
            // 50), which to_global turns into a canvas point.
            const engine::Rect2 rect = game::RoomChoiceIDCard::rest_rect();
            click_at(room->to_global(rect.position + rect.size * 0.5));
        }
        return true;
    }
    return false;
}

RunBot::End FrontEndPlayer::play_run(RunBot& bot, const RunPolicy& policy) {
    // The result is dropped because with no `stop` it cannot be true; the bot's end tells how the
    // run went, and a watchdog failure is already recorded.
    play_run_until(bot, policy, {});
    return bot.end();
}

bool FrontEndPlayer::play_run_until(RunBot& bot, const RunPolicy& policy,
                                    const std::function<bool()>& stop) {
    if (policy.disturb.seed != 0) return play_rough_until(bot, policy, stop);
    // Starts from the bot's present count, so rooms from an earlier call with the same bot are not
    // added to rooms_played again.
    size_t rooms_seen = bot.rooms.size();
    double room_start = game_.tree().clock().seconds();
    for (;;) {
        if (!game_.run_until_idle()) return fail("run", "the game did not come to rest");
        // A new room restarts the room's clock. The difference is added, not one, so going from 3
        // to 5 rooms between two rests counts 2.
        if (bot.rooms.size() != rooms_seen) {
            rooms_played += static_cast<int>(bot.rooms.size() - rooms_seen);
            rooms_seen = bot.rooms.size();
            room_start = game_.tree().clock().seconds();
        }
        if (game_.tree().clock().seconds() - room_start > policy.room_seconds) {
            return fail("room " + (bot.rooms.empty() ? std::string("?") : bot.rooms.back()),
                        "the room took more than " + std::to_string(policy.room_seconds) +
                            " s of game time\n" + bot.describe());
        }
        // Tested before anything is answered, so the caller gets the run at the very rest where
        // `stop` held. An empty `stop` must be skipped, since calling it would throw.
        if (stop && stop()) return true;
        // A speech line, a closed room or an event is the bot's; so is the end of the run.
        if (bot.end() == RunBot::End::NONE && answer_by_input(policy)) continue;
        // False from the bot ends the loop, as at the end of the run; otherwise the next pass
        // settles the game again before another answer.
        if (!bot.act()) return false;
    }
}

bool FrontEndPlayer::leave_end_of_run_screen() {
    // The end screen may be the scene itself or a child of the run screen, so both places are
    // searched.
    auto find = [this]() -> game::EventScene* {
        if (auto* event = dynamic_cast<game::EventScene*>(scene())) return event;
        if (game::RunScreen* run = run_screen())
            for (engine::Node* child : run->get_children())
                if (auto* event = dynamic_cast<game::EventScene*>(child))
                    if (!child->is_queued_for_deletion()) return event;
        return nullptr;
    };
    game::EventScene* screen = nullptr;
    // `screen` is looked up afresh at each rest, so the one used below is the one that was found
    // with choices on offer.
    if (!play_until("end of the run", [&] {
            screen = find();
            return screen != nullptr && !screen->offered_choices().empty();
        }))
        return false;
    // The text may stand anywhere in the name, so names with different beginnings match alike.
    for (const game::EventChoicePoint& choice : screen->offered_choices())
        if (choice.name.find("_MAIN_MENU_BUTTON_NAME") != std::string::npos) {
            // The method returns straight after this click without going back to `screen` or its
            // choices, which may be gone with the scene.
            click_at(choice.point);
            return play_until("to the title", [this] { return title() != nullptr; }) &&
                   rest("title after the run");
        }
    return fail("end of the run", "no Done card among the offered choices");
}

}  // namespace hitstand_test
