// The table tricks: Ace Up Your Sleeve, Valentine's, Kanban, Discard, Loyalty, Four Mana Seven
// Seven, the Dark Mage, the Charred Lizard, the Dark Flower, Gerald From Riviera, Terminate The
// Tower, Break Limits, Sweep The Leg, Scratch, Trump, Official Trump, Credit, the Calamari Game
// and the Key. (Trap and Expulsion are plain cards whose rules the table side keeps.)

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/encounter/choice_item.h"
#include "game/services.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

namespace {

using card_rules::both_play_piles;
using card_rules::centre_of;
using card_rules::once;
using card_rules::recount_scores;

// The side that holds the card in its scene: itself or the other side.
DeckController* holder_of(const Card* card, DeckController* c, DeckController* o) {
    if (card && o && card->get_parent() == o) return o;
    return c;
}

// The card ids from `first` to `last`, for a choice.
ChoiceList ids_from(int first, int last) {
    ChoiceList ids;
    for (int id = first; id <= last; ++id)
        ids.emplace_back(Card::format_card_id(id));
    return ids;
}

// A play effect that is only the handy pattern; the real rule is the sleeve effect.
class HandyEffect : public CardEffect {
  public:
    HandyEffect() { effects_list = {std::string(PLAY_EFFECT), std::string(SLEEVE_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }
};

// Ace Up Your Sleeve: an ace of a random suit into the hand.
class CardEffect145 final : public CardEffect {
  public:
    static constexpr std::array<std::string_view, 4> ACES = {"001", "014", "027", "040"};

    CardEffect145() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card*) override {
        const std::string_view ace = ACES[c->action_rng().randi() % ACES.size()];
        create_card(c, ace, DeckController::SLEEVE_PILE, {},
                    {[this](Card* made) {
                         if (made) made->set_card_origin("145");
                         complete(PLAY_EFFECT);
                     },
                     this, "the ace up the sleeve"});
    }
};

// Valentine's: both sides heal 14.
class CardEffect146 final : public CardEffect {
  public:
    static constexpr int HEAL_AMOUNT = 14;

    CardEffect146() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        recount_scores(c);
        // The other side's heal runs on by itself.
        if (o) o->heal(HEAL_AMOUNT, centre_of(card));
        c->heal(HEAL_AMOUNT, centre_of(card),
                {[this] { complete(PLAY_EFFECT); }, this, "the Valentine's heal"});
    }
};

// Kanban: one of the bottom three cards of the draw pile into the hand.
class CardEffect147 final : public CardEffect {
  public:
    CardEffect147() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const size_t n =
            std::min(c->draw_pile.size(), static_cast<size_t>(CardParameters::KANBAN_NUMBER_CARDS));
        const std::vector<Card*> bottom(c->draw_pile.end() - static_cast<std::ptrdiff_t>(n),
                                        c->draw_pile.end());
        choose(c, card, choice_list_of(bottom), PLAY_EFFECT, [this, c](const ChoiceItem& pick) {
            Card* picked = pick.card();
            if (!picked || !DeckController::pile_holds(c->draw_pile, picked)) {
                complete(PLAY_EFFECT);
                return;
            }
            c->move_card_to_new_pile(picked, DeckController::DRAW_PILE, DeckController::SLEEVE_PILE,
                                     false, -1,
                                     {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                      "the card the Kanban took into the hand"});
        });
    }
};

// Discard: a card of either play pile into its holder's discard pile.
class CardEffect148 final : public CardEffect {
  public:
    CardEffect148() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        std::vector<Card*> candidates = both_play_piles(c, o);
        std::erase_if(candidates, [](const Card* k) { return !k || k->card_locked; });
        choose(c, card, choice_list_of(candidates), PLAY_EFFECT,
               [this, c, o](const ChoiceItem& pick) {
                   Card* picked = pick.card();
                   if (!picked || picked->card_locked) {
                       complete(PLAY_EFFECT);
                       return;
                   }
                   // A plain move: no discard rule and no discard effect.
                   holder_of(picked, c, o)
                       ->move_card_to_new_pile(picked, DeckController::PLAY_PILE,
                                               DeckController::DISCARD_PILE, false, -1,
                                               {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                                "the card the Discard card moved"});
               });
    }
};

// Loyalty: a stamp per play and per exploit; the tenth stamp makes its side's score its limit.
class CardEffect149 final : public CardEffect {
  public:
    static constexpr int FULL_CARD = 10;

