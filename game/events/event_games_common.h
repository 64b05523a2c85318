#pragma once

// What the table-game screens share: the dealer's or host's own ID card, the description label,
// the leave button, a line of the run's dialogue box with its dismissal, the animation speed and
// the interaction state.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "game/shell/interaction_state.h"
#include "game/shell/sound_effect.h"

namespace engine {
class CanvasItem;
class Node;
class Object;
class RichLabel;
}  // namespace engine

namespace game {

class IDCard;
class MacroController;
class StandardButton;

namespace event_games {

inline constexpr engine::Vector2 HOST_ID_CARD_POSITION{260, 12};
// Right of the run ID card, above the leave button.
// Below the roulette's row of changed cards (y 220, up to 5 lower, 89 high).
inline constexpr engine::Vector2 DESCRIPTION_POSITION{140, 316};
inline constexpr engine::Vector2 DESCRIPTION_SIZE{440, 30};

// The screen's own ID card for its host: portrait frame and name key.
IDCard* make_host_id_card(engine::Node& screen, int portrait_frame, std::string_view name_key);
// The description label "EventDescriptionLabel", centred near the foot of the screen.
engine::RichLabel* make_description_label(engine::Node& screen);
void set_description(engine::RichLabel& label, std::string_view text);
// A "Leave" button at the skip-and-leave place, growing leftwards.
StandardButton* make_leave_button(engine::Node& screen, std::string name = "LeaveButton");
// A canvas point well inside the button's frame.
engine::Vector2 click_point(const StandardButton& button);

// Hides the item once the input being handled has reached everything: a thing hidden by its
// own click would otherwise leave the table mat under the pointer to take the same click as one
// on the empty table (which pauses the game).
void hide_after_this_input(engine::CanvasItem& item);

// Shows the line in the run's dialogue box; `on_cleared` runs once when the player dismisses
// it (while `owner` lives). Without a dialogue box it runs at once.
void show_line(MacroController* run, std::string_view key, const engine::Object* owner,
               std::function<void()> on_cleared = {});

// The player's animation-speed setting (1 when unset).
double animation_speed();
void set_interaction_state(InteractionState::States state);
// The same, at the end of the frame: after an overlay's own change of state.
void set_interaction_state_deferred(engine::Node& node, InteractionState::States state);
// Plays one of the game's sounds (`&SoundEffect::ERROR`) without pitch variation.
void play_sound(SoundEffect::Sound SoundEffect::*sound, bool pitch_variation = false);

}  // namespace event_games
}  // namespace game
