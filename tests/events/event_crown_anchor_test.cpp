// Crown and anchor: what each roll pays for the staked symbols, and bets on the screen: stakes
// and their refusal, the roll's prizes (heal, chips, a card added from three different ones, a
// card removed), symbols closed once they paid, an anchors win over an empty deck, and the roll
// and leave buttons through a bet.

#include "game/events/event_crown_anchor.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/animated_sprite.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_list.h"
#include "game/encounter/choice_controller.h"
#include "game/events/event_button.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

namespace ca = game::crown_anchor;
using game::EventCrownAnchor;
using Prize = ca::Prize;

// Checks the rules as plain functions, without a screen: prize_for picks the prize from the rolled
// symbol and the stakes, and result_line picks the text key.
TEST(CrownAnchorRulesTest, EachRolledSymbolPaysItsPrizeOnlyWhenStaked) {
    struct Case {
        const char* rolled;
        std::vector<std::string> staked;
        Prize prize;
        const char* line;
    };
    // The rows with two stakes show that a second, unrolled stake does not change the prize. The
    // long anchors row stakes the five other symbols and still loses, and the last row rolls with
    // no stake at all.
    const Case cases[] = {
        {"hearts", {"hearts"}, Prize::Heal, "EVENT_CROWN_ANCHOR_HEARTS_WIN"},
        {"diamonds", {"clubs", "diamonds"}, Prize::Chips, "EVENT_CROWN_ANCHOR_DIAMONDS_WIN"},
        {"crowns", {"crowns"}, Prize::AddFaceCard, "EVENT_CROWN_ANCHOR_CROWNS_WIN"},
        {"spades", {"spades", "hearts"}, Prize::AddSpadesCard, "EVENT_CROWN_ANCHOR_SPADES_WIN"},
        {"clubs", {"clubs"}, Prize::AddClubsCard, "EVENT_CROWN_ANCHOR_CLUBS_WIN"},
        {"anchors", {"anchors"}, Prize::RemoveCard, "EVENT_CROWN_ANCHOR_ANCHORS_WIN"},
        {"anchors",
         {"hearts", "crowns", "diamonds", "spades", "clubs"},
         Prize::Lose,
         "EVENT_CROWN_ANCHOR_LOSE"},
        {"hearts", {}, Prize::Lose, "EVENT_CROWN_ANCHOR_LOSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rolled);
        EXPECT_EQ(ca::prize_for(c.rolled, c.staked), c.prize);
        // The won flag is derived from the expected prize, so a losing row must give the common
        // lose line whatever symbol was rolled.
        EXPECT_EQ(ca::result_line(c.rolled, c.prize != Prize::Lose, false), c.line);
    }
    // The last argument says that there is nothing to remove. It changes the line for anchors,
    // while a hearts win given the same flag keeps its usual line.
    EXPECT_EQ(ca::result_line("anchors", true, true),
              "EVENT_CROWN_ANCHOR_ANCHORS_NOTHING_TO_REMOVE");
    EXPECT_EQ(ca::result_line("hearts", true, true), "EVENT_CROWN_ANCHOR_HEARTS_WIN");
}

class CrownAnchorTest : public EventTest {
  protected:
    // The deck is replaced, not added to, so a test that opens the screen several times starts
    // each round with the same cards. Chips and deck are set before the screen exists, so it sees
    // them from its first frame.
    EventCrownAnchor* open(int chips, std::vector<std::string> deck = {"002", "003", "010"}) {
        run_state().player_chips = chips;
        std::vector<game::RunDeckCard> cards;
        for (const std::string& id : deck)
            cards.push_back({id});
        run_state().deck.assign_cards(cards);
        screen = add_event(std::make_unique<EventCrownAnchor>());
        step();
        return screen;
    }
    // A failed ASSERT here returns from this helper alone and the test runs on, so the symbol is
    // printed to show which stake failed.
    void stake(const std::string& symbol) {
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "stake_" + symbol)) << symbol;
    }
    // Sets the events stream so that the next roll shows the symbol, then rolls.
    void roll_to(std::string_view symbol) {
        // The face is the symbol's index in SYMBOLS. The name must be one of the six: an unknown
        // one would give index 6, which no draw from 0 to 5 matches, and the search below would
        // not end.
        const auto it = std::find(ca::SYMBOLS.begin(), ca::SYMBOLS.end(), symbol);
        const int face = static_cast<int>(it - ca::SYMBOLS.begin());
        // The search uses a generator of its own, so the game's streams are not advanced by the
        // tries.
        engine::RandomNumberGenerator probe;
        uint64_t seed = 1;
        for (;; ++seed) {
            probe.set_state(seed);
            if (probe.randi_range(0, 5) == face) break;
        }
        // The state is set right before the click because the roll has to be the next draw from
        // this stream. It must also draw as the probe did, with randi_range(0, 5); the check of
        // rolled_face below fails if either changes.
        services().rng.events_rng.set_state(seed);
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *screen, "EVENT_CROWN_ANCHOR_ROLL_BUTTON"));
        ASSERT_TRUE(game.run_until_idle());
        ASSERT_EQ(screen->rolled_face, face);
    }
    std::vector<std::string> names() { return hitstand_test::offered_choice_names(*screen); }
    EventCrownAnchor* screen = nullptr;
};

