// Surrounded: bribes paid and drawn for as often as the chips last, one distraction by a random
// deck card (the Throwing card always works), and the fight that always ends the room; each
// answer's line ends the room when the attempt worked.

#include "game/events/event_surrounded.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/events/lounge_dungeon_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventSurrounded;

// How the events stream's next draws fall for an attempt.
struct Draw {
    // NONE leaves the events stream where it stands, for answers that draw nothing or are refused
    // before drawing. The other kinds move the stream to a state whose next draws give the named
    // result. `deck_size` matters for DISTRACTION_FAILS alone, since the number of index draws
    // before the deciding one depends on it.
    enum Kind { NONE, BRIBE_WORKS, BRIBE_FAILS, DISTRACTION_FAILS } kind;
    // The deck's size, for a distraction.
    int deck_size = 0;
};

// Adds to the plain room the means to decide an attempt beforehand: the events stream is put in a
// state whose next draws are known to succeed or fail, so the room's own code still does the
// drawing.
class SurroundedTest : public PlainRoomTest {
  protected:
    // Gives the room behind the host, or nullptr when the host holds another type. The pointer is
    // good until the host is freed, so each case takes it afresh.
    EventSurrounded* open() {
        open_room("EventSurrounded");
        return dynamic_cast<EventSurrounded*>(host->sub_event());
    }
    // Call it directly before the choice it is meant for: any draw in between uses up the prepared
    // number and the attempt falls as it likes.
    void arrange(Draw draw) {
        switch (draw.kind) {
            case Draw::NONE:
                break;
            case Draw::BRIBE_WORKS:
                // The bound is strict: a draw of 0.349 works and one of exactly 0.35 fails, which
                // is why the failing case below takes r >= 0.35.
                next_randf(&game::SeededRNG::events_rng, [](double r) { return r < 0.35; });
                break;
            case Draw::BRIBE_FAILS:
                next_randf(&game::SeededRNG::events_rng, [](double r) { return r >= 0.35; });
                break;
            case Draw::DISTRACTION_FAILS:
                distraction_draws(draw.deck_size, false);
                break;
        }
    }
    // Sets the events stream so that a distraction over a deck of `size` cards draws its
    // indexes, then a randf that works or not.
    void distraction_draws(int size, bool works) {
        // Replays the distraction's draws in order on the probe, because the deciding randf comes
        // only after the indexes. This order has to stay in step with the room's, or the number
        // tested here is not the one the room uses.
        next_draws(&game::SeededRNG::events_rng, [size, works](engine::RandomNumberGenerator& r) {
            std::vector<int> drawn;
            // The smaller of 4 and the deck size ends the loop for small decks: with three cards a
            // fourth different index never comes.
            while (static_cast<int>(drawn.size()) < std::min(4, size)) {
                const int i = static_cast<int>(r.randi_range(0, size - 1));
                // An index drawn twice is dropped but its draw is spent, so 2, 2, 0 costs three
                // draws for two cards.
                if (std::find(drawn.begin(), drawn.end(), i) == drawn.end()) drawn.push_back(i);
            }
            // With `works` false this accepts a randf of 0.2 or more, with `works` true one below
            // 0.2.
            return (r.randf() < 0.2) == works;
        });
    }
};

