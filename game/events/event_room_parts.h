#pragma once

// Parts that the shop and collector rooms share: their leave button at the usual place, the
// character's ID card at the top, the point a player clicks on a button, and requests of the
// interaction state.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/shell/interaction_state.h"

#include "engine/audio/audio_player.h"

namespace engine {
class Node;
}

namespace game {

class Card;
class IDCard;
struct RunDeckCard;
class SmallButton;
class StandardButton;

namespace event_parts {

// Where a room's own character stands.
inline constexpr engine::Vector2 CHARACTER_ID_CARD_POSITION{260, 12};
inline constexpr std::string_view DEALER_NAME = "EVENT_DEALER_NAME";
inline constexpr int DEALER_PORTRAIT_FRAME = 8;
inline constexpr std::string_view COLLECTOR_NAME = "DIALOGUE_COLLECTOR_NAME";
inline constexpr int COLLECTOR_PORTRAIT_FRAME = 11;
inline constexpr std::string_view LEAVE_SHOP_CAPTION = "CHOICE_LEAVE_SHOP_BUTTON";
inline constexpr std::string_view LEAVE_COLLECTOR_CAPTION = "EVENT_COLLECTOR_LEAVE_BUTTON";

// A sound player for decoration (a machine's hum, a printer's rattle).
class DecorativeSound : public engine::AudioPlayer {
  public:
    explicit DecorativeSound(std::string name = "AudioStreamPlayer")
        : engine::AudioPlayer(std::move(name)) {}
    // Plays the stream at the player's sound volume; nothing for a missing stream.
    void play_at_sound_volume(std::shared_ptr<engine::AudioStream> stream);
};

// Asks the interaction state for `state` (it takes effect a moment later, in call order).
void request_state(InteractionState::States state);
// Whether the interaction state lets a click through to `node` now.
bool clickable_now(const engine::Node* node);

// A leave button named `name`, growing to the left from SKIP_AND_LEAVE_BUTTON_POSITION.
StandardButton* make_leave_button(engine::Node& parent, std::string_view caption, std::string name);
// A text button growing both ways from its centre.
StandardButton* make_button(engine::Node& parent, std::string_view caption, std::string name,
                            engine::Vector2 position);
// The character's ID card with its name and portrait.
IDCard* make_character_card(engine::Node& parent, std::string_view name_key, int portrait_frame);

// Gives an existing card the look and values of a run-deck card: its wear, id, x value and foil
// flag, then its set-up step, as a card instanced from the deck has them.
void take_deck_card(Card& card, const RunDeckCard& kept);

// The middle of a button's frame or picture: where a player clicks it.
engine::Vector2 button_click_point(const StandardButton& button);
engine::Vector2 button_click_point(const SmallButton& button);
// Whether a text button can be pressed at all now: shown and enabled.
bool is_usable(const StandardButton& button);

}  // namespace event_parts
}  // namespace game
