/*
 * Plays from the title through the first encounter and back by sending mouse and key events into
 * the scene tree, then ends the program with EXIT_DONE. step_ names the stretch being played, and
 * each pass of _process gives its handler at most one act. A handler returns true when it has
 * acted or moved on, which starts the thinking time again, and false when the screen is not ready,
 * so that it is asked again on the next frame. A click is spread over two frames: click() moves
 * the pointer and the next _process presses the button. Game objects are read to choose an act,
 * while the act itself goes through input.
 */
#include "game/front_end/launch_auto_player.h"

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/input_map.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/states/player_await_input.h"
#include "game/events/event_scene.h"
#include "game/front_end/pause_menu.h"
#include "game/front_end/title_screen.h"
#include "game/run/choice_ui.h"
#include "game/run/room_scenes.h"
#include "game/run/run_screen.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/widgets/card.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;

namespace {

// Where a card takes the pointer, from its corner: inside a card, a land card and a chip alike.
constexpr Vector2 kCardPoint{20, 30};
// Inside a standard button's click area, from its corner.
constexpr Vector2 kButtonPoint{4, 4};

// A card whose corner is at (184, 130) is clicked at (204, 160).
Vector2 card_point(const Card& card, Vector2 offset = kCardPoint) {
    return card.get_global_position() + offset;
}

// A card queued for deletion can still be among the container's cards, so it is passed over along
// with hidden and locked ones.
Card* first_open(const engine::Node* container) {
    for (Card* card : ChoiceUI::cards_of(container))
        if (card->is_visible() && !card->card_locked && !card->is_queued_for_deletion())
            return card;
    return nullptr;
}

// An event that is on its way out stays a child until it is freed; skipping it keeps the player
// from clicking choices that are about to vanish.
EventScene* open_event(const RunScreen& run) {
    for (engine::Node* child : run.get_children())
        if (auto* event = dynamic_cast<EventScene*>(child))
            if (!child->is_queued_for_deletion()) return event;
    return nullptr;
}

}  // namespace

LaunchAutoPlayer::LaunchAutoPlayer(Services& services)
    : engine::Node("LaunchAutoPlayer"), services_(services) {
    // Keeps this node running while the tree is paused; the way out leads through the pause menu,
    // where it would otherwise stop.
    set_pause_mode(engine::PauseMode::Process);
    set_process(true);
}

void LaunchAutoPlayer::_process(double delta) {
    // The handlers use get_tree() without a test of their own, so this check covers them.
    if (step_ == Step::DONE || get_tree() == nullptr) return;
    // Comes before the thinking time, so the button follows the pointer on the very next frame and
    // no other act slips in between.
    if (click_pending_) {
        // The click a frame after the pointer arrived, as a hand makes it; a hold lets go later.
        click_pending_ = false;
        push_button(true);
        if (!holding_) push_button(false);
        return;
    }
    waited_ += delta;
    if (waited_ < THINKING_TIME) return;
    // After a false the waited time is kept, so the next frame tries again without another full
    // pause.
    if (act()) waited_ = 0;
}

bool LaunchAutoPlayer::act() {
    switch (step_) {
        case Step::TITLE:
            return on_title();
        case Step::RUN:
            return on_run_screen();
        case Step::ENCOUNTER:
            return in_encounter();
        case Step::QUIT:
            return quit_to_title();
        case Step::BACK_AT_TITLE: {
            auto* title = dynamic_cast<TitleScreen*>(get_tree()->get_current_scene());
            const InteractionState* gate = services_.interaction_state();
            if (title == nullptr || gate == nullptr ||
                gate->current_state != InteractionState::States::PLAYING)
                return false;
            // Set before quitting, so that any frame still to run returns at the top of _process
            // and the result is printed once.
            step_ = Step::DONE;
            engine::print_line("scripted player: the first encounter ended \"" + result_ +
                               "\" after " + std::to_string(moves_) + " moves; back at the title");
            get_tree()->quit(EXIT_DONE);
            return true;
        }
        case Step::DONE:
            return false;
    }
    return false;
}