// Follows the chips through two stakes: 50 - 21 = 29, then 29 - 21 = 8. Before the first stake the
// player may leave but not roll; after it the two buttons change places.
TEST_F(CrownAnchorTest, StakesCostTwentyOneEachAndOpenTheRollButtonNotTheWayOut) {
    open(50);
    EXPECT_FALSE(screen->roll_button->can_be_pressed);
    EXPECT_EQ(names(), (std::vector<std::string>{"stake_hearts", "stake_crowns", "stake_diamonds",
                                                 "stake_spades", "stake_anchors", "stake_clubs",
                                                 "EVENT_LEAVE_NAME"}));
    stake("crowns");
    EXPECT_EQ(run_state().player_chips, 29);
    EXPECT_TRUE(screen->roll_button->can_be_pressed);
    EXPECT_TRUE(screen->leave_button->is_disabled);
    EXPECT_TRUE(screen->symbol("crowns")->stake_chips()->is_visible());
    stake("clubs");
    EXPECT_EQ(run_state().player_chips, 8);
    EXPECT_EQ(screen->staked, (std::vector<std::string>{"crowns", "clubs"}));
    // Eight chips stake nothing more: a click shows the chip counter's error and stakes nothing.
    EXPECT_EQ(names(), std::vector<std::string>{"EVENT_CROWN_ANCHOR_ROLL_BUTTON"});
    // With 8 chips the stake is no longer an offered choice, so the click goes straight to the
    // symbol's point instead of through stake().
    click_at(screen->symbol("hearts")->click_point());
    EXPECT_FALSE(screen->symbol("hearts")->selected);
    EXPECT_EQ(run_state().player_chips, 8);
    EXPECT_EQ(screen->staked.size(), 2u);
}

// Two stakes cost 42, so 100 becomes 58 and nothing comes back. Afterwards the table is as before
// the bet: no symbol is selected or marked as won, and the way out is open again.
TEST_F(CrownAnchorTest, AnUnstakedResultLosesEveryStake) {
    open(100);
    stake("hearts");
    stake("crowns");
    roll_to("clubs");
    EXPECT_EQ(run_state().player_chips, 58);
    EXPECT_TRUE(screen->staked.empty());
    for (auto* s : screen->symbols) {
        EXPECT_FALSE(s->selected);
        EXPECT_FALSE(s->already_won);
        EXPECT_FALSE(s->stake_chips()->is_visible());
    }
    EXPECT_FALSE(screen->roll_button->can_be_pressed);
    EXPECT_FALSE(screen->leave_button->is_disabled);
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_TRUE(game.rests_at_decision_point());
}

TEST_F(CrownAnchorTest, HeartsHealWithinTheMaximumAndDiamondsPayChipsToStakeAgain) {
    open(21);
    run_state().player_hitpoints = 95;
    stake("hearts");
    roll_to("hearts");
    // The heal stops at the maximum of 100, and the chips stay at 21 - 21 = 0 because hearts pays
    // none.
    EXPECT_EQ(run_state().player_hitpoints, 100);
    EXPECT_TRUE(screen->symbol("hearts")->already_won);
    EXPECT_TRUE(screen->symbol("hearts")->cross()->is_visible());
    EXPECT_EQ(run_state().player_chips, 0);

    // No symbol can be staked with 0 chips, so the test hands over 21 and resets the event before
    // the next bet.
    run_state().player_chips = 21;
    screen->reset_the_event();
    stake("diamonds");
    roll_to("diamonds");
    // The stake takes the 21 chips to 0 and the win pays 100. Clubs can then be staked without
    // another reset, leaving 79.
    EXPECT_EQ(run_state().player_chips, 100);
    stake("clubs");
    EXPECT_EQ(run_state().player_chips, 79);
}

// Six stakes use up all 126 chips. The roll pays the 100 of diamonds and returns none of the other
// five stakes, and one symbol alone is marked as won.
TEST_F(CrownAnchorTest, StakingEveryOpenSymbolWinsExactlyOnePrize) {
    open(21 * 6);
    for (std::string_view s : ca::SYMBOLS)
        stake(std::string(s));
    EXPECT_EQ(run_state().player_chips, 0);
    roll_to("diamonds");
    EXPECT_EQ(run_state().player_chips, 100);
    int won = 0;
    for (auto* s : screen->symbols)
        won += s->already_won ? 1 : 0;
    EXPECT_EQ(won, 1);
}

