#pragma once

// The settings panel "SettingsPopOver": ten option rows with Reset and Back, and a banner that
// asks to keep or revert a new window mode. The title screen or the pause menu makes it and adds
// it; it slides in from below, stores every change at once through the settings store and
// applies it; Back emits `dismissed` and the owner removes the panel. The panel works while the
// game is paused (its node name is one the interaction state lets through then).
//
//   SettingsPopOver
//     PanelSprite, TitleLabel
//     MusicSettingsChanger ... UnlockAllSettingsChanger    (group "changer"; SettingsChanger)
//     ResetButton, BackButton                              (standard buttons)
//     SettingsReversionBanner
//
// A new window mode that is not confirmed never stays: the banner's countdown reverts it, and so
// does the panel when it is freed while the banner still asks (the owner closed it meanwhile).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/wait_registry.h"
#include "engine/render/node_2d.h"
#include "game/front_end/settings_rows.h"

namespace engine {
class Label;
class Sprite;
class Timer;
class Tween;
}  // namespace engine

namespace game {

class MenuArrow;
class Services;
class StandardButton;

// One option row: its name, the value shown and the arrows either side of it.
//
//   <row>
//     Hbox
//       SettingNameLabel, SettingValueLabel
//       ControlLeft/LeftArrow, ControlRight/RightArrow
class SettingsChanger : public engine::Node2D {
  public:
    static constexpr engine::Color VALUE_COLOUR = engine::Color::hex_rgb(0x9c2a70);
    static constexpr engine::Color LOCKED_VALUE_COLOUR = engine::Color::hex_rgb(0x4c5468);
    // Places within the row.
    static constexpr double VALUE_CENTRE_X = 236;
    static constexpr double VALUE_WIDTH = 96;
    static constexpr double LEFT_ARROW_X = VALUE_CENTRE_X - VALUE_WIDTH / 2 - 8;
    static constexpr double RIGHT_ARROW_X = VALUE_CENTRE_X + VALUE_WIDTH / 2 + 8;
    // The name ends a few pixels before the left arrow's area.
    static constexpr double NAME_WIDTH = LEFT_ARROW_X - 12;

    SettingsChanger(std::string node_name, std::string name_text);

    std::string name_text;
    std::vector<std::string> options_labels;
    int current_option_index = 0;
    bool interactable = true;

    // The new index, after the row shows it.
    engine::Signal<int> arrow_pressed;

    void set_current_option_index(int new_index);
    void enable_interactions();
    void disable_interactions();
    // Shows the name again in the current language, and the value.
    void update_texts();

    engine::Label* name_label() const { return name_label_; }
    engine::Label* value_label() const { return value_label_; }
    MenuArrow* left_arrow() const { return left_; }
    MenuArrow* right_arrow() const { return right_; }

  private:
    void reset_arrow_looks();
    void step(int direction);

    engine::Label* name_label_ = nullptr;
    engine::Label* value_label_ = nullptr;
    MenuArrow* left_ = nullptr;
    MenuArrow* right_ = nullptr;
};

// The question after a change of the window mode: keep it or go back. Its buttons wait for
// DebounceTimer before they can be used; the countdown to the automatic revert starts then.
class SettingsReversionBanner : public engine::Node2D {
  public:
    static constexpr double DEBOUNCE_SECONDS = 1.0;
    static constexpr double REVERSION_SECONDS = 10.0;
    static constexpr std::string_view TEXT_KEY = "SETTINGS_REVERSION_TEXT";
    static constexpr std::string_view REVERT_KEY = "SETTINGS_REVERT_BUTTON_NAME";
    static constexpr std::string_view CONFIRM_KEY = "SETTINGS_CONFIRM_BUTTON_NAME";

    SettingsReversionBanner();

    bool previous_screen_setting = false;
    int previous_window_multiplier = 2;

    engine::Signal<bool, int> settings_reverted;
    engine::Signal<> settings_confirmed;

    void initialise_settings_reversion_banner(bool last_screen_setting, int last_window_multiplier);
    // Whether the banner asks (shown, not yet answered).
    bool is_asking() const { return asking_; }
    void update_texts();

    void _on_DebounceTimer_timeout();
    void _on_ConfirmButton_button_pressed();
    void revert();

    StandardButton* revert_button() const { return revert_; }
    StandardButton* confirm_button() const { return confirm_; }
    engine::Timer* debounce_timer() const { return debounce_; }
    engine::Timer* reversion_timer() const { return reversion_; }

  private:
    void close();

    engine::Label* label_ = nullptr;
    StandardButton* revert_ = nullptr;
    StandardButton* confirm_ = nullptr;
    engine::Timer* debounce_ = nullptr;
    engine::Timer* reversion_ = nullptr;
    bool asking_ = false;
};

class SettingsPopOver : public engine::Node2D {
  public:
    static constexpr double OFF_SCREEN_Y = 380;
    static constexpr double ROW_X = 170;
    static constexpr double FIRST_ROW_Y = 62;
    static constexpr double ROW_SPACING = 22;
    static constexpr engine::Vector2 RESET_BUTTON_POSITION{196, 298};
    static constexpr engine::Vector2 BACK_BUTTON_POSITION{396, 298};
    static constexpr engine::Vector2 BANNER_POSITION{170, 136};
    static constexpr std::string_view TITLE_KEY = "SETTINGS_TITLE";
    static constexpr std::string_view RESET_KEY = "SETTINGS_RESET_BUTTON_NAME";
    static constexpr std::string_view BACK_KEY = "SETTINGS_BACK_BUTTON_NAME";

    explicit SettingsPopOver(Services& services);
    ~SettingsPopOver() override;

    engine::Signal<> dismissed;

    void show_settings_popover();
    void show_settings_reversion_banner(bool new_fullscreen_value,
                                        int new_windowed_multiplier_value);
    void set_changers_interactable(bool interactable);

    // One handler for every row, given the row and its new index.
    void on_row_arrow_pressed(SettingsRow row, int new_index);
    void _on_ResetButton_button_pressed();
    void _on_BackButton_button_pressed();
    void _on_SettingsReversionBanner_settings_confirmed();
    void _on_SettingsReversionBanner_settings_reverted(bool screen_setting, int window_multiplier);

    SettingsChanger* row(SettingsRow r) const { return rows_[static_cast<size_t>(r)]; }
    StandardButton* reset_button() const { return reset_; }
    StandardButton* back_button() const { return back_; }
    SettingsReversionBanner* banner() const { return banner_; }
    // The slide-in is moving.
    bool is_sliding() const;

    void _ready() override;

  private:
    void fill_rows();
    void lock_display_rows();
    // Full screen, or a window of the canvas times `multiplier` centred on the screen.
    void apply_window_mode(bool fullscreen, int multiplier);
    void play_shove();
    void refresh_decision_point();

    Services& services_;
    std::array<SettingsChanger*, 10> rows_{};
    engine::Label* title_ = nullptr;
    StandardButton* reset_ = nullptr;
    StandardButton* back_ = nullptr;
    SettingsReversionBanner* banner_ = nullptr;
    std::shared_ptr<engine::Tween> slide_;
    // While the panel waits for the player (open, not asking, not dismissed).
    engine::WaitToken open_;
    bool dismissed_ = false;
};

}  // namespace game
