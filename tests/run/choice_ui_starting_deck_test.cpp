// The starting deck and difficulty chip screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "game/catalogue/deck_list.h"
#include "game/effects/relics/relic_controller.h"
#include "game/shell/hover_controller.h"
#include "tests/run/choice_ui_fixture.h"

namespace choice_ui_test {
namespace {

using game::SystemParameters;

// The helpers follow the order of a real start: open() presents the decks, pick() emits the cover
// card's click, and the test then reads the screen and the run state. Card pointers belong to the
// screen that is up and to its current stage, so fetch them again after Back or after a new
// open().
class StartingDeckScreenTest : public ChoiceUITest {
  protected:
    // Opens the deck choice and lets the cards arrive.
    void open() {
        add_screen();
        ui->present_starting_suit_choices();
        settle(1);
    }
    std::vector<Card*> deck_cards() { return ChoiceUI::cards_of(ui->starting_suit_choice); }
    // A card carries no deck key, so the deck is found through its cover card's id. The visibility
    // check matters because cards already taken off the screen can still be listed. The key must
    // be in the catalogue and its cover must be showing when this is called.
    Card* deck_card(const std::string& key) {
        const game::StartingDeck* deck = game.services().decks.find_deck(key);
        for (Card* card : deck_cards())
            if (card->card_id == deck->cover_card_id && card->is_visible()) return card;
        ADD_FAILURE() << "no card for " << key;
        return nullptr;
    }
    // Picks the deck and waits until the fan (and the chips) are out.
    void pick(const std::string& key) {
        // The signal is emitted directly, which goes past the pointer and the interaction gate, so
        // the handler alone decides whether the pick counts. The wait covers the slide, the sweep
        // of the fan and a full deal of chips.
        deck_card(key)->card_clicked.emit();
        settle(4);
    }
    // Reads the run's own deck, not the fan on screen, so it stays empty until a confirmation or a
    // chip commits the pick.
    std::vector<std::string> run_deck() { return run_state().deck.player_deck(); }