// Takes several calls: first the picture is asked for, then New game is clicked or pressed and
// held, and a held button is let go on a later call. The card is looked up afresh each time.
bool LaunchAutoPlayer::on_title() {
    auto* title = dynamic_cast<TitleScreen*>(get_tree()->get_current_scene());
    const InteractionState* gate = services_.interaction_state();
    if (title == nullptr || title->choice_ui == nullptr || gate == nullptr ||
        gate->current_state != InteractionState::States::PLAYING || title->choice_ui->is_dealing())
        return false;
    Card* new_game = nullptr;
    for (Card* card : ChoiceUI::cards_of(title->choice_ui->title_card_choice))
        if (card->card_name == "TITLE_NEW_GAME") new_game = card;
    if (new_game == nullptr) return false;
    if (!title_pictured_) {
        title_pictured_ = true;
        picture_wanted.emit("title");
        return true;
    }
    ChoiceUI& menu = *title->choice_ui;
    if (holding_) {
        // Beside a run that could be continued, New game asks to be held until its animation
        // has run, so that the run is not given up by a slip.
        if (!menu.new_game_held) return false;
        holding_ = false;
        push_button(false);
        step_ = Step::RUN;
        return true;
    }
    // With no run to continue, a plain click is enough. The step moves on before the button has
    // gone down; on_run_screen simply returns false until the run's screen is there.
    if (!menu.show_continue) {
        click(card_point(*new_game));
        step_ = Step::RUN;
        return true;
    }
    // With hover clicks on, the first click only shows what the card is; the hold comes after.
    click(card_point(*new_game));
    // Read on the next frame by _process: true leaves the button down, false makes a full click.
    // The step stays at TITLE either way, so the next call finishes the hold or tries again.
    holding_ = new_game->is_focused;
    return true;
}

bool LaunchAutoPlayer::on_run_screen() {
    auto* run = dynamic_cast<RunScreen*>(get_tree()->get_current_scene());
    if (run == nullptr) return false;
    // A table that has reached a state is played in this same call, without a second wait.
    if (GameController* table = run->running_encounter(); table && !table->current_state.empty()) {
        step_ = Step::ENCOUNTER;
        return in_encounter();
    }
    // Speech is cleared before anything is chosen. Speech that cannot be cleared yet does not stop
    // the checks below.
    if (DialogueManager* speech = run->dialogue_manager;
        speech && speech->showing_dialogue && speech->can_clear_dialogue) {
        press_action("dismiss");
        return true;
    }
    const InteractionState* gate = services_.interaction_state();
    if (gate == nullptr || gate->current_state != InteractionState::States::PLAYING) return false;
    if (ChoiceUI* ui = run->choice_UI) {
        if (ui->is_dealing()) return false;
        // A development or test build opens the testing room first.
        if (ui->current_screen() == ChoiceUI::Screen::TESTING_ROOM) {
            click(ui->test_finished_button->click_area()->get_global_position() + kButtonPoint);
            return true;
        }
        if (ui->current_screen() != ChoiceUI::Screen::STARTING_DECK) return false;
        // The order of the tests matters: confirm when it is visible, then a difficulty chip, and
        // a deck only when neither is there. With decks tested first, an open one would be clicked
        // again and again.
        if (ui->deck_confirm_button->is_visible()) {
            click(ui->deck_confirm_button->click_area()->get_global_position() + kButtonPoint);
        } else if (!ui->difficulty_chips().empty()) {
            click(card_point(*ui->difficulty_chips().front()));
        } else if (Card* deck = first_open(ui->starting_suit_choice)) {
            click(card_point(*deck));
        } else {
            return false;
        }
        return true;
    }
    if (EventScene* event = open_event(*run)) {
        const std::vector<EventChoicePoint> choices = event->offered_choices();
        if (choices.empty()) return false;
        click(choices.front().point);
        return true;
    }
    if (PlaceholderRoom* room = run->placeholder_room()) {
        const auto choices = room->offered_choices();
        if (choices.empty()) return false;
        click(choices.front().second);
        return true;
    }
    return false;
}

