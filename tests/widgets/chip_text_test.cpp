/*
 * Compares chip_text with a table of amounts and expected short forms.
 */
#include "game/widgets/chip_text.h"

#include <gtest/gtest.h>

namespace {

// Digits are cut, not rounded: 9999 gives 9.9k. From 10000 thousands lose their decimal (10999 is
// 10k), millions keep one, and negative amounts stay unshortened.
TEST(ChipText, ShortFormRoundsDownInEveryRange) {
    const struct {
        int64_t chips;
        const char* text;
    } cases[] = {
        {-5, "-5"},        {0, "0"},          {999, "999"},          {1000, "1k"},
        {1099, "1k"},      {1100, "1.1k"},    {1200, "1.2k"},        {9999, "9.9k"},
        {10000, "10k"},    {10999, "10k"},    {999999, "999k"},      {1000000, "1m"},
        {1500000, "1.5m"}, {1590000, "1.5m"}, {123450000, "123.4m"}, {-1500, "-1500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::chip_text(c.chips), c.text) << c.chips;
}

}  // namespace
