// The upright tarot cards from the Hanged Man ("134") to the Fool ("144"). The Devil ("137") has
// no effect of its own: its rule is the round comparison's. The Moon and the World share their
// effect classes with their reversed twins (tarot_effect.cpp).

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/tarot_effect.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"

namespace game {

namespace {

// The Hanged Man: one of the top cards of the draw pile, picked, goes to the discard pile.
class CardEffect134 final : public TarotEffect {
  public:
    CardEffect134() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        const size_t n = std::min(static_cast<size_t>(CardParameters::HANGED_MAN_FORESIGHT_COUNT),
                                  c->draw_pile.size());
        const std::vector<Card*> top(c->draw_pile.begin(),
                                     c->draw_pile.begin() + static_cast<std::ptrdiff_t>(n));
        choose(c, card, choice_list_of(top), PLAY_EFFECT, [this, c](const ChoiceItem& pick) {
            Card* chosen = pick.card();
            if (!chosen || !DeckController::pile_holds(c->draw_pile, chosen)) {
                complete(PLAY_EFFECT);
                return;
            }
            c->move_card_to_new_pile(
                chosen, DeckController::DRAW_PILE, DeckController::DISCARD_PILE, false, -1,
                {[this](Card*) { complete(PLAY_EFFECT); }, this, "card 134: its discarded card"});
        });
    }
};

// Death: up to three random cards of the side's piles are offered; the picked one burns and
// leaves the deck for good.
class CardEffect135 final : public TarotEffect {
  public:
    static constexpr size_t MOST_OFFERED = 3;

    CardEffect135() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        std::vector<Card*> candidates;
        for (const std::vector<Card*>* pile : {&c->draw_pile, &c->play_pile, &c->discard_pile})
            for (Card* each : *pile)
                if (each != card) candidates.push_back(each);
        std::vector<Card*> offered;
        const size_t k = std::min(MOST_OFFERED, candidates.size());
        for (size_t i = 0; i < k; ++i) {
            const int at = tarot::draw_index(c->action_rng(), candidates.size());
            offered.push_back(candidates[static_cast<size_t>(at)]);
            candidates.erase(candidates.begin() + at);
        }
        choose(
            c, card, choice_list_of(offered), PLAY_EFFECT,
            [this, c](const ChoiceItem& pick) {
                Card* chosen = pick.card();
                if (!chosen) {
                    complete(PLAY_EFFECT);
                    return;
                }
                c->burn_card(chosen, {[this, c, chosen] {
                                          c->remove_card_from_deck(chosen);
                                          complete(PLAY_EFFECT);
                                      },
                                      this, "card 135: its burn"});
            },
            true);
    }
};

// Temperance: chips for every card the side has.
class CardEffect136 final : public TarotEffect {
  public:
    CardEffect136() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (c && card) {
            const size_t cards = c->draw_pile.size() + c->play_pile.size() + c->sleeve_pile.size() +
                                 c->discard_pile.size();
            c->add_chips(static_cast<int>(cards) * CardParameters::TEMPERANCE_CHIPS_PER_CARD,
                         card_rules::centre_of(card));
        }
        complete(PLAY_EFFECT);
    }
};

// The Tower: every other card of the side's play pile is locked if open and unlocked if locked.
class CardEffect138 final : public TarotEffect {
  public:
    CardEffect138() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        std::vector<Card*> others;
        if (c)
            for (Card* each : c->play_pile)
                if (each != card) others.push_back(each);
        if (others.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // All start together; the first to finish completes the play, the later ones nothing.
        auto completed = std::make_shared<bool>(false);
        auto first_done = [this, completed] {
            if (*completed) return;
            *completed = true;
            complete(PLAY_EFFECT);
        };
        for (Card* each : others) {
            if (each->card_locked)
                unlock_then(each, first_done, "card 138: an unlock");
            else
                lock_then(each, first_done, "card 138: a lock");
        }
    }
};