// A result, a completed game or a vanished table all end the encounter here, ahead of any move.
// "gone" is noted when there is no table left to read a result from.
bool LaunchAutoPlayer::in_encounter() {
    auto* run = dynamic_cast<RunScreen*>(get_tree()->get_current_scene());
    GameController* table = run != nullptr ? run->running_encounter() : nullptr;
    if (table == nullptr || table->game_completed || !table->last_game_result.empty()) {
        result_ = table != nullptr ? table->last_game_result : std::string("gone");
        step_ = Step::QUIT;
        return true;
    }
    if (DialogueManager* speech = run->dialogue_manager;
        speech && speech->showing_dialogue && speech->can_clear_dialogue) {
        press_action("dismiss");
        return true;
    }
    DeckController& me = *table->player;
    // An open preview is dismissed before the prompts are looked at.
    if (me.preview_choice_controller && me.preview_choice_controller->is_open()) {
        press_action("dismiss");
        return true;
    }
    // An open card prompt is answered before an action prompt, with the first card on offer. If it
    // is open but has no cards yet, the player waits instead of making a move.
    for (ChoiceController* prompt : {me.card_choice_controller, me.action_choice_controller})
        if (prompt && prompt->is_open()) {
            const std::vector<Card*> cards = prompt->offered_cards();
            if (cards.empty()) return false;
            click(ChoiceController::offered_card_click_point(*cards.front()));
            return true;
        }
    // Both the state's name and its waiting flag must agree before a key is pressed, so moves_
    // counts only keys sent while the table was waiting for one.
    if (table->current_state != "PlayerAwaitInput" || table->player_await_input == nullptr ||
        !table->player_await_input->is_waiting())
        return false;
    if (!table_pictured_) {
        table_pictured_ = true;
        picture_wanted.emit("table");
        return true;
    }
    // With nothing left to draw a hit would be refused: stand.
    const bool hit = me.score < 17 && !(me.draw_pile.empty() && me.discard_pile.empty());
    // A score of 16 with cards left in either pile hits and 17 stands; 12 stands too when both
    // piles are empty.
    press_action(hit ? "hit" : "stand");
    ++moves_;
    return true;
}

// Runs over several calls: open the pause menu, click its card, then find the title on show. The
// title is tested first because by then there is no run screen to look at.
bool LaunchAutoPlayer::quit_to_title() {
    engine::Node* now = get_tree()->get_current_scene();
    if (dynamic_cast<TitleScreen*>(now) != nullptr) {
        step_ = Step::BACK_AT_TITLE;
        return true;
    }
    auto* run = dynamic_cast<RunScreen*>(now);
    if (run == nullptr || run->pause_menu == nullptr) return false;
    auto* menu = dynamic_cast<PauseMenu*>(run->pause_menu);
    if (menu == nullptr || !menu->game_paused) {
        press_action("ui_cancel");
        return true;
    }
    // The card is taken by its place, the fourth in the menu, so reordering the pause menu's cards
    // changes what is clicked here.
    if (menu->cards[3] == nullptr) return false;
    click(card_point(*menu->cards[3]));
    return true;
}

// Sends only the movement. The point is kept so that the press, and the release after a hold, land
// where the pointer went.
void LaunchAutoPlayer::click(Vector2 point) {
    auto motion = std::make_unique<engine::InputEventMouseMotion>();
    motion->position = point;
    get_tree()->push_input(std::move(motion));
    click_point_ = point;
    click_pending_ = true;
}

void LaunchAutoPlayer::push_button(bool pressed) {
    auto e = std::make_unique<engine::InputEventMouseButton>();
    e->button = engine::MouseButton::Left;
    e->pressed = pressed;
    e->position = click_point_;
    get_tree()->push_input(std::move(e));
}

// The key is looked up in the input map, so a changed binding is followed. The first key binding
// is used and other kinds are skipped; an action without a key sends nothing.
void LaunchAutoPlayer::press_action(const char* action) {
    const engine::Input* input = engine::Input::of(this);
    const engine::InputMap& map = input ? input->map() : engine::InputMap::global();
    int keycode = 0;
    for (const engine::InputBinding& binding : map.get_bindings(action))
        if (binding.type == engine::InputBinding::Type::Key) {
            keycode = binding.keycode;
            break;
        }
    if (keycode == 0) return;
    // Down and up go out in the same call, so a key, unlike a click, needs no second frame.
    for (bool pressed : {true, false}) {
        auto e = std::make_unique<engine::InputEventKey>();
        e->keycode = keycode;
        e->pressed = pressed;
        get_tree()->push_input(std::move(e));
    }
}

}  // namespace game
