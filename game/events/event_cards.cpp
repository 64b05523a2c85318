/*
 * Gives event screens their card helpers: dressing an action card, tinting its art, moving cards
 * in sequence and fading items. The animated helpers build a tween on a node and hold the animated
 * object only by instance id, looking it up at each step, so one freed halfway is skipped and not
 * reached through a stale pointer. Services are looked up at call time and may be absent; then the
 * sound is dropped and the movement falls back to a constant duration.
 */
#include "game/events/event_cards.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/render/canvas_item.h"
#include "game/services.h"
#include "game/shell/hover_controller.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"
#include "game/widgets/card_material.h"

namespace game {

using engine::Vector2;

void set_up_action_card(Card& card, HoverController& hover, std::string_view name,
                        std::string description) {
    card.set_card_id(std::string_view("175"));
    card.set_card_name(std::string(name));
    card.set_card_description(std::move(description));
    card.add_action_choice_label(name);
    card.add_to_group("choices");
    hover.connect_item(card);
}

void tint_choice_card(Card& card, std::string_view colour) {
    if (colour == "grey") return;
    auto material = std::make_shared<ColourChangeMaterial>();
    // The colour string is itself the name of the parameter that gets switched on, so it has to
    // match one the material knows. The material is new on each call, so tinting one card leaves
    // the others alone.
    material->set_param(std::string(colour), true);
    material->set_param("transparent", true);
    material->set_param("active", true);
    card.card_art_sprite->set_material(material);
}

void play_shove_sound() {
    Services* services = Services::current();
    if (services == nullptr) return;
    if (SoundEffectPlayer* player = services->sound_player())
        player->play_card_movement_sound(services->sounds.SHOVE, true);
}

std::shared_ptr<engine::Tween> move_cards_in_turn(engine::Node& owner,
                                                  const std::vector<Card*>& cards,
                                                  const std::vector<Vector2>& ends,
                                                  engine::Completion<> on_completed) {
    // Unpaired entries are ignored: three cards with two ends move only the first two.
    const size_t n = std::min(cards.size(), ends.size());
    if (n == 0) {
        // The completion runs inside this call, before the caller has the returned null.
        on_completed();
        return nullptr;
    }
    Services* services = Services::current();
    const double seconds = services != nullptr ? services->system.MOVEMENT_TIME_SHORT
                                               : SystemParameters::CONST_MOVEMENT_TIME_SHORT;
    auto tween = engine::create_tween(owner);
    for (size_t i = 0; i < n; ++i) {
        tween->tween_callback(play_shove_sound);
        const engine::ObjectId id = cards[i]->get_instance_id();
        const Vector2 to = ends[i];
        tween
            ->tween_property(
                [id, to] {
                    Card* c = engine::object_from_id_as<Card>(id);
                    // A freed card reads as already at its end, so its step still has a valid
                    // value and the sequence goes on to the next card.
                    return c != nullptr ? c->get_position() : to;
                },
                [id](Vector2 p) {
                    if (Card* c = engine::object_from_id_as<Card>(id)) c->set_position(p);
                },
                to, seconds)
            .set_trans(engine::TransitionType::Back)
            .set_ease(engine::EaseType::InOut);
    }
    tween->finished.connect([done = std::move(on_completed)] { done(); }, &owner,
                            engine::CONNECT_ONE_SHOT);
    return tween;
}

void set_opacity(engine::CanvasItem& item, double alpha) {
    // Only the alpha changes; the red, green and blue of the current modulate are kept.
    engine::Color c = item.get_modulate();
    c.a = static_cast<float>(alpha);
    item.set_modulate(c);
}

void fade_to(engine::CanvasItem& item, double alpha, double seconds, double delay,
             engine::Completion<> on_completed) {
    auto tween = engine::create_tween(item);
    const engine::ObjectId id = item.get_instance_id();
    // The target takes its red, green and blue from the item as it is now, so a tint changed
    // before the fade ends is drawn back to this one.
    engine::Color target = item.get_modulate();
    target.a = static_cast<float>(alpha);
    auto& step = tween->tween_property(
        [id, target] {
            auto* i = engine::object_from_id_as<engine::CanvasItem>(id);
            return i != nullptr ? i->get_modulate() : target;
        },
        [id](engine::Color c) {
            if (auto* i = engine::object_from_id_as<engine::CanvasItem>(id)) i->set_modulate(c);
        },
        target, seconds);
    if (delay > 0) step.set_delay(delay);
    if (!on_completed.is_empty())
        tween->finished.connect([done = std::move(on_completed)] { done(); }, &item,
                                engine::CONNECT_ONE_SHOT);
}

Vector2 card_click_point(const Card& card) {
    return card.get_global_position() + Vector2(28, 44);
}

}  // namespace game
