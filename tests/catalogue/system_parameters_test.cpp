/*
 * Checks the game's timing, layout and colour constants and the settings that can change at run
 * time. The scaled times are the main subject: a speed given to the constructor or to
 * update_time_variables divides each base time, and a speed that is not a positive finite number
 * leaves the times as they were. The table kScaledTimes lets the tests apply one rule to the six
 * times. Floating-point results are compared exactly, so the code must compute them by the same
 * division as the tests.
 */
#include "game/catalogue/system_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game {
namespace {

// Joins a scaled time with the base time it is derived from; the name is there for failure
// messages.
struct ScaledTime {
    const char* name;
    // A pointer to member, so one table serves any instance: params.*t.scaled reads that time from
    // params.
    double SystemParameters::*scaled;
    double base;
};

// A scaled time without a row here is not covered by the loops below.
const ScaledTime kScaledTimes[] = {
    {"DELAY_TIME_SHORTEST", &SystemParameters::DELAY_TIME_SHORTEST,
     SystemParameters::CONST_DELAY_TIME_SHORTEST},
    {"DELAY_TIME_SHORT", &SystemParameters::DELAY_TIME_SHORT,
     SystemParameters::CONST_DELAY_TIME_SHORT},
    {"DELAY_TIME_MEDIUM", &SystemParameters::DELAY_TIME_MEDIUM,
     SystemParameters::CONST_DELAY_TIME_MEDIUM},
    {"MOVEMENT_TIME_SHORT", &SystemParameters::MOVEMENT_TIME_SHORT,
     SystemParameters::CONST_MOVEMENT_TIME_SHORT},
    {"MOVEMENT_TIME_MEDIUM", &SystemParameters::MOVEMENT_TIME_MEDIUM,
     SystemParameters::CONST_MOVEMENT_TIME_MEDIUM},
    {"MOVEMENT_TIME_LONG_SWEEPING", &SystemParameters::MOVEMENT_TIME_LONG_SWEEPING,
     SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING},
};

TEST(SystemParametersTest, BaseTimesAreTheOnesOfTheGame) {
    EXPECT_EQ(SystemParameters::CONST_DELAY_TIME_SHORTEST, 0.2);
    EXPECT_EQ(SystemParameters::CONST_DELAY_TIME_SHORT, 0.4);
    EXPECT_EQ(SystemParameters::CONST_DELAY_TIME_MEDIUM, 0.8);
    EXPECT_EQ(SystemParameters::CONST_MOVEMENT_TIME_SHORT, 0.25);
    EXPECT_EQ(SystemParameters::CONST_MOVEMENT_TIME_MEDIUM, 0.5);
    EXPECT_EQ(SystemParameters::CONST_MOVEMENT_TIME_LONG_SWEEPING, 0.75);
}

TEST(SystemParametersTest, ScaledTimesAreBaseTimesDividedByTheSpeed) {
    for (double speed : {0.75, 1.0, 3.0, 2.0, 1.25}) {
        SCOPED_TRACE(speed);
        SystemParameters params;
        ASSERT_TRUE(params.update_time_variables(speed));
        // Multiplying by 1 / speed instead could differ in the last bit and fail this comparison.
        for (const ScaledTime& t : kScaledTimes)
            EXPECT_EQ(params.*t.scaled, t.base / speed) << t.name;
    }
    SystemParameters fast;
    fast.update_time_variables(3.0);
    // Written-out results, independent of the table: 0.2 / 3, 0.75 / 0.75 = 1.0, 0.25 / 2 = 0.125
    // and 0.8 / 2 = 0.4.
    EXPECT_EQ(fast.DELAY_TIME_SHORTEST, 0.2 / 3);
    SystemParameters slow;
    slow.update_time_variables(0.75);
    EXPECT_EQ(slow.MOVEMENT_TIME_LONG_SWEEPING, 1.0);
    SystemParameters two;
    two.update_time_variables(2.0);
    EXPECT_EQ(two.MOVEMENT_TIME_SHORT, 0.125);
    EXPECT_EQ(two.DELAY_TIME_MEDIUM, 0.4);
}

TEST(SystemParametersTest, TheStartUpSpeedScalesAtOnceAndAResetRestoresTheBaseTimes) {
    SystemParameters params(3.0);
    for (const ScaledTime& t : kScaledTimes)
        EXPECT_EQ(params.*t.scaled, t.base / 3.0) << t.name;
    // The new times must come from the base times, not from the current ones: dividing 0.2 / 3 by
    // 1.0 would leave the game at triple speed.
    params.update_time_variables(1.0);
    for (const ScaledTime& t : kScaledTimes)
        EXPECT_EQ(params.*t.scaled, t.base) << t.name;
}

TEST(SystemParametersTest, ASpeedThatIsNotAPositiveNumberIsIgnored) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN needs its own care, since `speed <= 0` is false for it. Infinity is positive but would
    // turn the times into 0.
    for (double speed : {0.0, -1.0, -0.0, nan, inf, -inf}) {
        SCOPED_TRACE(speed);
        SystemParameters params(2.0);
        // A refused speed reports false and keeps the speed of 2.0 already in effect; it does not
        // fall back to 1.0.
        EXPECT_FALSE(params.update_time_variables(speed));
        for (const ScaledTime& t : kScaledTimes)
            EXPECT_EQ(params.*t.scaled, t.base / 2.0) << t.name;
    }
    // The constructor has no earlier speed to keep, so a refused one leaves the base times.
    SystemParameters started(0.0);
    for (const ScaledTime& t : kScaledTimes)
        EXPECT_EQ(started.*t.scaled, t.base) << t.name;
}