    CardEffect149() {
        effects_list = {std::string(CARD_INSTANCED_EFFECT), std::string(PLAY_EFFECT),
                        std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_card_instanced_effect(Card& card) override { set_stamps(card); }

    // The face for the card's stamps. A count outside 0..10 (only a damaged save holds one)
    // shows the nearest face; a missing picture leaves the art as it is.
    void set_stamps(Card& card) override {
        const int stamps = std::clamp(card.x_value, 0, card_widget_assets::LOYALTY_MAX_STAMPS);
        // The face carries the card's name: in the chosen language.
        if (engine::TextureRef face =
                Services::localized_texture(card_widget_assets::loyalty_card(stamps)))
            card.card_art_sprite->set_texture(std::move(face));
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        stamp(c, *card);
        complete(PLAY_EFFECT);
    }

    // The clicker's score and limit count, also on the Opponent's card.
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        stamp(c, *card);
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }

  private:
    void stamp(DeckController* c, Card& card) {
        recount_scores(c);
        card.set_card_x_value(card.x_value + 1);
        if (card.x_value == FULL_CARD && c->score_card)
            card.set_card_value(c->score_card->max_score - c->score + card.card_value);
        else if (card.x_value > FULL_CARD)
            card.set_card_x_value(1);
        set_stamps(card);
    }
};

// Four Mana Seven Seven: at the start of each turn its side may still hit, a Four of Clubs for
// its side and a Seven of Clubs for the other.
class CardEffect150 final : public CardEffect {
  public:
    CardEffect150() { effects_list = {std::string(START_OF_TURN_EFFECT)}; }

    void enact_start_of_turn_effect(DeckController* c, DeckController* o, Card*) override {
        const GameController* encounter = c->game_controller;
        const std::string last = !encounter       ? std::string("hit")
                                 : c->is_player() ? encounter->player_last_turn_result
                                                  : encounter->opponent_last_turn_result;
        const bool bust = c->score_card && c->score > c->score_card->max_score;
        if (last == "stay" || bust || !o) {
            complete(START_OF_TURN_EFFECT);
            return;
        }
        create_card(c, "017", DeckController::PLAY_PILE, {{}, "150", {}},
                    {[this, o](Card*) {
                         create_card(o, "020", DeckController::PLAY_PILE, {{}, "150", {}},
                                     {[this](Card*) { complete(START_OF_TURN_EFFECT); }, this,
                                      "the other side's Seven of Clubs"});
                     },
                     this, "the Four of Clubs"});
    }
};

// Dark Mage (handy): burns a card of 7 or more of its side's play pile.
class CardEffect152 final : public HandyEffect {
  public:
    static constexpr int LEAST_VALUE = 7;

    CardEffect152() { effects_list.push_back(std::string(SLEEVE_CONDITIONAL_EFFECT)); }

    bool check_if_sleeve_effect_condition_met(DeckController* c) override {
        return c && !targets(*c).empty();
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        const std::vector<Card*> candidates = targets(*c);
        if (candidates.empty()) {
            complete(SLEEVE_EFFECT);
            return;
        }
        choose(
            c, card, choice_list_of(candidates), SLEEVE_EFFECT, [this, c](const ChoiceItem& pick) {
                c->burn_card(pick.card(),
                             {[this] { complete(SLEEVE_EFFECT); }, this, "the Dark Mage's burn"});
            });
    }

  private:
    static std::vector<Card*> targets(const DeckController& c) {
        std::vector<Card*> cards;
        for (Card* k : c.play_pile)
            if (k && k->card_value >= LEAST_VALUE) cards.push_back(k);
        return cards;
    }
};

// Charred Lizard: keep it, or sell it for chips into the other side's discard pile.
class CardEffect153 final : public CardEffect {
  public:
    static constexpr std::string_view KEEP = "keep";
    static constexpr std::string_view SELL = "sell";

    CardEffect153() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        choose_action(
            c, card, {ChoiceItem(std::string(KEEP)), ChoiceItem(std::string(SELL))}, PLAY_EFFECT,
            [this, c, card](const ChoiceItem& pick) {
                if (pick.text() != SELL) {
                    complete(PLAY_EFFECT);
                    return;
                }
                c->add_chips(CardParameters::CHARRED_LIZARD_SELL_VALUE, centre_of(card));
                c->move_card_to_new_pile(
                    card, DeckController::PLAY_PILE, DeckController::OTHER_DISCARD_PILE, false, -1,
                    {[this](Card*) { complete(PLAY_EFFECT); }, this, "the sold Charred Lizard"});
            });
    }
};

// Dark Flower: an exploit makes three burning Halves of a chosen suit, then the Flower goes.
class CardEffect154 final : public CardEffect {
  public:
    static constexpr int HALVES = 3;

