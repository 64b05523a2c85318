#pragma once

#include <string>

#include "engine/render/image.h"

// Compares a picture with the committed golden tests/golden/<name>.png (name without ".png",
// may hold folders: "engine/draw_order"). Exact by default; max_channel_difference allows that
// much difference per colour channel.
//
// With HITSTAND_UPDATE_GOLDEN=1 in the environment the golden is (re)written instead and the
// check passes; look at every golden you write. A missing golden fails with how to create it.
// On a mismatch the actual picture is written to the test output folder and the failure tells
// how many pixels differ and where the first one is.
void expect_matches_golden(const engine::Image& actual, const std::string& name,
                           int max_channel_difference = 0);

// Where goldens and test output live (the build defines both folders).
std::string golden_path(const std::string& name);
std::string test_output_path(const std::string& name);
