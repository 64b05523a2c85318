// The special reward cards: the Wild Card, Leaving, the Ace in the Hole, the
// Lucky Seven, the PriceCo Membership, the Communist Party, the Non Fungible
// card, the AI Generated card, the Report, the Rorschach card, the Misprint,
// the four of-X cards, the Escardgot, Throwing, Suit Yourself and the Diamond
// in the Rough.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/encounter/choice_item.h"

namespace game {

namespace {

using card_rules::centre_of;
using card_rules::once;
using card_rules::recount_scores;
using card_rules::round_up;

DeckController* holder_of(const Card* card, DeckController* fallback) {
    auto* side = card ? dynamic_cast<DeckController*>(card->get_parent()) : nullptr;
    return side ? side : fallback;
}

int bust_limit_of(const DeckController* side) {
    return side && side->score_card ? side->score_card->max_score : 21;
}

// Kept in play: the player's card goes to the hand (the handy pattern); the
// opponent's stays in its play pile and its hand rule never runs.
class KeptInPlayHandy : public CardEffect {
  public:
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (c->is_player()) {
            play_handy(c, o, card);
            return;
        }
        complete(PLAY_EFFECT);
    }
};

// A card that creates a card for its side where it lies; the created card goes
// to the hand (the opponent's into play).
class CreatesBeside : public CardEffect {
  protected:
    void create_beside(DeckController* c, Card* card, std::string_view id, std::string origin,
                       std::function<void(Card&)> prepare = {}) {
        CreatedCard how;
        how.position = card->get_position();
        how.origin_card_id = std::move(origin);
        how.prepare = std::move(prepare);
        create_card(c, id, DeckController::SLEEVE_PILE, std::move(how),
                    {[this](Card*) { complete(PLAY_EFFECT); }, this, "a card made by a card"});
    }
};

// Of-X cards: when their side hits at or above a fixed score, a fixed gain.
class OfXEffect : public CardEffect {
  public:
    explicit OfXEffect(int threshold) : threshold_(threshold) {
        effects_list = {std::string(HIT_EFFECT)};
    }

    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        if (c->score < threshold_) {
            complete(HIT_EFFECT);
            return;
        }
        gain(c, card);
    }

  protected:
    virtual void gain(DeckController* c, Card* card) = 0;

  private:
    int threshold_;
};

// Wild Card: played from the hand, takes the value of the top card of its
// side's discard pile.
class CardEffect249 final : public CardEffect {
  public:
    CardEffect249() { effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        if (c->discard_pile.empty()) {
            no_valid_target(card, SLEEVE_EFFECT);
            return;
        }
        card->set_card_value(get_discard_top_card_value(*c));
        complete(SLEEVE_EFFECT);
    }
    int get_discard_top_card_value(const DeckControllerView& side) const override {
        return side.discard_pile.empty() || !side.discard_pile.back()
                   ? 0
                   : side.discard_pile.back()->card_value;
    }
};

// Leaving: played from the hand, discards the rest of the hand and draws as
// many cards. A draw short for an empty draw pile stays owed to its next hand
// play in the encounter.
class CardEffect250 final : public CardEffect {
  public:
    CardEffect250() { effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)}; }

    std::vector<Card*> cards_to_discard;
    int discarded_card_count = 0;

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card*) override {
        cards_to_discard = c->sleeve_pile;
        if (cards_to_discard.empty()) {
            complete(SLEEVE_EFFECT);
            return;
        }
        discard_next(c);
    }

  private:
    void discard_next(DeckController* c) {
        if (cards_to_discard.empty()) {
            draw_next(c);
            return;
        }
        Card* card = cards_to_discard.front();
        cards_to_discard.erase(cards_to_discard.begin());
        ++discarded_card_count;
        c->move_card_to_new_pile(
            card, DeckController::SLEEVE_PILE, DeckController::DISCARD_PILE, false, -1,
            {[this, c](Card*) { discard_next(c); }, this, "a card the Leaving card discards"});
    }
    void draw_next(DeckController* c) {
        if (c->draw_pile.empty() || discarded_card_count <= 0) {
            complete(SLEEVE_EFFECT);
            return;
        }
        --discarded_card_count;
        c->move_card_to_new_pile(
            c->draw_pile.front(), DeckController::DRAW_PILE, DeckController::SLEEVE_PILE, false, -1,
            {[this, c](Card*) { draw_next(c); }, this, "a card the Leaving card draws"});
    }
};

