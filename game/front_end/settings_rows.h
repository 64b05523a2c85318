#pragma once

// The ten rows of the settings panel: what each shows and how its index maps to the stored
// setting, both ways. The panel reads the settings through settings_row_index and stores a
// chosen index through settings_row_value.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"

namespace game {

class PlayerSettings;

enum class SettingsRow {
    MUSIC,
    SOUND,
    FULL_SCREEN,
    WINDOW_MULTIPLIER,
    LANGUAGE,
    ANIMATION_SPEED,
    GLITCHED_INTENSITY,
    SHOW_CIGARETTE,
    CARD_HOVER_CLICKS,
    UNLOCK_ALL,
};

struct SettingsRowInfo {
    SettingsRow row;
    std::string_view node_name;
    std::string_view name_key;
    std::string_view setting_key;
};

// In the order the panel fills them, which is also their order on screen.
inline constexpr std::array<SettingsRowInfo, 10> SETTINGS_ROWS = {{
    {SettingsRow::MUSIC, "MusicSettingsChanger", "SETTINGS_MUSIC_VOLUME_NAME", "music"},
    {SettingsRow::SOUND, "SoundSettingsChanger", "SETTINGS_SOUND_VOLUME_NAME", "sound"},
    {SettingsRow::FULL_SCREEN, "FullScreenSettingsChanger", "SETTINGS_FULLSCREEN_NAME",
     "is_fullscreen"},
    {SettingsRow::WINDOW_MULTIPLIER, "WindowMultSettingsChanger",
     "SETTINGS_WINDOWED_MULTIPLIER_NAME", "windowed_multiplier"},
    {SettingsRow::LANGUAGE, "LanguageOverrideSettingsChanger", "SETTINGS_LANGUAGE_NAME",
     "language"},
    {SettingsRow::ANIMATION_SPEED, "AnimationSpeedSettingsChanger", "SETTINGS_ANIMATION_SPEED_NAME",
     "animation_speed"},
    {SettingsRow::GLITCHED_INTENSITY, "GlitchedIntensitySettingsChanger",
     "SETTINGS_GLITCHED_CARD_INTENSITY_NAME", "glitched_intensity"},
    {SettingsRow::SHOW_CIGARETTE, "ShowCigaretteSettingsChanger", "SETTINGS_SMOKING_NAME",
     "show_cigarette"},
    {SettingsRow::CARD_HOVER_CLICKS, "CardHoverClicksSettingsChanger",
     "SETTINGS_CARD_HOVER_CLICKS_NAME", "play_hover_clicks"},
    {SettingsRow::UNLOCK_ALL, "UnlockAllSettingsChanger", "SETTINGS_UNLOCK_ALL_NAME", "unlock_all"},
}};

const SettingsRowInfo& settings_row_info(SettingsRow row);

// The six speeds of the speed row.
inline constexpr std::array<double, 6> ANIMATION_SPEED_OPTIONS = {0.85, 1, 1.25, 1.5, 2, 3};

struct LanguageOption {
    std::string_view code;
    std::string_view key;
};
inline constexpr std::array<LanguageOption, 9> LANGUAGE_OPTIONS = {{
    {"en", "SETTINGS_LANGUAGE_en"},
    {"zh_CN", "SETTINGS_LANGUAGE_zh_CN"},
    {"zh_TW", "SETTINGS_LANGUAGE_zh_TW"},
    {"fr", "SETTINGS_LANGUAGE_FR"},
    {"de", "SETTINGS_LANGUAGE_DE"},
    {"es", "SETTINGS_LANGUAGE_ES"},
    {"pt_BR", "SETTINGS_LANGUAGE_PTBR"},
    {"ja", "SETTINGS_LANGUAGE_JA"},
    {"ru", "SETTINGS_LANGUAGE_RU"},
}};

// The texts of the row's values, in index order: numbers as their text ("0.85", "1"), the other
// values as translation keys.
std::vector<std::string> settings_row_options(SettingsRow row);

// The index that shows the stored setting. `client_locale` is the storefront client's language,
// which the default language "" stands for. A speed the store accepts but the row does not
// offer shows the nearest of the six; a language that is none of the nine shows the client's.
int settings_row_index(SettingsRow row, const PlayerSettings& settings,
                       std::string_view client_locale);

// The value that choosing the index stores under the row's setting key.
engine::Variant settings_row_value(SettingsRow row, int index);

// The index of the speed nearest to `speed` (the lower one of two equally near).
int nearest_animation_speed_index(double speed);
// The row index of a locale code; -1 for a code that is none of the nine.
int language_index(std::string_view code);

}  // namespace game