    CardEffect154() {
        effects_list = {std::string(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController* o, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card, c, o);
        const engine::Vector2 start =
            card->get_position() +
            engine::Vector2(static_cast<double>(c->play_pile_card_spacing), 0);
        choose(c, card, ids_from(207, 210), CLICKED_EFFECT,
               [this, w, card, start](const ChoiceItem& pick) {
                   made_ = 0;
                   make_half(w, card, start, pick.text());
               });
    }

  private:
    void make_half(DeckController* w, Card* flower, engine::Vector2 start, std::string id) {
        CreatedCard how{start, "154", [](Card& half) { half.card_does_burn = true; }};
        create_card(w, id, DeckController::PLAY_PILE, std::move(how),
                    {[this, w, flower, start, id](Card*) {
                         if (++made_ < HALVES) {
                             make_half(w, flower, start, id);
                             return;
                         }
                         let_go(w, flower);
                     },
                     this, "a Half of the Dark Flower"});
    }
    void let_go(DeckController* w, Card* flower) {
        if (flower->card_locked || !DeckController::pile_holds(w->play_pile, flower)) {
            finish();
            return;
        }
        once(flower->movement_handler->movement_completed, this, [this] { finish(); });
        w->discard_cards({flower});
    }
    void finish() {
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }

    int made_ = 0;
};

// Gerald From Riviera: burns a card of the other side's play pile.
class CardEffect155 final : public CardEffect {
  public:
    CardEffect155() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        choose(c, card, choice_list_of(both_play_piles(nullptr, o)), PLAY_EFFECT,
               [this, c](const ChoiceItem& pick) {
                   c->burn_card(pick.card(),
                                {[this] { complete(PLAY_EFFECT); }, this, "Gerald's burn"});
               });
    }
};

// Terminate The Tower: creates one of the four cards that follow it.
class CardEffect156 final : public CardEffect {
  public:
    static constexpr std::string_view SCRATCH_ID = "159";
    static constexpr int SCRATCH_START_DAMAGE = 3;

    CardEffect156() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        choose(c, card, ids_from(157, 160), PLAY_EFFECT, [this, c](const ChoiceItem& pick) {
            CreatedCard how{{}, "156", [](Card& made) {
                                if (made.card_id == SCRATCH_ID)
                                    made.set_card_y_value(SCRATCH_START_DAMAGE);
                            }};
            create_card(c, pick.text(), DeckController::PLAY_PILE, std::move(how),
                        {[this](Card*) { complete(PLAY_EFFECT); }, this,
                         "the card Terminate The Tower made"});
        });
    }
};

// Break Limits: doubles the value of a card in play.
class CardEffect157 final : public CardEffect {
  public:
    CardEffect157() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        std::vector<Card*> candidates = both_play_piles(c, o);
        std::erase_if(candidates, [](const Card* k) { return !k || k->card_value == 0; });
        choose(c, card, choice_list_of(candidates), PLAY_EFFECT, [this](const ChoiceItem& pick) {
            if (Card* picked = pick.card()) picked->set_card_value(picked->card_value * 2);
            complete(PLAY_EFFECT);
        });
    }
};

// Sweep The Leg: the other side's limit becomes 20, its own 22.
class CardEffect158 final : public CardEffect {
  public:
    static constexpr int OTHER_LIMIT = 20;
    static constexpr int OWN_LIMIT = 22;

    CardEffect158() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card*) override {
        if (o && o->score_card) o->score_card->change_max_score(OTHER_LIMIT, c);
        if (c->score_card) c->score_card->change_max_score(OWN_LIMIT, c);
        complete(PLAY_EFFECT);
    }
};

// Scratch: deals 3, and every Scratch of its side deals 2 more for each one played.
class CardEffect159 final : public CardEffect {
  public:
    static constexpr std::string_view SCRATCH_ID = "159";
    static constexpr int START_DAMAGE = 3;
    static constexpr int DAMAGE_STEP = 2;

    CardEffect159() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // The plain id: a Glitched copy neither counts nor is counted.
        std::vector<Card*> scratches = card_rules::all_cards_of(*c);
        std::erase_if(scratches, [](const Card* k) { return !k || k->card_id != SCRATCH_ID; });
        for (Card* scratch : scratches)
            if (scratch->y_value == 0) scratch->set_card_y_value(START_DAMAGE);
        const int damage = std::max(START_DAMAGE, card->y_value);
        const engine::Vector2 from = centre_of(card);
        for (Card* scratch : scratches) {
            scratch->set_card_y_value(scratch->y_value + DAMAGE_STEP);
            engine::VariantMap format;
            format.set("damage_amount", engine::Variant(std::to_string(scratch->y_value)));
            scratch->set_card_description("CARD_SCRATCH_DESCRIPTION", std::move(format));
        }
        c->deal_damage(damage, from,
                       {[this] { complete(PLAY_EFFECT); }, this, "the Scratch's damage"});
    }
};

