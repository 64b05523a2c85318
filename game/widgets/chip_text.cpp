/*
 * Shortens a chip count by integer division, which drops the digits that are not shown.
 */
#include "game/widgets/chip_text.h"

namespace game {

namespace {

// tenths / 10 with one decimal unless it is zero.
std::string with_tenths(int64_t tenths, const char* unit) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + unit;
}

}  // namespace

std::string chip_text(int64_t chips) {
    // Negative counts leave here, so with_tenths gets no negative remainder. 1250 gives 12 tenths,
    // "1.2k"; 1000 gives 10, "1k".
    if (chips < 1000) return std::to_string(chips);
    if (chips < 10000) return with_tenths(chips / 100, "k");
    if (chips < 1000000) return std::to_string(chips / 1000) + "k";
    return with_tenths(chips / 100000, "m");
}

}  // namespace game
