// The face cards: five jacks (Jackhammer, Jumping Jack, Jack Beanstalk, Monterey Jack, Jackpot),
// seven queens (Queen Music, Queen Chess, Queen Wonderland, Killer Queen, Queen Stone Age,
// Dancing Queen, Queen Drag) and seven kings (King Gold, King of the Hill, King Kings, King Cobra,
// King Space Time, Kingmaker, King World).

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/encounter/choice_item.h"

namespace game {

namespace {

using card_rules::centre_of;
using card_rules::half_rounded_up;
using card_rules::once;
using card_rules::recount_scores;
using card_rules::round_up;

DeckController* holder_of(const Card* card, DeckController* fallback) {
    auto* side = card ? dynamic_cast<DeckController*>(card->get_parent()) : nullptr;
    return side ? side : fallback;
}

const CardList* card_list_of(const Card* card) {
    return card ? card->services().card_list : nullptr;
}

bool in_pool(const CardList::Pool& pool, std::string_view id) {
    return std::find(pool.begin(), pool.end(), id) != pool.end();
}

// One id of the pool at a uniform index from the side's action stream; empty for an empty pool.
std::string pick_from(DeckController* side, const CardList::Pool& pool) {
    if (pool.empty() || !side) return {};
    const int64_t index = side->action_rng().randi_range(0, static_cast<int64_t>(pool.size()) - 1);
    return pool[static_cast<size_t>(index)];
}

// The cards of `cards` whose id is in the pool, `left_out` not among them.
std::vector<Card*> cards_in_pool(const std::vector<Card*>& cards, const CardList::Pool& pool,
                                 const Card* left_out = nullptr) {
    std::vector<Card*> found;
    for (Card* card : cards)
        if (card && card != left_out && in_pool(pool, card->card_id)) found.push_back(card);
    return found;
}

// A clicked effect that moves its card to the side opposite its holder.
class ThrownAcrossEffect : public CardEffect {
  protected:
    void throw_across(DeckController* thrower, Card* card, std::function<void()> then) {
        thrower->move_card_to_new_pile(card, DeckController::PLAY_PILE,
                                       DeckController::OTHER_PLAY_PILE, true, -1,
                                       {[then = std::move(then)](Card*) { then(); }, this,
                                        "a face card moving to the other play pile"});
    }
};

// Burns every card of the set at once on the side and runs `then` when each of those burns has
// completed (counting the burns' own completions, not the side's signal, which other burns may
// send meanwhile).
class BurnsSets : public CardEffect {
  protected:
    void burn_set(DeckController* side, const std::vector<Card*>& set, std::function<void()> then) {
        if (!side || set.empty()) {
            then();
            return;
        }
        auto left = std::make_shared<size_t>(set.size());
        auto done = std::make_shared<std::function<void()>>(std::move(then));
        for (Card* card : set)
            side->burn_card(card, {[left, done] {
                                       if (--*left == 0) (*done)();
                                   },
                                   this, "a card of a burnt set"});
    }
    // C's set, then O's set, then `then`.
    void burn_both(DeckController* c, const std::vector<Card*>& mine, DeckController* o,
                   const std::vector<Card*>& theirs, std::function<void()> then) {
        burn_set(c, mine, [this, o, theirs, then = std::move(then)]() mutable {
            burn_set(o, theirs, std::move(then));
        });
    }
};

// Next-card conversion: the card played directly after this one turns into another card.
class ConvertsNextCard : public CardEffect {
  public:
    ConvertsNextCard() { effects_list = {std::string(ANOTHER_CARD_DRAWN_EFFECT)}; }

    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card* newcomer) override {
        if (c && card && newcomer && newcomer != card) {
            const auto& pile = c->play_pile;
            const auto mine = std::find(pile.begin(), pile.end(), card);
            if (mine != pile.end() && mine + 1 != pile.end() && *(mine + 1) == newcomer) {
                const std::string id = new_id(c, *card);
                if (!id.empty()) newcomer->set_card_id(id);
            }
        }
        complete(ANOTHER_CARD_DRAWN_EFFECT);
    }

  protected:
    virtual std::string new_id(DeckController* c, const Card& card) const = 0;
};

// Jackhammer: exploited, its holder deals 5 damage and burns it.
class CardEffect222 final : public CardEffect {
  public:
    CardEffect222() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card, c);
        w->deal_damage(CardParameters::JACKHAMMER_DAMAGE, centre_of(card),
                       {[this, w, card] {
                            w->burn_card(card, {[this] { complete(CLICKED_EFFECT); }, this,
                                                "the Jackhammer's burn"});
                        },
                        this, "the Jackhammer's damage"});
    }
};

