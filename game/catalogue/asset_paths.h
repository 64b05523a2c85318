#pragma once

// Where the generated pictures and font sheets live, relative to an asset root (see
// engine/io/resources.h). The asset generator writes exactly these files and the game loads
// exactly these, so both include this one header.
//
// Sprite-frame sets. A set named P is two files: the sheet P + ".png", holding every frame in
// a grid read row by row from the top left, and the description P + ".frames", lines of text:
//     frame_size <width> <height>
//     columns <frames per sheet row>
//     animation <name> <first frame> <frame count>
// Every set the game loads has the animation "default".
//
// How the card shader reads the effect pictures (all 57 x 89):
// - foil background: the colour of the foil layer; foil mapping: its red channel is how strongly
//   each pixel of that card's art takes the foil (0 none, 255 full); metallic texture: a grey
//   brightness that shades the foil.
// - distress and grime: overlays drawn over the art with their alpha; a fully clear picture
//   shows no wear.
// - burn frame: multiplies the art: rgb is the tint (white leaves the art as it is, dark chars
//   it, orange glows), alpha is how much of the card is left (255 all, 0 burnt away). Frame 0
//   is opaque white: the unburnt card.

#include <string>
#include <string_view>

namespace game::asset_paths {

inline constexpr std::string_view SPRITE_SHEET_EXTENSION = ".png";
inline constexpr std::string_view SPRITE_FRAMES_EXTENSION = ".frames";
inline constexpr std::string_view DEFAULT_ANIMATION = "default";

// Card art store.
inline constexpr std::string_view CARD_SUPER_SHADER = "art/card_visual_effects/CardSuperShader";
inline constexpr std::string_view CARD_ART_SPRITE_FRAMES = "art/card_art_sprite_frames";
inline constexpr std::string_view FOIL_BACKGROUNDS_DIR =
    "art/card_visual_effects/foil_card_assets/foil_backgrounds";
inline constexpr std::string_view FOIL_MAPPING_SPRITE_FRAMES =
    "art/card_visual_effects/foil_card_assets/FoilMapping";
inline constexpr std::string_view DISTRESS_DIR = "art/card_visual_effects/distress_sprites";
inline constexpr std::string_view GRIME_DIR = "art/card_visual_effects/grime_sprites";
inline constexpr std::string_view BURN_SPRITE_FRAMES = "art/card_visual_effects/BurnSpriteFrames";
inline constexpr std::string_view LAND_CARD_ART_SPRITE_FRAMES = "art/land_card_art_sprite_frames";
inline constexpr std::string_view TITLE_CARD_ART_SPRITE_FRAMES =
    "art/settings_card_art_sprite_frames";
inline constexpr std::string_view CARD_BACKS_DIR = "art/card_backs";
inline constexpr std::string_view METALLIC_TEXTURE =
    "art/card_visual_effects/foil_card_assets/metallic_texture_57_89.png";

// Counts and numbering of the picture files.
inline constexpr int CARD_ART_FRAME_COUNT = 310;   // one per id "001".."310", index id - 1
inline constexpr int FOIL_BACKGROUND_COUNT = 128;  // foil_background_1 .. _128
inline constexpr int DISTRESS_MAX_NUMBER = 490;    // distress_1 .. _490, only those that exist
inline constexpr int GRIME_COUNT = 250;            // grime_1 .. _250, the last blank
inline constexpr int CARD_BACK_COUNT = 20;         // card_back_0 .. _19
inline constexpr int CARD_WIDTH = 57;
inline constexpr int CARD_HEIGHT = 89;
inline constexpr int LAND_CARD_WIDTH = 140;

inline std::string sprite_sheet(std::string_view set) {
    return std::string(set) + std::string(SPRITE_SHEET_EXTENSION);
}
inline std::string sprite_frames_description(std::string_view set) {
    return std::string(set) + std::string(SPRITE_FRAMES_EXTENSION);
}
inline std::string numbered(std::string_view dir, std::string_view stem, int n) {
    return std::string(dir) + "/" + std::string(stem) + std::to_string(n) + ".png";
}
inline std::string foil_background(int n) {
    return numbered(FOIL_BACKGROUNDS_DIR, "foil_background_", n);
}
inline std::string distress(int n) {
    return numbered(DISTRESS_DIR, "distress_", n);
}
inline std::string grime(int n) {
    return numbered(GRIME_DIR, "grime_", n);
}
inline std::string card_back(int n) {
    return numbered(CARD_BACKS_DIR, "card_back_", n);
}

// Font sheets, under "fonts/".
inline constexpr std::string_view FONTS_DIR = "fonts";
inline constexpr std::string_view FONT_SHEET_PIXEL_5_9 = "fonts/font_sheet.png";
inline constexpr std::string_view FONT_SHEET_PIXEL_3_7 = "fonts/font_sheet_3_7.png";
inline constexpr std::string_view FONT_SHEET_PIXEL_3_5 = "fonts/font_sheet_3_5.png";
inline constexpr std::string_view FONT_SHEET_DAMAGE = "fonts/font_sheet_damage_9_13.png";
inline constexpr std::string_view FONT_SHEET_DAMAGE_REFLECT =
    "fonts/font_sheet_damage_reflect_9_13.png";
inline constexpr std::string_view FONT_SHEET_CHANGE_INDICATOR =
    "fonts/font_sheet_change_indicator_7_11.png";
inline constexpr std::string_view FONT_SHEET_CHIP_NUMBERS = "fonts/id_card_fonts/chip_numbers.png";
inline constexpr std::string_view FONT_SHEET_ADVANTAGE_NUMBERS =
    "fonts/id_card_fonts/advantage_numbers.png";
inline constexpr std::string_view FONT_SHEET_ID_CARD_BIG_NUMBERS =
    "fonts/id_card_fonts/id_card_big_numbers.png";
inline constexpr std::string_view FONT_SHEET_ID_CARD_SMALL_NUMBERS =
    "fonts/id_card_fonts/id_card_small_numbers.png";
inline constexpr std::string_view FONT_SHEET_INTENT_NUMBERS =
    "fonts/id_card_fonts/intent_indicator_numbers.png";
inline constexpr std::string_view FONT_SHEET_CRYPTO_BRO_NUMBERS =
    "fonts/font_sheet_crypto_bro_numbers.png";

// Ready-made fonts: a sheet P + ".png" and a glyph table P + ".font", lines of text:
//     line_height <pixels>
//     glyph <code point> <x> <y> <width> <height> <advance> <offset x> <offset y>
inline constexpr std::string_view FONT_ALAGARD = "fonts/font_alagard";
inline constexpr std::string_view THEME_M3X6 = "fonts/theme_m3x6";
inline constexpr std::string_view FONT_TABLE_EXTENSION = ".font";
// What the two sheet text fonts draw beyond their strings (accented Latin, Russian, more
// punctuation), ready-made in the same faces; the text fonts fall back to them.
inline constexpr std::string_view FONT_PIXEL_5_9_EXTRA = "fonts/font_pixel_5_9_extra";
inline constexpr std::string_view FONT_PIXEL_3_7_EXTRA = "fonts/font_pixel_3_7_extra";
// Baselines of the text faces: capitals and digits stand on row 7 (5x9) and row 5 (3x7).
inline constexpr int FACE_5_9_BASELINE = 7;
inline constexpr int FACE_3_7_BASELINE = 5;
// Chinese and Japanese, ready-made from a packaged bitmap font: the glyphs the translation
// tables use and the kana and CJK punctuation, each in a cell CJK_LINE_HEIGHT high whose
// baseline lies CJK_BASELINE from the top. Every text font falls back to it.
inline constexpr std::string_view FONT_CJK = "fonts/font_cjk_12";
inline constexpr int CJK_LINE_HEIGHT = 13;
inline constexpr int CJK_BASELINE = 11;

}  // namespace game::asset_paths
