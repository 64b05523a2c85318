#pragma once

// The floors as land cards: each floor's name key and the frame of its picture in the art
// store's land-card set, and the two paths a run climbs.

#include <array>
#include <optional>
#include <string_view>

namespace game {

struct FloorLandCard {
    std::string_view floor;
    std::string_view name_key;
    // The frame of the land-card picture set.
    int frame;
};

inline constexpr std::array<FloorLandCard, 10> FLOOR_LAND_CARDS = {{
    {"tavern", "FLOOR_NAME_TAVERN", 5},
    {"lounge", "FLOOR_NAME_LOUNGE", 4},
    {"vip_area", "FLOOR_NAME_VIP_AREA", 8},
    {"head_office", "FLOOR_NAME_HEAD_OFFICE", 3},
    {"upward", "FLOOR_NAME_UPWARD", 7},
    {"basement", "FLOOR_NAME_BASEMENT", 0},
    {"underground_casino", "FLOOR_NAME_UNDERGROUND_CASINO", 6},
    {"dungeon", "FLOOR_NAME_DUNGEON", 2},
    {"downward", "FLOOR_NAME_DOWNWARD", 1},
    {"landlords_office", "FLOOR_NAME_LANDLORDS_OFFICE", 9},
}};

// The floors of each path, from the tavern to the path's last floor.
inline constexpr std::array<std::string_view, 5> UP_PATH_FLOORS = {"tavern", "lounge", "vip_area",
                                                                   "head_office", "upward"};
inline constexpr std::array<std::string_view, 5> DOWN_PATH_FLOORS = {
    "tavern", "basement", "underground_casino", "dungeon", "downward"};

// The land card of a floor, or nullopt for a name that is no floor.
constexpr std::optional<FloorLandCard> floor_land_card(std::string_view floor) {
    for (const FloorLandCard& card : FLOOR_LAND_CARDS)
        if (card.floor == floor) return card;
    return std::nullopt;
}

// The floor whose land card carries this name key, or nullopt.
constexpr std::optional<FloorLandCard> floor_of_name_key(std::string_view name_key) {
    for (const FloorLandCard& card : FLOOR_LAND_CARDS)
        if (card.name_key == name_key) return card;
    return std::nullopt;
}

}  // namespace game
