// The trade offer: the pairs in play by deck size, the cards laid out (different deck places,
// collector cards unlike each other and the player's), what a swap and a leave do to the run
// deck and the collector's cards, and the three guards of a swap: input closed while it runs,
// its own completion, and no swap lost by leaving.

#include "game/events/event_trade_offer.h"

#include <gtest/gtest.h>

#include <set>

#include "game/widgets/background_scene.h"
#include "game/widgets/id_card.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::EventTradeOffer;

class TradeOfferTest : public EventTest {
  protected:
    void open(std::vector<std::string> deck, uint64_t seed = 7) {
        for (const std::string& id : deck)
            run_state().deck.logically_add_card_to_deck(game::RunDeckCard{id});
        before = run_state().deck.player_deck();
        services().rng.rewards_rng.set_state(seed);
        services().interaction_state()->set_interaction_state(States::PLAYING);
        room = add_event(std::make_unique<EventTradeOffer>());
        settle(3);
    }
    void swap(int pair) {
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *room,
                                                      "SwapButton" + std::to_string(pair + 1)));
    }
    std::vector<std::string> collector_ids() {
        std::vector<std::string> ids;
        for (const auto& pair : room->pairs)
            if (pair.in_play) ids.push_back(pair.collector_card->card_id);
        return ids;
    }

    EventTradeOffer* room = nullptr;
    std::vector<std::string> before;
};

TEST(TradeOfferPairs, PairsInPlayFollowTheDeckSize) {
    const std::vector<std::pair<int, std::vector<int>>> rows = {
        {0, {}}, {1, {1}}, {2, {0, 1}}, {3, {0, 1, 2}}, {20, {0, 1, 2}}};
    for (const auto& [size, pairs] : rows)
        EXPECT_EQ(EventTradeOffer::pairs_in_play(size), pairs) << size;
}

TEST_F(TradeOfferTest, ThreePairsOfDifferentPlacesAndDifferentCards) {
    for (uint64_t seed : {1ull, 2ull, 3ull, 99ull, 0xABCDEFull}) {
        SCOPED_TRACE(seed);
        open({"001", "001", "001", "002"}, seed);
        std::set<int> places(room->player_deck_card_indexes.begin(),
                             room->player_deck_card_indexes.end());
        EXPECT_EQ(places.size(), 3u);
        std::set<std::string> ids;
        for (const auto& pair : room->pairs) {
            EXPECT_EQ(pair.player_card->card_id, before[static_cast<size_t>(pair.deck_index)]);
            ids.insert(pair.collector_card->card_id);
        }
        EXPECT_EQ(ids.size(), 3u);
        for (const auto& pair : room->pairs)
            EXPECT_FALSE(ids.contains(pair.player_card->card_id));
        EXPECT_EQ(state(), States::PLAYING);
        room->queue_free();
        run_state().deck = game::RunDeck(&services().cards);
        step();
    }
}

TEST_F(TradeOfferTest, AOneCardDeckOffersTheMiddlePairWhoseSwapReplacesIt) {
    open({"005"});
    EXPECT_EQ(hitstand_test::offered_choice_names(*room),
              (std::vector<std::string>{"SkipRewardButton", "SwapButton2"}));
    const std::string theirs = room->pairs[1].collector_card->card_id;
    swap(1);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(run_state().deck.player_deck(), std::vector<std::string>{theirs});
    EXPECT_EQ(run_state().collector_extra_cards, std::vector<std::string>{"005"});
}

TEST_F(TradeOfferTest, AllThreeSwappedTheDeckKeepsItsSizeAndTheCollectorHasTheThree) {
    open({"001", "002", "003", "004", "005"});
    std::vector<std::string> expected = before;
    std::vector<std::string> traded;
    for (int pair = 0; pair < 3; ++pair) {
        const auto& p = room->pairs[static_cast<size_t>(pair)];
        expected[static_cast<size_t>(p.deck_index)] = p.collector_card->card_id;
        traded.push_back(before[static_cast<size_t>(p.deck_index)]);
        swap(pair);
        EXPECT_TRUE(game.run_until_idle());
    }
    EXPECT_EQ(run_state().deck.player_deck(), expected);
    EXPECT_EQ(run_state().collector_extra_cards, traded);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "SkipRewardButton"));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().collector_extra_cards, traded);
}

TEST_F(TradeOfferTest, LeavingWithoutASwapGivesTheCollectorHisOwnCards) {
    open({"001", "002"});
    const std::vector<std::string> his = collector_ids();
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "SkipRewardButton"));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.player_deck(), before);
    EXPECT_EQ(run_state().collector_extra_cards, his);
}

TEST_F(TradeOfferTest, AnEmptyDeckOffersOnlyTheLeave) {
    open({});
    EXPECT_EQ(hitstand_test::offered_choice_names(*room),
              std::vector<std::string>{"SkipRewardButton"});
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "SkipRewardButton"));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(run_state().collector_extra_cards.empty());
}

// Without the guard a swap button (which answers in every state) swapped a second pair while
// the first swap ran.
TEST_F(TradeOfferTest, InputIsClosedWhileASwapRuns) {
    open({"001", "002", "003"});
    swap(0);
    ASSERT_EQ(room->swaps_running(), 1);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(room->offered_choices().empty());
    room->pairs[1].swap_button->pressed.emit();
    EXPECT_FALSE(room->pairs[1].swapped);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(room->swaps_running(), 0);
}

// Without its own completion the swap ended on the first card-added signal of the run screen,
// whoever's animation it was.
TEST_F(TradeOfferTest, ASwapEndsOnlyWithItsOwnFlight) {
    open({"001", "002", "003"});
    swap(2);
    run->card_add_animation_completed.emit();
    step(2);
    EXPECT_EQ(room->swaps_running(), 1);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(room->swaps_running(), 0);
}

// Without the guard the deck changed only after the flight, and a room freed on its end before
// then lost the swap.
TEST_F(TradeOfferTest, LeavingDuringASwapKeepsTheSwap) {
    open({"001", "002", "003", "004"});
    // As the run screen does: the room goes at the end of the frame of its end.
    room->event_completed.connect([this] { room->queue_free(); }, run);
    const auto& pair = room->pairs[0];
    const int index = pair.deck_index;
    const std::string theirs = pair.collector_card->card_id;
    const std::string mine = before[static_cast<size_t>(index)];
    const std::vector<std::string> his = collector_ids();
    swap(0);
    room->_on_SkipRewardButton_button_pressed();
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.size(), 4);
    EXPECT_EQ(run_state().deck.player_deck()[static_cast<size_t>(index)], theirs);
    EXPECT_EQ(run_state().collector_extra_cards, (std::vector<std::string>{mine, his[1], his[2]}));
}

TEST_F(TradeOfferTest, TheCollectorsPairsGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("basement");
    run->id_card->initialise_id_card("PLAYER", 0, 60, 72, 100, false, true);
    open({"003", "017", "029", "044", "058"}, 21);
    // The first pair swapped, the pointer on the collector's second card.
    swap(0);
    settle(2);
    game.input().move_pointer(room->pairs[1].collector_card->get_global_position() +
                              Vector2(28, 44));
    settle(1);
    expect_matches_golden(game.snapshot(), "events/trade_offer");
}

}  // namespace
}  // namespace event_test
