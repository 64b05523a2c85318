// Wallet cards: the rounding Pi and Half cards and the Carduus, the Green Card, Insurance, the
// Library card, the Flash card, Cardiovascular Exercise, Lockpicking, the Credit Card Knife, the
// Cardecu and the Transit card. The plain Nothings (one to eleven) have no rules.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/random/random_number_generator.h"
#include "engine/text/translation.h"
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

using engine::ObjectId;

using card_rule_steps::card_of;
using card_rule_steps::kind_name;

// A card's holder is found through the scene tree: it is the parent, if that is a DeckController.
// A null card, or one currently hanging elsewhere, gives null, and the callers below treat that as
// having no holder.
DeckController* holder_of(const Card* card) {
    return card ? dynamic_cast<DeckController*>(card->get_parent()) : nullptr;
}

// --- rounding up ---

constexpr std::string_view ROUND_UP_TO_21 = "ACH_3_020_ROUND_UP_TO_21";

// A card that rounds up when its side stands: while the side's score is below its bust limit,
// the card's value rises by one. A play effect, when given, starts it again at `play_value`.
class RoundingCard : public CardEffect {
  public:
    // The play effect is listed only when there is a start value. Without one, playing the card
    // does not reset it, and what it has gained carries over to later rounds.
    RoundingCard(std::optional<int> play_value, bool marks_21)
        : play_value_(play_value), marks_21_(marks_21) {
        if (play_value_) effects_list.push_back(kind_name(PLAY_EFFECT));
        effects_list.push_back(kind_name(STAND_EFFECT));
    }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (card && play_value_) card->set_card_value(*play_value_);
        // The recount follows the new value, so that the side's score already includes the
        // restarted card.
        if (c) card_rules::recount_scores(c);
        complete(PLAY_EFFECT);
    }
    void enact_stand_effect(DeckController* c, DeckController*, Card* card) override {
        if (c && card) {
            // The score is brought up to date before it is compared, since the decision depends on
            // every card of the side. The limit is the side's own and can differ from 21; 21 is
            // the fallback without a score card.
            card_rules::recount_scores(c);
            const int limit = c->score_card ? c->score_card->max_score : 21;
            // One stand adds at most 1. With a limit of 21, a score of 20 and this card at 3, the
            // card goes to 4 and the score to 21; at 21 or above nothing changes.
            if (c->score < limit) {
                card->set_card_value(card->card_value + 1);
                // The mark looks at the value of this card alone, not at the side's score. Testing
                // for equality makes it fire on the step from 20 to 21 and not on later steps.
                if (marks_21_ && card->card_value == 21) steps::mark_achievement(ROUND_UP_TO_21);
            }
            // This second recount matters when several such cards stand together: if the first
            // lifts the score from 20 to 21, the next one sees 21 and stays as it is.
            card_rules::recount_scores(c);
        }
        complete(STAND_EFFECT);
    }

  private:
    std::optional<int> play_value_;
    bool marks_21_;
};

// The Pi cards start at 3 on every play.
class PiCard : public RoundingCard {
  public:
    // The start value of 3 is set again on every play, so reaching 21 takes eighteen raising
    // stands without a replay in between.
    PiCard() : RoundingCard(3, true) {}
};
class CardEffect192 final : public PiCard {};
class CardEffect193 final : public PiCard {};
class CardEffect194 final : public PiCard {};
class CardEffect195 final : public PiCard {};

// The Half cards start at 0 on every play.
class HalfCard : public RoundingCard {
  public:
    HalfCard() : RoundingCard(0, true) {}
};
class CardEffect207 final : public HalfCard {};
class CardEffect208 final : public HalfCard {};
class CardEffect209 final : public HalfCard {};
class CardEffect210 final : public HalfCard {};

// Carduus: keeps what it has rounded up to for the whole encounter (its reflection is the table
// side's).
class CardEffect220 final : public RoundingCard {
  public:
    // With no start value the card has no play effect, and with the second argument false it never
    // marks the achievement.
    CardEffect220() : RoundingCard(std::nullopt, false) {}
};

// --- piles ---

