#pragma once

// Small steps that the card-game rooms (the fortune tellers, go fish, memory, three-card monte)
// share: each movement, flip or burn reports its end once through its own completion.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"

namespace engine {
class Node;
class Node2D;
class RichLabel;
}  // namespace engine

namespace game {

class Card;

namespace card_game {

// The card flip sound, without pitch variation.
void play_flip_sound();
// The interaction state to ask for (nothing without services).
void request_playing();
void request_no_interaction();

// The instruction line of a card-game screen ("EventDescriptionLabel"): centred white text
// in the small pixel font.
engine::RichLabel* make_description_label(engine::Node& parent, engine::Vector2 position,
                                          engine::Vector2 size);

// Moves one node to `to` over `seconds` (back transition, eased in and out) by a tween of the
// node itself.
void slide_to(engine::Node2D& node, engine::Vector2 to, double seconds,
              engine::Completion<> on_completed);

// Moves the card with its mover (normal or very fast) and completes on its arrival.
void move_card(Card& card, engine::Vector2 to, bool very_fast, engine::Completion<> on_arrived);

// Plays the flip player's animation and completes when it ends.
void play_flip(Card& card, std::string_view animation, engine::Completion<> on_finished);
// Reveals a face-down card and completes when its flip has ended (at once for a card face up).
void reveal(Card& card, engine::Completion<> on_revealed);
// Burns the card, hides it when the burn has ended, then completes.
void burn_and_hide(Card& card, engine::Completion<> on_burnt);

}  // namespace card_game
}  // namespace game
