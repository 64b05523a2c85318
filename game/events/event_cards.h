#pragma once

// What event screens share about their cards: the action card, the red and green tint of
// choice cards, a deal or collection of cards one after another, and fades. Each movement has
// its own completion, fired once when that call is over (skipped when the owner has died; a card
// freed meanwhile is left alone).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"

namespace engine {
class CanvasItem;
class Node;
class Tween;
}  // namespace engine

namespace game {

class Card;
class HoverController;

// Makes `card` an action card: card "175" with the name key as its name and its action label
// (the value hidden), the description as its tooltip, in the group "choices", its hover and
// click reported to `hover`.
void set_up_action_card(Card& card, HoverController& hover, std::string_view name,
                        std::string description);
// Tints the card's art with its own colour-change material: "red", "green" or "black", seen
// through ("transparent") and on ("active"). "grey" leaves the card's plain look.
void tint_choice_card(Card& card, std::string_view colour);

// Moves card i to ends[i], one after the other, each over MOVEMENT_TIME_SHORT with the back
// transition eased in and out, by one tween of `owner`; the shove sound plays when the sequence
// starts and after every card but the last. With no card the completion fires at once. Returns
// the tween (null with no card), so the caller may stop the sequence.
std::shared_ptr<engine::Tween> move_cards_in_turn(engine::Node& owner,
                                                  const std::vector<Card*>& cards,
                                                  const std::vector<engine::Vector2>& ends,
                                                  engine::Completion<> on_completed);

// Fades the item's opacity to `alpha` over `seconds` after `delay`, by a tween of the item.
void fade_to(engine::CanvasItem& item, double alpha, double seconds, double delay,
             engine::Completion<> on_completed = {});
// Sets the item's opacity at once.
void set_opacity(engine::CanvasItem& item, double alpha);

// The card-movement shove, with pitch variation.
void play_shove_sound();

// A canvas point well inside the card, where a player would click it.
engine::Vector2 card_click_point(const Card& card);

}  // namespace game
