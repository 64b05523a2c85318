#pragma once

#include <array>
#include <string_view>

namespace game {

// The relic ids, in catalogue order: what the relic catalogue (RelicList, relic_list.h) holds
// records for and checks its table against when it compiles. Readers that need only the ids
// (the meta-progression, the run save) include this header alone.
//
// The unique chips carry the attribute "chip"; there is no "008".
inline constexpr std::array<std::string_view, 15> UNIQUE_CHIP_RELIC_IDS = {
    "001", "002", "003", "004", "005", "006", "007", "009",
    "010", "011", "012", "013", "014", "015", "016"};

// Difficulty chips, "100" (none) up to "104"; each includes the ones below it.
inline constexpr std::array<std::string_view, 5> DIFFICULTY_CHIP_RELIC_IDS = {"100", "101", "102",
                                                                              "103", "104"};

// Whether `id` is the id of a unique chip or a difficulty chip.
constexpr bool is_relic_id(std::string_view id) {
    for (std::string_view known : UNIQUE_CHIP_RELIC_IDS)
        if (known == id) return true;
    for (std::string_view known : DIFFICULTY_CHIP_RELIC_IDS)
        if (known == id) return true;
    return false;
}

}  // namespace game
