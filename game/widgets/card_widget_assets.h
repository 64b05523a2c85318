#pragma once

// The pictures of the card object's parts, relative to an asset root (engine/io/resources.h).
// The asset generator (tools/asset_gen/card_widgets.cpp) writes exactly these files.

#include <array>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace game::card_widget_assets {

// Highlight outlines: drawn HIGHLIGHT_MARGIN pixels around the card on every side.
inline constexpr std::string_view CARD_HIGHLIGHT = "art/card_highlights/card_highlight.png";
inline constexpr int HIGHLIGHT_MARGIN = 2;
// The ids whose outline follows the card's own shape.
inline constexpr std::array<std::string_view, 10> SHAPED_HIGHLIGHT_IDS = {
    "169", "183", "186", "187", "218", "303", "306", "307", "309", "310"};
inline std::string card_highlight(std::string_view id) {
    return "art/card_highlights/card_highlight_" + std::string(id) + ".png";
}

// The tiny origin and marking icons: one row of TINY_ICON_COUNT square frames.
inline constexpr std::string_view TINY_ICON_SHEET = "art/tiny_card_icons_spritesheet.png";
inline constexpr int TINY_ICON_COUNT = 35;
inline constexpr int TINY_ICON_SIZE = 9;

// The flying suit icons: one row of four square frames (spades, clubs, diamonds, hearts).
inline constexpr std::string_view FLYING_ICON_SHEET = "art/flying_suit_icons.png";
inline constexpr int FLYING_ICON_SIZE = 11;

// The lock icon: one row of LOCK_ICON_FRAMES frames, open (0) to closed (11).
inline constexpr std::string_view LOCK_ICON_SHEET = "art/lock_icon_spritesheet.png";
inline constexpr int LOCK_ICON_FRAMES = 12;
inline constexpr int LOCK_ICON_WIDTH = 11;
inline constexpr int LOCK_ICON_HEIGHT = 13;

// The land card of the floor choices, 140 x 89, and its highlight (same margin as the cards).
inline constexpr std::string_view LAND_CARD_PICTURE = "art/in_game_land_card.png";
inline constexpr std::string_view LAND_CARD_HIGHLIGHT =
    "art/card_highlights/land_card_highlight.png";

// The Birthday card's candle, drawn over its art once per point (top-left at the place).
inline constexpr std::string_view CANDLE = "art/card_overlays/candle.png";
inline constexpr int CANDLE_WIDTH = 3;
inline constexpr int CANDLE_HEIGHT = 9;

// The wheel of the two Wheel of Fortune cards: one row of WHEEL_OF_FORTUNE_FRAMES square frames,
// each turned a step further; the frames 0-4, 5-9, 10-14 and 15-19 have the wheel's north, west,
// south and east quarter under its pointer. Drawn centred on its place.
inline constexpr std::string_view WHEEL_OF_FORTUNE_SHEET = "art/card_overlays/wheel_of_fortune.png";
inline constexpr int WHEEL_OF_FORTUNE_FRAMES = 20;
inline constexpr int WHEEL_OF_FORTUNE_SIZE = 35;

// The Loyalty card's face for each number of stamps, 0 to LOYALTY_MAX_STAMPS (57 x 89).
inline constexpr int LOYALTY_MAX_STAMPS = 10;
inline std::string loyalty_card(int stamps) {
    return "art/loyalty_card/loyalty_card_" + std::to_string(stamps) + ".png";
}

// A picture of the list above, loaded once and shared; nullptr (reported once) when missing.
engine::TextureRef load(std::string_view path);

}  // namespace game::card_widget_assets
