// The run screen's deck display: each animation of a run-deck change ends once, by its signal
// and then its own completion, and changes the run deck only where it says so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/catalogue/system_parameters.h"
#include "game/widgets/deck_display.h"
#include "tests/run/run_screen_fixture.h"

namespace run_screen_test {
namespace {

// Runs deck animations on a continued run whose deck holds ten cards, stepping the headless game
// until idle before checking the end state. Each test passes a counting completion and expects
// exactly one call, so a completion that is lost or fired twice fails. The tests also compare the
// run deck's contents, since only removal may alter them.
class RunScreenDeckTest : public RunScreenTest {
  protected:
    void SetUp() override {
        continue_run(run_at("lounge", 3));
    }
    // A completion that counts its calls.
    engine::Completion<> counted(int& calls) {
        // The lambda holds a reference to the caller's counter, so the counter must outlive the
        // animation; the tests call idle() while their local counters are still in scope.
        return {[&calls] { ++calls; }, screen, "a deck animation in a test"};
    }
    engine::Vector2 display_position() const { return screen->deck_display->get_position(); }
};

TEST_F(RunScreenDeckTest, ShowingAndHidingSlideTheDisplayAndEndOnce) {
    int shown = 0, hidden = 0, signals = 0;
    screen->deck_show_animation_completed.connect([&] { ++signals; }, screen);
    screen->animate_showing_deck(counted(shown));
    idle();
    EXPECT_EQ(display_position(), game::SystemParameters::DECK_DISPLAY_POSITION);
    screen->animate_hiding_deck(counted(hidden));
    idle();
    EXPECT_EQ(display_position(), game::SystemParameters::DECK_DISPLAY_HIDDEN_POSITION);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    // Read after both slides, so this also shows that hiding does not emit the show signal.
    EXPECT_EQ(signals, 1);
}

TEST_F(RunScreenDeckTest, AddedCardsFlyInOneAfterAnotherAndLeaveTheDeckAlone) {
    std::vector<game::Card*> cards;
    for (const char* id : {"005", "006"}) {
        auto* card = screen->make_child<game::Card>();
        card->set_card_id(id);
        card->set_position({300, 100});
        cards.push_back(card);
    }
    int done = 0, signals = 0;
    screen->card_add_animation_completed.connect([&] { ++signals; }, screen);
    screen->animate_adding_cards_to_deck(cards, counted(done));
    // Checked before any idle(): the first card is hidden within the call itself.
    EXPECT_FALSE(cards[0]->is_visible());
    // The second waits for the first.
    EXPECT_TRUE(cards[1]->is_visible());
    idle();
    EXPECT_FALSE(cards[1]->is_visible());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(signals, 1);
    // Still the ten cards from run_at's default deck_size, although two cards flew in.
    EXPECT_EQ(screen->state.deck.size(), 10);
    EXPECT_EQ(display_position(), game::SystemParameters::DECK_DISPLAY_HIDDEN_POSITION);
}

TEST_F(RunScreenDeckTest, ARemovedCardLeavesTheDeckAndAChangedOneIsOnlyShown) {
    const std::vector<std::string> before = screen->state.deck.player_deck();
    int removed = 0, changed = 0;
    screen->remove_card_from_deck(0, counted(removed));
    idle();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(screen->state.deck.player_deck(),
              std::vector<std::string>(before.begin() + 1, before.end()));
    screen->animate_changing_card_in_deck(2, "009", counted(changed));
    idle();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(screen->state.deck.size(), 9);
    // Removing index 0 moved every later card down one, so index 2 now holds the former index 3,
    // not "009".
    EXPECT_EQ(screen->state.deck.player_deck()[2], before[3]);
}

}  // namespace
}  // namespace run_screen_test
