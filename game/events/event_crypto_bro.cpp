/*
 * Runs a coin game in which a repeating timer drives a random price and the player picks the
 * moment to sell. The purchase sets the start value and starts the timer; each tick asks the
 * market for a new value, records it on the chart and passes it to set_value, which rounds it and
 * checks whether the chart is full. Four flags for bought, sold, leaving and market over decide
 * which handlers still act. A sale fixes the payout, but the price can go on moving while the
 * closing line is shown.
 */
#include "game/events/event_crypto_bro.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/timer.h"
#include "engine/render/draw_context.h"
#include "engine/render/label.h"
#include "engine/render/rich_label.h"
#include "engine/render/sprite.h"
#include "engine/text/translation.h"
#include "game/catalogue/system_parameters.h"
#include "game/events/event_button.h"
#include "game/events/event_cards.h"
#include "game/events/event_games_assets.h"
#include "game/events/event_games_common.h"
#include "game/events/event_rules.h"
#include "game/run/macro_controller.h"
#include "game/run/run_state.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/id_card.h"
#include "game/widgets/standard_button.h"

namespace game {

using engine::Vector2;
using MarketState = CoinMarket::MarketState;
using States = InteractionState::States;

// --- the market ---

const CoinMarket::Row& CoinMarket::row(MarketState state) {
    // The rows form one ring: stable, bearish, bullish, dipping, mooning, crashing and back to
    // stable. The middle of low and high is the average drift per tick: +0.25 % here, against +9 %
    // when mooning and -29 % when crashing. Once changes are allowed, the average stay is 1 /
    // chance ticks: about 3 for 0.33 and 50 for 0.02.
    static const Row stable{-0.005, 0.01, 0.33, MarketState::BEARISH};
    static const Row bearish{-0.035, 0.02, 0.09, MarketState::BULLISH};
    static const Row bullish{-0.02, 0.04, 0.02, MarketState::DIPPING};
    static const Row dipping{-0.03, 0.02, 0.2, MarketState::MOONING};
    static const Row mooning{-0.05, 0.23, 0.17, MarketState::CRASHING};
    static const Row crashing{-0.63, 0.05, 0.035, MarketState::STABLE};
    switch (state) {
        case MarketState::STABLE:
            return stable;
        case MarketState::BEARISH:
            return bearish;
        case MarketState::BULLISH:
            return bullish;
        case MarketState::DIPPING:
            return dipping;
        case MarketState::MOONING:
            return mooning;
        case MarketState::CRASHING:
            break;
    }
    return crashing;
}

double CoinMarket::tick(double value, engine::RandomNumberGenerator& rng) {
    // Counted before the test below, so tick 26 is the first that can change the state.
    ++tick_count;
    const Row& current = row(state);
    const double r = rng.randf_range(current.low, current.high);
    // From 150 with r = -0.63 the value becomes 55.5.
    const double next = std::max(0.0, value * (1.0 + r));
    const double s = rng.randf();
    // The new state counts from the next tick; this one's value was already drawn from the old
    // row.
    if (s < current.chance && tick_count > GRACE_PERIOD) state = current.next;
    return next;
}

const char* to_string(MarketState state) {
    switch (state) {
        case MarketState::BULLISH:
            return "BULLISH";
        case MarketState::DIPPING:
            return "DIPPING";
        case MarketState::MOONING:
            return "MOONING";
        case MarketState::CRASHING:
            return "CRASHING";
        case MarketState::STABLE:
            return "STABLE";
        case MarketState::BEARISH:
            break;
    }
    return "BEARISH";
}

// --- the chart ---

namespace {
constexpr engine::Color kRise = engine::Color::hex_rgb(0x4fbf6f);
constexpr engine::Color kFall = engine::Color::hex_rgb(0xd23749);
constexpr engine::Color kSoldLine = engine::Color::hex_rgb(0xffe08a);
constexpr double kSoldLineStartX = 212;
}  // namespace

CoinMarketChart::CoinMarketChart() : engine::Node2D("Chart") {
    background_ = engine::Texture::load_resource(event_games_assets::MARKET_CHART);
    marker_sprite_ = make_child<engine::Sprite>("CoinMarker");
    marker_sprite_->set_texture(engine::Texture::load_resource(event_games_assets::MARKET_MARKER));
    marker_sprite_->set_position(marker_);
    marker_sprite_->set_z_index(1);
}

// Must run before move_marker, as the bar starts at the marker's place from the previous tick. A
// rise from 150 to 160 is 0.375 * 10 = 3.75 pixels, from y 176 up to 172.25; a fall back to 150
// then runs from 172.25 down to 176.
bool CoinMarketChart::add_bar(double from, double to, bool rise) {
    double height = PIXELS_PER_CHIP * (to - from);
    // Changes of less than a pixel are drawn one pixel high to stay visible: 150 to 151 would be
    // only 0.375. An unchanged value is drawn upwards, but in the colour of a fall, since the tick
    // handler passes `rise` as false.
    if (height == 0)
        height = 1;
    else if (std::fabs(height) < 1)
        height = height < 0 ? -1 : 1;
    // Upwards for a rise: the bar runs from the marker's height up by `height`.
    double top = height > 0 ? marker_.y - height : marker_.y;
    double bottom = height > 0 ? marker_.y : marker_.y - height;
    // A bar wholly above the top line is dropped; one that crosses it keeps the part below. The
    // line at y 56 stands for 150 + 120 / 0.375 = 470 chips.
    if (bottom <= TOP_LINE_Y) return false;
    top = std::max(top, TOP_LINE_Y);
    bars_.push_back({marker_.x, top, bottom - top, rise});
    return true;
}

void CoinMarketChart::move_marker(double value) {
    marker_ = {marker_.x + 1, value_y(value)};
    marker_sprite_->set_position(marker_);
}

void CoinMarketChart::mark_sold() {
    // A sale at 500 has the marker at 176 - 131.25 = 44.75, above the top line, and so leaves no
    // line.
    if (marker_.y < TOP_LINE_Y) return;
    sold_line_ = true;
    sold_y_ = marker_.y;
    sold_to_x_ = marker_.x;
}

void CoinMarketChart::_draw(engine::DrawContext& ctx) const {
    if (background_) ctx.draw_texture(*background_, {START_X - 1, TOP_LINE_Y});
    for (const Bar& bar : bars_)
        ctx.draw_rect(engine::Rect2(bar.x, bar.top, 1, bar.height), bar.green ? kRise : kFall);
    if (sold_line_) {
        // The marker is still left of x 212 during the first 31 ticks, so the ends are sorted: a
        // sale at x 190 draws from 190 to 212. The minimum width of 1 covers a sale at exactly
        // 212.
        const double from = std::min(kSoldLineStartX, sold_to_x_);
        const double to = std::max(kSoldLineStartX, sold_to_x_);
        ctx.draw_rect(engine::Rect2(from, sold_y_, std::max(1.0, to - from), 1), kSoldLine);
    }
}

// --- the screen ---

EventCryptoBro::EventCryptoBro() : EventScene("EventCryptoBro") {
    chart = make_child<CoinMarketChart>();
    id_card = event_games::make_host_id_card(*this, HOST_PORTRAIT_FRAME,
                                             "EVENT_CRYPTO_BRO_ROOM_CHOICE_NAME");
    // Beside the chart, whose top line lies under the usual place of the host's card.
    id_card->set_position(HOST_ID_CARD_POSITION);
    hover_controller =
        make_child<HoverController>(TooltipServices::from_current(), "HoverController");
    event_description_label = event_games::make_description_label(*this);
    value_label = make_child<engine::Label>("ValueLabel");
    if (Services* services = Services::current())
        value_label->set_font(services->fonts.font_crypto_bro_numbers);
    value_label->set_font_color(SystemParameters::TEXT_COLOUR_WHITE);
    value_label->set_position(VALUE_LABEL_POSITION);
    tick_timer = make_child<engine::Timer>("TickTimer");
    tick_timer->set_one_shot(false);
    // The market ticks while the player decides when to sell: it keeps no wait of its own.
    tick_timer->set_ambient(true);
    tick_timer->timeout.connect([this] { _on_TickTimer_timeout(); }, this);
    sell_button = make_child<EventCryptoBroSellAnimButton>();
    sell_button->set_position(SELL_BUTTON_POSITION);
    sell_button->button_pressed.connect([this] { _on_SellButton_button_pressed(); }, this);
    leave_button = event_games::make_leave_button(*this);
    leave_button->button_pressed.connect([this] { _on_LeaveButton_button_pressed(); }, this);
    buy_card = make_child<Card>("BuyCard");
}

void EventCryptoBro::_enter_tree() {
    // Entering the tree again must not repeat the set-up, which would connect the buy card's click
    // a second time.
    if (entered_) return;
    entered_ = true;
    set_up();
}

void EventCryptoBro::set_up() {
    // Input is closed while the table is laid and opened by this method's last line, not by the
    // card's arrival, whose callback is empty.
    event_games::set_interaction_state(States::NO_INTERACTION);
    MacroController* run = run_controller();
    event_games::show_line(run, "EVENT_CRYPTO_BRO_START", this);
    // Shown to every player before a purchase: one who can pay may still walk on.
    leave_button->show();
    set_up_action_card(
        *buy_card, *hover_controller, "EVENT_CRYPTO_BRO_HOVER_NAME",
        engine::format_named(Services::translate("EVENT_CRYPTO_BRO_HOVER_DESCRIPTION"),
                             {{"chip_cost", std::to_string(CHIPCOIN_COST)}}));
    buy_card->card_clicked.connect([this] { _on_BuyCard_clicked(); }, this);
    value_label->set_text(std::to_string(CHIPCOIN_COST));
    event_games::set_description(*event_description_label,
                                 Services::translate("EVENT_CRYPTO_BRO_DESCRIPTION"));
    buy_card->set_position(SystemParameters::DEALER_POSITION);
    move_cards_in_turn(*this, {buy_card}, {BUY_CARD_POSITION},
                       {[] {}, this, "coin market: the buy card arrives"});
    await_player("coin market: buy the coin or leave");
    event_games::set_interaction_state(States::PLAYING);
}

void EventCryptoBro::_on_BuyCard_clicked() {
    if (bought_ || leaving_) return;
    MacroController* run = run_controller();
    // Payment comes before any change: if it fails, bought_ stays false and the card and the leave
    // button remain in use.
    if (run == nullptr || !event_rules::pay_chips(*run, CHIPCOIN_COST)) return;
    bought_ = true;
    leave_button->hide();
    leave_button->disable_button();
    set_value(CHIPCOIN_COST);
    // At animation speed 2 a tick takes 0.05 s. The speed is read once, at the purchase.
    tick_timer->start(TICK_TIME / event_games::animation_speed());
    event_games::hide_after_this_input(*buy_card);
    sell_button->add_to_group("navigatable_node");
    sell_button->enable_button();
    // Ends the wait begun in set_up before the wait for the sale begins.
    release_decision();
    await_player("coin market: sell the coin");
}

void EventCryptoBro::_on_TickTimer_timeout() {
    if (market_over_) return;
    Services& services = Services::get();
    // The tick starts from the rounded value, the number on the label, not from the last unrounded
    // result.
    const double before = current_value;
    const double after = market.tick(before, services.rng.rewards_rng);
    chart->add_bar(before, after, after > before);
    // Moved after the bar is added and before set_value, which reads the marker's new x to see
    // whether the chart is full.
    chart->move_marker(after);
    set_value(after);
}

void EventCryptoBro::set_value(double value) {
    // Compared unrounded and before current_value is overwritten: 150.3 after 150 sounds as a rise
    // though the label still shows 150. No change sounds as a fall.
    event_games::play_sound(value > current_value ? &SoundEffect::CHANGE_UP
                                                  : &SoundEffect::CHANGE_DOWN);
    // Halves up; values are never negative.
    current_value = static_cast<int>(std::floor(value + 0.5));
    // Rounding can end the coin for good: 1 falling by 63 % gives 0.37, stored as 0, and 0 times
    // any factor stays 0. The highest value keeps rising after a sale, so it can show a peak the
    // player missed.
    highest_value = std::max(highest_value, current_value);
    if (!sold)
        value_label->set_text(std::to_string(current_value));
    else
        show_sold_text();
    // At one pixel a tick the market ends after 429 - 180 = 249 ticks, about 25 s at speed 1. An
    // unsold coin is not sold here; the button still sells it at the last value.
    if (chart->marker().x >= CoinMarketChart::END_X) {
        market_over_ = true;
        tick_timer->stop();
    }
}

void EventCryptoBro::show_sold_text() {
    event_games::set_description(
        *event_description_label,
        engine::format_named(Services::translate("EVENT_CRYPTO_BRO_SELL_BUTTON_SOLD_TEXT"),
                             {{"sold_value", std::to_string(sold_value)},
                              {"highest_value", std::to_string(highest_value)}}));
}

void EventCryptoBro::_on_SellButton_button_pressed() {
    if (!bought_ || sold) return;
    // Set first, so that a second press pays nothing and later ticks refresh the sold text instead
    // of the label. The sold value is a copy because current_value can still move.
    sold = true;
    sold_value = current_value;
    release_decision();
    Services& services = Services::get();
    if (sold_value >= HIGH_SELL &&
        !services.storefront.is_achievement_marked(HIGH_SELL_ACHIEVEMENT))
        services.storefront.fire_store_achievement(HIGH_SELL_ACHIEVEMENT);
    chart->mark_sold();
    show_sold_text();
    MacroController* run = run_controller();
    if (run == nullptr) {
        complete_event();
        return;
    }
    // Paid before the closing line rather than in its callback, so the chips do not wait for the
    // line to end.
    event_rules::gain_chips(*run, sold_value);
    event_games::show_line(run, "EVENT_CRYPTO_BRO_END", this, [this] {
        tick_timer->stop();
        complete_event();
    });
}

void EventCryptoBro::_on_LeaveButton_button_pressed() {
    // Once the coin is bought, the event ends through the sale and no longer through this button.
    if (bought_ || leaving_) return;
    leaving_ = true;
    leave_button->disable_button();
    complete_event();
}

std::vector<EventScene::ClickableThing> EventCryptoBro::clickable_things() const {
    std::vector<ClickableThing> things;
    // The list follows the handlers' own conditions, so nothing is offered that they would ignore;
    // after the sale it is empty too.
    if (leaving_ || is_completed()) return things;
    if (!bought_) {
        // A purchase the chips cannot pay would only show the error: not offered.
        const RunState* state = run();
        if (state != nullptr && state->player_chips >= CHIPCOIN_COST)
            things.push_back(
                {{"EVENT_CRYPTO_BRO_HOVER_NAME", card_click_point(*buy_card)}, buy_card});
        things.push_back(
            {{"EVENT_LEAVE_NAME", event_games::click_point(*leave_button)}, leave_button});
    } else if (!sold && sell_button->can_be_pressed) {
        things.push_back({{"EVENT_CRYPTO_BRO_SELL", sell_button->click_point()}, sell_button});
    }
    return things;
}

}  // namespace game
