#pragma once

// A side's last turn result, as the encounter controller keeps it for each side
// (GameController::player_last_turn_result and opponent_last_turn_result).

#include <string_view>

namespace game::turn_result {

// The side is still playing this round (both sides start an encounter with it).
inline constexpr std::string_view HIT = "hit";
// The side has stood this round; at its later turns of the round it passes.
inline constexpr std::string_view STAY = "stay";
// The side sits this round out; at its later turns of the round it passes.
inline constexpr std::string_view NO_INPUT_POSSIBLE = "no_input_possible";
// A card has forced the side to stand: at its next turn it stands, with its stand effects.
inline constexpr std::string_view FORCED_STAND = "forced_stand";
// A new round has begun and the side has not acted yet.
inline constexpr std::string_view NOT_YET = "";

// Whether the round comparison counts the side as done.
inline bool is_done(std::string_view result) {
    return result == STAY || result == NO_INPUT_POSSIBLE;
}

}  // namespace game::turn_result
