// The coin market: the six-state market over many ticks (its fixed cycle, the grace period, two
// draws a tick, a value at 0 staying 0), the chart's bars and clipping, and the screen: the
// leave button for every player before a purchase, a refused purchase, a sale with its
// achievement threshold, a full chart, and a golden of the chart mid-market.

#include "game/events/event_crypto_bro.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/timer.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "game/events/event_button.h"
#include "game/events/event_cards.h"
#include "game/widgets/background_scene.h"
#include "game/widgets/dialogue_manager.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"
#include "tests/events/event_fixture.h"
#include "tests/support/fake_full_table.h"
#include "tests/support/golden.h"

namespace event_test {
namespace {

using game::CoinMarket;
using game::CoinMarketChart;
using game::EventCryptoBro;
using MarketState = CoinMarket::MarketState;

TEST(CoinMarketTest, OverManyTicksTheStatesFollowTheirCycleAndTheValueNeverGoesBelowZero) {
    const std::map<MarketState, MarketState> next = {{MarketState::STABLE, MarketState::BEARISH},
                                                     {MarketState::BEARISH, MarketState::BULLISH},
                                                     {MarketState::BULLISH, MarketState::DIPPING},
                                                     {MarketState::DIPPING, MarketState::MOONING},
                                                     {MarketState::MOONING, MarketState::CRASHING},
                                                     {MarketState::CRASHING, MarketState::STABLE}};
    for (uint64_t seed : {1ull, 42ull, 0xC0FFEEull}) {
        SCOPED_TRACE(seed);
        engine::RandomNumberGenerator rng;
        rng.set_state(seed);
        CoinMarket market;
        double value = 150;
        std::map<MarketState, int> seen;
        for (int i = 0; i < 20000; ++i) {
            const MarketState before = market.state;
            const double previous = value;
            value = market.tick(value, rng);
            ASSERT_GE(value, 0);
            const CoinMarket::Row& row = CoinMarket::row(before);
            // The factor lies within the row's bounds (checked while the value is not 0).
            if (previous > 1e-9) {
                const double r = value / previous - 1;
                if (value > 0) {
                    EXPECT_GE(r, row.low - 1e-9);
                    EXPECT_LE(r, row.high + 1e-9);
                }
            }
            if (market.state != before) {
                EXPECT_EQ(market.state, next.at(before));
                EXPECT_GT(market.tick_count, CoinMarket::GRACE_PERIOD);
            }
            ++seen[market.state];
            // A market that hit 0 would stay there; start again so that every state is met.
            if (value < 1) value = 150;
        }
        EXPECT_EQ(seen.size(), 6u);
    }
}

TEST(CoinMarketTest, TheGracePeriodHoldsStableAndEveryTickDrawsTwoNumbers) {
    engine::RandomNumberGenerator rng, twin;
    rng.set_state(7);
    twin.set_state(7);
    CoinMarket market;
    double value = 150;
    for (int tick = 1; tick <= CoinMarket::GRACE_PERIOD; ++tick) {
        value = market.tick(value, rng);
        twin.randf();
        twin.randf();
        EXPECT_EQ(market.state, MarketState::STABLE);
        EXPECT_EQ(rng.get_state(), twin.get_state());
    }
    // From tick 26 on the stable state moves on within a few ticks (a third of the time each).
    int ticks = 0;
    while (market.state == MarketState::STABLE && ticks < 200) {
        market.tick(value, rng);
        ++ticks;
    }
    EXPECT_EQ(market.state, MarketState::BEARISH);
    EXPECT_EQ(market.tick_count, CoinMarket::GRACE_PERIOD + ticks);
}

TEST(CoinMarketTest, AValueOfZeroStaysZero) {
    engine::RandomNumberGenerator rng;
    rng.set_state(3);
    CoinMarket market;
    market.state = MarketState::MOONING;
    double value = 0;
    for (int i = 0; i < 100; ++i)
        value = market.tick(value, rng);
    EXPECT_EQ(value, 0);
}

TEST(CoinMarketChartTest, BarsAreAtLeastOnePixelAndClippedAtTheTopLine) {
    struct Case {
        double marker_value, to;
        bool drawn;
        double top, height;
    };
    // The marker stands at the height of `marker_value`; a bar of the change to `to`.
    const double y150 = CoinMarketChart::START_Y;
    const Case cases[] = {
        {150, 150, true, y150 - 1, 1},    // no change: one pixel up
        {150, 151, true, y150 - 1, 1},    // under a pixel: one pixel
        {150, 149, true, y150, 1},        // a small fall: one pixel down
        {150, 310, true, y150 - 60, 60},  // 160 chips are 60 pixels
        {150, 600, true, 56, y150 - 56},  // a rise across the top line is cut at it
        {500, 520, false, 0, 0},          // wholly above the line: not drawn
        {500, 100, true, 56, CoinMarketChart::value_y(500) + 150 * 0.375 * 400 / 150 - 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        CoinMarketChart chart;
        chart.move_marker(c.marker_value);
        EXPECT_EQ(chart.add_bar(c.marker_value, c.to, c.to > c.marker_value), c.drawn);
        if (!c.drawn) continue;
        ASSERT_EQ(chart.bars().size(), 1u);
        EXPECT_DOUBLE_EQ(chart.bars()[0].top, c.top);
        EXPECT_DOUBLE_EQ(chart.bars()[0].height, c.height);
    }
}

class CryptoBroTest : public EventTest {
  protected:
    EventCryptoBro* open(int chips) {
        run_state().player_chips = chips;
        screen = add_event(std::make_unique<EventCryptoBro>());
        settle(1);
        return screen;
    }
    void buy() {
        ASSERT_TRUE(
            hitstand_test::click_event_choice(game, *screen, "EVENT_CRYPTO_BRO_HOVER_NAME"));
    }
    EventCryptoBro* screen = nullptr;
};

TEST_F(CryptoBroTest, TheLeaveButtonIsThereForEveryPlayerBeforeAPurchase) {
    for (int chips : {0, 149, 150, 900}) {
        SCOPED_TRACE(chips);
        open(chips);
        EXPECT_TRUE(screen->leave_button->is_visible());
        const auto names = hitstand_test::offered_choice_names(*screen);
        if (chips >= 150)
            EXPECT_EQ(names, (std::vector<std::string>{"EVENT_CRYPTO_BRO_HOVER_NAME",
                                                       "EVENT_LEAVE_NAME"}));
        else
            EXPECT_EQ(names, std::vector<std::string>{"EVENT_LEAVE_NAME"});
        screen->queue_free();
        step();
    }
    open(200);
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_LEAVE_NAME"));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(run_state().player_chips, 200);
}

TEST_F(CryptoBroTest, TheBuyCardGoingAwayLeavesNoClickOnTheEmptyTable) {
    // A click on the bare table mat pauses the game; the buy card's own click must not.
    run->make_child<game::BackgroundScene>();
    open(150);
    buy();
    step(2);
    EXPECT_TRUE(screen->is_bought());
    EXPECT_FALSE(screen->buy_card->is_visible());
    EXPECT_EQ(run->pause_calls, 0);
}

TEST_F(CryptoBroTest, APurchaseWithoutEnoughChipsIsRefused) {
    open(149);
    click_at(game::card_click_point(*screen->buy_card));
    EXPECT_FALSE(screen->is_bought());
    EXPECT_EQ(run_state().player_chips, 149);
    EXPECT_TRUE(screen->buy_card->is_visible());
    EXPECT_EQ(state(), States::PLAYING);
    EXPECT_TRUE(screen->leave_button->is_visible());
}

TEST_F(CryptoBroTest, BuyingThenSellingPaysTheValueAndTheDismissedLineEndsTheRoom) {
    run->dialogue_manager = run->make_child<game::DialogueManager>();
    open(150);
    run->dialogue_manager->clear_dialogue_text();
    buy();
    ASSERT_TRUE(screen->is_bought());
    EXPECT_EQ(run_state().player_chips, 0);
    EXPECT_FALSE(screen->leave_button->is_visible());
    EXPECT_FALSE(screen->buy_card->is_visible());
    EXPECT_TRUE(screen->sell_button->is_in_group("navigatable_node"));
    EXPECT_EQ(screen->current_value, 150);
    // The market ticks while the player decides: no wait of the game's own is left.
    EXPECT_TRUE(game.run_until_idle());
    EXPECT_TRUE(game.rests_at_decision_point());
    game.step_for(2);
    EXPECT_GT(screen->market.tick_count, 10);
    EXPECT_EQ(screen->value_label->get_text(), std::to_string(screen->current_value));

    const int value = screen->current_value;
    ASSERT_TRUE(hitstand_test::click_event_choice(game, *screen, "EVENT_CRYPTO_BRO_SELL"));
    EXPECT_TRUE(screen->sold);
    EXPECT_EQ(screen->sold_value, value);
    EXPECT_EQ(run_state().player_chips, value);
    EXPECT_EQ(completed, 0);
    // The market goes on; the label keeps the sold value and the text the highest value.
    game.step_for(1);
    EXPECT_EQ(screen->value_label->get_text(), std::to_string(value));
    EXPECT_NE(
        screen->event_description_label->get_text().find(std::to_string(screen->highest_value)),
        std::string::npos);
    run->dialogue_manager->clear_dialogue_text();
    step();
    EXPECT_EQ(completed, 1);
}

TEST_F(CryptoBroTest, TheHighSellAchievementFiresFromFiveHundredChips) {
    for (int value : {499, 500}) {
        SCOPED_TRACE(value);
        game::Services& s = services();
        open(150);
        buy();
        screen->current_value = value;
        screen->sell_button->interact_with_button();
        EXPECT_EQ(s.storefront.is_achievement_marked(EventCryptoBro::HIGH_SELL_ACHIEVEMENT),
                  value >= 500);
        EXPECT_EQ(run_state().player_chips, value);
        // A second sale is impossible.
        screen->sell_button->interact_with_button();
        EXPECT_EQ(run_state().player_chips, value);
        screen->queue_free();
        step();
    }
}

TEST_F(CryptoBroTest, AFullChartStopsTheMarketAndTheCoinStillSells) {
    open(150);
    buy();
    game.step_for((CoinMarketChart::END_X - CoinMarketChart::START_X + 5) *
                  EventCryptoBro::TICK_TIME);
    EXPECT_TRUE(screen->market_over());
    EXPECT_EQ(screen->market.tick_count,
              static_cast<int>(CoinMarketChart::END_X - CoinMarketChart::START_X));
    const int last = screen->current_value;
    game.step_for(1);
    EXPECT_EQ(screen->market.tick_count,
              static_cast<int>(CoinMarketChart::END_X - CoinMarketChart::START_X));
    screen->sell_button->interact_with_button();
    EXPECT_EQ(run_state().player_chips, last);
}

TEST_F(CryptoBroTest, TheMarketGolden) {
    ASSERT_TRUE(hitstand_test::load_card_art(game));
    auto* mat = run->make_child<game::BackgroundScene>();
    // As the run screen's mat: the logo without the table's rules.
    mat->show_rules = false;
    run->move_child(mat, 0);
    mat->set_current_floor("basement");
    run->id_card->initialise_id_card("PLAYER", 0, 40, 85, 100, false, true);
    services().rng.rewards_rng.set_state(2024);
    open(400);
    buy();
    // Far enough for a rally and a crash to show.
    game.step_for(16);
    game.input().move_pointer(screen->sell_button->click_point());
    step(2);
    expect_matches_golden(game.snapshot(), "events/coin_market");
}

}  // namespace
}  // namespace event_test
