#pragma once

// The pictures of the menus (settings panel, collection album, ID-card customisation), relative
// to an asset root (engine/io/resources.h). The asset generator (tools/asset_gen/front_end_art.cpp)
// writes exactly these files.

#include <array>
#include <string_view>

#include "game/widgets/id_card_assets.h"

namespace game::front_end_assets {

using AnimationInfo = id_card_assets::AnimationInfo;

// The settings panel: the paper it is printed on, laid with its top-left corner at PANEL_X,
// PANEL_Y of the panel node, and the banner that asks to keep a new window mode.
inline constexpr std::string_view SETTINGS_PANEL = "art/settings/settings_panel.png";
inline constexpr int PANEL_X = 150;
inline constexpr int PANEL_Y = 26;
inline constexpr int PANEL_WIDTH = 340;
inline constexpr int PANEL_HEIGHT = 312;
inline constexpr std::string_view REVERSION_BANNER = "art/settings/reversion_banner.png";
inline constexpr int BANNER_WIDTH = 300;
inline constexpr int BANNER_HEIGHT = 84;

// The arrow of every menu row: it points right (the left arrows are drawn mirrored); "default"
// nudges outwards while hovered, "grey" is the spent or locked look.
inline constexpr std::string_view MENU_ARROW = "art/front_end/menu_arrow";
inline constexpr int ARROW_SIZE = 11;
inline constexpr std::array<AnimationInfo, 2> ARROW_ANIMATIONS = {
    {{"default", true}, {"grey", true}}};

// The die of the customisation's randomiser: "default" rolls through its six faces.
inline constexpr std::string_view RANDOMISER_DICE = "art/customisation/randomiser_dice";
inline constexpr int DICE_SIZE = 21;
inline constexpr std::array<AnimationInfo, 1> DICE_ANIMATIONS = {{{"default", true}}};
// The paper under the customisers.
inline constexpr std::string_view CUSTOMISATION_PANEL = "art/customisation/customisation_panel.png";
inline constexpr int CUSTOMISATION_PANEL_WIDTH = 420;
inline constexpr int CUSTOMISATION_PANEL_HEIGHT = 250;

// The album: the book ("default" opens it, frame 0 closed, the last frame open) drawn with its
// top-left corner at the book node, and the card pockets behind and in front of the cards, whole
// canvas pictures of two frames (0: two pages of pockets, 1: the first spread, whose left page
// holds the statistics).
inline constexpr std::string_view BOOK = "art/collection/book";
inline constexpr int BOOK_WIDTH = 556;
inline constexpr int BOOK_HEIGHT = 316;
inline constexpr int BOOK_X = 42;
inline constexpr int BOOK_Y = 10;
inline constexpr int BOOK_FRAMES = 6;
inline constexpr std::array<AnimationInfo, 1> BOOK_ANIMATIONS = {{{"default", false}}};
inline constexpr std::string_view SLEEVE_BACKGROUND = "art/collection/sleeve_background";
inline constexpr std::string_view SLEEVES = "art/collection/sleeves";
inline constexpr std::array<AnimationInfo, 1> SLEEVE_ANIMATIONS = {{{"default", false}}};

// The album's slots (top-left corners of the cards) in reading order: the left page's 4 by 3,
// then the right page's.
inline constexpr std::array<int, 8> SLOT_X = {68, 128, 188, 248, 336, 396, 456, 516};
inline constexpr std::array<int, 3> SLOT_Y = {28, 120, 212};

}  // namespace game::front_end_assets
