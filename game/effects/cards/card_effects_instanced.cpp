// Cards whose effect so far is only the step that sets the card's state from its own fields
// when the effect is loaded ("card_instanced_effect"); their other kinds come with their
// families. Each step derives everything from the fields, so a second call gives the same state.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/render/node_2d.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

namespace {

class InstancedEffect : public CardEffect {
  public:
    InstancedEffect() { effects_list = {std::string(CARD_INSTANCED_EFFECT)}; }
};

// Birthday: its value is its count of candles, and one candle stands on the cake per point.
class CardEffect070 final : public InstancedEffect {
  public:
    // Where the candles stand, in card pixels, in the order they are lit; a value above 21
    // shows 21.
    static constexpr std::array<engine::Vector2, 21> CANDLE_POSITIONS = {{
        {26, 29}, {32, 27}, {21, 26}, {34, 29}, {19, 28}, {29, 30}, {38, 28},
        {24, 30}, {14, 31}, {18, 30}, {21, 32}, {26, 33}, {31, 32}, {37, 31},
        {34, 33}, {16, 35}, {21, 36}, {26, 36}, {28, 37}, {32, 36}, {36, 35},
    }};

    void enact_card_instanced_effect(Card& card) override {
        card.set_card_value(card.x_value);
        draw_candles(card, card.card_value);
    }

    // Replaces the candles on the card with `count` of them (none for 0 or less).
    static void draw_candles(Card& card, int count) {
        card.remove_art_overlays();
        const int shown = std::clamp(count, 0, static_cast<int>(CANDLE_POSITIONS.size()));
        if (shown == 0) return;
        const engine::TextureRef candle = card_widget_assets::load(card_widget_assets::CANDLE);
        if (!candle) return;
        for (int i = 0; i < shown; ++i)
            card.add_art_overlay(candle, CANDLE_POSITIONS[static_cast<size_t>(i)]);
    }
};

// Loyalty: its count is its stamps, and its face shows them.
class CardEffect149 final : public InstancedEffect {
  public:
    void enact_card_instanced_effect(Card& card) override { set_stamps(card); }

    // The face for the card's stamps. A count outside 0..10 (only a damaged save holds one)
    // shows the nearest face; a missing picture leaves the art as it is.
    void set_stamps(Card& card) override {
        const int stamps = std::clamp(card.x_value, 0, card_widget_assets::LOYALTY_MAX_STAMPS);
        if (engine::TextureRef face =
                card_widget_assets::load(card_widget_assets::loyalty_card(stamps)))
            card.card_art_sprite->set_texture(std::move(face));
    }
};

// Baseball: its value is its count, 10 while the count is 0.
class CardEffect182 final : public InstancedEffect {
  public:
    void enact_card_instanced_effect(Card& card) override {
        card.set_card_value(card.x_value == 0 ? 10 : card.x_value);
    }
};

// Credit card knife: each click costs five chips more than the last.
class CardEffect217 final : public InstancedEffect {
  public:
    void enact_card_instanced_effect(Card& card) override {
        engine::VariantMap format;
        format.set("chip_cost", engine::Variant(std::to_string((card.y_value + 1) * 5)));
        card.set_card_description("CARD_CREDIT_CARD_KNIFE_DESCRIPTION", std::move(format));
    }
};

// Monterey jack: a stored heal that starts at 2.
class CardEffect225 final : public InstancedEffect {
  public:
    void enact_card_instanced_effect(Card& card) override {
        card.set_card_y_value(2);
        engine::VariantMap format;
        format.set("healing_amount", engine::Variant(std::to_string(card.y_value)));
        format.set("healing_increase_amount",
                   engine::Variant(CardParameters::MONTEREY_JACK_HEAL_INCREASE_AMOUNT));
        card.set_card_description("CARD_MONTEREY_JACK_DESCRIPTION", std::move(format));
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_070() {
    return std::make_unique<CardEffect070>();
}
std::unique_ptr<CardEffect> make_card_effect_149() {
    return std::make_unique<CardEffect149>();
}
std::unique_ptr<CardEffect> make_card_effect_182() {
    return std::make_unique<CardEffect182>();
}
std::unique_ptr<CardEffect> make_card_effect_217() {
    return std::make_unique<CardEffect217>();
}
std::unique_ptr<CardEffect> make_card_effect_225() {
    return std::make_unique<CardEffect225>();
}

}  // namespace game
