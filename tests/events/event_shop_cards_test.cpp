// The special-card and unchosen-card shops: their stock as tables, the prices, a purchase one
// card at a time, and leaving with and without cards left on the table.

#include "game/events/event_shop_cards.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"

namespace event_test {
namespace {

using game::EventShopCards;
using game::EventShopSpecialOnly;
using game::EventShopUnchosen;

TEST(UnchosenStock, PicksFromThePassedOverCards) {
    struct Row {
        std::vector<std::string> unchosen;
        // The stock's distinct ids, and whether it must hold exactly these in this order.
        std::set<std::string> distinct;
        // An empty list switches this check off; the same goes for distinct. The order is only
        // given where no seed can change it.
        std::vector<std::string> exact;
    };
    // With nothing passed over, the stock falls back to 001 to 006 in order. A list shorter than
    // six is dealt with repeats: one id fills all six places, and 120, 120, 121 must show both ids
    // under each of the five seeds.
    const std::vector<Row> rows = {
        {{},
         {"001", "002", "003", "004", "005", "006"},
         {"001", "002", "003", "004", "005", "006"}},
        {{"120"}, {"120"}, {"120", "120", "120", "120", "120", "120"}},
        {{"120", "120", "121"}, {"120", "121"}, {}},
        {{"101", "102", "103", "104", "105", "106", "107", "108"}, {}, {}},
    };
    for (const Row& row : rows) {
        for (uint64_t seed : {1ull, 2ull, 3ull, 4ull, 5ull}) {
            engine::RandomNumberGenerator rng;
            rng.set_state(seed);
            const std::vector<std::string> stock =
                EventShopUnchosen::unchosen_stock(row.unchosen, rng);
            ASSERT_EQ(stock.size(), 6u);
            if (!row.exact.empty()) EXPECT_EQ(stock, row.exact);
            const std::set<std::string> got(stock.begin(), stock.end());
            if (!row.distinct.empty()) EXPECT_EQ(got, row.distinct);
            // With eight different ids to pick from, six different ones are dealt.
            if (row.unchosen.size() == 8) EXPECT_EQ(got.size(), 6u);
        }
    }
}

// Opens either shop through the base pointer, so one set of helpers serves both. A test calls open
// first, then buy with a place on the table.
class ShopCardsTest : public EventTest {
  protected:
    template <typename Shop>
    void open(int chips) {
        run_state().player_chips = chips;
        services().interaction_state()->set_interaction_state(States::PLAYING);
        shop = add_event(std::make_unique<Shop>());
        // Gives the dealt cards time to reach their places, since tests read positions and click
        // cards straight after open.
        settle(3);
    }
    // Returns as soon as the click is taken, with the purchase still running, so callers run the
    // game until idle before reading the deck. The index is a place in shop_cards, which keeps its
    // sold cards: buying 0, 1, 2, 3 in turn reaches all four.
    void buy(size_t index) {
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *shop, shop->shop_cards[index]->get_name()));
    }
    // Not owned here. After queue_free and a step it is stale until the next open.
    EventShopCards* shop = nullptr;
};

TEST_F(ShopCardsTest, TheSpecialShopDealsFourDifferentSpecialCards) {
    const game::CardList::Pool& specials = services().cards.special_reward_cards();
    for (uint64_t seed : {1ull, 2ull, 3ull, 44ull, 555ull, 6666ull}) {
        // Seeded before open, because the stock is already dealt when open returns.
        services().rng.rewards_rng.set_state(seed);
        open<EventShopSpecialOnly>(0);
        ASSERT_EQ(shop->stock.size(), 4u);
        const std::set<std::string> ids(shop->stock.begin(), shop->stock.end());
        EXPECT_EQ(ids.size(), 4u) << seed;
        for (const std::string& id : shop->stock)
            EXPECT_NE(std::find(specials.begin(), specials.end(), id), specials.end()) << id;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(shop->shop_cards[i]->card_id, shop->stock[i]);
        shop->queue_free();
        step();
    }
}

TEST_F(ShopCardsTest, TheUnchosenShopDealsSixOfThePassedOverCardsAndKeepsThemInTheList) {
    // Seven ids for six places, so one is left out and the deal has to choose.
    run_state().unchosen_cards = {"120", "121", "122", "123", "124", "125", "126"};
    open<EventShopUnchosen>(200);
    ASSERT_EQ(shop->stock.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Vector2 at = shop->shop_cards[i]->get_position();
        EXPECT_LE(std::abs(at.x - shop->kind.places[i].x), 25);
        EXPECT_LE(std::abs(at.y - shop->kind.places[i].y), 25);
    }
    buy(0);
    EXPECT_TRUE(game.run_until_idle());
    // One card costs 55: 200 - 55 = 145.
    EXPECT_EQ(run_state().player_chips, 145);
    EXPECT_EQ(run_state().deck.player_deck(), std::vector<std::string>{shop->stock[0]});
    EXPECT_EQ(run_state().unchosen_cards.size(), 7u);
}

TEST_F(ShopCardsTest, PricesAndWhatTheChipsBuy) {
    struct Row {
        bool special;
        int chips;
        int bought;
    };
    // Each price is tried one chip short and at exact multiples. Special cards cost 95, so 94 buys
    // none, 95 one and 380 all four; the others cost 55, so 110 buys two and 330 all six.
    for (const Row& row : {Row{true, 94, 0}, Row{true, 95, 1}, Row{true, 380, 4}, Row{false, 54, 0},
                           Row{false, 110, 2}, Row{false, 330, 6}}) {
        SCOPED_TRACE(row.chips);
        if (row.special)
            open<EventShopSpecialOnly>(row.chips);
        else
            open<EventShopUnchosen>(row.chips);
        const int price = shop->kind.shop_card_price;
        // Clicks every card even when the chips have run out: a refused purchase must still accept
        // the click, yet change neither deck nor chips.
        for (size_t i = 0; i < shop->shop_cards.size(); ++i) {
            buy(i);
            EXPECT_TRUE(game.run_until_idle());
        }
        EXPECT_EQ(run_state().deck.size(), row.bought);
        EXPECT_EQ(run_state().player_chips, row.chips - row.bought * price);
        ASSERT_TRUE(hitstand_test::click_event_choice(game, *shop, "SkipEventButton"));
        EXPECT_TRUE(game.run_until_idle());
        shop->queue_free();
        // A new deck for each row, so that its size counts this row's purchases alone.
        run_state().deck = game::RunDeck(&services().cards);
        step();
    }
    // The counter runs on across the rows: six shops, each left exactly once.
    EXPECT_EQ(completed, 6);
}

TEST_F(ShopCardsTest, BuyingEveryCardThenLeavingEndsAtOnce) {
    open<EventShopSpecialOnly>(1000);
    for (size_t i = 0; i < 4; ++i) {
        buy(i);
        EXPECT_TRUE(game.run_until_idle());
    }
    // The handler is called directly and nothing steps the game before the check, so with no cards
    // left the room must end within this call.
    shop->_on_SkipEventButton_button_pressed();
    EXPECT_EQ(completed, 1);
}

TEST_F(ShopCardsTest, APurchaseKeepsInputClosedUntilTheCardIsInTheDeck) {
    open<EventShopSpecialOnly>(1000);
    buy(2);
    // Read before any frame passes: the click itself has to close input, not a later step.
    EXPECT_TRUE(shop->is_buying());
    EXPECT_EQ(state(), States::NO_INTERACTION);
    EXPECT_TRUE(shop->offered_choices().empty());
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_EQ(shop->offered_choices().size(), 4u);  // the leave button and three cards
}

}  // namespace
}  // namespace event_test