// Jumping Jack: jumps to the other play pile when its side hits, or when exploited.
class CardEffect223 final : public ThrownAcrossEffect {
  public:
    CardEffect223() {
        effects_list = {std::string(HIT_EFFECT), std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        jump(c, card, HIT_EFFECT);
    }
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        jump(holder_of(card, c), card, CLICKED_EFFECT);
    }

  private:
    void jump(DeckController* from, Card* card, std::string_view kind) {
        can_be_clicked = false;
        throw_across(from, card, [this, kind] {
            can_be_clicked = true;
            complete(kind);
        });
    }
};

// Jack Beanstalk: rounds up four times at the stand; when its side busts, it deals its side 5
// damage and halves itself.
class CardEffect224 final : public CardEffect {
  public:
    CardEffect224() {
        effects_list = {std::string(STAND_EFFECT), std::string(BUST_LIMIT_EXCEEDED_EFFECT)};
    }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        for (int i = 0; i < CardParameters::JACK_BEANSTALK_ROUNDS_UP_COUNT; ++i)
            round_up(c, card);
        recount_scores(c);
        complete(STAND_EFFECT);
    }

    void enact_bust_limit_exceeded_effect(DeckController* c, DeckController*, Card* card) override {
        c->take_damage(CardParameters::JACK_BEANSTALK_DAMAGE_AMOUNT, centre_of(card),
                       {[this, c, card] {
                            card->set_card_value(half_rounded_up(card->card_value));
                            recount_scores(c);
                            complete(BUST_LIMIT_EXCEEDED_EFFECT);
                        },
                        this, "the Jack Beanstalk's damage"});
    }
};

// Monterey Jack: stores a heal of 2 that grows by 3 at each stand; exploited, its holder heals
// by it and burns the card.
class CardEffect225 final : public CardEffect {
  public:
    CardEffect225() {
        effects_list = {std::string(CARD_INSTANCED_EFFECT), std::string(STAND_EFFECT),
                        std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_card_instanced_effect(Card& card) override {
        card.set_card_y_value(2);
        describe(card);
    }

    void enact_stand_effect(DeckController*, DeckController*, Card* card) override {
        card->set_card_y_value(card->y_value + CardParameters::MONTEREY_JACK_HEAL_INCREASE_AMOUNT);
        describe(*card);
        complete(STAND_EFFECT);
    }

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card, c);
        auto burn = [this, w, card] {
            w->burn_card(card,
                         {[this] { complete(CLICKED_EFFECT); }, this, "the Monterey Jack's burn"});
        };
        if (card->y_value <= 0) {
            burn();
            return;
        }
        w->heal(card->y_value, centre_of(card), {burn, this, "the Monterey Jack's heal"});
    }

  private:
    static void describe(Card& card) {
        engine::VariantMap format;
        format.set("healing_amount", engine::Variant(std::to_string(card.y_value)));
        format.set("healing_increase_amount",
                   engine::Variant(CardParameters::MONTEREY_JACK_HEAL_INCREASE_AMOUNT));
        card.set_card_description("CARD_MONTEREY_JACK_DESCRIPTION", std::move(format));
    }
};

// Jackpot: at the stand, shuffles three random jacks (never a Jackpot) into its side's draw pile.
class CardEffect226 final : public CardEffect {
  public:
    static constexpr std::string_view JACKPOT_ID = "226";

    CardEffect226() { effects_list = {std::string(STAND_EFFECT)}; }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        made_ = 0;
        start_ = card->get_position() +
                 engine::Vector2(static_cast<double>(c->play_pile_card_spacing), 0);
        make_jack(c, card);
    }

  private:
    void make_jack(DeckController* c, Card* card) {
        const CardList* list = card_list_of(card);
        std::string id;
        if (list && !list->jacks().empty()) do {
                id = pick_from(c, list->jacks());
            } while (id == JACKPOT_ID && list->jacks().size() > 1);
        if (id.empty() || id == JACKPOT_ID) {
            complete(STAND_EFFECT);
            return;
        }
        create_into_draw_pile(
            c, id, start_, false, std::string(JACKPOT_ID), {},
            [this, c, card](Card* jack) {
                if (!jack || ++made_ >= CardParameters::JACKPOT_JACK_NUMBER) {
                    complete(STAND_EFFECT);
                    return;
                }
                make_jack(c, card);
            },
            "a jack of the Jackpot");
    }

    int made_ = 0;
    engine::Vector2 start_;
};