// Trump (handy): its value makes its side's score its limit exactly.
class CardEffect161 final : public HandyEffect {
  public:
    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        if (c->score_card)
            card->set_card_value(c->score_card->max_score - c->score + card->card_value);
        complete(SLEEVE_EFFECT);
    }
};

// Official Trump (handy): a chosen value from one to eleven for twice as many chips.
class CardEffect162 final : public HandyEffect {
  public:
    static constexpr int CHIP_COST_MULTIPLIER = 2;

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        card->set_card_value(0);
        recount_scores(c);
        play_handy(c, o, card);
    }

    void enact_sleeve_played_effect(DeckController* c, DeckController*, Card* card) override {
        choose(c, card, ids_from(196, 206), SLEEVE_EFFECT, [this, c, card](const ChoiceItem& pick) {
            const CardList* catalogue = card->services().card_list;
            if (const CardRecord* record =
                    catalogue ? catalogue->find_card(pick.text()) : nullptr) {
                card->set_card_value(record->value);
                c->add_chips(-CHIP_COST_MULTIPLIER * record->value, centre_of(card));
            }
            complete(SLEEVE_EFFECT);
        });
    }
};

// Credit (handy): simply counts its 10; its debt comes at discard.
class CardEffect163 final : public HandyEffect {
  public:
    void enact_sleeve_played_effect(DeckController*, DeckController*, Card*) override {
        complete(SLEEVE_EFFECT);
    }
};

// Calamari Game: its side takes 3, then deals 3.
class CardEffect164 final : public CardEffect {
  public:
    static constexpr int DAMAGE = 3;

    CardEffect164() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        const engine::Vector2 from = centre_of(card);
        c->take_damage(DAMAGE, from,
                       {[this, c, from] {
                            c->deal_damage(DAMAGE, from,
                                           {[this] { complete(PLAY_EFFECT); }, this,
                                            "the Calamari Game's blow"});
                        },
                        this, "the Calamari Game's wound"});
    }
};

// Key: locks or unlocks a card of the other side's play pile.
class CardEffect165 final : public CardEffect {
  public:
    CardEffect165() { effects_list = {std::string(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        choose(
            c, card, choice_list_of(both_play_piles(nullptr, o)), PLAY_EFFECT,
            [this](const ChoiceItem& pick) {
                Card* picked = pick.card();
                if (!picked) {
                    complete(PLAY_EFFECT);
                    return;
                }
                const bool locked = picked->card_locked;
                once(locked ? picked->unlock_animation_completed : picked->lock_animation_completed,
                     this, [this] { complete(PLAY_EFFECT); });
                if (locked)
                    picked->unlock_card();
                else
                    picked->lock_card();
            });
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_145() {
    return std::make_unique<CardEffect145>();
}
std::unique_ptr<CardEffect> make_card_effect_146() {
    return std::make_unique<CardEffect146>();
}
std::unique_ptr<CardEffect> make_card_effect_147() {
    return std::make_unique<CardEffect147>();
}
std::unique_ptr<CardEffect> make_card_effect_148() {
    return std::make_unique<CardEffect148>();
}
std::unique_ptr<CardEffect> make_card_effect_149() {
    return std::make_unique<CardEffect149>();
}
std::unique_ptr<CardEffect> make_card_effect_150() {
    return std::make_unique<CardEffect150>();
}
std::unique_ptr<CardEffect> make_card_effect_152() {
    return std::make_unique<CardEffect152>();
}
std::unique_ptr<CardEffect> make_card_effect_153() {
    return std::make_unique<CardEffect153>();
}
std::unique_ptr<CardEffect> make_card_effect_154() {
    return std::make_unique<CardEffect154>();
}
std::unique_ptr<CardEffect> make_card_effect_155() {
    return std::make_unique<CardEffect155>();
}
std::unique_ptr<CardEffect> make_card_effect_156() {
    return std::make_unique<CardEffect156>();
}
std::unique_ptr<CardEffect> make_card_effect_157() {
    return std::make_unique<CardEffect157>();
}
std::unique_ptr<CardEffect> make_card_effect_158() {
    return std::make_unique<CardEffect158>();
}
std::unique_ptr<CardEffect> make_card_effect_159() {
    return std::make_unique<CardEffect159>();
}
std::unique_ptr<CardEffect> make_card_effect_161() {
    return std::make_unique<CardEffect161>();
}
std::unique_ptr<CardEffect> make_card_effect_162() {
    return std::make_unique<CardEffect162>();
}
std::unique_ptr<CardEffect> make_card_effect_163() {
    return std::make_unique<CardEffect163>();
}
std::unique_ptr<CardEffect> make_card_effect_164() {
    return std::make_unique<CardEffect164>();
}
std::unique_ptr<CardEffect> make_card_effect_165() {
    return std::make_unique<CardEffect165>();
}

}  // namespace game