// Green Card: a card of its side's play or discard pile goes on top of the other side's draw
// pile.
class CardEffect211 final : public CardEffect {
  public:
    CardEffect211() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !o) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // The card itself is already among its side's piles and is skipped, so it cannot send
        // itself away.
        std::vector<Card*> cards;
        for (const std::vector<Card*>* pile : {&c->play_pile, &c->discard_pile})
            for (Card* other : *pile)
                if (other != card) cards.push_back(other);
        choose(c, card, choice_list_of(cards), PLAY_EFFECT, [this, c, o](const ChoiceItem& pick) {
            Card* x = pick.card();
            if (!x) {
                complete(PLAY_EFFECT);
                return;
            }
            // The choice mixes two piles, so the source is worked out from where the card lies
            // when picked. The move has to name the pile that really holds it.
            const bool discarded = DeckController::pile_holds(c->discard_pile, x);
            c->move_card_to_new_pile(
                x, discarded ? DeckController::DISCARD_PILE : DeckController::PLAY_PILE,
                DeckController::OTHER_DRAW_PILE, false, 0,
                {[this, o](Card* moved) {
                     // The card now belongs to the other side's draw pile, so it is o, the
                     // receiver, that holds it out of the scene.
                     if (moved) o->hold_out_of_scene(moved);
                     complete(PLAY_EFFECT);
                 },
                 this, "card 211: the card's way onto the other draw pile"});
        });
    }
};

// Library card: borrows a card of the other side's draw pile into its side's draw pile; every
// discard of that card costs its side chips for the rest of the encounter.
class CardEffect213 final : public CardEffect {
  public:
    static constexpr int CHARGE = 5;
    CardEffect213() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        // The lock comes before the checks, so the card is locked even when the other side has
        // nothing to lend.
        if (card) card->lock_card();
        if (!c || !o || !card || o->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        // The choice and the move both take time, so the Library card is carried through them by
        // id and looked up at each use. The borrowing goes on if it has disappeared; only its
        // description is then left unchanged.
        const ObjectId library = card->get_instance_id();
        choose(
            c, card, choice_list_of(o->draw_pile), PLAY_EFFECT,
            [this, c, o, library](const ChoiceItem& pick) {
                Card* x = pick.card();
                if (!x) {
                    complete(PLAY_EFFECT);
                    return;
                }
                if (Card* card = card_of(library))
                    steps::describe_with_card_name(*card, "CARD_LIBRARY_DESCRIPTION",
                                                   "CARD_LIBRARY_BORROW_DESCRIPTION", x->card_id);
                // The charge is tied to the borrowed card itself, not to a pile, so it follows
                // that card wherever it goes. It is linked before the move starts, while x is
                // known to be at hand.
                link_charge(*c, *x, card_of(library));
                o->move_card_to_new_pile(x, DeckController::DRAW_PILE,
                                         DeckController::OTHER_DRAW_PILE, false, -1,
                                         {[this, c](Card* moved) {
                                              // The marking is put on once the card has arrived,
                                              // and its new side c then holds it out of the scene.
                                              // A move that reports no card skips both and still
                                              // completes.
                                              if (moved) {
                                                  moved->set_card_marking("213");
                                                  c->hold_out_of_scene(moved);
                                              }
                                              complete(PLAY_EFFECT);
                                          },
                                          this, "card 213: the borrowed card's way over"});
            },
            true);
    }

    // The charge: owned by the paying side, so it ends with the encounter (or with the borrowed
    // card). Its chips fly to the Library card's centre; the card is looked up at each charge and
    // never called once freed: they fly to where it was when it left the scene.
    static void link_charge(DeckController& payer, Card& borrowed, Card* library_card) {
        // Both handlers outlive this function and need the same last known place, hence the shared
        // pointer. One handler writes it as the Library card leaves the tree, the other refreshes
        // it while the card exists and reads it afterwards.
        auto where = std::make_shared<engine::Vector2>(card_rules::centre_of(library_card));
        const ObjectId library = library_card ? library_card->get_instance_id() : ObjectId{};
        if (library_card)
            library_card->tree_exiting.connect(
                [where, library_card] { *where = card_rules::centre_of(library_card); }, &payer);
        // The handler stays connected after it fires, so every discard costs 5 chips: three
        // discards cost 15. Passing the payer as the connection's owner keeps the captured
        // reference from being used after the payer is gone.
        borrowed.card_discarded.connect(
            [&payer, library, where] {
                if (const Card* card = card_of(library)) *where = card_rules::centre_of(card);
                payer.add_chips(-CHARGE, *where);
            },
            &payer);
    }
};