// Queen Music: the card played directly after it becomes a Queen Music.
class CardEffect227 final : public ConvertsNextCard {
  protected:
    std::string new_id(DeckController*, const Card&) const override { return "227"; }
};

// Queen Chess: exploited, it moves to the side opposite its holder and locks itself there.
class CardEffect228 final : public ThrownAcrossEffect {
  public:
    CardEffect228() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        throw_across(holder_of(card, c), card, [this, card] {
            if (card->card_locked) {
                done();
                return;
            }
            once(card->lock_animation_completed, this, [this] { done(); });
            card->lock_card();
        });
    }

  private:
    void done() {
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }
};

// Queen Wonderland: halves a card of either play pile whose value is not 0.
class CardEffect229 final : public CardEffect {
  public:
    CardEffect229() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        std::vector<Card*> candidates;
        for (Card* other : card_rules::both_play_piles(c, o))
            if (other && other != card && other->card_value != 0) candidates.push_back(other);
        choose(c, card, choice_list_of(candidates), PLAY_EFFECT, [this](const ChoiceItem& pick) {
            if (Card* picked = pick.card())
                picked->set_card_value(half_rounded_up(picked->card_value));
            complete(PLAY_EFFECT);
        });
    }
};

// Killer Queen: burns a card of either play pile and gains 2 value.
class CardEffect230 final : public CardEffect {
  public:
    static constexpr int VALUE_GAIN = 2;

    CardEffect230() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        std::vector<Card*> candidates;
        for (Card* other : card_rules::both_play_piles(c, o))
            if (other && other != card) candidates.push_back(other);
        choose(c, card, choice_list_of(candidates), PLAY_EFFECT,
               [this, c, card](const ChoiceItem& pick) {
                   c->burn_card(pick.card(),
                                {[this, card] {
                                     card->set_card_value(card->card_value + VALUE_GAIN);
                                     complete(PLAY_EFFECT);
                                 },
                                 this, "the Killer Queen's burn"});
               });
    }
};

// Queen Stone Age: every card worth 3 or 7 that its side plays deals 3 damage.
class CardEffect231 final : public CardEffect {
  public:
    CardEffect231() { effects_list = {std::string(ANOTHER_CARD_DRAWN_EFFECT)}; }

    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card* newcomer) override {
        if (!newcomer || (newcomer->card_value != 3 && newcomer->card_value != 7)) {
            complete(ANOTHER_CARD_DRAWN_EFFECT);
            return;
        }
        c->deal_damage(CardParameters::QUEEN_STONE_AGE_DAMAGE, centre_of(card),
                       {[this] { complete(ANOTHER_CARD_DRAWN_EFFECT); }, this,
                        "the Queen Stone Age's damage"});
    }
};

// Dancing Queen: each hit or exploit steps its value through 10, 11, 10, 9.
class CardEffect232 final : public CardEffect {
  public:
    static constexpr std::array<int, 4> value_order_array = {10, 11, 10, 9};
    int value_index = 0;

    CardEffect232() {
        effects_list = {std::string(HIT_EFFECT), std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_hit_effect(DeckController*, DeckController*, Card* card) override {
        step(card);
        complete(HIT_EFFECT);
    }
    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        can_be_clicked = false;
        step(card);
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }

  private:
    void step(Card* card) {
        value_index = (value_index + 1) % static_cast<int>(value_order_array.size());
        card->set_card_value(value_order_array[static_cast<size_t>(value_index)]);
    }
};

// Queen Drag: makes a random queen for its side, worth 11.
class CardEffect233 final : public CardEffect {
  public:
    static constexpr int QUEEN_VALUE = 11;

    CardEffect233() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const CardList* list = card_list_of(card);
        const std::string id = list ? pick_from(c, list->queens()) : std::string();
        CreatedCard how;
        how.origin_card_id = "233";
        create_card(c, id, DeckController::SLEEVE_PILE, std::move(how),
                    {[this](Card* queen) {
                         if (queen) {
                             queen->set_card_value(QUEEN_VALUE);
                             if (auto* dancing = dynamic_cast<CardEffect232*>(
                                     queen->card_effect_resource.get()))
                                 dancing->value_index = 1;
                         }
                         complete(PLAY_EFFECT);
                     },
                     this, "the Queen Drag's queen"});
    }
};

