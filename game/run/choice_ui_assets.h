#pragma once

// The pictures of the choice screens, relative to an asset root (engine/io/resources.h). The
// asset generator (tools/asset_gen/choice_screen_art.cpp) writes exactly these files.

#include <memory>
#include <string_view>

#include "engine/anim/sprite_frames.h"
#include "engine/render/texture.h"

namespace game::choice_ui_assets {

// The difficulty chips "100" to "104": one row of DIFFICULTY_CHIP_FRAMES frames of the card's
// size, the five chips (frame n for chip 100 + n) and then their five highlights. Each chip is
// drawn round its centre CHIP_CENTRE_X, CHIP_CENTRE_Y within the frame.
inline constexpr std::string_view DIFFICULTY_CHIPS = "art/difficulty_chips.png";
inline constexpr int DIFFICULTY_CHIP_FRAMES = 10;
inline constexpr int CHIP_CENTRE_X = 23;
inline constexpr int CHIP_CENTRE_Y = 33;
inline constexpr int CHIP_RADIUS = 21;

// The stickers of the highest difficulty a deck has won with: one row of five square frames.
inline constexpr std::string_view DIFFICULTY_CHIP_BADGES =
    "art/collection/difficulty_chip_badges.png";
inline constexpr int DIFFICULTY_CHIP_BADGE_FRAMES = 5;
inline constexpr int DIFFICULTY_CHIP_BADGE_SIZE = 11;

// The highlight of the title menu's chips (their art is the art store's title-card set, drawn
// round the same centre as the difficulty chips); one outline serves all four.
inline constexpr std::string_view TITLE_CHIP_HIGHLIGHT =
    "art/title_screen_cards/title_chip_highlight.png";

// The hold-to-confirm animation laid over the New game card: a sprite-frame set (see
// game/catalogue/asset_paths.h) of NEW_GAME_HOLD_FRAMES frames, each as large as a land card's
// highlight, played once at NEW_GAME_HOLD_FPS. Holding lasts as long as it plays.
inline constexpr std::string_view NEW_GAME_HOLD = "art/title_screen_cards/new_game_hold";
inline constexpr int NEW_GAME_HOLD_FRAMES = 16;
inline constexpr double NEW_GAME_HOLD_FPS = 20;

// A picture of the list above, loaded once and shared; nullptr (reported once) when missing.
engine::TextureRef load(std::string_view path);
// Frame `index` of the difficulty-chip sheet; nullptr when the sheet is missing or the frame
// lies outside it.
engine::TextureRef difficulty_chip_frame(int index);
// The hold animation "default", played once; an empty animation when the set is missing.
std::shared_ptr<const engine::SpriteFrames> new_game_hold();

}  // namespace game::choice_ui_assets