// Transit: the clicker picks a card of the holder's draw pile, which goes to the other side's
// draw pile; then the Transit is discarded unless it is locked.
class CardEffect221 final : public CardEffect {
  public:
    CardEffect221() {
        effects_list = {kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        // The flag is down while the choice and the moves run, so a second click cannot start
        // another round. Each way out of this effect has to raise it again.
        can_be_clicked = false;
        DeckController* w = holder_of(card);
        // A null card also yields a null w, so past this check the card can be used without a test
        // of its own.
        if (!c || !w || w->draw_pile.empty()) {
            can_be_clicked = true;
            no_valid_target(card, CLICKED_EFFECT);
            return;
        }
        const ObjectId transit = card->get_instance_id();
        choose(
            c, card, choice_list_of(w->draw_pile), CLICKED_EFFECT,
            [this, w, transit](const ChoiceItem& pick) {
                Card* x = pick.card();
                // The pile is checked again at the pick, because the card may have left the draw
                // pile while the choice was open. In that case nothing is sent, but the Transit
                // still goes through finish().
                if (!x || !DeckController::pile_holds(w->draw_pile, x)) {
                    finish(w, card_of(transit));
                    return;
                }
                w->move_card_to_new_pile(x, DeckController::DRAW_PILE,
                                         DeckController::OTHER_DRAW_PILE, false, -1,
                                         {[this, w, transit](Card* moved) {
                                              if (moved && w->other_player)
                                                  w->other_player->hold_out_of_scene(moved);
                                              finish(w, card_of(transit));
                                          },
                                          this, "card 221: the sent card's way over"});
            },
            true);
        // When choose() returns with no call pending, no callback is left that would reach
        // finish(), so the flag is raised here.
        if (pending_calls(CLICKED_EFFECT) == 0) can_be_clicked = true;
    }

  private:
    // Common end of the exploit, whether or not a card was sent. A Transit that is gone, locked or
    // no longer in the holder's play pile is not discarded, and the effect ends at once.
    void finish(DeckController* w, Card* card) {
        if (!card || card->card_locked || !DeckController::pile_holds(w->play_pile, card)) {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
            return;
        }
        // The wait is set up before the discard begins, so the end of the movement cannot be
        // missed. Only then does the card become clickable again and the effect complete.
        card->movement_handler->movement_completed.wait(
            [this](Card*) {
                can_be_clicked = true;
                complete(CLICKED_EFFECT);
            },
            card, "card 221: its way to the discard pile");
        w->discard_cards({card});
    }
};

// --- exploits ---

// Insurance: its holder pays 21 chips to burn its latest card, and the Insurance burns too.
class CardEffect212 final : public CardEffect {
  public:
    static constexpr int PRICE = 21;
    CardEffect212() {
        effects_list = {kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card);
        if (!w) {
            complete(CLICKED_EFFECT);
            return;
        }
        // The price is taken first and without a look at the holder's chips. It is paid even when
        // the Insurance is the latest card and burns alone.
        w->add_chips(-PRICE, card_rules::centre_of(card));
        const ObjectId insurance = card->get_instance_id();
        // The lambda captures by value because it may run after this method has returned, as the
        // follow-up of the first burn. The Insurance is looked up by id at that moment.
        auto burn_insurance = [this, w, insurance] {
            w->burn_card(card_of(insurance),
                         {[this] { complete(CLICKED_EFFECT); }, this, "card 212: its own burn"});
        };
        // The back of the play pile is the latest card. If it is another card, it burns first and
        // the Insurance after it; if it is the Insurance, only that one burn takes place. Both
        // ways complete the effect once, after the Insurance's burn.
        if (!w->play_pile.empty() && w->play_pile.back() != card) {
            w->burn_card(w->play_pile.back(),
                         {burn_insurance, this, "card 212: the burn of the latest card"});
            return;
        }
        burn_insurance();
    }
};

// Flash card: a hidden number from 1 to 10; exploited, the card is worth it.
class CardEffect214 final : public CardEffect {
  public:
    CardEffect214() { effects_list = {kind_name(PLAY_EFFECT), kind_name(CLICKED_EFFECT)}; }
    int hidden_number = 1;

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (card) {
            card->remove_art_overlays();
            // The remembered sprite is among the overlays just removed. Forgetting its id makes
            // show() build a new one instead of setting a frame on the old.
            overlay_ = {};
            can_be_clicked = true;
            // The remainder by 10 plus 1 gives 1 to 10, and 1 without a side. The number stays in
            // the effect, while the card is worth 0 until it is exploited.
            hidden_number = c ? static_cast<int>(c->action_rng().randi() % 10U) + 1 : 1;
            show(*card, hidden_number - 1);
            card->set_card_value(0);
            const CardServices& s = card->services();
            card->set_card_description(
                s.tr("CARD_FLASH_DESCRIPTION") + "\n\n" +
                engine::format_named(s.tr("CARD_FLASH_VALUE_DESCRIPTION"),
                                     {{"number_selected", std::to_string(hidden_number)}}));
        }
        complete(PLAY_EFFECT);
    }
    void enact_clicked_effect(DeckController*, DeckController*, Card* card) override {
        if (can_be_clicked && card) {
            can_be_clicked = false;
            card->set_card_value(hidden_number);
            // The revealed frames lie ten after the hidden ones. A 7 is shown as frame 6 when
            // played and as frame 16 once exploited, so the two offsets, -1 and +9, belong
            // together.
            show(*card, hidden_number + 9);
        }
        complete(CLICKED_EFFECT);
    }