// Ace in the Hole: playable from the hand only one away from the bust limit,
// where it scores the difference; standing with it still in the hand costs 1
// damage.
class CardEffect251 final : public KeptInPlayHandy {
  public:
    CardEffect251() {
        effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT),
                        std::string(STAND_IN_HAND_EFFECT), std::string(SLEEVE_CONDITIONAL_EFFECT)};
    }

    bool check_if_sleeve_effect_condition_met(DeckController* c) override {
        return c && std::abs(c->score - bust_limit_of(c)) == 1;
    }
    void enact_sleeve_played_effect(DeckController*, DeckController*, Card*) override {
        complete(SLEEVE_EFFECT);
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        if (!DeckController::pile_holds(c->sleeve_pile, card)) {
            complete(STAND_IN_HAND_EFFECT);
            return;
        }
        c->take_damage(
            CardParameters::ACE_HOLE_STAND_DAMAGE_AMOUNT, centre_of(card),
            {[this] { complete(STAND_IN_HAND_EFFECT); }, this, "the Ace in the Hole's damage"});
    }
};

// Lucky Seven: three or more sevens in play at the stand pay 77 chips.
class CardEffect252 final : public CardEffect {
  public:
    static constexpr int SEVENS_NEEDED = 3;
    static constexpr int CHIPS = 77;

    CardEffect252() { effects_list = {std::string(STAND_EFFECT)}; }

    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        const auto sevens = std::count_if(c->play_pile.begin(), c->play_pile.end(),
                                          [](const Card* x) { return x && x->card_value == 7; });
        if (sevens >= SEVENS_NEEDED) c->add_chips(CHIPS, centre_of(card));
        complete(STAND_EFFECT);
    }
};

// PriceCo Membership: makes a random Twelve; every exploit takes 4 off its
// value.
class CardEffect253 final : public CreatesBeside {
  public:
    static constexpr std::array<std::string_view, 4> TWELVES = {"054", "057", "060", "063"};

    CardEffect253() {
        effects_list = {std::string(PLAY_EFFECT), std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const int64_t n = c->action_rng().randi_range(0, TWELVES.size() - 1);
        create_beside(c, card, TWELVES[static_cast<size_t>(n)], "253");
    }
    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        card->set_card_value(card->card_value - CardParameters::PRICECO_MEMBERSHIP_REDUCTION);
        can_be_clicked = false;
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }
};

// Communist Party: worth what makes its side's score equal the other side's.
class CardEffect254 final : public CardEffect {
  public:
    CardEffect254() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        card->set_card_value(0);
        card->set_card_value((o ? o->score : 0) - c->score);
        complete(PLAY_EFFECT);
    }
};

// Non Fungible: each hit of its side makes it worth a random lower value, at
// least 1.
class CardEffect255 final : public CardEffect {
  public:
    CardEffect255() { effects_list = {std::string(HIT_EFFECT)}; }

    void enact_hit_effect(DeckController* c, DeckController*, Card* card) override {
        constexpr int LOWEST = CardParameters::NON_FUNGIBLE_MINIMUM_VALUE;
        const int highest = std::max(LOWEST, card->card_value - 1);
        card->set_card_value(static_cast<int>(c->action_rng().randi_range(LOWEST, highest)));
        complete(HIT_EFFECT);
    }
};

// AI Generated: a random value and suit at each play; exploited, it sends a
// copy of itself to the other side.
class CardEffect256 final : public CardEffect {
  public:
    static constexpr int LOWEST = -11;
    static constexpr int HIGHEST = 11;
    static constexpr std::array<std::string_view, 6> SUITS = {
        "spades", "clubs", "diamonds", "hearts", "special", "all_suits_at_once"};

    CardEffect256() {
        effects_list = {std::string(PLAY_EFFECT), std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const int value = static_cast<int>(c->action_rng().randi_range(LOWEST, HIGHEST));
        const int64_t suit = c->action_rng().randi_range(0, SUITS.size() - 1);
        card->set_card_value(value);
        card->set_card_suit(std::string(SUITS[static_cast<size_t>(suit)]));
        complete(PLAY_EFFECT);
    }
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* receiver = holder_of(card, c)->other_player;
        if (!receiver) {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
            return;
        }
        CreatedCard how;
        how.origin_card_id = "256";
        how.prepare = [value = card->card_value, suit = card->card_suit](Card& copy) {
            copy.set_card_value(value);
            copy.set_card_suit(suit);
        };
        create_card(receiver, card->card_id, DeckController::PLAY_PILE, std::move(how),
                    {[this](Card*) {
                         can_be_clicked = true;
                         complete(CLICKED_EFFECT);
                     },
                     this, "the AI Generated card's copy"});
    }
};

