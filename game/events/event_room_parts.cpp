/*
 * Builds the nodes that event rooms share and answers questions about clicks on them. The make
 * functions create a child under the given parent and return a plain pointer to it, which the
 * caller does not own. The functions that need the services look them up at each call and carry on
 * when there are none.
 */
#include "game/events/event_room_parts.h"

#include "engine/render/nine_patch.h"
#include "game/catalogue/system_parameters.h"
#include "game/effects/card_effect.h"
#include "game/run/run_deck.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/card_art_sprite.h"
#include "game/widgets/id_card.h"
#include "game/widgets/small_button.h"
#include "game/widgets/standard_button.h"

namespace game::event_parts {

void DecorativeSound::play_at_sound_volume(std::shared_ptr<engine::AudioStream> stream) {
    // A missing stream returns before anything is changed, so a sound that is already playing goes
    // on.
    if (!stream) return;
    if (Services* services = Services::current()) set_volume_db(services->settings.sound_volume);
    set_stream(std::move(stream));
    play();
}

void request_state(InteractionState::States state) {
    if (Services* services = Services::current())
        if (InteractionState* gate = services->interaction_state())
            gate->set_interaction_state(state);
}

// With no services or no gate nothing holds clicks back, so the answer is true; request_state()
// drops its request in the same case.
bool clickable_now(const engine::Node* node) {
    Services* services = Services::current();
    const InteractionState* gate = services != nullptr ? services->interaction_state() : nullptr;
    return gate == nullptr || gate->is_object_clickable(node);
}

StandardButton* make_leave_button(engine::Node& parent, std::string_view caption,
                                  std::string name) {
    auto* button = parent.make_child<StandardButton>(
        std::string(caption), StandardButton::GrowDirections::GROW_BEGIN, std::move(name));
    button->set_position(SystemParameters::SKIP_AND_LEAVE_BUTTON_POSITION);
    return button;
}

StandardButton* make_button(engine::Node& parent, std::string_view caption, std::string name,
                            engine::Vector2 position) {
    auto* button = parent.make_child<StandardButton>(
        std::string(caption), StandardButton::GrowDirections::GROW_BOTH, std::move(name));
    button->set_position(position);
    return button;
}

IDCard* make_character_card(engine::Node& parent, std::string_view name_key, int portrait_frame) {
    auto* card = parent.make_child<IDCard>();
    card->set_position(CHARACTER_ID_CARD_POSITION);
    card->set_name(name_key);
    card->set_portrait_frame(portrait_frame);
    return card;
}

void take_deck_card(Card& card, const RunDeckCard& kept) {
    CardArtSprite& art = *card.card_art_sprite;
    art.distress_frame = kept.distress_frame;
    art.distress_flip_h = kept.distress_flip_h;
    art.distress_flip_v = kept.distress_flip_v;
    art.grime_frame = kept.grime_frame;
    art.grime_flip_h = kept.grime_flip_h;
    art.grime_flip_v = kept.grime_flip_v;
    card.set_card_id(kept.card_id);
    card.set_card_x_value(kept.x_value);
    card.set_card_foil(kept.foil);
    // The set-up effect runs last, on a card that already has its id, x value and foil; run
    // earlier, its changes could be overwritten by the setters above. A card with no effect
    // resource, or one that does not list this kind, skips it.
    if (card.card_effect_resource &&
        card.card_effect_resource->lists_kind(CardEffect::CARD_INSTANCED_EFFECT))
        card.card_effect_resource->enact_card_instanced_effect(card);
}

engine::Vector2 button_click_point(const StandardButton& button) {
    const engine::NinePatch* frame = button.nine_slice();
    if (frame == nullptr) return button.get_global_position();
    // A frame at (100, 40) with size (60, 20) gives (130, 50).
    return frame->get_global_position() + frame->get_size() / 2.0;
}

engine::Vector2 button_click_point(const SmallButton& button) {
    return button.get_global_position();
}

// Being visible in the tree takes hidden ancestors into account. The interaction state is not
// asked here; clickable_now() does that.
bool is_usable(const StandardButton& button) {
    return button.is_visible_in_tree() && !button.is_disabled;
}

}  // namespace game::event_parts
