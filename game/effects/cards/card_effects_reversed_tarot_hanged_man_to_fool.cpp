// The reversed tarot cards from the reversed Hanged Man ("285") to the reversed Fool ("295"),
// each the twin of the upright card 151 lower. The reversed Devil ("288") locks itself on play;
// its damage at a tied round is the round comparison's rule. The reversed Moon and World share
// their effect classes with the upright ones (tarot_effect.cpp).

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/sprite.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/card_parameters.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/tarot_effect.h"
#include "game/encounter/choice_item.h"
#include "game/encounter/deck_controller.h"
#include "game/widgets/card.h"
#include "game/widgets/deck_display.h"

namespace game {

namespace {

using engine::Vector2;

// The reversed Hanged Man: a picked card of the discard pile burns, then another picked one goes
// back into the draw pile.
class CardEffect285 final : public TarotEffect {
  public:
    CardEffect285() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c) {
            complete(PLAY_EFFECT);
            return;
        }
        choose(c, card, choice_list_of(c->discard_pile), PLAY_EFFECT,
               [this, c, card](const ChoiceItem& pick) {
                   Card* chosen = pick.card();
                   if (!chosen) {
                       complete(PLAY_EFFECT);
                       return;
                   }
                   c->burn_card(chosen, {[this, c, card] { return_one(c, card); }, this,
                                         "card 285: its burn"});
               });
    }

  private:
    // The overlay asks for the choosing state itself when it opens, after the first pick's
    // close, so the second prompt needs no request of its own.
    void return_one(DeckController* c, Card* card) {
        choose(c, card, choice_list_of(c->discard_pile), PLAY_EFFECT,
               [this, c](const ChoiceItem& pick) {
                   Card* chosen = pick.card();
                   if (!chosen || !DeckController::pile_holds(c->discard_pile, chosen)) {
                       complete(PLAY_EFFECT);
                       return;
                   }
                   c->move_card_to_new_pile(
                       chosen, DeckController::DISCARD_PILE, DeckController::DRAW_PILE, false, -1,
                       {[this, c](Card* moved) {
                            if (moved && DeckController::pile_holds(c->draw_pile, moved))
                                c->hold_out_of_scene(moved);
                            complete(PLAY_EFFECT);
                        },
                        this, "card 285: its returned card"});
               });
    }
};

// A picture copy of a draw-pile display: its visible pictures as they stand, in drawing order.
void copy_pictures(const engine::Node& from, engine::Node2D& into, Vector2 offset) {
    for (engine::Node* child : from.get_children()) {
        const auto* item = dynamic_cast<const engine::Node2D*>(child);
        if (!item || !item->is_visible()) continue;
        const Vector2 at = offset + item->get_position();
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(item)) {
            auto* copy = into.make_child<engine::Sprite>(sprite->get_name());
            copy->set_texture(sprite->get_texture());
            copy->set_centered(sprite->is_centered());
            copy->set_region_enabled(sprite->is_region_enabled());
            copy->set_region_rect(sprite->get_region_rect());
            copy->set_hframes(sprite->get_hframes());
            copy->set_vframes(sprite->get_vframes());
            copy->set_frame(sprite->get_frame());
            copy->set_position(at);
            copy->set_scale(sprite->get_scale());
            copy->set_modulate(sprite->get_modulate());
        }
        copy_pictures(*child, into, at);
    }
}

// The reversed Death: every card of the draw pile gets a copy in it.
class CardEffect286 final : public TarotEffect {
  public:
    static constexpr double FLOURISH_SIDEWAYS = 45;
    static constexpr double FLOURISH_UP = 15;