// The Star: what the side heals comes back as reflected damage to the other side.
class CardEffect139 final : public TarotEffect {
  public:
    CardEffect139() { effects_list = {std::string(ON_HEAL_EFFECT)}; }
    void enact_on_heal_effect(DeckController* c, DeckController*, Card* card,
                              int actual_heal_amount) override {
        if (!c || !card || actual_heal_amount <= 0) {
            complete(ON_HEAL_EFFECT);
            return;
        }
        c->deal_reflect_damage(
            {actual_heal_amount}, {card_rules::centre_of(card)},
            {[this] { complete(ON_HEAL_EFFECT); }, this, "card 139: its reflected damage"});
    }
};

// The Sun: the picked card of the draw pile goes on top of it.
class CardEffect141 final : public TarotEffect {
  public:
    CardEffect141() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        choose(
            c, card, choice_list_of(c->draw_pile), PLAY_EFFECT,
            [this, c](const ChoiceItem& pick) {
                Card* chosen = pick.card();
                if (chosen && DeckController::take_out_of_pile(c->draw_pile, chosen))
                    c->add_card_to_draw_pile_at_position(chosen, 0);
                complete(PLAY_EFFECT);
            },
            true);
    }
};

// Judgment: a new copy of a burnt card, picked, joins the draw pile.
class CardEffect142 final : public TarotEffect {
  public:
    CardEffect142() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        // The first burnt card of each id, in burn order.
        std::vector<Card*> offered;
        std::set<std::string> ids;
        for (Card* burnt : c->burn_pile)
            if (ids.insert(burnt->card_id).second) offered.push_back(burnt);
        choose(
            c, card, choice_list_of(offered), PLAY_EFFECT,
            [this, c](const ChoiceItem& pick) {
                const Card* chosen = pick.card();
                if (!chosen) {
                    complete(PLAY_EFFECT);
                    return;
                }
                create_into_draw_pile(
                    c, chosen->card_id, std::nullopt, true, "142",
                    [](Card& made) { made.set_card_origin("142"); },
                    [this](Card*) { complete(PLAY_EFFECT); }, "card 142: its copy");
            },
            true);
    }
};

// The Fool: the two sides swap their play piles, then their discard piles.
class CardEffect144 final : public TarotEffect {
  public:
    CardEffect144() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController* o, Card*) override {
        if (!c || !o) {
            complete(PLAY_EFFECT);
            return;
        }
        c->swap_piles(DeckController::PLAY_PILE, c->play_pile, o->play_pile,
                      {[this, c, o] {
                           c->swap_piles(DeckController::DISCARD_PILE, c->discard_pile,
                                         o->discard_pile,
                                         {[this] { complete(PLAY_EFFECT); }, this,
                                          "card 144: the discard piles' swap"});
                       },
                       this, "card 144: the play piles' swap"});
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_134() {
    return std::make_unique<CardEffect134>();
}
std::unique_ptr<CardEffect> make_card_effect_135() {
    return std::make_unique<CardEffect135>();
}
std::unique_ptr<CardEffect> make_card_effect_136() {
    return std::make_unique<CardEffect136>();
}
std::unique_ptr<CardEffect> make_card_effect_138() {
    return std::make_unique<CardEffect138>();
}
std::unique_ptr<CardEffect> make_card_effect_139() {
    return std::make_unique<CardEffect139>();
}
std::unique_ptr<CardEffect> make_card_effect_140() {
    return std::make_unique<TarotMoonEffect>(false);
}
std::unique_ptr<CardEffect> make_card_effect_141() {
    return std::make_unique<CardEffect141>();
}
std::unique_ptr<CardEffect> make_card_effect_142() {
    return std::make_unique<CardEffect142>();
}
std::unique_ptr<CardEffect> make_card_effect_143() {
    return std::make_unique<TarotWorldEffect>(tarot::FIRST_UPRIGHT_ID, "143");
}
std::unique_ptr<CardEffect> make_card_effect_144() {
    return std::make_unique<CardEffect144>();
}

}  // namespace game
