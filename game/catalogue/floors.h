#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

// The ten floors of a run, in the order they are climbed. A floor's name picks its table mat, its
// hit and stand buttons and its music.
inline constexpr std::array<std::string_view, 10> FLOOR_NAMES = {
    "tavern",   "lounge",          "vip_area",           "head_office",
    "upward",   "basement",        "underground_casino", "dungeon",
    "downward", "landlords_office"};

// Whether `name` is one of them; a name is checked before it becomes part of a resource path.
constexpr bool is_floor_name(std::string_view name) {
    return std::find(FLOOR_NAMES.begin(), FLOOR_NAMES.end(), name) != FLOOR_NAMES.end();
}

}  // namespace game
