// The title menu as cards, and the testing room.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/wait_registry.h"
#include "engine/render/animated_sprite.h"
#include "game/run/choice_ui_assets.h"
#include "game/widgets/unread_badge.h"
#include "tests/run/choice_ui_fixture.h"

namespace choice_ui_test {
namespace {

using game::SystemParameters;

// The title screen: the menu's owner, not a run controller.
class TitleMenuTest : public ChoiceUITest {
  protected:
    // Builds a fresh TitleScreen under the root and hands it to add_screen before the cards are
    // dealt, then settles three times so that tests read resting positions. Each call overwrites
    // title, so a test that shows the menu twice frees the earlier screen and steps before calling
    // again.
    void show(bool with_continue, const std::string& floor = "tavern") {
        title = game.tree().get_root()->make_child<engine::Node2D>("TitleScreen");
        add_screen(title);
        ui->show_title_cards(with_continue, floor);
        settle(3);
    }
    std::vector<Card*> title_cards() { return ChoiceUI::cards_of(ui->title_card_choice); }
    // Looks the card up anew on each call, so it follows the latest show. ADD_FAILURE does not end
    // the test and the callers dereference the result at once, so ask only for a card the current
    // menu deals: TITLE_CONTINUE, for one, exists only when with_continue is true.
    Card* card(const std::string& name) {
        for (Card* c : title_cards())
            if (c->card_name == name) return c;
        ADD_FAILURE() << "no title card " << name;
        return nullptr;
    }
    // Keeps the order of the deal, which the tests rely on when they compare whole lists or take
    // front().
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (Card* c : title_cards())
            out.push_back(c->card_name);
        return out;
    }
    std::map<std::string, Vector2> positions() {
        std::map<std::string, Vector2> out;
        for (Card* c : title_cards())
            out[c->card_name] = c->get_position();
        return out;
    }
    engine::AnimatedSprite* hold() { return ui->new_game_pressed_animated_sprite; }
    // The pending waits for the menu's pick (each must be a live decision).
    static int title_waits() {
        // Matches waits by their exact description, so this text has to change together with the
        // menu's. The checks in the loop are EXPECT rather than ASSERT because gtest's fatal
        // assertions need a function returning void.
        int n = 0;
        for (const engine::PendingWait& w : engine::pending_wait_list())
            if (w.what == "a title card to be picked") {
                EXPECT_EQ(w.kind, engine::WaitKind::Decision);
                EXPECT_FALSE(w.abandoned);
                ++n;
            }
        return n;
    }
    // The hold animation's whole length.
    static double hold_time() {
        // Computed from the constants in choice_ui_assets, so a longer or slower animation
        // stretches the holds in these tests with it.
        return game::choice_ui_assets::NEW_GAME_HOLD_FRAMES /
               game::choice_ui_assets::NEW_GAME_HOLD_FPS;
    }

