#pragma once

// The generated pictures of the pointer, the text tooltip and the input glyphs, relative to an
// asset root (engine/io/resources.h). The asset generator writes exactly these files and the
// shell services load exactly these.

#include <array>
#include <string>
#include <string_view>

namespace game::navigation_assets {

// Pointer pictures: four sizes, each a pointing and a pressed picture. The tip of the arrow,
// the hot spot, is at (1, 1) in every one.
inline constexpr int POINTER_SIZE_COUNT = 4;
inline std::string pointer_picture(int size, bool pressed) {
    return "art/cursors/cursor_x" + std::to_string(size) + "_" + (pressed ? "2" : "1") + ".png";
}

// The text tooltip's nine-slice frame and its margins.
inline constexpr std::string_view TOOLTIP_FRAME = "art/cursors/text_tooltip_frame.png";
inline constexpr int TOOLTIP_FRAME_MARGIN = 3;

// The input-glyph sheet: GLYPH_FRAME_COUNT frames of GLYPH_FRAME_SIZE, GLYPH_SHEET_COLUMNS to a
// row, read row by row from the top left.
inline constexpr std::string_view INPUT_GLYPH_SHEET = "art/input_glyphs/input_glyph_sheet.png";
inline constexpr int GLYPH_FRAME_WIDTH = 16;
inline constexpr int GLYPH_FRAME_HEIGHT = 14;
inline constexpr int GLYPH_SHEET_COLUMNS = 8;
inline constexpr int GLYPH_FRAME_COUNT = 32;

// The glyph sets: the keyboard, a game pad, the store's handheld PC.
inline constexpr int GLYPH_SET_KEYBOARD = 0;
inline constexpr int GLYPH_SET_PAD = 1;
inline constexpr int GLYPH_SET_HANDHELD = 2;
// The mouse-click glyph shown in mouse mode, and the one frame left blank.
inline constexpr int MOUSE_CLICK_GLYPH_FRAME = 19;
inline constexpr int BLANK_GLYPH_FRAME = 18;

// Frames by action, in the three sets.
struct GlyphRow {
    std::string_view action;
    std::array<int, 3> frames;
};
inline constexpr std::array<GlyphRow, 10> GLYPH_FRAMES = {{
    {"interact", {0, 9, 20}},
    {"view_my_draw_pile", {1, 10, 25}},
    {"view_my_discard_pile", {2, 11, 26}},
    {"view_opponent_discard_pile", {3, 12, 27}},
    {"view_opponent_draw_pile", {4, 13, 28}},
    {"stand", {5, 14, 22}},
    {"hit", {6, 15, 23}},
    {"view_my_deck", {7, 16, 29}},
    {"ui_cancel", {8, 17, 30}},
    {"dismiss", {31, 24, 21}},
}};

// The frame of an action in a set; -1 for an action without a glyph or a set outside 0..2.
constexpr int glyph_frame(std::string_view action, int glyph_set) {
    if (glyph_set < 0 || glyph_set > 2) return -1;
    for (const GlyphRow& row : GLYPH_FRAMES)
        if (row.action == action) return row.frames[static_cast<size_t>(glyph_set)];
    return -1;
}

}  // namespace game::navigation_assets
