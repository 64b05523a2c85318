// Tickets and papers: Get Out of Jail Free, the Gravecard, Memory, Rules, the Scratchcard, Time,
// the Hall Pass and the Business Card. The Action Card and the four plain Ones have no rules.

#include <memory>
#include <string>
#include <utility>

#include "engine/random/random_number_generator.h"
#include "game/catalogue/card_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_overlay_assets.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/card_rule_steps.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/score_card.h"
#include "game/widgets/card.h"

namespace game {

namespace {

namespace overlay = card_overlay_assets;
namespace steps = card_rule_steps;

using card_rule_steps::kind_name;

// Get Out of Jail Free: handy; from the hand it takes the value that levels its side's score
// with the other side's.
class CardEffect167 final : public CardEffect {
  public:
    // effects_list names the kinds of effect the card answers to. Each handler has to end its
    // kind, by complete(), by no_valid_target() or through a helper such as play_handy that is
    // given the job. The classes below keep the same pairing, so a kind added to the list needs an
    // enact method that ends it.
    CardEffect167() { effects_list = {kind_name(PLAY_EFFECT), kind_name(SLEEVE_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        play_handy(c, o, card);
    }
    void enact_sleeve_played_effect(DeckController* c, DeckController* o, Card* card) override {
        if (c && o && card) {
            // The card counts as 0 during the recount, so c->score holds what the rest of the side
            // is worth. With the other side at 18 and the rest at 12 the card becomes 6. With the
            // other side at 9 it becomes -3, as the difference is not clamped.
            card->set_card_value(0);
            card_rules::recount_scores(c);
            card->set_card_value(o->score - c->score);
        }
        // A missing side or card leaves the value alone but still ends the effect.
        complete(SLEEVE_EFFECT);
    }
};

// Gravecard: rolls 6 to 10 on every play; exploited once, it becomes the Card-aver worth 1 to 5.
class CardEffect168 final : public CardEffect {
  public:
    CardEffect168() {
        effects_list = {kind_name(PLAY_EFFECT), kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (card) {
            // The overlays of an earlier play or exploit go first, so that the new number is not
            // drawn together with the old pictures.
            card->remove_art_overlays();
            can_be_clicked = true;
            // n runs from 1 to 5 and is used twice: n - 1 picks frame 0 to 4 and n + 5 gives the
            // value 6 to 10. A roll of 3 shows frame 2 and makes the card worth 8, so picture and
            // value have to shift together.
            const int n = roll(c);
            steps::add_sheet_overlay(*card, overlay::GRAVECARD_NUMBERS,
                                     overlay::GRAVECARD_NUMBER_FRAMES, 1, n - 1, kNumberPlace);
            card->set_card_value(n + 5);
            card->set_card_name("CARD_GRAVECARD_NAME");
        }
        complete(PLAY_EFFECT);
    }
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        // The flag allows one exploit per play: it is cleared here and set again by the next play.
        // A click that finds it cleared changes nothing but still completes.
        if (can_be_clicked && card) {
            can_be_clicked = false;
            const int m = roll(c);
            card->set_card_value(m);
            card->set_card_name("CARD_CARD-AVER_NAME");
            // The same m sets the value, the animation's name and its pictures. With m = 4 the
            // card is worth 4 and plays "hand4", so what is shown agrees with what counts.
            play_once(*card, "hand" + std::to_string(m), [m](const std::string&, int frame) {
                return overlay::gravecard_hand(m, frame);
            });
            play_once(*card, "default", [](const std::string&, int frame) {
                return overlay::gravecard_ground(frame);
            });
        }
        complete(CLICKED_EFFECT);
    }

  private:
    static constexpr engine::Vector2 kNumberPlace{21, 12};
    static constexpr engine::Vector2 kAnimationPlace{6, 46};
    static constexpr double kAnimationSpeed = 2.5;

    // The remainder by 5 gives 0 to 4, and adding 1 gives 1 to 5: a draw of 13 leaves 3 and
    // returns 4. Without a side no number is drawn and the result is 1.
    static int roll(DeckController* side) {
        return side ? static_cast<int>(side->action_rng().randi() % 5U) + 1 : 1;
    }
    // Each call adds a new sprite that knows just the one animation, so the hand and the ground
    // run side by side as two overlays. The speed scale multiplies the frame rate handed to the
    // builder.
    static void play_once(Card& card, const std::string& animation,
                          const std::function<std::string(const std::string&, int)>& path) {
        engine::AnimatedSprite* sprite =
            steps::add_animated_overlay(card, {animation}, overlay::GRAVECARD_ANIMATION_FRAMES,
                                        overlay::GRAVECARD_ANIMATION_FPS, path, kAnimationPlace);
        sprite->set_speed_scale(kAnimationSpeed);
        sprite->play(animation);
    }
};

// Memory: remembers one of its side's cards at its first play; every stand adds a copy of it to
// the side's draw pile.
class CardEffect169 final : public CardEffect {
  public:
    CardEffect169() { effects_list = {kind_name(PLAY_EFFECT), kind_name(STAND_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // linked_card_id also marks that the memory is taken: later plays end at once and keep the
        // first pick. A choice that ends without a card leaves it empty, so the next play asks
        // again.
        if (!c || !card || card->linked_card_id) {
            complete(PLAY_EFFECT);
            return;
        }
        // The choice covers the draw, play, discard and sleeve piles in that order. This card is
        // left out so that it cannot remember itself.
        std::vector<Card*> cards;
        for (const std::vector<Card*>* pile :
             {&c->draw_pile, &c->play_pile, &c->discard_pile, &c->sleeve_pile})
            for (Card* other : *pile)
                if (other != card) cards.push_back(other);
        // The answer may come after the card has been freed, so the callback keeps its instance id
        // and looks it up again instead of holding the pointer.
        const engine::ObjectId memory = card->get_instance_id();
        choose(
            c, card, choice_list_of(cards), PLAY_EFFECT,
            [this, memory](const ChoiceItem& pick) {
                Card* card = engine::object_from_id_as<Card>(memory);
                const Card* chosen = pick.card();
                if (card && chosen) {
                    // What is remembered is the chosen card's id, not the card object, so copies
                    // can still be made after the original has left the piles.
                    card->set_card_linked_card_id(chosen->card_id);
                    steps::describe_with_card_name(*card, "CARD_MEMORY_DESCRIPTION",
                                                   "CARD_MEMORY_REMEMBER_DESCRIPTION",
                                                   chosen->card_id);
                }
                complete(PLAY_EFFECT);
            },
            true);
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        // Until a card is remembered there is nothing to copy and the stand ends at once.
        // Afterwards each stand makes one more card, three stands making three, and completes when
        // the new card is reported back.
        if (!c || !card || !card->linked_card_id) {
            complete(STAND_EFFECT);
            return;
        }
        create_into_draw_pile(
            c, *card->linked_card_id, steps::one_slot_right_of(*c, *card), false, "169", {},
            [this](Card*) { complete(STAND_EFFECT); },
            "card 169: its copy's way into the draw pile");
    }
};

// Rules: its side picks a bust limit of 20 or 22 for itself or for the other side.
class CardEffect170 final : public CardEffect {
  public:
    CardEffect170() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        choose_action(c, card, {"player_20", "player_22", "opponent_20", "opponent_22"},
                      PLAY_EFFECT, [this, c, o](const ChoiceItem& pick) {
                          // The action is read from both ends: the prefix names the side as seen
                          // by the one playing the card, the last two characters name the limit.
                          // "opponent_20" lacks "player_", so it means o, and its ending gives 20.
                          // Every other ending counts as 22, so a further limit needs a case here
                          // as well as an entry in the list.
                          const std::string& action = pick.text();
                          DeckController* side = action.rfind("player_", 0) == 0 ? c : o;
                          const int limit =
                              action.size() >= 2 && action.substr(action.size() - 2) == "20" ? 20
                                                                                             : 22;
                          // A side without a score card keeps its limit, though the choice is
                          // spent. The second argument is c even when the limit changed is the
                          // other side's.
                          if (side && side->score_card)
                              side->score_card->change_max_score(limit, c);
                          complete(PLAY_EFFECT);
                      });
    }
};

// Scratchcard: scratch one to three fields, each 1 to 9; the sum is its value and its side's
// chips.
class CardEffect171 final : public CardEffect {
  public:
    CardEffect171() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // Value and old numbers are cleared before the choice opens, so a replayed card does not
        // carry its last result while the player decides.
        if (card) {
            card->card_value = 0;
            card->remove_art_overlays();
        }
        const engine::ObjectId scratchcard = card ? card->get_instance_id() : engine::ObjectId{};
        choose_action(
            c, card, {1, 2, 3}, PLAY_EFFECT, [this, c, scratchcard](const ChoiceItem& pick) {
                Card* card = engine::object_from_id_as<Card>(scratchcard);
                int sum = 0;
                // Each scratched field gets its own roll, and the bound of 3 matches the places in
                // kSpots. Picking 2 and rolling 4 and 9 draws frames 3 and 8 on the first two
                // spots and gives 13, used for both the value and the chips. The sum can reach 27.
                for (int k = 0; k < pick.number() && k < 3; ++k) {
                    const int d = static_cast<int>(c->action_rng().randi_range(1, 9));
                    sum += d;
                    if (card)
                        steps::add_sheet_overlay(*card, overlay::SCRATCH_NUMBERS, 1,
                                                 overlay::SCRATCH_NUMBER_FRAMES, d - 1, kSpots[k]);
                }
                if (card) card->set_card_value(sum);
                c->add_chips(sum, card_rules::centre_of(card));
                complete(PLAY_EFFECT);
            });
    }

  private:
    static constexpr engine::Vector2 kSpots[3] = {{9, 38}, {23, 38}, {37, 38}};
};

// Time: exploited while its holder's play pile holds a 9 or a 5, it pays its holder chips.
class CardEffect172 final : public CardEffect {
  public:
    CardEffect172() {
        effects_list = {kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    // Whether the pile holds a card of value 9 or 5 (the condition the player's wait sets
    // can_be_clicked from).
    static bool pile_holds_nine_or_five(const std::vector<Card*>& pile) {
        // The current card_value is tested, so a card whose value was changed to 9 or 5 counts and
        // one changed away from them does not. An empty pile gives false.
        for (const Card* card : pile)
            if (card->card_value == 9 || card->card_value == 5) return true;
        return false;
    }

    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        can_be_clicked = false;
        // The chips go to the side the card hangs under, whoever clicked, which is why both side
        // arguments are ignored. The pile is tested again at the click instead of relying on
        // can_be_clicked alone.
        auto* holder = card ? dynamic_cast<DeckController*>(card->get_parent()) : nullptr;
        if (holder && pile_holds_nine_or_five(holder->play_pile))
            holder->add_chips(CardParameters::TIME_CARD_CHIP_AMOUNT, card_rules::centre_of(card));
        // Being set again within the same call, the flag lets the card be exploited repeatedly,
        // each click paying while the condition holds.
        can_be_clicked = true;
        complete(CLICKED_EFFECT);
    }
};

// Hall Pass: a look at the top cards of its side's draw pile.
class CardEffect173 final : public CardEffect {
  public:
    CardEffect173() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // The effect ends in the callback, not on return, so the kind handed to foresee and the
        // kind completed have to be the same.
        foresee(c, card, CardParameters::HALL_PASS_FORESIGHT_COUNT, PLAY_EFFECT,
                [this] { complete(PLAY_EFFECT); });
    }
};

// Business Card: trades places with a card of the other side's play pile.
class CardEffect174 final : public CardEffect {
  public:
    CardEffect174() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !o) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // The list is reversed so that the card played last is offered first: a pile of A, B, C is
        // offered as C, B, A.
        const std::vector<Card*> last_first(o->play_pile.rbegin(), o->play_pile.rend());
        const engine::ObjectId business = card ? card->get_instance_id() : engine::ObjectId{};
        choose(c, card, choice_list_of(last_first), PLAY_EFFECT,
               [this, c, o, business](const ChoiceItem& pick) {
                   const engine::ObjectId picked =
                       pick.card() ? pick.card()->get_instance_id() : engine::ObjectId{};
                   // The trade is two moves in a row, the second started by the arrival of the
                   // first. OTHER_PLAY_PILE is relative to the side that moves: c's call sends
                   // this card to o's pile, o's call sends the picked card to c's. The effect
                   // completes after the second arrival.
                   c->move_card_to_new_pile(
                       engine::object_from_id_as<Card>(business), DeckController::PLAY_PILE,
                       DeckController::OTHER_PLAY_PILE, true, -1,
                       {[this, o, picked](Card*) {
                            // The picked card is looked up by id because the first move takes
                            // time. If it is gone by then, the trade stops with one card moved and
                            // the effect still ends.
                            Card* x = engine::object_from_id_as<Card>(picked);
                            if (!x) {
                                complete(PLAY_EFFECT);
                                return;
                            }
                            o->move_card_to_new_pile(
                                x, DeckController::PLAY_PILE, DeckController::OTHER_PLAY_PILE, true,
                                -1,
                                {[this](Card*) { complete(PLAY_EFFECT); }, this,
                                 "card 174: the traded card's way over"});
                        },
                        this, "card 174: its own way over"});
               });
    }
};

}  // namespace

// Every call makes a new effect object. Effects hold state of their own, such as can_be_clicked,
// so one object must not serve two cards.
std::unique_ptr<CardEffect> make_card_effect_167() {
    return std::make_unique<CardEffect167>();
}
std::unique_ptr<CardEffect> make_card_effect_168() {
    return std::make_unique<CardEffect168>();
}
std::unique_ptr<CardEffect> make_card_effect_169() {
    return std::make_unique<CardEffect169>();
}
std::unique_ptr<CardEffect> make_card_effect_170() {
    return std::make_unique<CardEffect170>();
}
std::unique_ptr<CardEffect> make_card_effect_171() {
    return std::make_unique<CardEffect171>();
}
std::unique_ptr<CardEffect> make_card_effect_172() {
    return std::make_unique<CardEffect172>();
}
std::unique_ptr<CardEffect> make_card_effect_173() {
    return std::make_unique<CardEffect173>();
}
std::unique_ptr<CardEffect> make_card_effect_174() {
    return std::make_unique<CardEffect174>();
}

}  // namespace game
