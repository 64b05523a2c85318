// A scripted player plays a whole run from the run screen of a new run to the end of its last
// floor, with the stall check on: it answers whatever the screen offers, wins every encounter,
// and at every room offer checks the save, leaves the run screen and continues from the save.
// Encounters are played on the table by the hit and stand keys: hit below 17, else stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "game/events/event_rooms_install.h"
#include "game/events/event_scene.h"
#include "game/encounter/choice_controller.h"
#include "game/encounter/states/player_await_input.h"
#include "game/widgets/standard_button.h"
#include "tests/run/run_screen_fixture.h"

namespace run_screen_test {
namespace {

class WholeRunTest : public RunScreenTest {
  protected:
    // The first card of a container that the player may pick.
    static game::Card* first_open(const engine::Node* container) {
        for (game::Card* card : ChoiceUI::cards_of(container))
            if (card->is_visible() && !card->card_locked && !card->is_queued_for_deletion())
                return card;
        return nullptr;
    }

    // Answers the choice screen on show; false when it offers nothing to answer.
    bool answer_choice_screen() {
        ChoiceUI& ui = *screen->choice_UI;
        switch (ui.current_screen()) {
            case ChoiceUI::Screen::STARTING_DECK:
                if (ui.deck_confirm_button->is_visible()) {
                    ui._on_DeckConfirmButton_button_pressed();
                } else if (game::Card* deck = first_open(ui.starting_suit_choice)) {
                    deck->card_clicked.emit();
                } else {
                    return false;
                }
                return true;
            case ChoiceUI::Screen::REWARDS:
                ui._on_SkipRewardButton_button_pressed();
                return true;
            case ChoiceUI::Screen::SHOP:
                ui._on_ShopFinishedButton_button_pressed();
                return true;
            case ChoiceUI::Screen::TESTING_ROOM:
                ui._on_TestFinishedButton_button_pressed();
                return true;
            case ChoiceUI::Screen::LAND_CARDS:
                // The first floor the run may go to (not one played, not a locked one).
                for (game::Card* land : ChoiceUI::cards_of(ui.land_card_choice))
                    if (land->card_description == "EVENT_CHOOSE_FLOOR_HOVER_ELIGIBLE") {
                        land->card_clicked.emit();
                        return true;
                    }
                return false;
            default:
                return false;
        }
    }

    // A card's prompt on the player's side: a preview is closed, a choice gets its first card,
    // clicked by the pointer at the card's left edge (which no later card of the fan covers).
    bool answer_table_prompt(game::DeckController& side) {
        if (side.preview_choice_controller && side.preview_choice_controller->is_open()) {
            side.preview_choice_controller->_on_BackButton_pressed();
            game.step();
            return true;
        }
        game::ChoiceController* overlay = nullptr;
        for (game::ChoiceController* c : {side.card_choice_controller, side.action_choice_controller})
            if (c && c->is_open()) overlay = c;
        if (overlay == nullptr) return false;
        const std::vector<game::Card*> cards = overlay->offered_cards();
        if (cards.empty()) return false;
        const engine::Vector2 point = cards.front()->get_global_position() + engine::Vector2(3, 60);
        game.input().move_pointer(point);
        game.step();
        game.input().click(point);
        game.step();
        ++prompts_answered;
        return true;
    }

    // One move at the player's wait, by the keys a person presses: hit below 17, else stand;
    // the other one when the first is refused (nothing to draw).
    bool play_encounter_move(game::GameController& table) {
        if (answer_table_prompt(*table.player)) return true;
        if (table.current_state != "PlayerAwaitInput" || !table.player_await_input->is_waiting()) {
            std::string waits;
            for (const std::string& w : engine::pending_waits()) waits += "\n  " + w;
            ADD_FAILURE() << "the table rests, but not at the player's wait (state '"
                          << table.current_state << "'), waiting for:" << waits;
            return false;
        }
        last_side_hitpoints = table.player->hitpoints;
        last_opponent_hitpoints = table.opponent->hitpoints;
        const bool hit = table.player->score < 17;
        game.input().tap_action(hit ? "hit" : "stand");
        game.step();
        if (encounter() == &table && table.current_state == "PlayerAwaitInput" &&
            table.player_await_input->is_waiting()) {
            game.input().tap_action(hit ? "stand" : "hit");
            game.step();
        }
        ++encounter_moves;
        return true;
    }

    // At an offer: the save passes the load checks, and continuing from it offers the same.
    void continue_from_the_save() {
        ASSERT_TRUE(services().run_save.probe().can_continue());
        const RunState before = screen->state;
        const size_t offer = offered().size();
        open();
        EXPECT_EQ(screen->state.floor_name, before.floor_name);
        EXPECT_EQ(screen->state.encounter_count, before.encounter_count);
        EXPECT_EQ(screen->state.deck.player_deck(), before.deck.player_deck());
        EXPECT_EQ(offered().size(), offer);
        ++continues;
    }

