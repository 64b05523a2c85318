// The cursed fives: each hurts the side that plays it. The difficulty chip deals one of them into
// the player's draw pile at the start of every encounter.

#include <memory>
#include <string>

#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"

namespace game {

namespace {

using card_rules::centre_of;

constexpr int CURSE = 5;

class CursedFive : public CardEffect {
  public:
    CursedFive() { effects_list = {std::string(PLAY_EFFECT)}; }
};

// Five of Cups: the other side gains 5 shield.
class CardEffect296 final : public CursedFive {
  public:
    void enact_play_effect(DeckController*, DeckController* o, Card* card) override {
        if (o) o->set_spade_shield(o->shieldpoints + CURSE, centre_of(card));
        complete(PLAY_EFFECT);
    }
};

// Five of Wands: its side takes 5 damage.
class CardEffect297 final : public CursedFive {
  public:
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        c->take_damage(CURSE, centre_of(card),
                       {[this] { complete(PLAY_EFFECT); }, this, "the Five of Wands' wound"});
    }
};

// Five of Pentacles: its side pays 5 chips, whatever it holds.
class CardEffect298 final : public CursedFive {
  public:
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        c->add_chips(-CURSE, centre_of(card));
        complete(PLAY_EFFECT);
    }
};

// Five of Swords: counts as many as its side's draw pile holds.
class CardEffect299 final : public CursedFive {
  public:
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        card->set_card_value(static_cast<int>(c->draw_pile.size()));
        complete(PLAY_EFFECT);
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_296() {
    return std::make_unique<CardEffect296>();
}
std::unique_ptr<CardEffect> make_card_effect_297() {
    return std::make_unique<CardEffect297>();
}
std::unique_ptr<CardEffect> make_card_effect_298() {
    return std::make_unique<CardEffect298>();
}
std::unique_ptr<CardEffect> make_card_effect_299() {
    return std::make_unique<CardEffect299>();
}

}  // namespace game