  private:
    static constexpr engine::Vector2 kPlace{12, 22};
    void show(Card& card, int frame) {
        // An overlay that still exists just gets another frame, so the exploit does not stack a
        // second sprite on the first. It is kept by id because the card owns the sprite and can
        // remove it.
        if (auto* sprite = engine::object_from_id_as<engine::Sprite>(overlay_)) {
            sprite->set_frame(frame);
            return;
        }
        engine::Sprite* sprite = steps::add_sheet_overlay(
            card, overlay::FLASH_SHEET, overlay::FLASH_FRAMES_PER_ROW, 2, frame, kPlace);
        overlay_ = sprite ? sprite->get_instance_id() : ObjectId{};
    }
    ObjectId overlay_;
};

// Lockpicking: unlocks every locked card in play, its side's first, and sends each to its
// holder's discard pile.
class CardEffect216 final : public CardEffect {
  public:
    CardEffect216() {
        effects_list = {kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_clicked_effect(DeckController* c, DeckController* o, Card* card) override {
        // The locked cards are listed before the first one moves, since each move changes the play
        // piles being walked. Ids are stored because the moves take time and a listed card may
        // vanish before its turn.
        std::vector<ObjectId> locked;
        for (DeckController* side : {c, o})
            if (side)
                for (const Card* target : side->play_pile)
                    if (target->card_locked) locked.push_back(target->get_instance_id());
        if (locked.empty()) {
            no_valid_target(card, CLICKED_EFFECT);
            return;
        }
        pick_next(std::move(locked), 0);
    }

  private:
    void pick_next(std::vector<ObjectId> locked, size_t k) {
        // One card is moved per call, and its arrival calls this method again with the next index.
        // Cards that are gone or no longer in play are skipped. For A, B, C with B gone: A moves,
        // the call with k = 1 passes over B and moves C, and the call with k = 3 finds the end and
        // completes.
        for (; k < locked.size(); ++k) {
            Card* target = card_of(locked[k]);
            DeckController* holder = holder_of(target);
            if (!holder || !DeckController::pile_holds(holder->play_pile, target)) continue;
            // The lock is taken off before the card is sent to the discard pile, so it arrives
            // there unlocked.
            target->unlock_card();
            holder->move_card_to_new_pile(
                target, DeckController::PLAY_PILE, DeckController::DISCARD_PILE, false, -1,
                {[this, locked = std::move(locked), k](Card*) mutable {
                     pick_next(std::move(locked), k + 1);
                 },
                 this, "card 216: an unlocked card's way to the discard pile"});
            return;
        }
        complete(CLICKED_EFFECT);
    }
};

// Credit Card Knife: each exploit costs the clicker five chips more than the last and has the
// holder deal 5 damage.
class CardEffect217 final : public CardEffect {
  public:
    static constexpr int COST_STEP = 5;
    static constexpr int DAMAGE = 5;
    CardEffect217() {
        effects_list = {kind_name(CARD_INSTANCED_EFFECT), kind_name(CLICKED_EFFECT)};
        can_be_clicked = true;
    }

    void enact_card_instanced_effect(Card& card) override { describe(card); }
    void enact_clicked_effect(DeckController* c, DeckController*, Card* card) override {
        can_be_clicked = false;
        DeckController* w = holder_of(card);
        if (!card || !c || !w) {
            can_be_clicked = true;
            complete(CLICKED_EFFECT);
            return;
        }
        // y_value counts the exploits so far and is raised before the charge. The first exploit
        // costs 5, the second 10, the third 15, which makes 30 in all.
        card->set_card_y_value(card->y_value + 1);
        describe(*card);
        // The one who clicked pays, but the damage below is dealt by the holder; the two can be
        // different sides.
        c->add_chips(-card->y_value * COST_STEP, card_rules::centre_of(card));
        w->deal_damage(DAMAGE, card_rules::centre_of(card),
                       {[this] {
                            can_be_clicked = true;
                            complete(CLICKED_EFFECT);
                        },
                        this, "card 217: its damage"});
    }

  private:
    // The text names the price of the next exploit, hence the + 1: a new card with y_value 0 shows
    // 5, and after one exploit it shows 10. It has to be rewritten whenever y_value changes.
    static void describe(Card& card) {
        engine::VariantMap format;
        format.set("chip_cost", engine::Variant(std::to_string((card.y_value + 1) * COST_STEP)));
        card.set_card_description("CARD_CREDIT_CARD_KNIFE_DESCRIPTION", std::move(format));
    }
};

// --- vitals ---

// Cardiovascular Exercise: 2 damage to its own side, then 5 shield.
class CardEffect215 final : public CardEffect {
  public:
    static constexpr int DAMAGE = 2;
    static constexpr int SHIELD = 5;
    CardEffect215() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        const ObjectId exercise = card->get_instance_id();
        // The shield is given in the callback, after the damage is done, so these 5 points play no
        // part in the 2 damage. shieldpoints is read there too, so a change made in the meantime
        // is kept.
        c->take_damage(DAMAGE, card_rules::centre_of(card),
                       {[this, c, exercise] {
                            // Only the player's side earns the mark. The shield and the completion
                            // follow even when the damage has brought the side to 0.
                            if (c->hitpoints <= 0 && c->is_player())
                                steps::mark_achievement("ACH_3_110_DEATH_BY_EXERCISE");
                            const Card* card = card_of(exercise);
                            c->set_spade_shield(c->shieldpoints + SHIELD,
                                                card_rules::centre_of(card));
                            complete(PLAY_EFFECT);
                        },
                        this, "card 215: its damage"});
    }
};

// Cardecu: 25 chips.
class CardEffect218 final : public CardEffect {
  public:
    static constexpr int CHIPS = 25;
    CardEffect218() { effects_list = {kind_name(PLAY_EFFECT)}; }

    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        // Without a side no chips are paid, yet the effect still completes.
        if (c) c->add_chips(CHIPS, card_rules::centre_of(card));
        complete(PLAY_EFFECT);
    }
};

}  // namespace

