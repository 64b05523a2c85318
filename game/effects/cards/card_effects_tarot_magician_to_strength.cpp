// The upright tarot cards from the Magician ("123") to Strength ("133"). The shared mechanisms
// (lock on play, overshoot, into the draw pile) are in tarot_effect.cpp.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/tarot_effect.h"
#include "game/effects/cards/wheel_of_fortune.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/encounter/states/player_await_input.h"
#include "game/widgets/card.h"

namespace game {

namespace {

using engine::Vector2;

// The High Priestess: foresight of the top cards of the draw pile.
class CardEffect124 final : public TarotEffect {
  public:
    CardEffect124() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        foresee(c, card, CardParameters::HIGH_PRIESTESS_FORESIGHT_COUNT, PLAY_EFFECT,
                [this] { complete(PLAY_EFFECT); });
    }
};

// The Emperor: the overshoot as damage to the other side.
class CardEffect126 final : public TarotOvershootEffect {
  protected:
    void give(DeckController* c, DeckController*, Card* card, int amount,
              std::string_view kind) override {
        if (!c || !card) {
            complete(kind);
            return;
        }
        c->deal_damage(amount, card_rules::centre_of(card),
                       {[this, kind] { complete(kind); }, this, "card 126: its damage"});
    }
};

// The Hierophant: the overshoot as a heal.
class CardEffect127 final : public TarotOvershootEffect {
  protected:
    void give(DeckController* c, DeckController*, Card* card, int amount,
              std::string_view kind) override {
        if (!c || !card) {
            complete(kind);
            return;
        }
        c->heal(amount, card_rules::centre_of(card),
                {[this, kind] { complete(kind); }, this, "card 127: its heal"});
    }
};

// The Lovers: one of three cards, picked, into the draw pile; it burns instead of being
// discarded.
class CardEffect128 final : public TarotEffect {
  public:
    CardEffect128() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        choose(c, card, {"146", "040", "128"}, PLAY_EFFECT,
               [this, c, card](const ChoiceItem& pick) {
                   create_into_draw_pile(
                       c, pick.text(), tarot::beside(*c, *card), false, "128",
                       [](Card& made) { made.card_does_burn = true; },
                       [this](Card*) { complete(PLAY_EFFECT); }, "card 128: its chosen card");
               });
    }
};

// The Chariot: lock on play; the discard phase makes the other side sit out the next round and
// then burns it.
class CardEffect129 final : public TarotEffect {
  public:
    CardEffect129() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        lock_on_play(card);
    }
};

// Justice: every jack of the side becomes a Jackpot, and one more Jackpot joins the draw pile.
class CardEffect130 final : public TarotEffect {
  public:
    CardEffect130() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        for (Card* each : card_rules::all_cards_of(*c)) {
            if (!tarot::record_has_attribute(*c, *each, CardList::JACK)) continue;
            tarot::free_box_opening_sprites(*each);
            each->set_card_id("226");
        }
        create_into_draw_pile(
            c, "226", card->get_position(), false, "130", {},
            [this](Card*) { complete(PLAY_EFFECT); }, "card 130: its Jackpot");
    }
};

// The Hermit: a little of everything, then a little damage once the heal is done.
class CardEffect131 final : public TarotEffect {
  public:
    CardEffect131() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        const int amount = CardParameters::HERMIT_EFFECT_AMOUNT;
        const Vector2 from = card_rules::centre_of(card);
        c->add_chips(amount, from);
        c->set_spade_shield(c->shieldpoints + amount, from);
        c->set_advantage(c->advantage + 1);
        c->heal(amount, from,
                {[this, c, from] {
                     c->deal_damage(
                         CardParameters::HERMIT_EFFECT_AMOUNT, from,
                         {[this] { complete(PLAY_EFFECT); }, this, "card 131: its damage"});
                 },
                 this, "card 131: its heal"});
    }
};

// The Wheel of Fortune: the wheel turns and its stop pays chips, damage, shield or another wheel.
class CardEffect132 final : public TarotEffect {
  public:
    static constexpr Vector2 WHEEL_PLACE{29, 44};
    static constexpr int PAYOUT = 10;