    CardEffect286() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card || c->draw_pile.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        const Vector2 at = card->get_global_position();
        for (Card* original : std::vector<Card*>(c->draw_pile)) {
            std::unique_ptr<Card> made = c->instance_new_card(original->card_id);
            if (!made) continue;
            Card* copy = c->add_child(std::move(made));
            copy->set_global_position(at);
            c->hold_out_of_scene(copy);
            c->add_card_to_draw_pile_at_random_position(copy);
            copy->set_card_origin("286");
        }
        flourish(*c);
    }

  private:
    // The draw pile's picture hops aside and back.
    void flourish(DeckController& c) {
        if (!c.draw_display) {
            complete(PLAY_EFFECT);
            return;
        }
        auto* picture = c.add_child(std::make_unique<engine::Node2D>("DeckDisplayFlourish"));
        copy_pictures(*c.draw_display, *picture, {});
        const Vector2 home = c.draw_display->get_position();
        picture->set_position(home);
        const Vector2 aside =
            home + Vector2(c.is_player() ? FLOURISH_SIDEWAYS : -FLOURISH_SIDEWAYS, -FLOURISH_UP);
        const double time = c.card_services().system_parameters
                                ? c.card_services().system_parameters->MOVEMENT_TIME_LONG_SWEEPING
                                : SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING;
        auto tween = engine::create_tween(*picture);
        tween->set_trans(engine::TransitionType::Back).set_ease(engine::EaseType::InOut);
        for (const Vector2 target : {aside, home})
            tween->tween_property([picture] { return picture->get_position(); },
                                  [picture](Vector2 p) { picture->set_position(p); }, target, time);
        once(
            tween->finished,
            [this, picture, side = &c] {
                engine::free_later(side->remove_child(picture));
                complete(PLAY_EFFECT);
            },
            "card 286: its flourish");
    }
};

// The reversed Temperance: damage while the side holds few chips.
class CardEffect287 final : public TarotEffect {
  public:
    CardEffect287() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(PLAY_EFFECT);
            return;
        }
        if (c->chips >= CardParameters::REVERSED_TEMPERANCE_CHIP_AMOUNT) {
            card->show_custom_error("CARD_REVERSED_TEMPERANCE_CUSTOM_ERROR_TEXT");
            complete(PLAY_EFFECT);
            return;
        }
        c->deal_damage(CardParameters::REVERSED_TEMPERANCE_DAMAGE_AMOUNT,
                       card_rules::centre_of(card),
                       {[this] { complete(PLAY_EFFECT); }, this, "card 287: its damage"});
    }
};

// The reversed Devil: lock on play, so that it stays for every tied round.
class CardEffect288 final : public TarotEffect {
  public:
    CardEffect288() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController*, DeckController*, Card* card) override {
        lock_on_play(card);
    }
};

// The reversed Tower: the card that comes into play right after it is locked.
class CardEffect289 final : public TarotEffect {
  public:
    CardEffect289() { effects_list = {std::string(ANOTHER_CARD_DRAWN_EFFECT)}; }

    // The card being locked, while its lock closes.
    Card* card_being_locked = nullptr;

    void enact_another_card_drawn_effect(DeckController* c, DeckController*, Card* card,
                                         Card* newly_played_card) override {
        if (!c || !card || !newly_played_card || newly_played_card == card ||
            newly_played_card->card_locked || !right_after(c->play_pile, card, newly_played_card)) {
            complete(ANOTHER_CARD_DRAWN_EFFECT);
            return;
        }
        card_being_locked = newly_played_card;
        lock_then(
            newly_played_card,
            [this] {
                card_being_locked = nullptr;
                complete(ANOTHER_CARD_DRAWN_EFFECT);
            },
            "card 289: its lock of the next card");
    }

  private:
    static bool right_after(const std::vector<Card*>& pile, const Card* card, const Card* next) {
        for (size_t i = 0; i + 1 < pile.size(); ++i)
            if (pile[i] == card) return pile[i + 1] == next;
        return false;
    }
};

// The reversed Star: damage taken gives a heal.
class CardEffect290 final : public TarotEffect {
  public:
    CardEffect290() { effects_list = {std::string(ON_DAMAGE_TAKEN_EFFECT)}; }
    void enact_on_damage_taken_effect(DeckController* c, DeckController*, Card* card) override {
        if (!c || !card) {
            complete(ON_DAMAGE_TAKEN_EFFECT);
            return;
        }
        c->heal(CardParameters::REVERSED_STAR_HEAL_AMOUNT, card_rules::centre_of(card),
                {[this] { complete(ON_DAMAGE_TAKEN_EFFECT); }, this, "card 290: its heal"});
    }
};

