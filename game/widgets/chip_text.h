#pragma once

#include <cstdint>
#include <string>

namespace game {

// The short form of a chip count, as the chip counters and the room-choice ID card show it:
//   below 1000 (negative counts too)   the number               999, -5
//   1000 to 9999                       tenths of a thousand, k  1k, 1.2k, 9.9k
//   10000 to 999999                    whole thousands, k       10k, 999k
//   1000000 and more                   tenths of a million, m   1m, 1.5m, 123.4m
// Always rounded down; a zero tenth is not written.
std::string chip_text(int64_t chips);

}  // namespace game
