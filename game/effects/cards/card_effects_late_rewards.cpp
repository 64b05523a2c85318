// The late reward cards: Jester, Big Two, the Bat Credit Card, the Whale, the Radiation
// Detector, RSVP, Vaccination, Four of a Kind, Lightning Fourth Kingdom, the Rain Man and Bounce.

#include <array>
#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/widgets/chip_counter.h"
#include "game/widgets/id_card.h"

namespace game {

namespace {

using card_rules::centre_of;
using card_rules::recount_scores;

// A side's last turn as the encounter keeps it ("hit" without an encounter).
std::string last_turn_result(const DeckController* side) {
    const GameController* encounter = side ? side->game_controller : nullptr;
    if (!encounter) return "hit";
    return side->is_player() ? encounter->player_last_turn_result
                             : encounter->opponent_last_turn_result;
}

// Jester: pays chips for every card in play at the stand; with five or more cards in play its
// side may not hit or play from the hand (the encounter's rule), and it says so.
class CardEffect300 final : public CardEffect {
  public:
    static constexpr std::array<std::string_view, 5> CANNOT_PLAY_ERRORS = {
        "CARD_JESTER_CUSTOM_ERROR_ONE", "CARD_JESTER_CUSTOM_ERROR_TWO",
        "CARD_JESTER_CUSTOM_ERROR_THREE", "CARD_JESTER_CUSTOM_ERROR_FOUR",
        "CARD_JESTER_CUSTOM_ERROR_FIVE"};

    CardEffect300() { effects_list = {std::string(STAND_EFFECT)}; }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        c->add_chips(static_cast<int>(c->play_pile.size()) * CardParameters::JESTER_CHIP_AMOUNT,
                     centre_of(card));
        complete(STAND_EFFECT);
    }

    void show_cannot_play_cards_error(Card& card) override {
        const int64_t pick = card.services().incidental_rng().randi_range(
            0, static_cast<int64_t>(CANNOT_PLAY_ERRORS.size()) - 1);
        card.show_custom_error(CANNOT_PLAY_ERRORS[static_cast<size_t>(pick)]);
    }
};

// Big Two: every 2 in play on either side becomes a Big Two.
class CardEffect301 final : public CardEffect {
  public:
    static constexpr std::string_view BIG_TWO_ID = "301";

    CardEffect301() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card*) override {
        std::vector<Card*> cards = c->play_pile;
        if (o) cards.insert(cards.end(), o->play_pile.begin(), o->play_pile.end());
        // A card turned into a Big Two gets a fresh effect; the one replaced (this one, should
        // its own card be among them) lives on until its calls have completed.
        for (Card* card : cards)
            if (card && card->card_value == 2) card->set_card_id(BIG_TWO_ID);
        complete(PLAY_EFFECT);
    }
};

// Bat Credit Card: takes 10 chips from the other side, or deals 10 damage when it has fewer.
class CardEffect302 final : public CardEffect {
  public:
    CardEffect302() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        constexpr int CHIPS = CardParameters::BAT_CREDIT_CARD_CHIP_NUMBER;
        if (o && o->chips >= CHIPS) {
            // Both name this side's chip counter, so the chips fly from theirs to it.
            const engine::Vector2 counter =
                c->id_card ? c->id_card->chip_counter->chip_target->get_global_position()
                           : centre_of(card);
            o->add_chips(-CHIPS, counter);
            c->add_chips(CHIPS, counter);
            complete(PLAY_EFFECT);
            return;
        }
        c->deal_damage(CardParameters::BAT_CREDIT_CARD_DAMAGE_AMOUNT, centre_of(card),
                       {[this] { complete(PLAY_EFFECT); }, this, "the Bat Credit Card's blow"});
    }
};

// Whale: pays 21 chips, whatever its side holds, and deals 5 damage.
class CardEffect303 final : public CardEffect {
  public:
    CardEffect303() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        c->add_chips(-CardParameters::WHALE_CHIP_NUMBER, centre_of(card));
        c->deal_damage(CardParameters::WHALE_DAMAGE_AMOUNT, centre_of(card),
                       {[this] { complete(PLAY_EFFECT); }, this, "the Whale's splash"});
    }
};

