#pragma once

// The coin market "EventCryptoBro": the player buys one chip coin for 150 chips, watches its
// value move tick by tick on a chart driven by a six-state market, and sells it at any moment
// for its current value. Started by being added; the screen sets its own opening line. The
// leave button is there for every player until the coin is bought (also for one who can pay).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture.h"
#include "game/events/event_scene.h"

namespace engine {
class Label;
class RichLabel;
class Sprite;
class Timer;
}  // namespace engine

namespace game {

class Card;
class EventCryptoBroSellAnimButton;
class HoverController;
class IDCard;
class StandardButton;

// The market: its state machine and the coin's value, one tick at a time.
class CoinMarket {
  public:
    enum class MarketState { BULLISH, DIPPING, MOONING, CRASHING, STABLE, BEARISH };
    struct Row {
        double low;  // the value's factor per tick is 1 + r, r drawn from low to high
        double high;
        double chance;  // to move on to `next` after a tick
        MarketState next;
    };
    static const Row& row(MarketState state);

    static constexpr int GRACE_PERIOD = 25;

    MarketState state = MarketState::STABLE;
    int tick_count = 0;

    // One tick from `value`: draws r and then s from `rng` (both every tick), returns the new,
    // unrounded value (never below 0) and moves the state on when s is below the row's chance
    // and the grace period is over.
    double tick(double value, engine::RandomNumberGenerator& rng);
};

const char* to_string(CoinMarket::MarketState state);

// The chart: bars of the value's changes, the coin marker and the line of the sold value.
class CoinMarketChart : public engine::Node2D {
  public:
    static constexpr double TOP_LINE_Y = 56;
    static constexpr double START_X = 180;
    static constexpr double END_X = 429;
    // The height that stands for the value 150.
    static constexpr double START_Y = 176;
    static constexpr double PIXELS_PER_CHIP = 60.0 / 160.0;

    struct Bar {
        double x, top, height;
        bool green;
    };

    CoinMarketChart();

    // A tick's bar at the marker from `from` to `to` (values), clipped at the top line; returns
    // whether it was drawn.
    bool add_bar(double from, double to, bool rise);
    // The marker one pixel right, at the height of the value.
    void move_marker(double value);
    // The one-pixel line of the sold value from x 212 to the marker, drawn only at or below the
    // top line.
    void mark_sold();
    static double value_y(double value) { return START_Y - PIXELS_PER_CHIP * (value - 150.0); }

    engine::Vector2 marker() const { return marker_; }
    const std::vector<Bar>& bars() const { return bars_; }
    bool has_sold_line() const { return sold_line_; }

    void _draw(engine::DrawContext& ctx) const override;

  private:
    engine::TextureRef background_;
    engine::Sprite* marker_sprite_ = nullptr;
    engine::Vector2 marker_{START_X, START_Y};
    std::vector<Bar> bars_;
    bool sold_line_ = false;
    double sold_y_ = 0;
    double sold_to_x_ = 0;
};

class EventCryptoBro : public EventScene {
  public:
    static constexpr int CHIPCOIN_COST = 150;
    static constexpr int HIGH_SELL = 500;
    static constexpr std::string_view HIGH_SELL_ACHIEVEMENT = "ACH_3_090_HIGH_SELL_CHIPCOIN";
    static constexpr int HOST_PORTRAIT_FRAME = 22;
    static constexpr engine::Vector2 BUY_CARD_POSITION{490, 135};
    static constexpr engine::Vector2 SELL_BUTTON_POSITION{468, 170};
    static constexpr engine::Vector2 VALUE_LABEL_POSITION{440, 70};
    // Right of the run's relic column.
    static constexpr engine::Vector2 HOST_ID_CARD_POSITION{40, 40};
    // A tick at animation speed 1.
    static constexpr double TICK_TIME = 0.1;

    EventCryptoBro();

    CoinMarket market;
    int current_value = 0;
    int highest_value = 0;
    bool sold = false;
    int sold_value = 0;

    IDCard* id_card = nullptr;
    Card* buy_card = nullptr;
    HoverController* hover_controller = nullptr;
    engine::Label* value_label = nullptr;
    engine::RichLabel* event_description_label = nullptr;
    engine::Timer* tick_timer = nullptr;
    EventCryptoBroSellAnimButton* sell_button = nullptr;
    StandardButton* leave_button = nullptr;
    CoinMarketChart* chart = nullptr;

    bool is_bought() const { return bought_; }
    bool market_over() const { return market_over_; }

    void _on_BuyCard_clicked();
    void _on_TickTimer_timeout();
    void _on_SellButton_button_pressed();
    void _on_LeaveButton_button_pressed();
    void set_value(double value);

    void _enter_tree() override;

  protected:
    std::vector<ClickableThing> clickable_things() const override;

  private:
    void set_up();
    void show_sold_text();

    bool entered_ = false;
    bool bought_ = false;
    bool market_over_ = false;
    bool leaving_ = false;
};

}  // namespace game
