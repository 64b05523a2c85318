/*
 * Converts between stored settings and row positions with one switch each for the texts, the index
 * of a stored value and the value of an index. The three must agree on the order of a row's
 * options, so an option added to one needs the same place in the others. Reading clamps or falls
 * back, so a stored value outside a row's range still yields an index the row can show. The volume
 * rows are uneven: reading turns decibels into a step from 0 to 10, while writing hands out the
 * step itself.
 */
#include "game/front_end/settings_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/shell/player_settings.h"

namespace game {

namespace {

// %g drops trailing zeros, so 1.0 becomes "1" and 1.25 stays "1.25"; std::to_string would give
// "1.000000".
std::string number_text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Both ends are included: numbers(1, 4) gives four texts, with "1" at index 0.
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i)
        out.push_back(std::to_string(i));
    return out;
}

int volume_index(double db) {
    return std::clamp(PlayerSettings::volume_db_to_step(db), 0, 10);
}

}  // namespace

const SettingsRowInfo& settings_row_info(SettingsRow row) {
    return SETTINGS_ROWS[static_cast<size_t>(row)];
}

int nearest_animation_speed_index(double speed) {
    int best = 0;
    // The strict comparison keeps the earlier entry on a tie: 1.75 is 0.25 away from both 1.5 and
    // 2, so index 3 (1.5) stays.
    for (int i = 1; i < static_cast<int>(ANIMATION_SPEED_OPTIONS.size()); ++i)
        if (std::abs(ANIMATION_SPEED_OPTIONS[static_cast<size_t>(i)] - speed) <
            std::abs(ANIMATION_SPEED_OPTIONS[static_cast<size_t>(best)] - speed))
            best = i;
    return best;
}

int language_index(std::string_view code) {
    // The code must match exactly, case included: "pt" does not find "pt_BR".
    for (size_t i = 0; i < LANGUAGE_OPTIONS.size(); ++i)
        if (LANGUAGE_OPTIONS[i].code == code) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> settings_row_options(SettingsRow row) {
    switch (row) {
        case SettingsRow::MUSIC:
        case SettingsRow::SOUND:
            return numbers(0, 10);
        case SettingsRow::FULL_SCREEN:
            return {"SETTINGS_FULLSCREEN_FALSE_NAME", "SETTINGS_FULLSCREEN_TRUE_NAME"};
        case SettingsRow::WINDOW_MULTIPLIER:
            return numbers(1, 4);
        case SettingsRow::LANGUAGE: {
            std::vector<std::string> keys;
            for (const LanguageOption& l : LANGUAGE_OPTIONS)
                keys.emplace_back(l.key);
            return keys;
        }
        case SettingsRow::ANIMATION_SPEED: {
            std::vector<std::string> texts;
            for (double s : ANIMATION_SPEED_OPTIONS)
                texts.push_back(number_text(s));
            return texts;
        }
        case SettingsRow::GLITCHED_INTENSITY:
            return numbers(0, 3);
        case SettingsRow::SHOW_CIGARETTE:
            return {"SETTINGS_SMOKING_NO_SMOKING", "SETTINGS_SMOKING_ALLOWED"};
        case SettingsRow::CARD_HOVER_CLICKS:
            return {"SETTINGS_CARD_HOVER_CLICKS_OFF", "SETTINGS_CARD_HOVER_CLICKS_ON"};
        case SettingsRow::UNLOCK_ALL:
            return {"SETTINGS_UNLOCK_ALL_FALSE", "SETTINGS_UNLOCK_ALL_TRUE"};
    }
    return {};
}

int settings_row_index(SettingsRow row, const PlayerSettings& s, std::string_view client_locale) {
    switch (row) {
        case SettingsRow::MUSIC:
            return volume_index(s.music_volume);
        case SettingsRow::SOUND:
            return volume_index(s.sound_volume);
        case SettingsRow::FULL_SCREEN:
            return s.is_fullscreen ? 1 : 0;
        case SettingsRow::WINDOW_MULTIPLIER:
            // The row starts at 1, so the index is one less than the multiplier: 3 shows at index
            // 2, and an out-of-range 7 is clamped to 4 and shows at index 3.
            return std::clamp(s.windowed_multiplier, 1, 4) - 1;
        case SettingsRow::LANGUAGE: {
            int i = language_index(s.language);
            // If the client's language is not offered either, the max below turns -1 into index 0,
            // English.
            if (i < 0) i = language_index(client_locale);
            return std::max(i, 0);
        }
        case SettingsRow::ANIMATION_SPEED:
            return nearest_animation_speed_index(s.animation_speed);
        case SettingsRow::GLITCHED_INTENSITY:
            return std::clamp(s.glitched_intensity, 0, 3);
        case SettingsRow::SHOW_CIGARETTE:
            return s.show_cigarette ? 1 : 0;
        case SettingsRow::CARD_HOVER_CLICKS:
            return s.play_hover_clicks ? 1 : 0;
        case SettingsRow::UNLOCK_ALL:
            return s.unlock_all ? 1 : 0;
    }
    return 0;
}

engine::Variant settings_row_value(SettingsRow row, int index) {
    switch (row) {
        case SettingsRow::MUSIC:
        case SettingsRow::SOUND:
        case SettingsRow::GLITCHED_INTENSITY:
            return static_cast<int64_t>(index);
        case SettingsRow::WINDOW_MULTIPLIER:
            // Undoes the minus one of settings_row_index: index 2 stores 3.
            return static_cast<int64_t>(index + 1);
        case SettingsRow::LANGUAGE:
            // The bound 8 is the last index of the nine languages, as 5 is for the six speeds
            // below; both have to follow when their table changes length.
            return std::string(LANGUAGE_OPTIONS[static_cast<size_t>(std::clamp(index, 0, 8))].code);
        case SettingsRow::ANIMATION_SPEED:
            return ANIMATION_SPEED_OPTIONS[static_cast<size_t>(std::clamp(index, 0, 5))];
        case SettingsRow::FULL_SCREEN:
        case SettingsRow::SHOW_CIGARETTE:
        case SettingsRow::CARD_HOVER_CLICKS:
        case SettingsRow::UNLOCK_ALL:
            return index == 1;
    }
    return {};
}

}  // namespace game
