#pragma once

// The pictures of the table games (crown and anchor, the coin market, roulette, the loot box):
// their sprite-frame sets, sizes and frame counts, shared by the asset generator that draws them
// and the screens that show them.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class SpriteFrames;
}

namespace game::event_games_assets {

// --- the push buttons: one set each ---
inline constexpr std::string_view ROLL_BUTTON_SET = "art/events/roll_button";
inline constexpr std::string_view SELL_BUTTON_SET = "art/events/sell_button";
inline constexpr std::string_view SPIN_BUTTON_SET = "art/events/spin_button";
inline constexpr int PUSH_BUTTON_WIDTH = 48;
inline constexpr int PUSH_BUTTON_HEIGHT = 28;
// The roll and spin buttons play their "default" animation when pressed; its frame 6 (roll) or
// 7 (spin) is their hover look. The sell button has "neutral", "hover" and "press".
inline constexpr int ROLL_BUTTON_FRAMES = 8;
inline constexpr int SPIN_BUTTON_FRAMES = 9;
inline constexpr int SELL_PRESS_FRAMES = 4;
inline constexpr double PUSH_BUTTON_FPS = 16;

// --- crown and anchor ---
// Twelve frames: rest and hover of hearts, diamonds, crowns, spades, clubs, anchors.
inline constexpr std::string_view SYMBOL_SET = "art/events/crown_anchor_symbols";
inline constexpr int SYMBOL_SIZE = 40;
// "rolling" (tumbling faces) and one still "result_<symbol>" per symbol.
inline constexpr std::string_view DIE_SET = "art/events/crown_anchor_die";
inline constexpr int DIE_SIZE = 32;
inline constexpr int DIE_ROLLING_FRAMES = 12;
inline constexpr double DIE_FPS = 12;
// A stack of chips dropping onto a symbol, and the cross of a symbol that has paid out.
inline constexpr std::string_view STAKE_CHIPS_SET = "art/events/stake_chips";
inline constexpr int STAKE_CHIPS_SIZE = 16;
inline constexpr int STAKE_CHIPS_FRAMES = 5;
inline constexpr std::string_view WON_CROSS = "art/events/crown_anchor_cross.png";

// --- roulette ---
// "spin": one frame per pocket, pocket f under the pointer at the top in frame f; "smears": the
// blurred wheel of the first turn.
inline constexpr std::string_view WHEEL_SET = "art/events/roulette_wheel";
inline constexpr int WHEEL_SIZE = 128;
inline constexpr int WHEEL_SMEAR_FRAMES = 8;
inline constexpr double WHEEL_FPS = 24;
// The ball's one animation: it circles and drops into the top pocket by its last frames.
inline constexpr std::string_view BALL_SET = "art/events/roulette_ball";
inline constexpr int BALL_FRAMES = 24;
inline constexpr double BALL_FPS = 12;
// The result viewer: colour animations and the overlay's sparkle.
inline constexpr std::string_view VIEWER_SET = "art/events/roulette_viewer";
inline constexpr int VIEWER_WIDTH = 40;
inline constexpr int VIEWER_HEIGHT = 48;
inline constexpr std::string_view VIEWER_OVERLAY_SET = "art/events/roulette_viewer_overlay";
inline constexpr int VIEWER_OVERLAY_FRAMES = 6;
// Suit icons: spades 0, clubs 1, diamonds 2, hearts 3.
inline constexpr std::string_view SUIT_ICON_SET = "art/events/roulette_suits";
inline constexpr int SUIT_ICON_SIZE = 11;

// --- loot box ---
inline constexpr std::string_view POTION = "art/events/heal_potion.png";
inline constexpr std::string_view POTION_HIGHLIGHT = "art/events/heal_potion_highlight.png";
inline constexpr std::string_view POTION_HEART = "art/events/heal_potion_heart.png";
inline constexpr int POTION_WIDTH = 24;
inline constexpr int POTION_HEIGHT = 30;

// --- the coin market's chart ---
inline constexpr std::string_view MARKET_CHART = "art/events/market_chart.png";
inline constexpr std::string_view MARKET_MARKER = "art/events/market_marker.png";
inline constexpr int MARKET_CHART_WIDTH = 250;
inline constexpr int MARKET_CHART_HEIGHT = 150;

// The animations of a set as (name, frames per second, loops); a missing set or animation gets
// one clear frame of `width` x `height` and one line on stderr.
struct AnimationInfo {
    std::string name;
    double fps;
    bool loop;
};
std::shared_ptr<const engine::SpriteFrames> load_animations(std::string_view set,
                                                            const std::vector<AnimationInfo>& items,
                                                            int width, int height);

}  // namespace game::event_games_assets
