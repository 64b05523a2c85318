// The card-removal shop: its prices and the order in which its removals open, what the chips
// allow, the pick over the whole deck, and the two waits on a removal on its way (the next
// removal, the leave button).

#include "game/events/event_shop_card_removal.h"

#include <gtest/gtest.h>

#include "game/encounter/choice_controller.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::EventShopCardRemoval;
using game::SimpleChoiceEvent;

class RemovalShopTest : public EventTest {
  protected:
    void open(std::vector<std::string> deck, int chips) {
        for (const std::string& id : deck)
            run_state().deck.logically_add_card_to_deck(game::RunDeckCard{id});
        run_state().player_chips = chips;
        host = add_event(std::make_unique<SimpleChoiceEvent>());
        host->initialise_event("EventShopCardRemoval");
        shop = dynamic_cast<EventShopCardRemoval*>(host->sub_event());
        ASSERT_NE(shop, nullptr);
        settle(1);
    }
    Card* removal(std::string_view name) { return host->action_card(name); }
    void click_removal(std::string_view name) { click_at(middle_of(*removal(name))); }
    // Picks the card at `index` of the open pick (the left edge of each card shows).
    void pick(size_t index) {
        std::vector<Card*> cards = shop->choice_controller->offered_cards();
        ASSERT_LT(index, cards.size());
        settle(1);
        cards = shop->choice_controller->offered_cards();
        click_at(game::ChoiceController::offered_card_click_point(*cards[index]));
    }

    SimpleChoiceEvent* host = nullptr;
    EventShopCardRemoval* shop = nullptr;
};

TEST(RemovalShopPrices, EachRemovalHasItsPriceAndOpensTheNext) {
    struct Row {
        std::string_view name;
        int price;
        std::string_view opens;
    };
    for (const Row& row :
         {Row{EventShopCardRemoval::CHOICE_ONE_NAME, 75, EventShopCardRemoval::CHOICE_TWO_NAME},
          Row{EventShopCardRemoval::CHOICE_TWO_NAME, 150, EventShopCardRemoval::CHOICE_THREE_NAME},
          Row{EventShopCardRemoval::CHOICE_THREE_NAME, 300, ""},
          Row{"EVENT_SOMETHING_ELSE", 0, ""}}) {
        EXPECT_EQ(EventShopCardRemoval::price_of(row.name), row.price) << row.name;
        EXPECT_EQ(EventShopCardRemoval::unlocked_by(row.name), row.opens) << row.name;
    }
}

TEST_F(RemovalShopTest, ThreeGreyCardsOnlyTheFirstOpenWithTheirPricesInTheTooltips) {
    open({"001", "002"}, 1000);
    ASSERT_EQ(host->action_cards().size(), 3u);
    EXPECT_FALSE(removal(EventShopCardRemoval::CHOICE_ONE_NAME)->card_locked);
    EXPECT_TRUE(removal(EventShopCardRemoval::CHOICE_TWO_NAME)->card_locked);
    EXPECT_TRUE(removal(EventShopCardRemoval::CHOICE_THREE_NAME)->card_locked);
    EXPECT_NE(removal(EventShopCardRemoval::CHOICE_THREE_NAME)->card_description.find("300"),
              std::string::npos);
    EXPECT_EQ(shop->skip_event_button->get_position(), Vector2(620, 331));
    // The leave button comes first, then the three cards.
    EXPECT_EQ(hitstand_test::offered_choice_names(*host).front(), "SkipEventButton");
}