// King Gold: the card played directly after it becomes a random diamonds card.
class CardEffect234 final : public ConvertsNextCard {
  protected:
    std::string new_id(DeckController* c, const Card& card) const override {
        const CardList* list = card_list_of(&card);
        return list ? pick_from(c, list->diamonds()) : std::string();
    }
};

// King of the Hill: with no other face card among its side's cards, its side's score becomes
// exactly the bust limit.
class CardEffect235 final : public CardEffect {
  public:
    CardEffect235() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (get_number_faces(*c, *card) == 0) {
            recount_scores(c);
            const int limit = c->score_card ? c->score_card->max_score : 21;
            card->set_card_value(limit - c->score + card->card_value);
            recount_scores(c);
        }
        complete(PLAY_EFFECT);
    }

    int get_number_faces(const DeckControllerView& side, const Card& card) const override {
        const CardList* list = card_list_of(&card);
        if (!list) return 0;
        int count = 0;
        for (const std::vector<Card*>* pile :
             {&side.draw_pile, &side.play_pile, &side.discard_pile, &side.sleeve_pile})
            count += static_cast<int>(cards_in_pool(*pile, list->faces(), &card).size());
        return count;
    }
};

// King Kings: burns every other king in both play piles; 10 chips and 1 damage to its side for
// each.
class CardEffect236 final : public BurnsSets {
  public:
    CardEffect236() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        const CardList* list = card_list_of(card);
        if (!list) {
            complete(PLAY_EFFECT);
            return;
        }
        // The card itself is left out by identity, so a Glitched copy (not a king by its own
        // id) counts every king in play.
        const std::vector<Card*> mine = cards_in_pool(c->play_pile, list->kings(), card);
        const std::vector<Card*> theirs =
            o ? cards_in_pool(o->play_pile, list->kings()) : std::vector<Card*>{};
        const int count = static_cast<int>(mine.size() + theirs.size());
        if (count == 0) {
            complete(PLAY_EFFECT);
            return;
        }
        burn_both(c, mine, o, theirs, [this, c, card, count] {
            c->add_chips(count * CardParameters::KING_KINGS_CHIPS_PER_KING, centre_of(card));
            c->take_damage(count * CardParameters::KING_KINGS_DAMAGE_PER_KING, centre_of(card),
                           {[this] { complete(PLAY_EFFECT); }, this, "the King Kings' damage"});
        });
    }
};

// King Cobra: for the kings among its side's cards, its side takes 3 damage and deals 2 for each.
class CardEffect237 final : public CardEffect {
  public:
    CardEffect237() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const CardList* list = card_list_of(card);
        const int count =
            list ? static_cast<int>(
                       cards_in_pool(card_rules::all_cards_of(*c), list->kings()).size())
                 : 0;
        if (count == 0) {
            complete(PLAY_EFFECT);
            return;
        }
        c->take_damage(
            CardParameters::KING_COBRA_TAKE_DAMAGE, centre_of(card),
            {[this, c, card, count] {
                 c->deal_damage(
                     count * CardParameters::KING_COBRA_DEAL_DAMAGE, centre_of(card),
                     {[this] { complete(PLAY_EFFECT); }, this, "the King Cobra's strike"});
             },
             this, "the King Cobra's bite"});
    }
};

// King Space Time: played from the hand beside a jack, it hands every other card in play to the
// other side and its side stands.
class CardEffect238 final : public CardEffect {
  public:
    CardEffect238() {
        effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT),
                        std::string(SLEEVE_CONDITIONAL_EFFECT)};
    }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (c->is_player()) {
            play_handy(c, o, card);
            return;
        }
        complete(PLAY_EFFECT);
    }

    bool check_if_sleeve_effect_condition_met(DeckController* c) override {
        const CardList* list = nullptr;
        for (Card* card : c->play_pile)
            if (card) list = card_list_of(card);
        if (!list) return false;
        return std::any_of(c->play_pile.begin(), c->play_pile.end(), [list](const Card* card) {
            return card && in_pool(list->jacks(), resolved_card_id(*card));
        });
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        std::vector<Card*> others;
        for (Card* other : c->play_pile)
            if (other && other != card) others.push_back(other);
        if (GameController* encounter = c->game_controller)
            (c->is_player() ? encounter->player_last_turn_result
                            : encounter->opponent_last_turn_result) = "forced_stand";
        if (others.empty()) {
            complete(SLEEVE_EFFECT);
            return;
        }
        auto left = std::make_shared<size_t>(others.size());
        for (Card* other : others)
            c->move_card_to_new_pile(other, DeckController::PLAY_PILE,
                                     DeckController::OTHER_PLAY_PILE, true, -1,
                                     {[this, left](Card*) {
                                          if (--*left == 0) complete(SLEEVE_EFFECT);
                                      },
                                      this, "a card the King Space Time hands over"});
    }
};

