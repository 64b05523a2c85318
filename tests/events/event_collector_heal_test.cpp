// The collector's heal: which deck cards he asks for and in what order, the growing heals, the
// deck after giving, and the input closed during a burn and a leave; a leave with nothing on the
// table, and a leave while a card burns.

#include "game/events/event_collector_heal.h"

#include <gtest/gtest.h>

#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"

namespace event_test {
namespace {

using game::EventCollectorHeal;
using game::RunDeckCard;

RunDeckCard foil(std::string id) {
    RunDeckCard card{std::move(id)};
    card.foil = true;
    return card;
}

class CollectorHealTest : public EventTest {
  protected:
    void open(const std::vector<RunDeckCard>& deck, int hitpoints = 50) {
        for (const RunDeckCard& card : deck)
            run_state().deck.logically_add_card_to_deck(card);
        run_state().player_hitpoints = hitpoints;
        services().interaction_state()->set_interaction_state(States::PLAYING);
        room = add_event(std::make_unique<EventCollectorHeal>());
        settle(2);
    }
    void give() {
        ASSERT_NE(room->currently_clickable_card, nullptr);
        click_at(middle_of(*room->currently_clickable_card));
    }

    EventCollectorHeal* room = nullptr;
};

TEST(CollectorHealOffer, TheLastEligibleCardsLastFirst) {
    hitstand_test::HeadlessGame game;
    const game::CardList& cards = game.services().cards;
    struct Row {
        std::vector<RunDeckCard> deck;
        std::vector<int> offered;
    };
    const std::vector<Row> rows = {
        {{{"001"}, {"002"}, {"003"}, {"004"}}, {3, 2, 1}},
        // A tarot card upright ("123") and reversed ("274") and a foil card are passed over.
        {{{"001"}, {"002"}, {"123"}, {"003"}, {"274"}, foil("004")}, {3, 1, 0}},
        {{{"001"}, {"123"}}, {0}},
        {{{"123"}, foil("002")}, {}},
        {{}, {}},
    };
    for (const Row& row : rows) {
        game::RunDeck deck(&cards);
        for (const RunDeckCard& card : row.deck)
            deck.logically_add_card_to_deck(card);
        EXPECT_EQ(EventCollectorHeal::offered_deck_indexes(cards, deck), row.offered)
            << deck.size() << " cards";
    }
}

TEST_F(CollectorHealTest, ThreeCardsDealtTheFirstOpenEachHealingMoreThanTheLast) {
    open({{"001"}, {"002"}, {"003"}, {"004"}, {"005"}}, 50);
    const std::vector<Card*> cards = room->offer_cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->get_name(), "Card");
    EXPECT_FALSE(cards[0]->card_locked);
    EXPECT_TRUE(cards[1]->card_locked);
    EXPECT_TRUE(cards[2]->card_locked);
    EXPECT_EQ(cards[0]->get_position(), EventCollectorHeal::CARD_PLACES[0]);
    EXPECT_NE(cards[0]->card_description.find('3'), std::string::npos);
    EXPECT_EQ(state(), States::PLAYING);

    for (int hitpoints : {53, 61, 74}) {
        give();
        settle(2);
        EXPECT_EQ(run_state().player_hitpoints, hitpoints);
    }
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>{"001", "002"}));
    EXPECT_TRUE(room->offer_cards().empty());
    EXPECT_EQ(hitstand_test::offered_choice_names(*room),
              std::vector<std::string>{"SkipRewardButton"});
}

TEST_F(CollectorHealTest, AHealNeverPassesTheMaximumAndTheCardIsStillTaken) {
    open({{"001"}, {"002"}}, 98);
    give();
    settle(2);
    EXPECT_EQ(run_state().player_hitpoints, 100);
    EXPECT_EQ(run_state().deck.player_deck(), std::vector<std::string>{"001"});
}

TEST_F(CollectorHealTest, TwoGivenThenLeftTheOtherCardsKeepTheirOrder) {
    open({{"001"}, {"123"}, {"002"}, {"003"}, {"004"}});
    give();
    settle(2);
    give();
    settle(2);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *room, "SkipRewardButton"));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>{"001", "123", "002"}));
}

// Without the guard the state stayed PLAYING while the card burnt, and a leave pressed then
// collected the burning card too.
TEST_F(CollectorHealTest, InputClosesDuringABurnAndDuringTheLeave) {
    // A card burns frame by frame only with its picture.
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    open({{"001"}, {"002"}});
    give();
    step(3);
    ASSERT_TRUE(room->is_burning());
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(room->offered_choices().empty());
    settle(2);
    EXPECT_FALSE(room->is_burning());
    EXPECT_EQ(state(), States::PLAYING);

    room->_on_SkipRewardButton_button_pressed();
    step(3);
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
}

// Without the guard the leave waited on a move of nothing and never ended.
TEST_F(CollectorHealTest, ALeaveWithNoCardsEndsAtOnce) {
    open({{"123"}, foil("001")});
    EXPECT_TRUE(room->offer_cards().empty());
    EXPECT_EQ(state(), States::PLAYING);
    room->_on_SkipRewardButton_button_pressed();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.size(), 2);
}

// Without the guard the leave sent the burning card back too; when the burn ended first it freed
// the card on its way and the leave waited for its arrival for ever.
TEST_F(CollectorHealTest, ALeaveLateInABurnDoesNotWaitForTheBurningCard) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    open({{"001"}, {"002"}, {"003"}});
    // How many frames a burn takes.
    give();
    int frames = 0;
    while (room->is_burning() && frames < 1000) {
        step();
        ++frames;
    }
    settle(1);
    ASSERT_GT(frames, 6);
    // The next card, left a few frames before its burn ends: the burn ends on the way back.
    give();
    step(frames - 6);
    ASSERT_TRUE(room->is_burning());
    room->_on_SkipRewardButton_button_pressed();
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.player_deck(), std::vector<std::string>{"001"});
    EXPECT_EQ(run_state().player_hitpoints, 61);
}

}  // namespace
}  // namespace event_test
