#pragma once

// The pictures that card rules draw over a card's face, relative to an asset root. The asset
// generator (tools/asset_gen/card_overlays_gen.cpp) writes exactly these files.

#include <string>
#include <string_view>

namespace game::card_overlay_assets {

// Gravecard: the rolled number, 1 to 5, one frame each in a row.
inline constexpr std::string_view GRAVECARD_NUMBERS = "art/card_overlays/card-aver_numbers.png";
inline constexpr int GRAVECARD_NUMBER_FRAMES = 5;
inline constexpr int GRAVECARD_NUMBER_WIDTH = 15;
inline constexpr int GRAVECARD_NUMBER_HEIGHT = 15;
// Gravecard: the hand that rises from the ground showing 1 to 5 fingers, and the ground it
// breaks; one picture per frame.
inline constexpr int GRAVECARD_ANIMATION_FRAMES = 6;
inline constexpr int GRAVECARD_ANIMATION_WIDTH = 45;
inline constexpr int GRAVECARD_ANIMATION_HEIGHT = 30;
inline constexpr double GRAVECARD_ANIMATION_FPS = 8.0;
inline std::string gravecard_hand(int number, int frame) {
    return "art/card_overlays/card-aver_hand" + std::to_string(number) + "_" +
           std::to_string(frame) + ".png";
}
inline std::string gravecard_ground(int frame) {
    return "art/card_overlays/card-aver_ground_" + std::to_string(frame) + ".png";
}

// Scratchcard: the digits 1 to 9, one frame each in a column.
inline constexpr std::string_view SCRATCH_NUMBERS = "art/card_overlays/scratch_card_numbers.png";
inline constexpr int SCRATCH_NUMBER_FRAMES = 9;
inline constexpr int SCRATCH_NUMBER_WIDTH = 11;
inline constexpr int SCRATCH_NUMBER_HEIGHT = 11;

// Flash card: the numbers 1 to 10 hidden (top row) and revealed (bottom row).
inline constexpr std::string_view FLASH_SHEET = "art/card_overlays/flash_card_spritesheet.png";
inline constexpr int FLASH_FRAMES_PER_ROW = 10;
inline constexpr int FLASH_WIDTH = 33;
inline constexpr int FLASH_HEIGHT = 21;

// Jack in a box: the box opening, one picture per frame (the closing is the same run
// backwards), and the suit icons of its corners (26 frames of 11 x 11 in a row).
inline std::string jack_box_frame(int frame) {
    return "art/card_overlays/jack_in_a_box_" + std::to_string(frame) + ".png";
}
inline constexpr int JACK_BOX_FRAMES = 6;
inline constexpr int JACK_BOX_WIDTH = 41;
inline constexpr int JACK_BOX_HEIGHT = 41;
inline constexpr double JACK_BOX_FPS = 12.0;
inline constexpr std::string_view SUIT_ICONS_ALL = "art/card_overlays/suit_icons_all_11_11.png";
inline constexpr int SUIT_ICON_FRAMES = 26;
inline constexpr int SUIT_ICON_SIZE = 11;

}  // namespace game::card_overlay_assets