    std::string label_text() { return ui->explanation_label->get_parsed_text(); }
};

TEST_F(StartingDeckScreenTest, FirstStartShowsSixDecksAndOnlyHeartsIsOpen) {
    open();
    const std::vector<Card*> cards = deck_cards();
    ASSERT_EQ(cards.size(), 6u);
    for (Card* card : cards) {
        const bool hearts = card->card_id == "040";
        EXPECT_EQ(card->card_locked, !hearts) << card->card_name;
        EXPECT_FALSE(card->show_value);
        EXPECT_TRUE(card->is_in_group("choices"));
        EXPECT_TRUE(card->is_in_group("navigatable_node"));
    }
    EXPECT_EQ(deck_card("clubs")->card_name, "STARTING_DECK_CLUBS_NAME");
    EXPECT_EQ(deck_card("clubs")->card_description, "STARTING_DECK_LOCKED_THREE_SUITS_DESCRIPTION");
    EXPECT_EQ(deck_card("hearts")->card_description, "STARTING_DECK_HEARTS_DESCRIPTION");
    // The total counts the whole catalogue of 18 decks, not the six dealt here.
    EXPECT_NE(label_text().find("1 of 18"), std::string::npos) << label_text();
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(StartingDeckScreenTest, DecksFlyInTogetherToTheirPlacesOnTheRow) {
    add_screen();
    ui->present_starting_suit_choices();
    step(3);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    // One medium movement is enough for the whole row because the cards fly at the same time. A
    // deal of one card after another would still be closed to input here.
    game.step_for(system().MOVEMENT_TIME_MEDIUM);
    EXPECT_EQ(state(), States::PLAYING);
    const std::vector<Card*> cards = deck_cards();
    for (size_t k = 0; k < cards.size(); ++k) {
        // The width is divided by the number of cards, not by the gaps between them, so the row
        // stops short of 540. Six decks stand 73.3 apart, from 100 to about 466.7. The tolerances
        // below leave room for a small offset on each card.
        const double x = 100 + 440.0 * static_cast<double>(k) / static_cast<double>(cards.size());
        EXPECT_LE(std::abs(cards[k]->get_position().x - x), 8.0) << k;
        EXPECT_LE(std::abs(cards[k]->get_position().y - 135), 13.0) << k;
    }
    // This joint flight does not raise the shared completion signal that a one-by-one deal raises,
    // so a listener must not wait for it here.
    EXPECT_EQ(movements_completed, 0);
}

TEST_F(StartingDeckScreenTest, ADeckWonCarriesTheStickerOfItsDifficulty) {
    won("hearts", 2);
    open();
    const engine::Node* sticker =
        deck_card("hearts")->lift_on_hover->find_child("DifficultySticker");
    // This has to be an assertion that stops the test, since the casts below dereference the
    // sticker.
    ASSERT_NE(sticker, nullptr);
    // The frame number is the difficulty itself: a win with chip 2 shows frame 2.
    EXPECT_EQ(static_cast<const engine::Sprite*>(sticker)->get_frame(), 2);
    EXPECT_EQ(static_cast<const engine::Sprite*>(sticker)->get_position(),
              ChoiceUI::STICKER_POSITION);
    EXPECT_EQ(deck_card("clubs")->lift_on_hover->find_child("DifficultySticker"), nullptr);
}

TEST_F(StartingDeckScreenTest, UnlockAllShowsEveryDeckOpenWithoutACount) {
    // Set before open(), so that it is in force when the screen chooses its decks and its label.
    game.services().settings.unlock_all = true;
    open();
    EXPECT_EQ(deck_cards().size(), 18u);
    for (Card* card : deck_cards())
        EXPECT_FALSE(card->card_locked);
    EXPECT_EQ(label_text(), "Choose your starting deck.");
}

TEST_F(StartingDeckScreenTest, ALockedDeckDoesNothing) {
    open();
    // The click skips the gate, so the refusal has to come from the handler. It must also leave
    // the state at PLAYING, or the player could not pick another deck.
    deck_card("clubs")->card_clicked.emit();
    settle(1);
    EXPECT_EQ(ui->starting_deck_string, "");
    EXPECT_TRUE(ui->starting_cards.empty());
    EXPECT_FALSE(ui->is_handling());
    EXPECT_EQ(state(), States::PLAYING);
}

TEST_F(StartingDeckScreenTest, WithoutChipsThePickFansTheDeckAndTheButtonConfirmsIt) {
    open();
    // Wear no fresh draw gives (the test's art store is empty, so every draw gives frame 0).
    Card* hearts = deck_card("hearts");
    // The two values differ from each other as well as from 0, so a mix-up of distress and grime
    // would show in the checks on the run's deck.
    hearts->card_art_sprite->distress_frame = 7;
    hearts->card_art_sprite->grime_frame = 9;
    pick("hearts");
    EXPECT_EQ(ui->starting_deck_string, "hearts");
    EXPECT_EQ(run_state().player_starting_deck, "hearts");
    ASSERT_EQ(ui->starting_cards.size(), 13u);
    // No deck has been won yet, so there are no chips to choose from and the button takes their
    // place as the confirming step.
    EXPECT_TRUE(ui->deck_confirm_button->is_visible());
    EXPECT_TRUE(ui->back_button->is_visible());
    EXPECT_FALSE(ui->explanation_label->is_visible());
    EXPECT_TRUE(ui->difficulty_chips().empty());
    EXPECT_EQ(state(), States::PLAYING);
    // The first run holds the blue chip.
    EXPECT_EQ(run_state().player_relics, (std::vector<std::string>{"005"}));
    EXPECT_TRUE(run_deck().empty()) << "nothing joins before the confirmation";

    ui->deck_confirm_button->press();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(starting_suit_chosen, 1);
    // The comparison is of ordered lists, so the cards must join in the catalogue's order as well
    // as in the right number.
    EXPECT_EQ(run_deck(), game.services().decks.find_deck("hearts")->deck_list);
    // The first card of the deck is the cover card come alive.
    EXPECT_EQ(run_state().deck.player_distress_frames()[0], 7);
    EXPECT_EQ(run_state().deck.player_grime_frames()[0], 9);
    // The second card keeps the 0 of a fresh draw, which shows that the cover's wear goes to one
    // card and does not spread over the deck.
    EXPECT_EQ(run_state().deck.player_distress_frames()[1], 0);
    EXPECT_EQ(run->deck_shows, 1);
    EXPECT_EQ(run->deck_hides, 1);
    EXPECT_EQ(game.services()
                  .meta.starting_decks_dict.get("hearts")
                  .as_map()
                  .get("runs_started")
                  .as_int(),
              1);
    for (Card* card : ui->starting_card_objects())
        EXPECT_FALSE(card->is_visible()) << "a card did not fly into the deck";
}

TEST_F(StartingDeckScreenTest, TheFanStepFollowsTheSizeOfTheDeck) {
    game.services().settings.unlock_all = true;
    struct Case {
        const char* deck;
        double step;
    };
    // Each of the steps 7, 11 and 21 is reached by two decks, so a step tied to one deck's name
    // would not be enough.
    for (const Case c : {Case{"hearts", 11}, Case{"black", 7}, Case{"full", 7}, Case{"wizard", 21},
                         Case{"birthday", 21}, Case{"giant_rat", 11}}) {
        SCOPED_TRACE(c.deck);
        open();
        pick(c.deck);
        const std::vector<Card*> fanned = ui->starting_card_objects();
        ASSERT_FALSE(fanned.empty());
        const size_t n = fanned.size();
        // Card i, counted from 0, stands at step * (i + 1) + 11 across and -2 * (i + 1) - 2 down.
        // For the 13 hearts with step 11, the first is at (22, -4) and the last at (154, -28).
        EXPECT_EQ(fanned[0]->get_position(), Vector2(c.step + 11, -4));
        EXPECT_EQ(fanned[n - 1]->get_position(),
                  Vector2(c.step * static_cast<double>(n) + 11, -2.0 * static_cast<double>(n) - 2));
        // The fan's parent moves left as the fan grows, to keep it near the middle. Hearts give
        // 320 - 11 * 13 / 1.4, about 217.9.
        EXPECT_DOUBLE_EQ(ui->animation_position_helper->get_position().x,
                         320 - c.step * static_cast<double>(n) / 1.4);
        // The node goes at the end of the frame, so one step must pass before the next case adds
        // its own screen.
        ui->queue_free();
        step();
    }
}

TEST_F(StartingDeckScreenTest, TheRandomDeckIsDrawnAtEachPick) {
    set_field("glitched", "runs_won_up", 1);
    open();
    pick("random");
    const std::vector<Card*> first = ui->starting_card_objects();
    ASSERT_EQ(first.size(), 13u);
    // Ids are copied out as strings because Back clears the fan, and its card pointers must not be
    // used after that.
    std::vector<std::string> first_ids;
    for (Card* card : first)
        first_ids.push_back(card->card_id);
    // The ace is the deck's first card, the last of the fan.
    EXPECT_TRUE(first.back()->record()->has_attribute("ace"));

    ui->_on_BackButton_pressed();
    // The decks have to stand on the row again before the next pick, since deck_card() finds only
    // visible covers.
    settle(3);
    pick("random");
    std::vector<std::string> second_ids;
    for (Card* card : ui->starting_card_objects())
        second_ids.push_back(card->card_id);
    EXPECT_EQ(second_ids.size(), 13u);
    EXPECT_NE(first_ids, second_ids) << "Back and a new pick draw a new deck";
}

TEST_F(StartingDeckScreenTest, TheChipsOpenByWhatThePickedDeckWonWith) {
    struct Case {
        const char* name;
        int hearts_won_with;  // -1: never (another deck won)
        bool unlock_all;
        int open_chips;
    };
    // A deck won with chip n opens chips 0 to n + 1, at most five: a win with 2 opens four, and a
    // win with 4 stops at five. A deck never won is a case of its own with two open chips.
    for (const Case c : {Case{"never won", -1, false, 2}, Case{"won with chip 2", 2, false, 4},
                         Case{"won with chip 4", 4, false, 5}, Case{"unlock all", -1, true, 5}}) {
        SCOPED_TRACE(c.name);
        // The game object lives on through the loop, so each case starts from new progress.
        // Otherwise the hearts win of one case would count in the next.
        game.services().meta.create_meta_progression_file();
        game.services().settings.unlock_all = c.unlock_all;
        // A win with another deck brings the chips onto the screen while hearts itself stays
        // unwon. With unlock_all they appear without any win.
        if (!c.unlock_all) won("clubs", 0);
        if (c.hearts_won_with >= 0) won("hearts", c.hearts_won_with);
        open();
        pick("hearts");
        const std::vector<Card*> chips = ui->difficulty_chips();
        ASSERT_EQ(chips.size(), 5u);
        EXPECT_FALSE(ui->deck_confirm_button->is_visible());
        EXPECT_TRUE(ui->back_button->is_visible());
        EXPECT_EQ(ui->explanation_label->get_position().y, ChoiceUI::CHOOSE_DIFFICULTY_LABEL_Y);
        for (int n = 0; n < 5; ++n) {
            const bool open = n < c.open_chips;
            EXPECT_EQ(chips[n]->card_name, "DIFFICULTY_CHIP_" + std::to_string(n) + "_NAME");
            EXPECT_EQ(chips[n]->card_description == "DIFFICULTY_CHIP_LOCKED_DESCRIPTION", !open)
                << n;
            // The middle chip is at x 296 and the others are 52.8 apart: 190.4, 243.2, 296, 348.8
            // and 401.6.
            EXPECT_LE(std::abs(chips[n]->get_position().x - (296 + 52.8 * (n - 2))), 4.0) << n;
            EXPECT_LE(std::abs(chips[n]->get_position().y - 240), 4.0) << n;
        }
        if (c.open_chips < 5) {
            // The first locked chip names the one before it as the condition. With four open, chip
            // 4 names chip 3. The guard keeps the index inside the list when all five are open.
            EXPECT_EQ(chips[c.open_chips]
                          ->card_description_format.get("previous_difficulty_chip_name")
                          .as_string(),
                      "DIFFICULTY_CHIP_" + std::to_string(c.open_chips - 1) + "_NAME");
        }
        EXPECT_EQ(state(), States::PLAYING);
        // A locked chip takes no click.
        if (c.open_chips < 5) {
            chips[4]->card_clicked.emit();
            settle(1);
            EXPECT_FALSE(ui->is_handling());
        }
        ui->queue_free();
        step();
    }
}

TEST_F(StartingDeckScreenTest, ChoosingAChipTakesTheDeckAndTheChipIntoTheRun) {
    won("hearts", 1);
    open();
    pick("hearts");
    const std::vector<Card*> chips = ui->difficulty_chips();
    // Chip 2 is the highest one open after a win with chip 1.
    chips[2]->card_clicked.emit();
    step(3);
    EXPECT_FALSE(ui->back_button->is_visible());
    EXPECT_FALSE(ui->explanation_label->is_visible());
    EXPECT_FALSE(run->relic_controller->is_visible()) << "the row hides while the chip flies";
    // The relic and the deck join within the first frames, before the chip has landed. The signal
    // that the choice is over comes only at the end of the flight.
    EXPECT_EQ(run->relics_added, (std::vector<std::string>{"102"}));
    EXPECT_EQ(run_deck(), game.services().decks.find_deck("hearts")->deck_list);
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(starting_suit_chosen, 1);
    EXPECT_TRUE(run->relic_controller->is_visible());
    EXPECT_FALSE(chips[2]->is_visible());
    EXPECT_EQ(chips[2]->get_position(), Vector2(4, 34));
    // The chips not chosen fade out, while the chosen one flies to the relic row and is hidden
    // there.
    EXPECT_EQ(chips[0]->get_modulate().a, 0.0f);
    EXPECT_EQ(run_state().player_relics, (std::vector<std::string>{"005", "102"}));
}

TEST_F(StartingDeckScreenTest, BackDuringTheChipDealStopsItAndDealsTheDecksAnew) {
    won("hearts", 0);
    open();
    // pick() would wait until the chips had all arrived, so the click is emitted here and the time
    // is measured by hand.
    deck_card("hearts")->card_clicked.emit();
    // The fan is out once the slide and the sweep are over; the chips are then on their way.
    game.step_for(system().MOVEMENT_TIME_SHORT + system().MOVEMENT_TIME_LONG_SWEEPING + 0.3);
    ASSERT_EQ(ui->difficulty_chips().size(), 5u);
    ASSERT_TRUE(ui->is_dealing());
    // Back frees the chips, so their instance ids are kept. An id can still be asked about after
    // its object is gone, a pointer cannot.
    const std::vector<engine::ObjectId> chips = [&] {
        std::vector<engine::ObjectId> ids;
        for (Card* chip : ui->difficulty_chips())
            ids.push_back(chip->get_instance_id());
        return ids;
    }();
    ui->back_button->press();
    step();
    EXPECT_FALSE(ui->is_dealing());
    // Read now, while the chip still exists. Chip 4 is the last to be dealt, so it must still be
    // at the dealer.
    const Vector2 stopped = engine::object_from_id_as<Card>(chips[4])->get_position();
    ASSERT_TRUE(game.run_until_idle());
    // The last chip never moved on, the chips are gone, and the decks stand again.
    for (engine::ObjectId id : chips)
        EXPECT_FALSE(engine::is_instance_valid(id));
    EXPECT_EQ(stopped, SystemParameters::DEALER_POSITION);
    EXPECT_TRUE(ui->starting_cards.empty());
    EXPECT_EQ(deck_cards().size(), 6u);
    EXPECT_EQ(state(), States::PLAYING);
    // The pick had already granted the first run's chip, so Back has to take it out again.
    // Otherwise the next pick would add it twice.
    EXPECT_TRUE(run_state().player_relics.empty());
    EXPECT_EQ(ui->explanation_label->get_position().y, ChoiceUI::BACK_LABEL_Y);

    // Picking again deals a full set of chips, and the first run's chip stands once.
    pick("hearts");
    EXPECT_EQ(ui->difficulty_chips().size(), 5u);
    EXPECT_EQ(run_state().player_relics, (std::vector<std::string>{"005"}));
    ui->difficulty_chips()[1]->card_clicked.emit();
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run_state().player_relics, (std::vector<std::string>{"005", "101"}));
    EXPECT_EQ(starting_suit_chosen, 1);
}

TEST_F(StartingDeckScreenTest, AfterTheFirstRunNoBlueChipIsGranted) {
    // This call is what sets the test apart from the first-run pick above, where the same deck
    // brings relic 005.
    game.services().meta.clear_tutorialisation("tutorial_run_seen");
    open();
    pick("hearts");
    EXPECT_TRUE(run_state().player_relics.empty());
}

}  // namespace
}  // namespace choice_ui_test
