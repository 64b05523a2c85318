// The reversed tarot cards from the reversed Magician ("274") to the reversed Strength ("284"),
// each the twin of the upright card 151 lower. The shared mechanisms (lock on play, overshoot,
// into the draw pile, burn a set, forced stand) are in tarot_effect.cpp.

#include <memory>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/tarot_effect.h"
#include "game/effects/cards/wheel_of_fortune.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

using engine::Vector2;

// The reversed High Priestess: an exploit that shuffles the clicker's discard pile into its
// draw pile.
class CardEffect275 final : public TarotEffect {
  public:
    CardEffect275() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        if (!c || c->discard_pile.empty()) {
            can_be_clicked = true;
            no_valid_target(card, CLICKED_EFFECT);
            return;
        }
        c->shuffle_discard_pile_into_draw_pile({[this] {
                                                    can_be_clicked = true;
                                                    complete(CLICKED_EFFECT);
                                                },
                                                this, "card 275: its shuffle"});
    }
};

// The reversed Emperor: the overshoot as shield.
class CardEffect277 final : public TarotOvershootEffect {
  protected:
    void give(DeckController* c, DeckController*, Card* card, int amount,
              std::string_view kind) override {
        if (c && card && amount > 0)
            c->set_spade_shield(c->shieldpoints + amount, card_rules::centre_of(card));
        complete(kind);
    }
};

// The reversed Hierophant: the overshoot as chips.
class CardEffect278 final : public TarotOvershootEffect {
  protected:
    void give(DeckController* c, DeckController*, Card* card, int amount,
              std::string_view kind) override {
        if (c && card && amount > 0) c->add_chips(amount, card_rules::centre_of(card));
        complete(kind);
    }
};

// The cards of the side's piles in the order given.
std::vector<Card*> cards_of(const std::vector<const std::vector<Card*>*>& piles) {
    std::vector<Card*> out;
    for (const std::vector<Card*>* pile : piles)
        out.insert(out.end(), pile->begin(), pile->end());
    return out;
}

// The reversed Lovers: every card on the table and in both decks goes back to its printed value;
// every card an effect created burns, the side's own first.
class CardEffect279 final : public TarotEffect {
  public:
    CardEffect279() { effects_list = {std::string(PLAY_EFFECT)}; }

    // The cards to burn on each side, gathered at each play.
    std::vector<Card*> own_to_burn;
    std::vector<Card*> others_to_burn;

    void enact_play_effect(DeckController* c, DeckController* o, Card*) override {
        own_to_burn.clear();
        others_to_burn.clear();
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        gather(*c, cards_of({&c->draw_pile, &c->discard_pile, &c->sleeve_pile, &c->play_pile}),
               own_to_burn);
        if (o)
            gather(*o, cards_of({&o->draw_pile, &o->play_pile, &o->discard_pile, &o->sleeve_pile}),
                   others_to_burn);
        burn_set(
            c, own_to_burn,
            [this, o] {
                burn_set(
                    o, others_to_burn, [this] { complete(PLAY_EFFECT); },
                    "card 279: the other side's created cards burning");
            },
            "card 279: its side's created cards burning");
    }

  private:
    static void gather(const DeckController& side, const std::vector<Card*>& cards,
                       std::vector<Card*>& to_burn) {
        const CardList* list = side.card_services().card_list;
        for (Card* card : cards) {
            if (const CardRecord* record = list ? list->find_card(card->card_id) : nullptr)
                card->set_card_value(record->value);
            if (!card->origin_card_id.empty()) to_burn.push_back(card);
        }
    }
};

// The reversed Chariot: its value makes up the difference to the other side's score; shield;
// lock on play. The discard phase makes its own side sit out the next round and then burns it.
class CardEffect280 final : public TarotEffect {
  public:
    CardEffect280() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        card->set_card_value(0);
        card->set_card_value((o ? o->score : 0) - c->score);
        c->set_spade_shield(c->shieldpoints + CardParameters::REVERSED_CHARIOT_SHIELD_AMOUNT,
                            card_rules::centre_of(card));
        lock_on_play(card);
    }
};

// The reversed Justice: every jack of the side becomes a random king.
class CardEffect281 final : public TarotEffect {
  public:
    CardEffect281() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card*) override {
        const CardList* list = c ? c->card_services().card_list : nullptr;
        if (!list || list->kings().empty()) {
            complete(PLAY_EFFECT);
            return;
        }
        for (Card* each : card_rules::all_cards_of(*c)) {
            if (!tarot::record_has_attribute(*c, *each, CardList::JACK)) continue;
            // One draw per jack, as the catalogue's king picker draws.
            const std::string king = list->kings()[static_cast<size_t>(
                tarot::draw_index(c->action_rng(), list->kings().size()))];
            tarot::free_box_opening_sprites(*each);
            each->set_card_id(king);
        }
        complete(PLAY_EFFECT);
    }
};

