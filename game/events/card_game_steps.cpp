/*
 * Adapts the different end signals of tweens, card movers, flips and burns to one
 * engine::Completion per step, so a room chains steps by putting the next one into the completion
 * of the last. No state is kept here: the services are looked up at each call, and without them
 * the sound and the interaction request are skipped. Where a step waits on a card's signal, it
 * connects before it starts the action.
 */
#include "game/events/card_game_steps.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/signal.h"
#include "engine/render/rich_label.h"
#include "game/catalogue/system_parameters.h"
#include "game/services.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect_player.h"
#include "game/widgets/card.h"

namespace game::card_game {

using engine::Vector2;

void play_flip_sound() {
    Services* services = Services::current();
    if (services == nullptr) return;
    if (SoundEffectPlayer* player = services->sound_player())
        player->play_card_sound(services->sounds.FLIP, false);
}

namespace {
void request(InteractionState::States state) {
    Services* services = Services::current();
    if (services == nullptr) return;
    if (InteractionState* gate = services->interaction_state()) gate->set_interaction_state(state);
}
}  // namespace

void request_playing() {
    request(InteractionState::States::PLAYING);
}
void request_no_interaction() {
    request(InteractionState::States::NO_INTERACTION);
}

engine::RichLabel* make_description_label(engine::Node& parent, Vector2 position, Vector2 size) {
    auto* label = parent.make_child<engine::RichLabel>("EventDescriptionLabel");
    if (Services* services = Services::current()) label->set_font(services->fonts.font_pixel_5_9);
    label->set_default_color(SystemParameters::TEXT_COLOUR_WHITE);
    label->set_align(engine::HAlign::Center);
    label->set_position(position);
    label->set_size(size);
    return label;
}

void slide_to(engine::Node2D& node, Vector2 to, double seconds, engine::Completion<> on_completed) {
    // The tween's closures hold the id, not the node, and look it up at each use: once the node is
    // gone the setter does nothing and the getter answers with the target.
    const engine::ObjectId id = node.get_instance_id();
    auto tween = engine::create_tween(node);
    tween
        ->tween_property(
            [id, to] {
                auto* n = engine::object_from_id_as<engine::Node2D>(id);
                return n != nullptr ? n->get_position() : to;
            },
            [id](Vector2 p) {
                if (auto* n = engine::object_from_id_as<engine::Node2D>(id)) n->set_position(p);
            },
            to, seconds)
        .set_trans(engine::TransitionType::Back)
        .set_ease(engine::EaseType::InOut);
    tween->finished.connect([done = std::move(on_completed)] { done(); }, &node,
                            engine::CONNECT_ONE_SHOT);
}

void move_card(Card& card, Vector2 to, bool very_fast, engine::Completion<> on_arrived) {
    card.movement_handler->move_card_to(
        to, very_fast, [done = std::move(on_arrived)](Card*) { done(); }, &card);
}

void play_flip(Card& card, std::string_view animation, engine::Completion<> on_finished) {
    // One-shot, because the signal belongs to the card and a later flip would otherwise complete
    // this step again. Connecting before play also catches an end reported during the call itself.
    card.flip_animation_completed.connect([done = std::move(on_finished)] { done(); }, &card,
                                          engine::CONNECT_ONE_SHOT);
    card.flip_animation_player->play(std::string(animation));
}

void reveal(Card& card, engine::Completion<> on_revealed) {
    // Either flag makes the card count as face down. With both clear there is no flip to wait for,
    // so the completion runs inside this call, before reveal returns.
    if (!card.card_shrouded && !card.card_reward_shrouded) {
        on_revealed();
        return;
    }
    card.flip_animation_completed.connect([done = std::move(on_revealed)] { done(); }, &card,
                                          engine::CONNECT_ONE_SHOT);
    card.reveal_card();
}

void burn_and_hide(Card& card, engine::Completion<> on_burnt) {
    card.burn_complete.connect(
        [done = std::move(on_burnt)](Card* burnt) {
            // Hidden before the completion, so the next step starts with the card already out of
            // sight.
            burnt->hide();
            done();
        },
        &card, engine::CONNECT_ONE_SHOT);
    card.start_burn_animation();
}

}  // namespace game::card_game