// Radiation Detector: turns a random card of the other play pile into a Radiation Detector.
class CardEffect304 final : public CardEffect {
  public:
    static constexpr std::string_view DETECTOR_ID = "304";

    CardEffect304() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!o || o->play_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        const int64_t index =
            c->action_rng().randi_range(0, static_cast<int64_t>(o->play_pile.size()) - 1);
        Card* target = o->play_pile[static_cast<size_t>(index)];
        // Already in play, so the new effect's play effect does not run.
        if (target) target->set_card_id(DETECTOR_ID);
        complete(PLAY_EFFECT);
    }
};

// RSVP: at the stand, 8 damage unless the other side has already stood.
class CardEffect305 final : public CardEffect {
  public:
    CardEffect305() { effects_list = {std::string(STAND_EFFECT)}; }

    void enact_stand_effect(DeckController* c, DeckController* o, Card* card) override {
        const std::string other = last_turn_result(o ? o : c->other_player);
        if (other == "stay" || other == "no_input_possible") {
            card->show_custom_error("CARD_RSVP_ERROR");
            complete(STAND_EFFECT);
            return;
        }
        c->deal_damage(CardParameters::RSVP_DAMAGE_AMOUNT, centre_of(card),
                       {[this] { complete(STAND_EFFECT); }, this, "the RSVP's blow"});
    }
};

// Vaccination: 5 shield for each damage its side takes; burns at the third.
class CardEffect306 final : public CardEffect {
  public:
    CardEffect306() { effects_list = {std::string(ON_DAMAGE_TAKEN_EFFECT)}; }

    void enact_on_damage_taken_effect(DeckController* c, DeckController*, Card* card) override {
        c->set_spade_shield(c->shieldpoints + CardParameters::VACCINATION_SHIELD_AMOUNT,
                            centre_of(card));
        card->set_card_y_value(card->y_value + 1);
        engine::VariantMap format;
        format.set("shield_amount", engine::Variant(CardParameters::VACCINATION_SHIELD_AMOUNT));
        format.set("damage_count",
                   engine::Variant(CardParameters::VACCINATION_DAMAGE_COUNT - card->y_value));
        format.set("color", engine::Variant(SystemParameters::TEXT_COLOUR_PURPLE_STRING));
        card->set_card_description("CARD_VACCINATION_DESCRIPTION", std::move(format));
        if (card->y_value != CardParameters::VACCINATION_DAMAGE_COUNT) {
            complete(ON_DAMAGE_TAKEN_EFFECT);
            return;
        }
        c->burn_card(card, {[this, c] {
                                recount_scores(c);
                                complete(ON_DAMAGE_TAKEN_EFFECT);
                            },
                            this, "the spent Vaccination's burn"});
    }
};

// Four of a Kind: creates the four cards of a random value from 1 to 5, one of each suit.
class CardEffect307 final : public CardEffect {
  public:
    CardEffect307() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const int v = static_cast<int>(c->action_rng().randi_range(
            CardParameters::FOUR_OF_A_KIND_LOW_VALUE, CardParameters::FOUR_OF_A_KIND_HIGH_VALUE));
        // Hearts, clubs, spades, diamonds; the plain ones stand in for the aces.
        if (v == 1)
            ids_ = {"179", "177", "176", "178"};
        else
            ids_ = {Card::format_card_id(v + 39), Card::format_card_id(v + 13),
                    Card::format_card_id(v), Card::format_card_id(v + 26)};
        made_ = 0;
        make_next(c, card);
    }

  private:
    void make_next(DeckController* c, Card* beside) {
        CreatedCard how{(beside ? beside->get_position() : engine::Vector2{}) +
                            engine::Vector2(static_cast<double>(c->play_pile_card_spacing), 0),
                        "307",
                        {}};
        create_card(c, ids_[static_cast<size_t>(made_)], DeckController::PLAY_PILE, std::move(how),
                    {[this, c](Card* made) {
                         if (++made_ >= static_cast<int>(ids_.size())) {
                             complete(PLAY_EFFECT);
                             return;
                         }
                         make_next(c, made);
                     },
                     this, "a card of the Four of a Kind"});
    }

    std::array<std::string, 4> ids_;
    int made_ = 0;
};

