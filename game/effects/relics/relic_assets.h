#pragma once

// The relics' pictures: one sprite-frame set per relic id in folder "art/relics", named
// "relic_sprite_frames_" followed by the id, with the animations "default" (the chip, shown
// still), "hover" (the chip with its highlight rim, a shine sweeping across it) and "activate"
// (the shine without the rim). The asset generator (tools/asset_gen/relic_pictures.cpp) writes
// exactly these files.
//
// Geometry. A relic's position is the top-left corner of its chip, a CHIP_SIZE square that is
// also its pointer area. Frames are larger than the chip, so that the chip can sit off-centre
// in them: the relic controller nudges a few relics out of line (NUDGES), and their pictures
// are drawn nudged the other way, so on screen every chip stands in the column.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/sprite_frames.h"
#include "engine/core/math.h"

namespace game::relic_assets {

inline constexpr std::string_view SPRITE_FRAMES_PREFIX = "art/relics/relic_sprite_frames_";
inline std::string sprite_frames_set(std::string_view relic_id) {
    return std::string(SPRITE_FRAMES_PREFIX) + std::string(relic_id);
}

inline constexpr int CHIP_SIZE = 34;
inline constexpr int FRAME_WIDTH = 44;
inline constexpr int FRAME_HEIGHT = 40;
// Where the relic's origin lies in a frame (the sprite stands at minus this).
inline constexpr engine::Vector2 FRAME_ORIGIN{3, 3};

// The animations, with their frame counts: "hover" and "activate" frame k show the same moment
// of the shine, so a relic may switch between them keeping its frame number.
inline constexpr std::string_view DEFAULT_ANIMATION = "default";
inline constexpr std::string_view HOVER_ANIMATION = "hover";
inline constexpr std::string_view ACTIVATE_ANIMATION = "activate";
inline constexpr int SHINE_FRAME_COUNT = 8;
inline constexpr double ANIMATION_FPS = 16;

// How the relic controller moves a relic out of its place in the column, and its pointer area
// a further step within it.
struct Nudge {
    std::string_view relic_id;
    engine::Vector2 relic;
    engine::Vector2 pointer_area;
};
inline constexpr std::array<Nudge, 2> NUDGES = {{
    {"013", {-7, 3}, {-7, 3}},
    {"016", {-2, 0}, {-2, 0}},
}};
// The id's nudge, or nullptr.
const Nudge* nudge_of(std::string_view relic_id);

// Where the id's chip lies relative to the relic's origin: (0, 0), or minus its nudge.
engine::Vector2 chip_offset(std::string_view relic_id);

// The id's frames; "activate" loops when `activate_loops` is set (a relic that plays it while
// idle), else it plays once. Loaded once per id and loop flag. A missing or damaged set gives
// clear frames of the right size and one line on the error output, once.
std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view relic_id,
                                                        bool activate_loops);

}  // namespace game::relic_assets