// Runs each case as a list of answers on one open room, then compares chips, hit points, deck
// size, draws and whether the room ended.
TEST_F(SurroundedTest, EachAttemptCostsWhatItSaysAndOnlyAWorkingOneEndsTheRoom) {
    struct Case {
        const char* what;
        int chips;
        int hitpoints;
        std::vector<std::string> deck;
        std::vector<std::string_view> choices;
        // How the events stream's next draws fall for each attempt.
        std::vector<Draw> draws;
        // The expected values hold after all the case's answers together, not after each one.
        int chips_after;
        int hitpoints_after;
        size_t deck_size_after;
        // The sum over the case's attempts. -1 leaves it unchecked: with five cards, four indexes
        // and the deciding randf take at least 5 draws, and each repeated index adds one.
        int events_draws;
        bool ended;
        // The text key of the line an attempt ends with. It is compared only while a line shows,
        // so cases that are refused without a line leave it empty.
        std::string last_line;
    };
    constexpr Draw none{Draw::NONE}, bribe_fails{Draw::BRIBE_FAILS}, bribe_works{Draw::BRIBE_WORKS};
    // A bribe costs 150 whether it works or not: two failures take 400 to 250 to 100 with one draw
    // each, while 149 chips buy no attempt and no draw. The fight brings 10 hit points down to 1,
    // not to 0.
    const Case cases[] = {
        {"a bribe short of one chip",
         149,
         30,
         {"005"},
         {EventSurrounded::BRIBE},
         {none},
         149,
         30,
         1,
         0,
         false,
         ""},
        {"two failed bribes",
         400,
         30,
         {"005"},
         {EventSurrounded::BRIBE, EventSurrounded::BRIBE},
         {bribe_fails, bribe_fails},
         100,
         30,
         1,
         2,
         false,
         "EVENT_SURROUNDED_CHOICE_ONE_FAIL"},
        {"a bribe with exactly the chips, working",
         150,
         30,
         {"005"},
         {EventSurrounded::BRIBE},
         {bribe_works},
         0,
         30,
         1,
         1,
         true,
         "EVENT_SURROUNDED_CHOICE_ONE_SUCC"},
        {"the fight at ten hit points",
         25,
         10,
         {"005"},
         {EventSurrounded::FIGHT},
         {none},
         25,
         1,
         1,
         0,
         true,
         "EVENT_SURROUNDED_CHOICE_THREE_SUCC"},
        {"a failed distraction",
         25,
         30,
         {"005", "041", "023", "007", "009"},
         {EventSurrounded::DISTRACT},
         {{Draw::DISTRACTION_FAILS, 5}},
         25,
         30,
         4,
         -1,
         false,
         "EVENT_SURROUNDED_CHOICE_TWO_FAIL"},
        {"the Throwing card on an unlucky draw",
         25,
         30,
         {"262"},
         {EventSurrounded::DISTRACT},
         {{Draw::DISTRACTION_FAILS, 1}},
         25,
         30,
         0,
         2,
         true,
         "EVENT_SURROUNDED_CHOICE_TWO_SUCC"},
        {"a distraction with nothing to throw",
         25,
         30,
         {},
         {EventSurrounded::DISTRACT},
         {none},
         25,
         30,
         0,
         0,
         false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one run, so the deck, the numbers and `completed` are set anew before
        // the room opens. Without a new deck the cards of earlier cases would count in
        // `deck_size_after`.
        run_state().deck = game::RunDeck(&services().cards);
        give_deck_ids(c.deck);
        run_state().player_chips = c.chips;
        run_state().player_hitpoints = c.hitpoints;
        completed = 0;
        EventSurrounded* cultists = open();
        ASSERT_NE(cultists, nullptr);
        const engine::RandomNumberGenerator before_all = rng(&game::SeededRNG::events_rng);
        engine::RandomNumberGenerator start = before_all;
        int drawn = 0;
        for (size_t i = 0; i < c.choices.size(); ++i) {
            // Arrange first, then copy the stream. Arranging jumps to an unrelated state, so a
            // copy taken before it would not reach the current state by single draws and the count
            // would be lost. `draws` needs one entry for each choice.
            arrange(c.draws[i]);
            start = rng(&game::SeededRNG::events_rng);
            choose(c.choices[i]);
            // Only a distraction with cards to offer opens the pick; bribes, the fight and an
            // empty deck go past this.
            if (cultists->choice_controller->is_open()) pick(*cultists->choice_controller, 0);
            const int n = draws_since(start, &game::SeededRNG::events_rng);
            drawn += n;
            // Clearing the line does two things: it lets a working attempt end the room, and it
            // opens input again, without which the second bribe could not be clicked.
            if (line_showing()) {
                EXPECT_EQ(line(), text_of(c.last_line));
                EXPECT_EQ(completed, 0) << "the room waits for its line";
                clear_line();
            }
        }
        EXPECT_EQ(run_state().player_chips, c.chips_after);
        EXPECT_EQ(run_state().player_hitpoints, c.hitpoints_after);
        EXPECT_EQ(static_cast<size_t>(run_state().deck.size()), c.deck_size_after);
        if (c.events_draws >= 0) {
            EXPECT_EQ(drawn, c.events_draws);
        }
        EXPECT_EQ(completed, c.ended ? 1 : 0);
        // A failed or refused attempt must leave the player able to act, not stuck with closed
        // input.
        if (!c.ended) {
            // Open again for another attempt.
            EXPECT_EQ(state(), States::PLAYING);
            EXPECT_FALSE(offered().empty());
        }
        // Freeing is put off to the end of the frame, so one step is needed before the next room
        // opens. `cultists` is not to be used after this.
        host->queue_free();
        step();
    }
}

// Looks into the card pick itself: which cards it shows, how they map to deck places, and that a
// failed throw still costs the card and the choice.
TEST_F(SurroundedTest, TheDistractionOffersUpToFourDeckCardsAndIsSpentOnce) {
    give_deck_ids({"005", "041", "023"});
    EventSurrounded* cultists = open();
    // Set after the room is open and before the choice, so that nothing but the distraction draws
    // from the prepared state. The deck has 3 cards, hence the 3.
    distraction_draws(3, false);
    choose(EventSurrounded::DISTRACT);
    ASSERT_TRUE(cultists->choice_controller->is_open());
    // A deck of three: all three, in the order drawn.
    std::vector<std::string> ids = offered_ids(*cultists->choice_controller);
    ASSERT_EQ(ids.size(), 3u);
    // `valid_choice_deck_indexes` runs parallel to the cards on offer: entry k is the deck place
    // of the card shown at k.
    for (size_t k = 0; k < ids.size(); ++k)
        EXPECT_EQ(ids[k], run_state().deck.card_at(cultists->valid_choice_deck_indexes[k]).card_id);
    // Sorted because the order on show depends on the draws; only the set of cards is fixed.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"005", "023", "041"}));
    // Copied before the pick, since the throw removes the card and the deck index then points at
    // another card or past the end.
    const std::string thrown =
        run_state().deck.card_at(cultists->valid_choice_deck_indexes[1]).card_id;
    pick(*cultists->choice_controller, 1);
    // The failed attempt's line keeps input closed; the remaining choices can be read only once it
    // is cleared.
    clear_line();
    const std::vector<std::string> left = deck_ids();
    // The three ids differ, so a count of zero proves that the very card picked has gone.
    EXPECT_EQ(std::count(left.begin(), left.end(), thrown), 0);
    EXPECT_EQ(run_state().deck.size(), 2);
    // Its card has burnt away; the bribe and the fight remain.
    EXPECT_EQ(offered(), (std::vector<std::string>{std::string(EventSurrounded::BRIBE),
                                                   std::string(EventSurrounded::FIGHT)}));
}

// The card art must load before the room opens, or the picture would be compared without it. The
// one card in the deck gives the distraction something to throw.
TEST_F(SurroundedTest, GoldenTheCultistsThreeWaysOut) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    give_deck_ids({"005"});
    open();
    expect_matches_golden(game.snapshot(), "events/surrounded");
}

}  // namespace
}  // namespace event_test