// Lightning, Fourth Kingdom: a look at the top card of the draw pile; 3 damage when it is low.
class CardEffect308 final : public CardEffect {
  public:
    CardEffect308() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (c->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        const int top_value = c->draw_pile.front() ? c->draw_pile.front()->card_value : 0;
        foresee(c, card, 1, PLAY_EFFECT, [this, c, card, top_value] {
            if (top_value >= CardParameters::LIGHTNING_FOURTH_KINGDOM_VALUE_THRESHOLD) {
                complete(PLAY_EFFECT);
                return;
            }
            c->deal_damage(CardParameters::LIGHTNING_FOURTH_KINGDOM_DAMAGE_AMOUNT, centre_of(card),
                           {[this] { complete(PLAY_EFFECT); }, this, "the lightning's strike"});
        });
    }
};

// Rain Man: at a hit, damage by the cards in play and then away to the discard pile; at the
// stand, shield by the cards in play.
class CardEffect309 final : public CardEffect {
  public:
    CardEffect309() { effects_list = {std::string(HIT_EFFECT), std::string(STAND_EFFECT)}; }

    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        c->deal_damage(
            static_cast<int>(c->play_pile.size()), centre_of(card),
            {[this, c, card] {
                 c->move_card_to_new_pile(
                     card, DeckController::PLAY_PILE, DeckController::DISCARD_PILE, false, -1,
                     {[this](Card*) { complete(HIT_EFFECT); }, this, "the Rain Man's exit"});
             },
             this, "the Rain Man's count"});
    }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        c->set_spade_shield(c->shieldpoints + static_cast<int>(c->play_pile.size()),
                            centre_of(card));
        complete(STAND_EFFECT);
    }
};

// Bounce: the Player's goes back to the hand; played from the hand, it sends a card of its
// side's play pile back there.
class CardEffect310 final : public CardEffect {
  public:
    CardEffect310() { effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // The Opponent's stays in play, counting 0; its sleeve effect does not run.
        if (!c->is_player()) {
            complete(PLAY_EFFECT);
            return;
        }
        to_hand(c, card, PLAY_EFFECT);
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        if (c->play_pile.empty()) {
            no_valid_target(card, SLEEVE_EFFECT);
            return;
        }
        if (c->play_pile.size() == 1) {
            to_hand(c, c->play_pile.front(), SLEEVE_EFFECT);
            return;
        }
        std::vector<Card*> others = c->play_pile;
        std::erase(others, card);
        const int64_t index =
            c->action_rng().randi_range(0, static_cast<int64_t>(others.size()) - 1);
        to_hand(c, others[static_cast<size_t>(index)], SLEEVE_EFFECT);
    }

  private:
    void to_hand(DeckController* c, Card* card, std::string_view kind) {
        c->move_card_to_new_pile(card, DeckController::PLAY_PILE, DeckController::SLEEVE_PILE,
                                 false, -1,
                                 {[this, kind](Card*) { complete(kind); }, this,
                                  "the card the Bounce sent back to the hand"});
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_300() {
    return std::make_unique<CardEffect300>();
}
std::unique_ptr<CardEffect> make_card_effect_301() {
    return std::make_unique<CardEffect301>();
}
std::unique_ptr<CardEffect> make_card_effect_302() {
    return std::make_unique<CardEffect302>();
}
std::unique_ptr<CardEffect> make_card_effect_303() {
    return std::make_unique<CardEffect303>();
}
std::unique_ptr<CardEffect> make_card_effect_304() {
    return std::make_unique<CardEffect304>();
}
std::unique_ptr<CardEffect> make_card_effect_305() {
    return std::make_unique<CardEffect305>();
}
std::unique_ptr<CardEffect> make_card_effect_306() {
    return std::make_unique<CardEffect306>();
}
std::unique_ptr<CardEffect> make_card_effect_307() {
    return std::make_unique<CardEffect307>();
}
std::unique_ptr<CardEffect> make_card_effect_308() {
    return std::make_unique<CardEffect308>();
}
std::unique_ptr<CardEffect> make_card_effect_309() {
    return std::make_unique<CardEffect309>();
}
std::unique_ptr<CardEffect> make_card_effect_310() {
    return std::make_unique<CardEffect310>();
}

}  // namespace game