// The id is pasted into both names, so 192 gives make_card_effect_192(), which returns a
// CardEffect192. The factories stand outside the unnamed namespace so that other sources can link
// to them, while the classes stay private to this one.
#define HITSTAND_CARD_EFFECT_FACTORY(id)                  \
    std::unique_ptr<CardEffect> make_card_effect_##id() { \
        return std::make_unique<CardEffect##id>();        \
    }
// A further card needs its class above and a line in this list; an id without a class of that name
// does not compile.
HITSTAND_CARD_EFFECT_FACTORY(192)
HITSTAND_CARD_EFFECT_FACTORY(193)
HITSTAND_CARD_EFFECT_FACTORY(194)
HITSTAND_CARD_EFFECT_FACTORY(195)
HITSTAND_CARD_EFFECT_FACTORY(207)
HITSTAND_CARD_EFFECT_FACTORY(208)
HITSTAND_CARD_EFFECT_FACTORY(209)
HITSTAND_CARD_EFFECT_FACTORY(210)
HITSTAND_CARD_EFFECT_FACTORY(211)
HITSTAND_CARD_EFFECT_FACTORY(212)
HITSTAND_CARD_EFFECT_FACTORY(213)
HITSTAND_CARD_EFFECT_FACTORY(214)
HITSTAND_CARD_EFFECT_FACTORY(215)
HITSTAND_CARD_EFFECT_FACTORY(216)
HITSTAND_CARD_EFFECT_FACTORY(217)
HITSTAND_CARD_EFFECT_FACTORY(218)
HITSTAND_CARD_EFFECT_FACTORY(220)
HITSTAND_CARD_EFFECT_FACTORY(221)
#undef HITSTAND_CARD_EFFECT_FACTORY

}  // namespace game
