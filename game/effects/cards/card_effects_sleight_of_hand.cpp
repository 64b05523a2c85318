// Sleight of hand: the Fingerprint card, whose pointer exploits a card of its own side for free,
// and the Master One, which deals a plain One into its side's play pile on every hit.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/timer.h"
#include "engine/random/random_number_generator.h"
#include "engine/render/sprite.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect_factories.h"
#include "game/effects/cards/card_rule_helpers.h"
#include "game/effects/cards/card_rule_steps.h"
#include "game/encounter/deck_controller.h"
#include "game/shell/navigation_assets.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"

namespace game {

namespace {

namespace steps = card_rule_steps;

using engine::ObjectId;
using engine::Vector2;

using card_rule_steps::kind_name;

// Fingerprint: on its play and at every stand of its side, a pointer flies to a random
// exploitable card of the side's play pile and clicks it, with no advantage spent.
class CardEffect272 final : public CardEffect {
  public:
    static constexpr std::string_view POINTER_GROUP = "fingerprint_cursor";
    // How high the pointer's arc rises above the card, and where it comes down, in card pixels.
    static constexpr double ARC_TOP = -25;
    static constexpr double ARC_END = 25;

    CardEffect272() { effects_list = {kind_name(PLAY_EFFECT), kind_name(STAND_EFFECT)}; }

    // The side's exploitable cards: the play-pile cards that list the exploit and may be
    // clicked now, in pile order.
    static std::vector<Card*> exploitable_cards(const DeckController& side) {
        std::vector<Card*> cards;
        for (Card* card : side.play_pile) {
            const CardEffect* effect = card->card_effect_resource.get();
            if (effect && effect->lists_kind(CLICKED_EFFECT) && effect->can_be_clicked)
                cards.push_back(card);
        }
        return cards;
    }

    void enact_play_effect(DeckController* c, DeckController* o, Card* card) override {
        exploit(c, o, card, PLAY_EFFECT);
    }
    void enact_stand_effect(DeckController* c, DeckController* o, Card* card) override {
        exploit(c, o, card, STAND_EFFECT);
    }

  private:
    void exploit(DeckController* c, DeckController* o, Card* card, std::string_view kind) {
        if (!c || !card) {
            no_valid_target(card, kind);
            return;
        }
        card_rules::recount_scores(c);
        const std::vector<Card*> cards = exploitable_cards(*c);
        if (cards.empty()) {
            no_valid_target(card, kind);
            return;
        }
        const auto index = static_cast<size_t>(
            c->action_rng().randi_range(0, static_cast<int64_t>(cards.size()) - 1));
        Card* chosen = cards[index];
        fly_pointer(
            *card, *chosen,
            [this, c, o, card, chosen = chosen->get_instance_id(), kind = std::string(kind)] {
                Card* target = engine::object_from_id_as<Card>(chosen);
                if (!target || !target->card_effect_resource) {
                    complete(kind);
                    return;
                }
                target->card_effect_resource->call_clicked_effect(
                    c, o, target,
                    {[this, kind] { complete(kind); }, card,
                     "card 272: the exploit of card " + target->card_id});
            });
    }

    // The pointer rises and falls over the card while it moves evenly to the chosen card's
    // centre; there it clicks, and after a short wait `clicked` runs with the pointer gone.
    void fly_pointer(Card& card, const Card& chosen, std::function<void()> clicked) {
        auto pointer = std::make_unique<engine::Sprite>("FingerprintCursor");
        pointer->set_centered(false);
        pointer->set_texture(
            card_widget_assets::load(navigation_assets::pointer_picture(1, false)));
        pointer->set_position(SystemParameters::CARD_CENTRE_OFFSET);
        pointer->add_to_group(std::string(POINTER_GROUP));
        engine::Sprite* sprite = card.add_child(std::move(pointer));

        const double time = steps::movement_time_medium(card);
        const double target_x = chosen.get_global_position().x +
                                SystemParameters::CARD_CENTRE_OFFSET.x -
                                card.get_global_position().x;
        auto get_y = [sprite] { return sprite->get_position().y; };
        auto set_y = [sprite](double y) { sprite->set_position({sprite->get_position().x, y}); };
        auto vertical = engine::create_tween(*sprite);
        vertical->tween_property(get_y, set_y, ARC_TOP, time / 2)
            .set_trans(engine::TransitionType::Expo)
            .set_ease(engine::EaseType::Out);
        vertical->tween_property(get_y, set_y, ARC_END, time / 2)
            .set_trans(engine::TransitionType::Expo)
            .set_ease(engine::EaseType::In);

        auto horizontal = engine::create_tween(*sprite);
        horizontal
            ->tween_property([sprite] { return sprite->get_position().x; },
                             [sprite](double x) {
                                 sprite->set_position({x, sprite->get_position().y});
                             },
                             target_x, time)
            .set_trans(engine::TransitionType::Linear);
        const ObjectId pointer_id = sprite->get_instance_id();
        Card* owner = &card;
        horizontal->finished.connect(
            [this, owner, pointer_id, clicked = std::move(clicked)] {
                if (auto* p = engine::object_from_id_as<engine::Sprite>(pointer_id))
                    p->set_texture(
                        card_widget_assets::load(navigation_assets::pointer_picture(1, true)));
                click_after_timer(*owner, pointer_id, clicked);
            },
            &card, engine::CONNECT_ONE_SHOT);
    }

    // The click: a one-shot timer of the Fingerprint card; when it runs out the pointer and the
    // timer go and `clicked` runs.
    void click_after_timer(Card& card, ObjectId pointer_id, std::function<void()> clicked) {
        auto* timer = card.make_child<engine::Timer>("FingerprintTimer");
        timer->set_one_shot(true);
        const ObjectId timer_id = timer->get_instance_id();
        Card* owner = &card;
        timer->timeout.wait(
            [owner, pointer_id, timer_id, clicked = std::move(clicked)] {
                for (ObjectId id : {pointer_id, timer_id})
                    if (auto* node = engine::object_from_id_as<engine::Node>(id))
                        engine::free_later(owner->remove_child(node));
                clicked();
            },
            &card, "card 272: the pointer's click");
        timer->start(steps::delay_time_shortest(card));
    }
};

// Master One: every hit of its side first deals a plain One of a random suit into the side's
// play pile.
class CardEffect273 final : public CardEffect {
  public:
    static constexpr std::array<std::string_view, 4> ONES = {"176", "177", "178", "179"};
    CardEffect273() { effects_list = {kind_name(HIT_EFFECT)}; }

    void enact_hit_effect(DeckController* c, DeckController*, Card*) override {
        if (!c) {
            complete(HIT_EFFECT);
            return;
        }
        const auto i = static_cast<size_t>(c->action_rng().randi_range(0, 3));
        // The origin is set once the One has been played, so the listeners of that play see a
        // card without one.
        create_card(c, ONES[i], DeckController::PLAY_PILE, {},
                    {[this](Card* one) {
                         if (one) one->set_card_origin("273");
                         complete(HIT_EFFECT);
                     },
                     this, "card 273: the One's way into play"});
    }
};

}  // namespace

std::unique_ptr<CardEffect> make_card_effect_272() {
    return std::make_unique<CardEffect272>();
}
std::unique_ptr<CardEffect> make_card_effect_273() {
    return std::make_unique<CardEffect273>();
}

}  // namespace game
