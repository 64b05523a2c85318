#pragma once

// The pictures of the ID card, its counters and the intent indicator (resource paths), their
// sizes and the animations of every sprite-frame set. The asset generator
// (tools/asset_gen/id_card_widgets.cpp) writes exactly these files.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/sprite_frames.h"
#include "engine/render/texture.h"

namespace game::id_card_assets {

// One animation of a set as the widgets play it.
struct AnimationInfo {
    std::string_view name;
    bool loop;
};

// Frames a second of every animation below.
inline constexpr double ANIMATION_FPS = 14;

// The card itself and its highlight (HIGHLIGHT_MARGIN pixels around it on every side).
inline constexpr std::string_view ID_CARD_PICTURE = "art/id_card/id_card.png";
inline constexpr std::string_view ID_CARD_HIGHLIGHT = "art/id_card/id_card_highlight.png";
inline constexpr int ID_CARD_WIDTH = 120;
inline constexpr int ID_CARD_HEIGHT = 56;
inline constexpr int HIGHLIGHT_MARGIN = 2;
// The stamp in the card's top-right corner; the name stops short of it.
inline constexpr int STAMP_X = ID_CARD_WIDTH - 10;

// The portrait: "default" holds one frame per opponent portrait, "player" the base under the
// player's nine layers.
inline constexpr std::string_view PORTRAIT_SET = "art/id_card/portrait";
inline constexpr int PORTRAIT_WIDTH = 36;
inline constexpr int PORTRAIT_HEIGHT = 44;
inline constexpr int OPPONENT_PORTRAIT_COUNT = 64;
inline constexpr std::array<AnimationInfo, 2> PORTRAIT_ANIMATIONS = {
    {{"default", false}, {"player", false}}};

// The player's customisation layers, bottom to top, each a set whose "default" animation holds
// one frame per choice; frame 0 of the optional layers (facial hair, glasses, accessory, hat)
// is empty.
struct PortraitLayer {
    std::string_view node_name;
    std::string_view set;
    int frame_count;
};
inline constexpr std::array<PortraitLayer, 9> PORTRAIT_LAYERS = {{
    {"Background", "art/id_card/portrait_background", 8},
    {"Face", "art/id_card/portrait_face", 8},
    {"Hair", "art/id_card/portrait_hair", 10},
    {"FacialHair", "art/id_card/portrait_facial_hair", 6},
    {"Glasses", "art/id_card/portrait_glasses", 5},
    {"Clothes", "art/id_card/portrait_clothes", 8},
    {"Accessory", "art/id_card/portrait_accessory", 5},
    {"Hat", "art/id_card/portrait_hat", 7},
    {"Border", "art/id_card/portrait_border", 5},
}};
inline constexpr std::array<AnimationInfo, 1> LAYER_ANIMATIONS = {{{"default", false}}};

// Health icons, one set each for the player and the opponent.
inline constexpr std::string_view PLAYER_HEALTH_ICON_SET = "art/id_card/health_icon_player";
inline constexpr std::string_view OPPONENT_HEALTH_ICON_SET = "art/id_card/health_icon_opponent";
inline constexpr int ICON_SIZE = 11;
inline constexpr std::array<AnimationInfo, 4> HEALTH_ICON_ANIMATIONS = {
    {{"default", false},
     {"gain_health", false},
     {"lose_health", false},
     {"lose_last_health", false}}};

// The shield and the burst shown while a shield is gained (GAIN_SHIELD_SIZE square, centred on
// the shield).
inline constexpr std::string_view SHIELD_SET = "art/id_card/shield";
inline constexpr std::array<AnimationInfo, 6> SHIELD_ANIMATIONS = {
    {{"default", false},
     {"gain_shield", false},
     {"player_lose_shield", false},
     {"opponent_lose_shield", false},
     {"player_lose_last_shield", false},
     {"opponent_lose_last_shield", false}}};
inline constexpr std::string_view GAIN_SHIELD_SET = "art/id_card/gain_shield";
inline constexpr int GAIN_SHIELD_SIZE = 19;
inline constexpr std::array<AnimationInfo, 1> GAIN_SHIELD_ANIMATIONS = {{{"default", false}}};

// The chip plaque and the advantage token, spun in four stages.
inline constexpr std::array<AnimationInfo, 5> SPIN_ANIMATIONS = {{{"0_default", false},
                                                                  {"1_no_change", false},
                                                                  {"2_start_spin_chip", false},
                                                                  {"3_spin_chip", false},
                                                                  {"4_end_spin_chip", false}}};
inline constexpr std::string_view CHIP_SET = "art/id_card/chip";
inline constexpr std::string_view CHIP_HIGHLIGHT = "art/id_card/chip_highlight.png";
inline constexpr int CHIP_WIDTH = 40;
inline constexpr int CHIP_HEIGHT = 14;
inline constexpr std::string_view ADVANTAGE_SET = "art/id_card/advantage_token";
inline constexpr std::string_view ADVANTAGE_HIGHLIGHT = "art/id_card/advantage_token_highlight.png";
inline constexpr int ADVANTAGE_WIDTH = 30;
inline constexpr int ADVANTAGE_HEIGHT = 22;

// The flying damage swords, blade pointing down.
inline constexpr std::string_view DAMAGE_SWORD = "art/id_card/damage_sword.png";
inline constexpr std::string_view REFLECT_SWORD = "art/id_card/reflect_sword.png";
inline constexpr int SWORD_WIDTH = 11;
inline constexpr int SWORD_HEIGHT = 27;

// The intent indicator: the sign, and the two captions shown over it.
inline constexpr std::string_view INTENT_SET = "art/id_card/intent_indicator";
inline constexpr std::array<AnimationInfo, 7> INTENT_ANIMATIONS = {{{"default", false},
                                                                    {"green", false},
                                                                    {"red", false},
                                                                    {"gtr_1_no_change", false},
                                                                    {"gtr_2_spin", false},
                                                                    {"rtg_1_no_change", false},
                                                                    {"rtg_2_spin", false}}};
inline constexpr int INTENT_WIDTH = 34;
inline constexpr int INTENT_HEIGHT = 30;
inline constexpr std::string_view INTENT_STANDS_ON = "art/id_card/intent_stands_on.png";
inline constexpr std::string_view INTENT_HAS_STOOD = "art/id_card/intent_has_stood.png";

// A picture of the list above, loaded once and shared; nullptr (reported once) when missing.
engine::TextureRef load(std::string_view path);

// A set loaded as animations at ANIMATION_FPS (cached). An animation the files lack gets one
// clear frame of the given size, reported once, so the widgets still run and finish.
std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view set,
                                                        const AnimationInfo* animations,
                                                        size_t count, int width, int height);
template <size_t N>
std::shared_ptr<const engine::SpriteFrames> load_frames(std::string_view set,
                                                        const std::array<AnimationInfo, N>& anims,
                                                        int width, int height) {
    return load_frames(set, anims.data(), N, width, height);
}

}  // namespace game::id_card_assets
