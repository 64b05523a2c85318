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

std::unique_ptr<CardEffect> make_card_effect_225() {
    return std::make_unique<CardEffect225>();
}

}  // namespace game