// The reversed Hermit: burns every other card in both play piles, then the side must stand.
class CardEffect282 final : public TarotEffect {
  public:
    CardEffect282() { effects_list = {std::string(PLAY_EFFECT)}; }

    std::vector<Card*> own_to_burn;
    std::vector<Card*> others_to_burn;

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        own_to_burn.clear();
        others_to_burn.clear();
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        for (Card* each : c->play_pile)
            if (each != card) own_to_burn.push_back(each);
        if (o) others_to_burn = o->play_pile;
        if (own_to_burn.empty() && others_to_burn.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        burn_set(
            c, own_to_burn,
            [this, c, o] {
                burn_set(
                    o, others_to_burn,
                    [this, c] {
                        force_stand(*c);
                        complete(PLAY_EFFECT);
                    },
                    "card 282: the other side's cards burning");
            },
            "card 282: its side's cards burning");
    }
};

// The reversed Wheel of Fortune: the wheel turns for show; then a random other played card burns
// and the side picks a card of its draw pile to play.
class CardEffect283 final : public TarotEffect {
  public:
    static constexpr Vector2 WHEEL_PLACE{28, 45};

    CardEffect283() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        card->remove_art_overlays();
        auto* wheel = card->lift_on_hover->add_child(
            std::make_unique<WheelOfFortune>(c->opponent_action_rng()));
        wheel->set_position(WHEEL_PLACE);
        wheel->set_rotation(3.14159265358979323846);
        wheel->add_to_group("card_art_overlay");
        once(
            wheel->spin_completed, [this, c, card] { burn_one(c, card); },
            "card 283: its wheel's turn");
    }

  private:
    void burn_one(DeckController* c, Card* card) {
        std::vector<Card*> candidates;
        for (const DeckController* side : {c, c->other_player})
            if (side)
                for (Card* each : side->play_pile)
                    if (each != card) candidates.push_back(each);
        if (candidates.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        Card* burnt =
            candidates[static_cast<size_t>(tarot::draw_index(c->action_rng(), candidates.size()))];
        c->burn_card(burnt,
                     {[this, c, card] { offer_draw_pile(c, card); }, this, "card 283: its burn"});
    }

    void offer_draw_pile(DeckController* c, Card* card) {
        if (c->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        choose(
            c, card, choice_list_of(c->draw_pile), PLAY_EFFECT,
            [this, c](const ChoiceItem& pick) {
                Card* chosen = pick.card();
                if (!chosen || !DeckController::pile_holds(c->draw_pile, chosen)) {
                    complete(PLAY_EFFECT);
                    return;
                }
                c->move_card_to_new_pile(chosen, DeckController::DRAW_PILE,
                                         DeckController::PLAY_PILE, false, -1,
                                         {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                          "card 283: its chosen card's play"});
            },
            true);
    }
};

// The reversed Strength: damage, then the side must stand.
class CardEffect284 final : public TarotEffect {
  public:
    CardEffect284() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        c->deal_damage(CardParameters::REVERSED_STRENGTH_DAMAGE_AMOUNT, card_rules::centre_of(card),
                       {[this, c] {
                            force_stand(*c);
                            complete(PLAY_EFFECT);
                        },
                        this, "card 284: its damage"});
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_274() {
    return std::make_unique<TarotMagicianEffect>(std::vector<std::string>{"230", "230", "259"},
                                                 "274");
}
std::unique_ptr<CardEffect> make_card_effect_275() {
    return std::make_unique<CardEffect275>();
}
std::unique_ptr<CardEffect> make_card_effect_276() {
    return std::make_unique<TarotEmpressEffect>("112", "276");
}
std::unique_ptr<CardEffect> make_card_effect_277() {
    return std::make_unique<CardEffect277>();
}
std::unique_ptr<CardEffect> make_card_effect_278() {
    return std::make_unique<CardEffect278>();
}
std::unique_ptr<CardEffect> make_card_effect_279() {
    return std::make_unique<CardEffect279>();
}
std::unique_ptr<CardEffect> make_card_effect_280() {
    return std::make_unique<CardEffect280>();
}
std::unique_ptr<CardEffect> make_card_effect_281() {
    return std::make_unique<CardEffect281>();
}
std::unique_ptr<CardEffect> make_card_effect_282() {
    return std::make_unique<CardEffect282>();
}
std::unique_ptr<CardEffect> make_card_effect_283() {
    return std::make_unique<CardEffect283>();
}
std::unique_ptr<CardEffect> make_card_effect_284() {
    return std::make_unique<CardEffect284>();
}

}  // namespace game