TEST_F(RemovalShopTest, WhatTheChipsBuy) {
    struct Row {
        int chips;
        int removals;  // bought one after another, as far as the chips go
    };
    for (const Row& row :
         {Row{74, 0}, Row{75, 1}, Row{224, 1}, Row{225, 2}, Row{524, 2}, Row{525, 3}}) {
        SCOPED_TRACE(row.chips);
        open({"001", "002", "003", "004"}, row.chips);
        int bought = 0;
        for (std::string_view name :
             {EventShopCardRemoval::CHOICE_ONE_NAME, EventShopCardRemoval::CHOICE_TWO_NAME,
              EventShopCardRemoval::CHOICE_THREE_NAME}) {
            click_removal(name);
            if (!shop->choice_controller->is_open()) break;
            pick(0);
            settle(1);
            ++bought;
        }
        EXPECT_EQ(bought, row.removals);
        EXPECT_EQ(run_state().deck.size(), 4 - row.removals);
        const int spent = (row.removals >= 1 ? 75 : 0) + (row.removals >= 2 ? 150 : 0) +
                          (row.removals >= 3 ? 300 : 0);
        EXPECT_EQ(run_state().player_chips, row.chips - spent);
        host->queue_free();
        run_state().deck = game::RunDeck(&services().cards);
        step();
    }
}

TEST_F(RemovalShopTest, TheChipsGoOnTheClickAndThePickedCardLeavesTheDeck) {
    open({"001", "002", "003"}, 100);
    click_removal(EventShopCardRemoval::CHOICE_ONE_NAME);
    EXPECT_EQ(run_state().player_chips, 25);
    EXPECT_FALSE(removal(EventShopCardRemoval::CHOICE_ONE_NAME)->is_visible());
    ASSERT_TRUE(shop->choice_controller->is_open());
    EXPECT_EQ(shop->choice_controller->offered_cards().size(), 3u);
    pick(1);
    settle(1);
    EXPECT_EQ(run->cards_removed, std::vector<int>{1});
    EXPECT_EQ(run_state().deck.player_deck(), (std::vector<std::string>{"001", "003"}));
    EXPECT_FALSE(removal(EventShopCardRemoval::CHOICE_TWO_NAME)->card_locked);
}

// Without the wait, the second removal opened at the pick, so it could be bought and picked over
// a deck whose first removal had not yet happened.
TEST_F(RemovalShopTest, TheNextRemovalCannotBeBoughtWhileOneIsOnItsWay) {
    open({"001", "002", "003"}, 1000);
    click_removal(EventShopCardRemoval::CHOICE_ONE_NAME);
    pick(0);
    ASSERT_TRUE(shop->is_removal_pending());
    EXPECT_TRUE(removal(EventShopCardRemoval::CHOICE_TWO_NAME)->card_locked);
    click_removal(EventShopCardRemoval::CHOICE_TWO_NAME);
    EXPECT_FALSE(shop->choice_controller->is_open());
    EXPECT_EQ(run_state().player_chips, 925);
    settle(1);
    EXPECT_FALSE(shop->is_removal_pending());
    click_removal(EventShopCardRemoval::CHOICE_TWO_NAME);
    EXPECT_TRUE(shop->choice_controller->is_open());
    EXPECT_EQ(run_state().player_chips, 775);
}

// Without the wait, the room ended (and the run saved) before the picked card left the deck.
TEST_F(RemovalShopTest, LeavingWaitsForTheRemovalOnItsWay) {
    open({"001", "002"}, 100);
    click_removal(EventShopCardRemoval::CHOICE_ONE_NAME);
    pick(1);
    ASSERT_TRUE(shop->is_removal_pending());
    shop->_on_SkipEventButton_button_pressed();
    EXPECT_TRUE(shop->skip_event_button->is_disabled);
    step(3);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().deck.player_deck(), std::vector<std::string>{"001"});
}

TEST_F(RemovalShopTest, LeavingAtOnceAndOnAnEmptyDeckNothingIsCharged) {
    open({}, 500);
    click_removal(EventShopCardRemoval::CHOICE_ONE_NAME);
    EXPECT_FALSE(shop->choice_controller->is_open());
    EXPECT_EQ(run_state().player_chips, 500);
    EXPECT_TRUE(hitstand_test::click_event_choice(game, *host, "SkipEventButton"));
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace event_test