    CardEffect132() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        card->set_card_description("CARD_WHEEL_DESCRIPTION");
        card->remove_art_overlays();
        auto* wheel = card->lift_on_hover->add_child(
            std::make_unique<WheelOfFortune>(c->opponent_action_rng()));
        wheel->set_position(WHEEL_PLACE);
        wheel->add_to_group("card_art_overlay");
        once(
            wheel->spin_completed, [this, c, card, wheel] { pay_out(c, card, wheel->wheel_frame); },
            "card 132: its wheel's turn");
    }

  private:
    void pay_out(DeckController* c, Card* card, int frame) {
        const Vector2 from = card_rules::centre_of(card);
        const char* suffix = nullptr;
        switch (frame / 5) {
            case 0:
                suffix = "CARD_WHEEL_DESCRIPTION_SUFFIX_NORTH";
                describe_outcome(*card, suffix);
                c->add_chips(PAYOUT, from);
                complete(PLAY_EFFECT);
                return;
            case 1:
                suffix = "CARD_WHEEL_DESCRIPTION_SUFFIX_WEST";
                describe_outcome(*card, suffix);
                c->deal_damage(PAYOUT, from,
                               {[this] { complete(PLAY_EFFECT); }, this, "card 132: its damage"});
                return;
            case 2:
                suffix = "CARD_WHEEL_DESCRIPTION_SUFFIX_SOUTH";
                describe_outcome(*card, suffix);
                c->set_spade_shield(c->shieldpoints + PAYOUT, from);
                complete(PLAY_EFFECT);
                return;
            default:
                suffix = "CARD_WHEEL_DESCRIPTION_SUFFIX_EAST";
                describe_outcome(*card, suffix);
                create_into_draw_pile(
                    c, "132", tarot::beside(*c, *card), false, "132", {},
                    [this](Card*) { complete(PLAY_EFFECT); }, "card 132: its new wheel");
                return;
        }
    }

    // The card says what its last turn gave: the description, a blank line, the outcome.
    static void describe_outcome(Card& card, const char* suffix_key) {
        const CardServices& services = card.services();
        card.set_card_description(services.tr("CARD_WHEEL_DESCRIPTION") + "\n\n" +
                                  services.tr(suffix_key));
    }
};

// Strength: while the player is bust, an exploit lets the player hit once more.
class CardEffect133 final : public TarotEffect {
  public:
    CardEffect133() {
        effects_list = {std::string(CLICKED_EFFECT), std::string(STAND_EFFECT)};
        can_be_clicked = false;
    }
    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        DeckController* holder = card ? tarot::holder_of(*card) : nullptr;
        if (holder && holder->is_player() && holder->score_card &&
            holder->score > holder->score_card->max_score)
            if (PlayerAwaitInput* wait = holder->player_await_input()) {
                // The bust player may hit once more.
                wait->change_hit_button_clickability(true);
                wait->strength_just_exploited = true;
            }
        complete(CLICKED_EFFECT);
    }
    void enact_stand_effect(DeckController*, DeckController*, Card*) override {
        can_be_clicked = false;
        complete(STAND_EFFECT);
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_123() {
    return std::make_unique<TarotMagicianEffect>(std::vector<std::string>{"071", "071", "145"},
                                                 "123");
}
std::unique_ptr<CardEffect> make_card_effect_124() {
    return std::make_unique<CardEffect124>();
}
std::unique_ptr<CardEffect> make_card_effect_125() {
    return std::make_unique<TarotEmpressEffect>("040", "125");
}
std::unique_ptr<CardEffect> make_card_effect_126() {
    return std::make_unique<CardEffect126>();
}
std::unique_ptr<CardEffect> make_card_effect_127() {
    return std::make_unique<CardEffect127>();
}
std::unique_ptr<CardEffect> make_card_effect_128() {
    return std::make_unique<CardEffect128>();
}
std::unique_ptr<CardEffect> make_card_effect_129() {
    return std::make_unique<CardEffect129>();
}
std::unique_ptr<CardEffect> make_card_effect_130() {
    return std::make_unique<CardEffect130>();
}
std::unique_ptr<CardEffect> make_card_effect_131() {
    return std::make_unique<CardEffect131>();
}
std::unique_ptr<CardEffect> make_card_effect_132() {
    return std::make_unique<CardEffect132>();
}
std::unique_ptr<CardEffect> make_card_effect_133() {
    return std::make_unique<CardEffect133>();
}

}  // namespace game
