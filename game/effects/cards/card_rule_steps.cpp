/*
 * Gives card effects their small common steps: placing and timing, marking an achievement, writing
 * a description, drawing overlays on a card's face and waiting. Times, names and translations come
 * from the services of the card, while the achievement goes through the current global services.
 * Overlays are handed to the card's node tree, so the returned pointers are borrowed and not for
 * the caller to delete. The wait may run its callback before it returns, so callers finish their
 * own setup first.
 */
#include "game/effects/cards/card_rule_steps.h"

#include <memory>
#include <utility>

#include "engine/core/scene_tree.h"
#include "engine/core/wait_registry.h"
#include "engine/io/resources.h"
#include "engine/text/translation.h"
#include "game/catalogue/card_list.h"
#include "game/catalogue/system_parameters.h"
#include "game/encounter/deck_controller.h"
#include "game/encounter/game_controller.h"
#include "game/encounter/score_card.h"
#include "game/services.h"
#include "game/widgets/card.h"
#include "game/widgets/card_widget_assets.h"

namespace game::card_rule_steps {

Card* card_of(engine::ObjectId id) {
    return engine::object_from_id_as<Card>(id);
}

// The spacing follows from the number of cards in the play pile at the time of the call, so the
// result is out of date once a card joins or leaves the pile.
engine::Vector2 one_slot_right_of(const DeckController& side, const Card& card) {
    const int spacing =
        DeckController::get_play_pile_spacing_with(static_cast<int>(side.play_pile.size()));
    return card.get_position() + engine::Vector2(spacing, 0);
}

double delay_time_shortest(const Card& card) {
    const SystemParameters* p = card.services().system_parameters;
    return p ? p->DELAY_TIME_SHORTEST : SystemParameters::CONST_DELAY_TIME_SHORTEST;
}

double movement_time_medium(const Card& card) {
    const SystemParameters* p = card.services().system_parameters;
    return p ? p->MOVEMENT_TIME_MEDIUM : SystemParameters::CONST_MOVEMENT_TIME_MEDIUM;
}

void mark_achievement(std::string_view id) {
    if (Services* services = Services::current()) services->storefront.mark_once(id);
}

void describe_with_card_name(Card& card, std::string_view description_key,
                             std::string_view link_key, std::string_view card_id) {
    const CardServices& s = card.services();
    // Without a card list the id itself stands in for the name, so the sentence still has
    // something in its placeholder.
    const std::string name =
        s.card_list ? s.card_list->get_loc_card_name(card_id) : std::string(card_id);
    card.set_card_description(s.tr(description_key) + "\n\n" +
                              engine::format_named(s.tr(link_key), {{"card_name", name}}));
}

engine::Sprite* add_sheet_overlay(Card& card, std::string_view path, int hframes, int vframes,
                                  int frame, engine::Vector2 position) {
    // Loading comes before the card is touched, so a missing picture leaves no empty overlay
    // behind.
    engine::TextureRef sheet = card_widget_assets::load(path);
    if (!sheet) return nullptr;
    engine::Sprite* sprite = card.add_art_overlay(std::move(sheet), position);
    sprite->set_hframes(hframes);
    sprite->set_vframes(vframes);
    sprite->set_frame(frame);
    return sprite;
}

engine::AnimatedSprite* add_animated_overlay(
    Card& card, const std::vector<std::string>& animations, int frame_count, double fps,
    const std::function<std::string(const std::string& animation, int frame)>& frame_path,
    engine::Vector2 position) {
    auto frames = std::make_shared<engine::SpriteFrames>();
    for (const std::string& animation : animations) {
        if (!frames->has_animation(animation)) frames->add_animation(animation);
        frames->set_animation_loop(animation, false);
        frames->set_animation_speed(animation, fps);
        // A count of 6 asks for frames 0 to 5. A picture that fails to load takes no place in the
        // animation, so if 3 is missing, picture 4 becomes the fourth frame and the run gets
        // shorter.
        for (int f = 0; f < frame_count; ++f)
            if (engine::TextureRef picture = card_widget_assets::load(frame_path(animation, f)))
                frames->add_frame(animation, std::move(picture));
    }
    auto sprite = std::make_unique<engine::AnimatedSprite>("ArtOverlay");
    sprite->set_centered(false);
    sprite->set_position(position);
    sprite->set_sprite_frames(std::move(frames));
    sprite->add_to_group("card_art_overlay");
    // The parent takes ownership here and the caller gets a plain pointer to the sprite.
    return card.lift_on_hover->add_child(std::move(sprite));
}

void after(const engine::Object& owner, double seconds, std::string what,
           std::function<void()> then) {
    const auto* node = dynamic_cast<const engine::Node*>(&owner);
    engine::SceneTree* tree = node ? node->get_tree() : nullptr;
    // An owner that is not a node, or is outside a tree, has no timer to wait on. The callback
    // then runs at once, inside this call, whatever the number of seconds, so a chain of effects
    // goes on instead of stalling.
    if (!tree) {
        if (then) then();
        return;
    }
    std::shared_ptr<engine::SceneTreeTimer> timer = tree->create_timer(seconds, false);
    timer->timeout.wait(
        [fn = std::move(then)] {
            if (fn) fn();
        },
        &owner, std::move(what));
}

}  // namespace game::card_rule_steps