TEST(SystemParametersTest, PositionsKeepTheirWholePixelValues) {
    using V = engine::Vector2;
    EXPECT_EQ(SystemParameters::BASE_RESOLUTION, V(640, 360));
    EXPECT_EQ(SystemParameters::CARD_CENTRE_OFFSET, V(28, 44));
    EXPECT_EQ(SystemParameters::DEALER_POSITION, V(292, -130));
    EXPECT_EQ(SystemParameters::LAND_CARD_DEALER_POSITION, V(250, -130));
    EXPECT_EQ(SystemParameters::FOUR_CARD_CHOICE_START_POSITION, V(193, 135));
    EXPECT_EQ(SystemParameters::FIVE_CARD_CHOICE_START_POSITION, V(162, 135));
    EXPECT_EQ(SystemParameters::CURSOR_TOOLTIP_OFFSET, V(0, -15));
    EXPECT_EQ(SystemParameters::FULL_CARD_TOOLTIP_OFFSET, V(-2, 91));
    // The same colour is held as a value and as text; the two have to be changed together.
    EXPECT_EQ(SystemParameters::TEXT_COLOUR_PURPLE, engine::Color::hex_rgb(0x950048));
    EXPECT_EQ(SystemParameters::TEXT_COLOUR_PURPLE_STRING, "#950048");
    EXPECT_EQ(SystemParameters::TEXT_COLOUR_TRIGGER_STRING, "#343483");
}

TEST(SystemParametersTest, TheRunSavePasswordIsAConfigurationValueWithTheExistingDefault) {
    SystemParameters defaults;
    // Pinned because run saves written with one value do not open with another.
    EXPECT_TRUE(defaults.save_file_password() == SystemParameters::DEFAULT_SAVE_FILE_PASSWORD);
    // Compared without printing: the password never appears in any output.
    EXPECT_TRUE(SystemParameters::DEFAULT_SAVE_FILE_PASSWORD == "Pb_rkly_vonz_us");
    SystemParameters configured(1.0, "another password");
    EXPECT_TRUE(configured.save_file_password() == "another password");
    configured.set_save_file_password("third");
    EXPECT_TRUE(configured.save_file_password() == "third");
}

}  // namespace
}  // namespace game
