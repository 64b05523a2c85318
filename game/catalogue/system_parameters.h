#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math.h"

namespace game {

// Constants every screen shares (canvas, run-save place, text colours, deal and tooltip
// positions, game limits) and the delay and movement times scaled by the animation speed.
//
// Positions are canvas pixels, x to the right and y downward; a card's position is its top-left
// corner. A card is 57 x 89 pixels, a land card 140 wide.
class SystemParameters {
  public:
    using Vector2 = engine::Vector2;
    using Color = engine::Color;

    // Canvas and run-save file.
    static constexpr Vector2 BASE_RESOLUTION{640, 360};
    // Run-save files, relative to the user data folder: plain in every build but the standalone
    // game, which writes the encrypted file in subfolder 1.
    static constexpr std::string_view SAVE_FILE_PATH_0 = "0/save_game.cfg";
    static constexpr std::string_view SAVE_FILE_PATH_1 = "1/save_game.cfg";
    // The password existing encrypted run saves were written with. It is only the default of a
    // configuration value (see save_file_password()); it must never be shown or logged.
    static constexpr std::string_view DEFAULT_SAVE_FILE_PASSWORD = "Pb_rkly_vonz_us";

    // Text colours.
    static constexpr Color TEXT_COLOUR_BLACK = Color::hex_rgb(0x210b20);
    static constexpr Color TEXT_COLOUR_WHITE = Color::hex_rgb(0xefe0d7);
    static constexpr Color TEXT_COLOUR_ORANGE_WHITE = Color::hex_rgb(0xffc2a1);
    static constexpr Color TEXT_COLOUR_RED = Color::hex_rgb(0xd23749);
    static constexpr Color TEXT_COLOUR_PURPLE = Color::hex_rgb(0x950048);
    // Colour codes for rich-text colour tags and for "{color}"-style placeholders.
    static constexpr std::string_view TEXT_COLOUR_PURPLE_STRING = "#950048";
    static constexpr std::string_view TEXT_COLOUR_TRIGGER_STRING = "#343483";

    // The wear pictures that show no wear (indices into the art store's lists).
    static constexpr int NO_DISTRESS_FRAME = 22;
    static constexpr int NO_GRIME_FRAME = 249;

    // Card geometry.
    static constexpr Vector2 CARD_SIZE{57, 89};
    static constexpr double LAND_CARD_WIDTH = 140;
    // From a card's position to its centre (halves with the fractions dropped).
    static constexpr Vector2 CARD_CENTRE_OFFSET{28, 44};

    // Positions and offsets.
    static constexpr Vector2 DEALER_POSITION{292, -130};
    static constexpr Vector2 LAND_CARD_DEALER_POSITION{250, -130};
    static constexpr double STANDARD_CARD_CHOICE_SPACING = 65;
    static constexpr Vector2 ONE_CARD_CHOICE_START_POSITION{292, 135};
    static constexpr Vector2 TWO_CARD_CHOICE_START_POSITION{259, 135};
    static constexpr Vector2 THREE_CARD_CHOICE_START_POSITION{227, 135};
    static constexpr Vector2 FOUR_CARD_CHOICE_START_POSITION{193, 135};
    static constexpr Vector2 FIVE_CARD_CHOICE_START_POSITION{162, 135};
    static constexpr Vector2 DECK_DISPLAY_POSITION{6, 265};
    static constexpr Vector2 DECK_DISPLAY_HIDDEN_POSITION{0, 370};
    static constexpr Vector2 DECK_DISPLAY_ADD_CARD_TO_DECK_POSITION{48, 150};
    static constexpr Vector2 RELIC_START_POSITION{4, 41};
    static constexpr Vector2 RELIC_SPACING{4, 37};
    static constexpr Vector2 SKIP_AND_LEAVE_BUTTON_POSITION{620, 331};
    static constexpr Vector2 HAVE_A_DRINK_ADD_LOYALTY_CARD_POSITION{65, 65};
    static constexpr Vector2 CURSOR_TOOLTIP_OFFSET{0, -15};
    static constexpr Vector2 CURSOR_RELIC_TOOLTIP_OFFSET{0, 48};
    static constexpr Vector2 CURSOR_CHIP_TOOLTIP_OFFSET{0, 50};
    static constexpr Vector2 FULL_CARD_TOOLTIP_OFFSET{-2, 91};
    static constexpr Vector2 ID_CARD_HOVER_TOOLTIP_POSITION{3, 52};

    // Base times in seconds; each has a scaled copy below.
    static constexpr double CONST_DELAY_TIME_SHORTEST = 0.2;
    static constexpr double CONST_DELAY_TIME_SHORT = 0.4;
    static constexpr double CONST_DELAY_TIME_MEDIUM = 0.8;
    static constexpr double CONST_MOVEMENT_TIME_SHORT = 0.25;
    static constexpr double CONST_MOVEMENT_TIME_MEDIUM = 0.5;
    static constexpr double CONST_MOVEMENT_TIME_LONG_SWEEPING = 0.75;

    // Game limits.
    static constexpr int MAX_DAMAGE_AMOUNT = 9999;
    static constexpr int MAX_DAMAGE_MULTIPLIER = 9999;
    static constexpr int LOW_HEALTH_MUSIC_THRESHOLD = 21;

    // Computes the scaled times once, from the animation speed the settings hold at start-up.
    explicit SystemParameters(
        double animation_speed = 1.0,
        std::string save_file_password = std::string(DEFAULT_SAVE_FILE_PASSWORD));

    // Sets each scaled time to its base time divided by the animation speed. A speed that is
    // not a positive finite number is ignored and the times stay as they were.
    // Returns whether the speed was applied.
    bool update_time_variables(double animation_speed);

    // The password of the encrypted run save (a configuration value; keep it out of any output).
    const std::string& save_file_password() const { return save_file_password_; }
    void set_save_file_password(std::string password) { save_file_password_ = std::move(password); }

    // Scaled times: base time / animation speed. Read them when a timer, tween or wait starts;
    // only update_time_variables() changes them.
    double DELAY_TIME_SHORTEST = CONST_DELAY_TIME_SHORTEST;
    double DELAY_TIME_SHORT = CONST_DELAY_TIME_SHORT;
    double DELAY_TIME_MEDIUM = CONST_DELAY_TIME_MEDIUM;
    double MOVEMENT_TIME_SHORT = CONST_MOVEMENT_TIME_SHORT;
    double MOVEMENT_TIME_MEDIUM = CONST_MOVEMENT_TIME_MEDIUM;
    double MOVEMENT_TIME_LONG_SWEEPING = CONST_MOVEMENT_TIME_LONG_SWEEPING;

  private:
    std::string save_file_password_;
};

}  // namespace game
