/*
 * Expands inclusive number ranges into zero-padded card ids, keeping the order in which the ranges
 * are given.
 */
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// Card ids from ranges given as numbers: {{1, 68}, {176, 179}} -> "001" ... "068", "176" ...
inline std::vector<std::string> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> result;
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id) {
            char buffer[8];
            // Padding to three digits makes 7 into "007"; a range whose first exceeds its last
            // adds nothing.
            std::snprintf(buffer, sizeof buffer, "%03d", id);
            result.emplace_back(buffer);
        }
    }
    return result;
}

}  // namespace game::testing
