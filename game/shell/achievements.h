#pragma once

#include <array>
#include <string_view>

namespace game {

// The achievements the game marks while it runs, in table order.
inline constexpr std::array<std::string_view, 39> ACHIEVEMENT_IDS = {
    "ACH_0_BEAT_FLOOR_0_TAVERN",
    "ACH_0_BEAT_FLOOR_1_LOUNGE",
    "ACH_0_BEAT_FLOOR_2_VIP_AREA",
    "ACH_0_BEAT_FLOOR_3_HEAD_OFFICE",
    "ACH_0_BEAT_FLOOR_4_HOPE",
    "ACH_1_BEAT_FLOOR_1_BASEMENT",
    "ACH_1_BEAT_FLOOR_2_CASINO",
    "ACH_1_BEAT_FLOOR_3_DUNGEON",
    "ACH_1_BEAT_FLOOR_4_DESPAIR",
    "ACH_1_BEAT_FLOOR_5_LANDLORDS_OFFICE",
    "ACH_2_010_TOTAL_BLACKJACKS",
    "ACH_2_020_TOTAL_WINS",
    "ACH_2_030_BIG_DAMAGE_DEALT",
    "ACH_2_040_CURRENT_CHIPS",
    "ACH_2_050_CURRENT_ADVANTAGE",
    "ACH_2_060_BIG_DECK",
    "ACH_2_070_TINY_DECK",
    "ACH_3_010_BUST_AFTER_21",
    "ACH_3_020_ROUND_UP_TO_21",
    "ACH_3_030_SLEEVE_A_BASEBALL_CARD",
    "ACH_3_040_LOCKED_BLACKJACK",
    "ACH_3_050_WIN_WITHOUT_ADVANTAGE",
    "ACH_3_060_PERFECT_MEMORY_TEST",
    "ACH_3_070_WIN_ROUND_WITH_5",
    "ACH_3_080_SEVENS_BLACKJACK",
    "ACH_3_090_HIGH_SELL_CHIPCOIN",
    "ACH_3_100_CURRENT_SHIELD",
    "ACH_3_110_DEATH_BY_EXERCISE",
    "ACH_3_120_WIN_WITH_NO_STARTING_CARDS",
    "ACH_3_130_EXPLOIT_DOUBLE_BACK_CARD",
    "ACH_4_BEAT_DIFFICULTY_0_PLAY_IT_SAFE",
    "ACH_4_BEAT_DIFFICULTY_1_DOUBLE_DOWN",
    "ACH_4_BEAT_DIFFICULTY_2_TRIPLE_DOWN",
    "ACH_4_BEAT_DIFFICULTY_3_QUADRUPLE_DOWN",
    "ACH_4_BEAT_DIFFICULTY_4_ALL_IN",
    "ACH_5_0_BEAT_EVERY_STARTING_DECK",
    "ACH_5_1_COLLECT_EVERY_DECK_STICKER",
    "ACH_5_2_COLLECT_EVERY_CARD",
    "ACH_5_3_WIN_EVERY_CARD",
};

// The table every marking part asks before it marks: an achievement is marked at most once per
// process. GlobalStorefront is the real one; tests give their own.
class AchievementTable {
  public:
    virtual ~AchievementTable() = default;
    virtual bool is_achievement_marked(std::string_view id) const = 0;
    virtual void fire_store_achievement(std::string_view id) = 0;

    // Marks the achievement when it is not marked yet.
    void mark_once(std::string_view id) {
        if (!is_achievement_marked(id)) fire_store_achievement(id);
    }
};

}  // namespace game