// The reversed Sun: a picked card of the other side's draw pile goes on top of the side's own.
class CardEffect292 final : public TarotEffect {
  public:
    CardEffect292() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        if (!c || !o) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        choose(
            c, card, choice_list_of(o->draw_pile), PLAY_EFFECT,
            [this, c, o](const ChoiceItem& pick) {
                Card* chosen = pick.card();
                if (!chosen || !DeckController::pile_holds(o->draw_pile, chosen)) {
                    complete(PLAY_EFFECT);
                    return;
                }
                o->move_card_to_new_pile(
                    chosen, DeckController::DRAW_PILE, DeckController::OTHER_DRAW_PILE, false, 0,
                    {[this, c](Card* moved) {
                         if (moved && DeckController::pile_holds(c->draw_pile, moved))
                             c->hold_out_of_scene(moved);
                         complete(PLAY_EFFECT);
                     },
                     this, "card 292: its taken card"});
            },
            true);
    }
};

// The reversed Judgment: a random card of the burning kind comes into play.
class CardEffect293 final : public TarotEffect {
  public:
    CardEffect293() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController*, Card*) override {
        const CardList* list = c ? c->card_services().card_list : nullptr;
        if (!list || list->burns().empty()) {
            complete(PLAY_EFFECT);
            return;
        }
        // One draw, as the catalogue's picker of the pool draws.
        const std::string id = list->burns()[static_cast<size_t>(
            tarot::draw_index(c->action_rng(), list->burns().size()))];
        create_card(c, id, DeckController::PLAY_PILE, {},
                    {[this](Card* made) {
                         if (made) made->set_card_origin("293");
                         complete(PLAY_EFFECT);
                     },
                     this, "card 293: its card's way into play"});
    }
};

// The reversed Fool: a copy of a random other played card, of either side, into the hand. A side
// with no hand plays the copy at once, so there it never copies another reversed Fool: that copy
// would copy again, and a table of reversed Fools would never end the play.
class CardEffect295 final : public TarotEffect {
  public:
    CardEffect295() { effects_list = {std::string(PLAY_EFFECT)}; }
    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        std::vector<Card*> candidates;
        for (const DeckController* side : {c, o})
            if (side)
                for (Card* each : side->play_pile)
                    if (each != card && (!c || c->is_player() || resolved_card_id(*each) != "295"))
                        candidates.push_back(each);
        if (!c || candidates.empty()) {
            no_valid_target(card, PLAY_EFFECT);
            return;
        }
        const Card* model =
            candidates[static_cast<size_t>(tarot::draw_index(c->action_rng(), candidates.size()))];
        CreatedCard how;
        how.position = model->get_global_position() - c->get_global_position();
        create_card(c, model->card_id, DeckController::SLEEVE_PILE, std::move(how),
                    {[this](Card* made) {
                         if (made) made->set_card_origin("295");
                         complete(PLAY_EFFECT);
                     },
                     this, "card 295: its copy's way into the hand"});
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_285() {
    return std::make_unique<CardEffect285>();
}
std::unique_ptr<CardEffect> make_card_effect_286() {
    return std::make_unique<CardEffect286>();
}
std::unique_ptr<CardEffect> make_card_effect_287() {
    return std::make_unique<CardEffect287>();
}
std::unique_ptr<CardEffect> make_card_effect_288() {
    return std::make_unique<CardEffect288>();
}
std::unique_ptr<CardEffect> make_card_effect_289() {
    return std::make_unique<CardEffect289>();
}
std::unique_ptr<CardEffect> make_card_effect_290() {
    return std::make_unique<CardEffect290>();
}
std::unique_ptr<CardEffect> make_card_effect_291() {
    return std::make_unique<TarotMoonEffect>(true);
}
std::unique_ptr<CardEffect> make_card_effect_292() {
    return std::make_unique<CardEffect292>();
}
std::unique_ptr<CardEffect> make_card_effect_293() {
    return std::make_unique<CardEffect293>();
}
std::unique_ptr<CardEffect> make_card_effect_294() {
    return std::make_unique<TarotWorldEffect>(tarot::FIRST_UPRIGHT_ID + tarot::REVERSED_ID_OFFSET,
                                              "294");
}
std::unique_ptr<CardEffect> make_card_effect_295() {
    return std::make_unique<CardEffect295>();
}

}  // namespace game