// Report: 4 shield; from 11 shield an Ace of Spades for the hand, foil from 21.
class CardEffect257 final : public CreatesBeside {
  public:
    CardEffect257() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        c->set_spade_shield(c->shieldpoints + CardParameters::REPORT_SHIELD_GAIN_AMOUNT,
                            centre_of(card));
        if (c->shieldpoints < CardParameters::REPORT_SHIELD_LOW_THRESHOLD) {
            complete(PLAY_EFFECT);
            return;
        }
        const bool foil = c->shieldpoints >= CardParameters::REPORT_SHIELD_HIGH_THRESHOLD;
        create_beside(c, card, "001", "257", [foil](Card& ace) {
            if (foil) ace.set_card_foil(true);
        });
    }
};

// Rorschach: its side's stand makes the other side stand too, unless it already
// has.
class CardEffect258 final : public CardEffect {
  public:
    CardEffect258() { effects_list = {std::string(STAND_EFFECT)}; }

    void enact_stand_effect(DeckController* c, DeckController* o, Card*) override {
        GameController* encounter = c->game_controller;
        if (!encounter || !o) {
            complete(STAND_EFFECT);
            return;
        }
        std::string& result = c->is_player() ? encounter->opponent_last_turn_result
                                             : encounter->player_last_turn_result;
        if (result != "hit" && !result.empty()) {
            complete(STAND_EFFECT);
            return;
        }
        result = "stay";
        o->enact_all_stand_effects(
            {[this] { complete(STAND_EFFECT); }, this, "the other side's stand of the Rorschach"});
    }
};

// Misprint: worth 6 with a Seven of Spades for the hand; rounds up at the
// stand.
class CardEffect259 final : public CreatesBeside {
  public:
    static constexpr int PLAY_VALUE = 6;

    CardEffect259() { effects_list = {std::string(PLAY_EFFECT), std::string(STAND_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        card->set_card_value(PLAY_VALUE);
        create_beside(c, card, "007", "259");
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        round_up(c, card);
        recount_scores(c);
        complete(STAND_EFFECT);
    }
};

// Spade of X: a hit at 16 or more gives 5 shield.
class CardEffect260 final : public OfXEffect {
  public:
    CardEffect260() : OfXEffect(16) {}

  protected:
    void gain(DeckController* c, Card* card) override {
        c->set_spade_shield(c->shieldpoints + 5, centre_of(card));
        complete(HIT_EFFECT);
    }
};

// Escardgot: kept in play by the exploit's lock; at each stand it rounds up and
// gives its value as shield.
class CardEffect261 final : public KeptInPlayHandy {
  public:
    CardEffect261() {
        effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT),
                        std::string(STAND_EFFECT), std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_sleeve_played_effect(DeckController*, DeckController*, Card*) override {
        complete(SLEEVE_EFFECT);
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        round_up(c, card);
        recount_scores(c);
        c->set_spade_shield(c->shieldpoints + card->card_value, centre_of(card));
        complete(STAND_EFFECT);
    }
    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        can_be_clicked = false;
        once(card->lock_animation_completed, this, [this] {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
        });
        card->lock_card();
    }
};

// Throwing: deals its side's shield as damage and lands in the other side's
// play pile.
class CardEffect262 final : public CardEffect {
  public:
    CardEffect262() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        auto thrown = [this, c, card] {
            c->move_card_to_new_pile(
                card, DeckController::PLAY_PILE, DeckController::OTHER_PLAY_PILE, true, -1,
                {[this](Card*) { complete(PLAY_EFFECT); }, this, "the Throwing card's flight"});
        };
        if (c->shieldpoints <= 0) {
            thrown();
            return;
        }
        c->deal_damage(c->shieldpoints, centre_of(card), {thrown, this, "the Throwing damage"});
    }
};

// Club of X: a hit at 17 or more deals 4 damage.
class CardEffect263 final : public OfXEffect {
  public:
    CardEffect263() : OfXEffect(17) {}

  protected:
    void gain(DeckController* c, Card* card) override {
        c->deal_damage(4, centre_of(card),
                       {[this] { complete(HIT_EFFECT); }, this, "the Club of X's damage"});
    }
};

// Diamond of X: a hit at 15 or more gives 6 chips.
class CardEffect264 final : public OfXEffect {
  public:
    CardEffect264() : OfXEffect(15) {}