TEST_F(CrownAnchorTest, ACardWinOffersThreeDifferentCardsAndAddsThePickedOne) {
    for (std::string_view symbol : {"crowns", "spades", "clubs"}) {
        SCOPED_TRACE(symbol);
        open(21);
        stake(std::string(symbol));
        roll_to(symbol);
        ASSERT_TRUE(screen->choice_controller->is_open());
        const std::vector<std::string> ids = screen->offered_ids();
        ASSERT_EQ(ids.size(), 3u);
        // A set drops duplicates, so a size of 3 proves that the offered ids differ.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
        const game::CardList& cards = services().cards;
        for (const std::string& id : ids) {
            // Spades and clubs must offer cards of their own suit. For crowns this loop checks no
            // suit, as its prize is a face card.
            const std::string& suit = cards.find_card(id)->suit;
            if (symbol == "spades") EXPECT_EQ(suit, "spades") << id;
            if (symbol == "clubs") EXPECT_EQ(suit, "clubs") << id;
        }
        EXPECT_EQ(names(), (std::vector<std::string>{"pick_0", "pick_1", "pick_2"}));
        EXPECT_TRUE(game.rests_at_decision_point());
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "pick_1"));
        ASSERT_TRUE(game.run_until_idle());
        // The ids were copied before the click, so ids[1] still names the picked card once the
        // offer has closed. The deck goes from the three cards of open() to four.
        EXPECT_EQ(run_state().deck.player_deck().back(), ids[1]);
        EXPECT_EQ(run_state().deck.size(), 4);
        EXPECT_TRUE(screen->symbol(symbol)->already_won);
        EXPECT_EQ(state(), States::PLAYING);
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LEAVE_NAME"));
        // The old screen is freed and a step taken before the next round adds its own.
        screen->queue_free();
        step();
    }
}

// The deck holds exactly three cards, so all of them are offered. Picking the third removes deck
// index 2, the "010", and the other two keep their order.
TEST_F(CrownAnchorTest, AnAnchorsWinRemovesThePickedCard) {
    open(21, {"002", "003", "010"});
    stake("anchors");
    roll_to("anchors");
    ASSERT_TRUE(screen->choice_controller->is_open());
    EXPECT_EQ(names().size(), 3u);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "pick_2"));
    ASSERT_TRUE(game.run_until_idle());
    EXPECT_EQ(run->cards_removed, std::vector<int>{2});
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>{"002", "003"}));
    EXPECT_TRUE(screen->symbol("anchors")->already_won);
}

// The win still counts and marks the symbol, but with no card to pick the bet ends by itself and
// input returns. The stake used up the 21 chips, so leaving is the one choice left.
TEST_F(CrownAnchorTest, AnAnchorsWinWithAnEmptyDeckOpensNoPickAndEndsTheBet) {
    open(21, {});
    stake("anchors");
    roll_to("anchors");
    EXPECT_FALSE(screen->choice_controller->is_open());
    EXPECT_TRUE(run->cards_removed.empty());
    EXPECT_TRUE(screen->symbol("anchors")->already_won);
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_TRUE(game.rests_at_decision_point());
    EXPECT_EQ(names(), std::vector<std::string>{"EVENT_LEAVE_NAME"});
}

TEST_F(CrownAnchorTest, OnceEverySymbolHasPaidOnlyLeavingRemains) {
    // With 1000 chips, money cannot be what keeps the symbols closed. They are marked as won
    // directly, without six bets.
    open(1000);
    for (auto* s : screen->symbols)
        s->set_this_symbol_won();
    click_at(screen->symbol("hearts")->click_point());
    EXPECT_TRUE(screen->staked.empty());
    EXPECT_EQ(run_state().player_chips, 1000);
    EXPECT_EQ(names(), std::vector<std::string>{"EVENT_LEAVE_NAME"});
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LEAVE_NAME"));
    EXPECT_EQ(completed, 1);
}

TEST_F(CrownAnchorTest, TheTableGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    // The mat is made after the fixture's own nodes, so it is moved to the first place among the
    // run's children to lie beneath them.
    run->move_child(mat, 0);
    mat->set_current_floor("underground_casino");
    run->id_card->initialise_id_card("PLAYER", 0, 80, 85, 100, false, true);
    // A fixed state keeps the incidental draws the same from run to run, which a comparison with a
    // stored picture needs.
    services().rng.incidental_rng.set_state(9);
    open(80);
    // One picture covers a symbol that has paid, two staked ones and one under the pointer, beside
    // untouched symbols.
    screen->symbol("spades")->set_this_symbol_won();
    stake("hearts");
    stake("anchors");
    // The pointer rests on diamonds: its tooltip tells the prize.
    game.input().move_pointer(screen->symbol("diamonds")->click_point());
    settle(1);
    expect_matches_golden(game.snapshot(), "events/crown_anchor");
}

}  // namespace
}  // namespace event_test