    // Points at the latest screen only. Once that screen is queued for freeing and a step has run,
    // it must not be used until show sets it again.
    engine::Node2D* title = nullptr;
};

// In deal order: the first test appends this list to TITLE_NEW_GAME and compares the result with
// names() as a sequence.
const std::vector<std::string> kChips = {"TITLE_CREDITS", "TITLE_SETTINGS", "TITLE_COLLECTION",
                                         "TITLE_EXIT"};

TEST_F(TitleMenuTest, WithoutASavedRunFiveCardsAreDealtAndNewGameConfirmsAtThePress) {
    show(false);
    std::vector<std::string> expected = {"TITLE_NEW_GAME"};
    expected.insert(expected.end(), kChips.begin(), kChips.end());
    EXPECT_EQ(names(), expected);
    // The deal of all five cards counts as one completed movement, not five.
    EXPECT_EQ(movements_completed, 1);
    // This snapshot serves twice: against the fixed layout below, and again after the press to
    // show that every card stayed put.
    const std::map<std::string, Vector2> at = positions();
    EXPECT_EQ(at.at("TITLE_NEW_GAME"), Vector2(247, 135));
    EXPECT_EQ(at.at("TITLE_CREDITS"), Vector2(465, 17));
    EXPECT_EQ(at.at("TITLE_SETTINGS"), Vector2(507, 32));
    EXPECT_EQ(at.at("TITLE_COLLECTION"), Vector2(468, 50));
    EXPECT_EQ(at.at("TITLE_EXIT"), Vector2(541, 56));
    EXPECT_TRUE(card("TITLE_NEW_GAME")->is_land);
    for (Card* c : title_cards())
        EXPECT_FALSE(c->show_value);

    card("TITLE_NEW_GAME")->card_pressed.emit();
    EXPECT_EQ(title_cards_chosen, (std::vector<std::string>{"TITLE_NEW_GAME"}));
    EXPECT_EQ(positions(), at) << "no card leaves for New game";
    step(2);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    // The press latches: nothing more is chosen.
    card("TITLE_NEW_GAME")->card_pressed.emit();
    card("TITLE_NEW_GAME")->card_clicked.emit();
    card("TITLE_EXIT")->card_clicked.emit();
    // Exit reports its choice only after the cards have been collected, so a second choice would
    // arrive late. Settling first gives it time to show up in the count.
    settle(3);
    EXPECT_EQ(title_cards_chosen.size(), 1u);
}

// Over a saved run the press only starts the animation. Reaching its end sets new_game_held, and
// the click that follows confirms only if that flag is set. The three holds below take the early
// release, the release elsewhere and the full hold in turn.
TEST_F(TitleMenuTest, NewGameOverASavedRunMustBeHeldUntilTheAnimationEnds) {
    show(true, "dungeon");
    EXPECT_EQ(names().front(), "TITLE_CONTINUE");
    EXPECT_EQ(names().size(), 6u);
    // Continue takes the left place, and New game moves from x 247, where it lies when alone, to x
    // 325 in the same row.
    EXPECT_EQ(positions().at("TITLE_CONTINUE"), Vector2(175, 135));
    EXPECT_EQ(positions().at("TITLE_NEW_GAME"), Vector2(325, 135));
    Card* new_game = card("TITLE_NEW_GAME");

    // Let go too early: only the animation resets.
    new_game->card_pressed.emit();
    step();
    EXPECT_TRUE(hold()->is_visible());
    EXPECT_TRUE(hold()->is_playing());
    game.step_for(hold_time() / 2);
    // Here card_clicked stands for letting go over the card. The reset is expected within the emit
    // itself, with no step between.
    new_game->card_clicked.emit();
    EXPECT_FALSE(hold()->is_visible());
    EXPECT_EQ(hold()->get_frame(), 0);
    EXPECT_TRUE(title_cards_chosen.empty());

    // A release anywhere else also stops it, and never confirms.
    new_game->card_pressed.emit();
    game.step_for(hold_time() / 2);
    // This release goes through the input system instead of a card signal, so it needs steps to be
    // handled. The point lies well to the left of both large cards, at x 175 and 325.
    game.input().release_mouse({20, 300});
    step(2);
    EXPECT_FALSE(hold()->is_playing());
    EXPECT_EQ(hold()->get_frame(), 0);
    EXPECT_FALSE(ui->new_game_held);

    // Held to the end and let go over the card: confirmed, once.
    new_game->card_pressed.emit();
    // The extra 0.1 carries the clock past the last frame, so the hold has ended before the flag
    // is read.
    game.step_for(hold_time() + 0.1);
    EXPECT_TRUE(ui->new_game_held);
    new_game->card_clicked.emit();
    EXPECT_EQ(title_cards_chosen, (std::vector<std::string>{"TITLE_NEW_GAME"}));
    EXPECT_FALSE(ui->new_game_held);
    // A second full hold after the confirmation must neither choose again nor bring the animation
    // back.
    new_game->card_pressed.emit();
    game.step_for(hold_time() + 0.1);
    new_game->card_clicked.emit();
    EXPECT_EQ(title_cards_chosen.size(), 1u);
    EXPECT_FALSE(hold()->is_visible());
}

TEST_F(TitleMenuTest, TheNewGamePressWorksWhileNothingElseMayBeClicked) {
    show(false);
    gate().set_interaction_state(States::NO_INTERACTION);
    step();
    // A real press of the mouse button over the card.
    const Vector2 point = card("TITLE_NEW_GAME")->get_position() + Vector2(70, 40);
    game.input().move_pointer(point);
    step();
    game.input().press_mouse(point);
    step();
    EXPECT_EQ(title_cards_chosen, (std::vector<std::string>{"TITLE_NEW_GAME"}));
}

TEST_F(TitleMenuTest, EveryOtherChoiceCollectsAllTitleCardsFirst) {
    for (const bool with_continue : {false, true}) {
        for (const std::string& choice :
             {std::string("TITLE_EXIT"), std::string("TITLE_CONTINUE")}) {
            if (choice == "TITLE_CONTINUE" && !with_continue) continue;
            SCOPED_TRACE(choice + (with_continue ? " with Continue" : ""));
            // The fixture's list outlives a pass, and the loop makes three of them: Exit without
            // Continue, then Exit and Continue with it.
            title_cards_chosen.clear();
            show(with_continue);
            // Read after show, so the deal's own completion is not counted as the collection's.
            const int completions_before = movements_completed;
            int completions_at_signal = -1;
            bool all_gone_at_signal = false;
            ui->title_card_chosen.connect(
                [&](Card*) {
                    // Both values are taken inside the signal, since the claim is about the moment
                    // of choosing: the cards must already be back at the dealer, each at the spot
                    // for its orientation, and the movement already counted as complete.
                    completions_at_signal = movements_completed;
                    all_gone_at_signal = true;
                    for (Card* c : title_cards())
                        all_gone_at_signal =
                            all_gone_at_signal &&
                            c->get_position() == (c->is_land
                                                      ? SystemParameters::LAND_CARD_DEALER_POSITION
                                                      : SystemParameters::DEALER_POSITION);
                },
                ui);
            card(choice)->card_clicked.emit();
            step(2);
            EXPECT_EQ(state(), States::NO_INTERACTION);
            EXPECT_TRUE(title_cards_chosen.empty());
            // Allows one short movement for each card, five without Continue and six with it, plus
            // two frames for the signal to arrive.
            game.step_for(static_cast<double>(title_cards().size()) * system().MOVEMENT_TIME_SHORT +
                          2 * kFrame);
            EXPECT_EQ(title_cards_chosen, (std::vector<std::string>{choice}));
            EXPECT_TRUE(all_gone_at_signal);
            EXPECT_EQ(completions_at_signal, completions_before + 1);
            title->queue_free();
            step();
        }
    }
}

TEST_F(TitleMenuTest, TheCollectionChipCarriesItsBadgeWhileACardIsUnread) {
    show(false);
    EXPECT_FALSE(game::has_unread_badge(*card("TITLE_COLLECTION")->lift_on_hover));
    title->queue_free();
    step();
    game.services().meta._on_CardUnlocked("040", false);
    // Without an unread card the badge check below would have nothing to show, so the test stops
    // here if the unlock left none.
    ASSERT_FALSE(game.services().meta.get_unread_card_ids().empty());
    show(false);
    EXPECT_TRUE(game::has_unread_badge(*card("TITLE_COLLECTION")->lift_on_hover));
    for (const char* other : {"TITLE_CREDITS", "TITLE_SETTINGS", "TITLE_EXIT"})
        EXPECT_FALSE(game::has_unread_badge(*card(other)->lift_on_hover));
}

// A headless run rests at the title as at any decision: the menu holds the player's pick from its
// show until a card is chosen or the screen goes, and nothing else.
TEST_F(TitleMenuTest, TheMenuIsADecisionUntilACardIsChosenOrTheScreenGoes) {
    struct Case {
        const char* what;
        bool with_continue;
        std::function<void()> end;
    };
    // Each action looks its card up when it runs, not when the table is built, because no menu
    // exists until the loop calls show.
    const Case cases[] = {
        {"Exit clicked", false, [this] { card("TITLE_EXIT")->card_clicked.emit(); }},
        {"New game pressed", false, [this] { card("TITLE_NEW_GAME")->card_pressed.emit(); }},
        {"New game held over a save", true,
         [this] {
             card("TITLE_NEW_GAME")->card_pressed.emit();
             game.step_for(hold_time() + 0.1);
             EXPECT_EQ(title_waits(), 1) << "still the player's while held";
             card("TITLE_NEW_GAME")->card_clicked.emit();
         }},
        {"the screen freed unpicked", true, [this] { title->queue_free(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(c.with_continue);
        // Taken before the action runs: the last case frees the screen, after which only the id
        // can tell whether title still points at anything.
        const engine::ObjectId title_id = title->get_instance_id();
        EXPECT_TRUE(game.rests_at_decision_point());
        EXPECT_EQ(title_waits(), 1);
        c.end();
        settle(3);
        EXPECT_EQ(title_waits(), 0);
        EXPECT_FALSE(engine::has_decision_point());
        if (engine::is_instance_valid(title_id)) title->queue_free();
        step();
    }
}

class TestingRoomTest : public ChoiceUITest {};

TEST_F(TestingRoomTest, EveryCardLiesInFourRowsAndEachClickAddsACopy) {
    add_screen();
    ui->show_testing_room();
    step(2);
    EXPECT_EQ(state(), States::PLAYING);
    const std::vector<Card*> cards = ChoiceUI::cards_of(ui->test_choice);
    ASSERT_EQ(cards.size(), 308u);
    std::map<double, int> rows;
    for (Card* card : cards)
        ++rows[card->get_position().y];
    // Three full rows of 80 make 240, and the last row holds the remaining 68 of the 308 cards.
    EXPECT_EQ(rows, (std::map<double, int>{{0, 80}, {90, 80}, {180, 80}, {270, 68}}));
    EXPECT_EQ(cards.front()->card_id, "001");
    // The last of 308 cards has id 310, so an id cannot be worked out from a card's index. The
    // deck check below reads the clicked card's own id for that reason.
    EXPECT_EQ(cards.back()->card_id, "310");
    // The step between cards is the width less 30, times four rows, over the number of cards: 610
    // * 4 / 308, about 7.92.
    EXPECT_EQ(cards[1]->get_position().x, (640.0 - 30) * 4 / 308);

    for (int i = 0; i < 3; ++i) {
        cards[40]->card_clicked.emit();
        step(2);
    }
    // The deck must hold exactly three copies of the clicked id and nothing else, so it also has
    // to start out empty.
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>(3, cards[40]->card_id)));
    EXPECT_EQ(state(), States::PLAYING);

    ui->test_finished_button->press();
    // The second press must change nothing: the room finishes once.
    ui->test_finished_button->press();
    EXPECT_EQ(test_room_finished, 1);
    EXPECT_FALSE(ui->test_choice->is_visible());
}

}  // namespace
}  // namespace choice_ui_test
