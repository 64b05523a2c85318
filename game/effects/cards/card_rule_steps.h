#pragma once

// Small steps that several card families share (beside card_rule_helpers.h): effect kinds as
// list entries, a card by its id, the scaled times, an achievement marked once, a remembered
// card's name in a description, an overlay sheet on a card's face and a one-shot wait owned by
// the card.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/sprite.h"

namespace game {

class Card;
class DeckController;

namespace card_rule_steps {

// An effect kind as an entry of a card's effects list.
inline std::string kind_name(std::string_view kind) {
    return std::string(kind);
}
// The card behind an id, or null once it is freed.
Card* card_of(engine::ObjectId id);

// One play-pile slot to the right of the card, with the spacing for the side's present play
// pile: where a card that the card creates starts.
engine::Vector2 one_slot_right_of(const DeckController& side, const Card& card);
// The scaled delay and movement times of the card's services (the base times without them).
double delay_time_shortest(const Card& card);
double movement_time_medium(const Card& card);
// Marks a store achievement when it is not marked yet.
void mark_achievement(std::string_view id);
// The card's description becomes finished text: the translation of `description_key`, a blank
// line, and the translation of `link_key` with {card_name} set to the card name of `card_id`.
void describe_with_card_name(Card& card, std::string_view description_key,
                             std::string_view link_key, std::string_view card_id);
// One frame of a picture sheet of hframes x vframes frames as an art overlay of the card (in
// the group "card_art_overlay"), or null when the picture is missing.
engine::Sprite* add_sheet_overlay(Card& card, std::string_view path, int hframes, int vframes,
                                  int frame, engine::Vector2 position);
// An animated overlay of the card's face (group "card_art_overlay"): one animation per entry
// of `animations`, each the pictures given by `frame_path` for frames 0 to frame_count - 1,
// played once at `fps`. Missing pictures are left out.
engine::AnimatedSprite* add_animated_overlay(
    Card& card, const std::vector<std::string>& animations, int frame_count, double fps,
    const std::function<std::string(const std::string& animation, int frame)>& frame_path,
    engine::Vector2 position);
// Runs `then` once after `seconds` on a one-shot timer owned by `owner` (a freed owner never
// gets the call); listed as a wait of the owner meanwhile.
void after(const engine::Object& owner, double seconds, std::string what,
           std::function<void()> then);

}  // namespace card_rule_steps
}  // namespace game