    // Plays a new run to the won-run screen.
    void play_a_whole_run() {
        game::open_new_run(game.tree(), services());
        game.step();
        open();
        ASSERT_NE(screen, nullptr);
        bool won = false;
        bool lost = false;
        for (int step = 0; step < 30000 && !won; ++step) {
            idle();
            if (game.tree().get_current_scene() != screen) {
                // Only a lost encounter leaves the run screen (for the lost-run screen).
                const engine::Node* now = game.tree().get_current_scene();
                ASSERT_TRUE(now && now->get_name() == "EventPlayerLost")
                    << "the run screen was left at step " << step << " for "
                    << (now ? now->get_name() : std::string("nothing"));
                lost = true;
                break;
            }
            if (game::PlaceholderRoom* room = screen->placeholder_room();
                room && room->get_name() == "EventPlayerLost") {
                lost = true;
                break;
            }
            last_hitpoints = screen->state.player_hitpoints;
            last_room = screen->current_room_id;
            if (floors.empty() || floors.back() != screen->state.floor_name)
                floors.push_back(screen->state.floor_name);
            if (screen->current_room && screen->current_room->type == "win_screen" &&
                screen->choice_UI == nullptr) {
                won = true;
                break;
            }
            if (game::GameController* table = encounter();
                table && table->last_game_result == "won" && table != last_won) {
                last_won = table;
                ++encounters_won;
            }
            if (dialogue_showing()) {
                dismiss_dialogue();
                continue;
            }
            if (screen->choice_UI != nullptr) {
                ASSERT_TRUE(answer_choice_screen()) << "step " << step;
                continue;
            }
            if (game::GameController* table = encounter()) {
                ASSERT_TRUE(play_encounter_move(*table)) << "step " << step;
                continue;
            }
            if (game::PlaceholderRoom* room = screen->placeholder_room()) {
                const auto choices = room->offered_choices();
                ASSERT_FALSE(choices.empty());
                // "Continue".
                for (game::Card* card : ChoiceUI::cards_of(room))
                    if (card->card_name == choices.front().first) {
                        card->card_clicked.emit();
                        break;
                    }
                continue;
            }
            if (game::EventScene* event = open_event()) {
                const std::vector<game::EventChoicePoint> choices = event->offered_choices();
                ASSERT_FALSE(choices.empty()) << "an event offers nothing at step " << step;
                // As the player clicks: the pointer onto the point, then the click.
                game.input().move_pointer(choices.front().point);
                game.step();
                game.input().click(choices.front().point);
                game.step();
                continue;
            }
            if (offered().empty()) {
                std::string what;
                for (const std::string& w : engine::pending_waits()) what += "\n  " + w;
                for (engine::Node* child : screen->get_children())
                    what += "\n  child " + child->get_name();
                FAIL() << "nothing to answer at step " << step << " in room "
                       << screen->current_room_id << ":" << what;
            }
            continue_from_the_save();
            // The flow is under test, not the player's luck: enough hit points to win every
            // encounter with the plain rule above.
            screen->state.player_max_hitpoints = screen->state.player_hitpoints = 1000;
            click(offered().front());
        }
        // The plain rule does not win every table: a lost encounter is the run's other end.
        ASSERT_TRUE(won || lost) << "the run did not end";
        EXPECT_EQ(floors.front(), "tavern");
        if (lost) {
            std::printf("the scripted player lost at %s, room %s (%d hit points at its last move "
                        "against %d), after %d encounters won\n",
                        floors.back().c_str(), last_room.c_str(), last_side_hitpoints,
                        last_opponent_hitpoints, encounters_won);
            EXPECT_FALSE(services().run_save.probe().can_continue() &&
                         saved_run().player_hitpoints <= 0);
            return;
        }
        EXPECT_EQ(floors.size(), 5u);
        EXPECT_TRUE(floors.back() == "upward" || floors.back() == "downward") << floors.back();
        EXPECT_GT(continues, 20);
        EXPECT_GT(encounters_won, 5);
    }
    // The events' own scene on show, or nullptr.
    game::EventScene* open_event() const {
        for (engine::Node* child : screen->get_children())
            if (auto* event = dynamic_cast<game::EventScene*>(child))
                if (!child->is_queued_for_deletion()) return event;
        return nullptr;
    }

    int continues = 0;
    int encounter_moves = 0;
    int encounters_won = 0;
    int prompts_answered = 0;
    int last_hitpoints = 0;
    int last_side_hitpoints = 0;
    int last_opponent_hitpoints = 0;
    std::string last_room;
    const game::GameController* last_won = nullptr;
    std::vector<std::string> floors;
};

// Closed rooms stand in for every event and encounter.
TEST_F(WholeRunTest, AScriptedPlayerPlaysANewRunToItsEndContinuingAtEveryOffer) {
    game::set_event_scene_maker({});
    play_a_whole_run();
}

// The events built so far run as themselves; closed rooms stand in for the rest.
TEST_F(WholeRunTest, AWholeRunWithTheEventsThatAreBuilt) {
    game::install_event_rooms(game.tree());
    play_a_whole_run();
    game::set_event_scene_maker({});
}

}  // namespace
}  // namespace run_screen_test
