#pragma once

// The pictures of the boot screen and the title screen, relative to an asset root
// (engine/io/resources.h). The asset generator (tools/asset_gen/boot_title_art.cpp) writes
// exactly these files.

#include <array>
#include <string_view>

#include "game/widgets/id_card_assets.h"

namespace game::boot_title_assets {

// The boot screen: the background behind the load, the spinning throbber ("default", looped)
// and the splash, a whole-canvas picture of the game's own mark.
inline constexpr std::string_view BOOT_BACKGROUND = "art/boot/boot_background.png";
inline constexpr std::string_view LOADING_THROBBER = "art/boot/loading_throbber";
inline constexpr int THROBBER_SIZE = 24;
inline constexpr int THROBBER_FRAMES = 8;
inline constexpr std::array<id_card_assets::AnimationInfo, 1> THROBBER_ANIMATIONS = {
    {{"default", true}}};
inline constexpr std::string_view SPLASH = "art/boot/splash.png";

// The title mats (folder of the table mats): without a save, with a save on a later floor, and
// with a save on the tavern floor (two tavern land cards side by side).
inline constexpr std::string_view TITLE_MAT = "art/card_mats/card_mat_title.png";
inline constexpr std::string_view TITLE_MAT_CONTINUE = "art/card_mats/card_mat_title_continue.png";
inline constexpr std::string_view TITLE_MAT_CONTINUE_TWO_TAVERN =
    "art/card_mats/card_mat_title_continue_two_tavern.png";

// The two web buttons: a speech bubble (the community chat) and a shop bag (the store page).
inline constexpr std::string_view FEEDBACK_BUTTON = "art/title/feedback_button.png";
inline constexpr std::string_view STORE_BUTTON = "art/title/store_button.png";
inline constexpr int WEB_BUTTON_SIZE = 20;

}  // namespace game::boot_title_assets