// Kingmaker: played from the hand, turns a card of its side's play pile into a random king.
class CardEffect239 final : public CardEffect {
  public:
    CardEffect239() { effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        DeckController* w = holder_of(card, c);
        std::vector<Card*> candidates;
        for (Card* other : w->play_pile)
            if (other && other != card) candidates.push_back(other);
        choose(c, card, choice_list_of(candidates), SLEEVE_EFFECT,
               [this, c, card](const ChoiceItem& pick) {
                   const CardList* list = card_list_of(card);
                   const std::string id = list ? pick_from(c, list->kings()) : std::string();
                   if (Card* picked = pick.card(); picked && !id.empty()) picked->set_card_id(id);
                   complete(SLEEVE_EFFECT);
               });
    }
};

// King World: burns every other face card of its side and of the other side (but the other
// side's hand).
class CardEffect240 final : public BurnsSets {
  public:
    CardEffect240() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        const CardList* list = card_list_of(card);
        std::vector<Card*> mine;
        std::vector<Card*> theirs;
        if (list) {
            mine = cards_in_pool(card_rules::all_cards_of(*c), list->faces(), card);
            if (o)
                for (const std::vector<Card*>* pile :
                     {&o->draw_pile, &o->play_pile, &o->discard_pile}) {
                    const std::vector<Card*> found = cards_in_pool(*pile, list->faces());
                    theirs.insert(theirs.end(), found.begin(), found.end());
                }
        }
        if (mine.empty() && theirs.empty()) {
            complete(PLAY_EFFECT);
            return;
        }
        burn_both(c, mine, o, theirs, [this] { complete(PLAY_EFFECT); });
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_222() {
    return std::make_unique<CardEffect222>();
}
std::unique_ptr<CardEffect> make_card_effect_223() {
    return std::make_unique<CardEffect223>();
}
std::unique_ptr<CardEffect> make_card_effect_224() {
    return std::make_unique<CardEffect224>();
}
std::unique_ptr<CardEffect> make_card_effect_225() {
    return std::make_unique<CardEffect225>();
}
std::unique_ptr<CardEffect> make_card_effect_226() {
    return std::make_unique<CardEffect226>();
}
std::unique_ptr<CardEffect> make_card_effect_227() {
    return std::make_unique<CardEffect227>();
}
std::unique_ptr<CardEffect> make_card_effect_228() {
    return std::make_unique<CardEffect228>();
}
std::unique_ptr<CardEffect> make_card_effect_229() {
    return std::make_unique<CardEffect229>();
}
std::unique_ptr<CardEffect> make_card_effect_230() {
    return std::make_unique<CardEffect230>();
}
std::unique_ptr<CardEffect> make_card_effect_231() {
    return std::make_unique<CardEffect231>();
}
std::unique_ptr<CardEffect> make_card_effect_232() {
    return std::make_unique<CardEffect232>();
}
std::unique_ptr<CardEffect> make_card_effect_233() {
    return std::make_unique<CardEffect233>();
}
std::unique_ptr<CardEffect> make_card_effect_234() {
    return std::make_unique<CardEffect234>();
}
std::unique_ptr<CardEffect> make_card_effect_235() {
    return std::make_unique<CardEffect235>();
}
std::unique_ptr<CardEffect> make_card_effect_236() {
    return std::make_unique<CardEffect236>();
}
std::unique_ptr<CardEffect> make_card_effect_237() {
    return std::make_unique<CardEffect237>();
}
std::unique_ptr<CardEffect> make_card_effect_238() {
    return std::make_unique<CardEffect238>();
}
std::unique_ptr<CardEffect> make_card_effect_239() {
    return std::make_unique<CardEffect239>();
}
std::unique_ptr<CardEffect> make_card_effect_240() {
    return std::make_unique<CardEffect240>();
}

}  // namespace game