  protected:
    void gain(DeckController* c, Card* card) override {
        c->add_chips(6, centre_of(card));
        complete(HIT_EFFECT);
    }
};

// Heart of X: a hit at 18 or more heals 3.
class CardEffect265 final : public OfXEffect {
  public:
    CardEffect265() : OfXEffect(18) {}

  protected:
    void gain(DeckController* c, Card* card) override {
        c->heal(3, centre_of(card),
                {[this] { complete(HIT_EFFECT); }, this, "the Heart of X's heal"});
    }
};

// Suit Yourself: exploited, gives a card of the holder's draw pile the suit of
// your choice.
class CardEffect266 final : public CardEffect {
  public:
    static constexpr std::array<std::string_view, 4> SUITS = {"spades", "clubs", "diamonds",
                                                              "hearts"};

    CardEffect266() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card, c);
        if (w->draw_pile.empty()) {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
            return;
        }
        choose(
            c, card, choice_list_of(w->draw_pile), CLICKED_EFFECT,
            [this, c, card](const ChoiceItem& pick) {
                Card* target = pick.card();
                ChoiceList suits;
                for (std::string_view suit : SUITS)
                    suits.emplace_back(std::string(suit));
                choose_action(c, card, std::move(suits), CLICKED_EFFECT,
                              [this, target](const ChoiceItem& suit) {
                                  if (target) target->set_card_suit(suit.text());
                                  can_be_clicked = true;
                                  complete(CLICKED_EFFECT);
                              });
            },
            true);
    }
};

// Diamond in the Rough: takes up to 10 shield from each side and pays 2 chips
// per point.
class CardEffect267 final : public CardEffect {
  public:
    CardEffect267() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        constexpr int REMOVAL = CardParameters::DIAMOND_ROUGH_SHIELD_REMOVAL;
        int removed = 0;
        for (DeckController* side : {c, o}) {
            if (!side) continue;
            const int before = side->shieldpoints;
            side->set_spade_shield(std::max(0, before - REMOVAL), centre_of(card));
            removed += before - side->shieldpoints;
        }
        c->add_chips(CardParameters::DIAMOND_ROUGH_CHIPS_PER_SHIELD * removed, centre_of(card));
        complete(PLAY_EFFECT);
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_249() {
    return std::make_unique<CardEffect249>();
}
std::unique_ptr<CardEffect> make_card_effect_250() {
    return std::make_unique<CardEffect250>();
}
std::unique_ptr<CardEffect> make_card_effect_251() {
    return std::make_unique<CardEffect251>();
}
std::unique_ptr<CardEffect> make_card_effect_252() {
    return std::make_unique<CardEffect252>();
}
std::unique_ptr<CardEffect> make_card_effect_253() {
    return std::make_unique<CardEffect253>();
}
std::unique_ptr<CardEffect> make_card_effect_254() {
    return std::make_unique<CardEffect254>();
}
std::unique_ptr<CardEffect> make_card_effect_255() {
    return std::make_unique<CardEffect255>();
}
std::unique_ptr<CardEffect> make_card_effect_256() {
    return std::make_unique<CardEffect256>();
}
std::unique_ptr<CardEffect> make_card_effect_257() {
    return std::make_unique<CardEffect257>();
}
std::unique_ptr<CardEffect> make_card_effect_258() {
    return std::make_unique<CardEffect258>();
}
std::unique_ptr<CardEffect> make_card_effect_259() {
    return std::make_unique<CardEffect259>();
}
std::unique_ptr<CardEffect> make_card_effect_260() {
    return std::make_unique<CardEffect260>();
}
std::unique_ptr<CardEffect> make_card_effect_261() {
    return std::make_unique<CardEffect261>();
}
std::unique_ptr<CardEffect> make_card_effect_262() {
    return std::make_unique<CardEffect262>();
}
std::unique_ptr<CardEffect> make_card_effect_263() {
    return std::make_unique<CardEffect263>();
}
std::unique_ptr<CardEffect> make_card_effect_264() {
    return std::make_unique<CardEffect264>();
}
std::unique_ptr<CardEffect> make_card_effect_265() {
    return std::make_unique<CardEffect265>();
}
std::unique_ptr<CardEffect> make_card_effect_266() {
    return std::make_unique<CardEffect266>();
}
std::unique_ptr<CardEffect> make_card_effect_267() {
    return std::make_unique<CardEffect267>();
}

}  // namespace game
