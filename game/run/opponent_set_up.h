#pragma once

// The opponent of an encounter room as the run controller hands it to the encounter: the
// record's portrait, hit points, deck and foils under the run's difficulty, the extra cards that
// some opponents take from the run, the stand point and whether cards may change the opponent's
// bust limit. Worked out from the record and the run alone, so that it can be checked without a
// table.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct RoomRecord;
struct RunState;

struct OpponentSetUp {
    int sprite = 0;
    int health_points = 0;
    // One entry per card, in the order the cards are created; the three arrays have one length.
    std::vector<std::string> deck;
    std::vector<int> x_values;
    std::vector<bool> foil_cards;
    int stand_point = 4;
    // Cards cannot change this opponent's bust limit (the two deities and the landlord).
    bool bust_limit_fixed = false;
};

// The opponents whose bust limit cards cannot change, by their name key.
inline constexpr std::string_view FIXED_BUST_LIMIT_NAMES[] = {
    "DIALOGUE_DEITY_HOPE_NAME",
    "DIALOGUE_DEITY_DESPAIR_NAME",
    "DIALOGUE_LANDLORD_ONE_NAME",
    "DIALOGUE_LANDLORD_TWO_NAME",
};

// `better_decks`: the run holds a difficulty chip that gives opponents their hard decks.
OpponentSetUp set_up_opponent(std::string_view room_id, const RoomRecord& record,
                              const RunState& run, bool better_decks);

}  // namespace game
