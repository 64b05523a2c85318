#pragma once

#include <string_view>

namespace engine {

// Build feature flags, queried at run time. Their defaults come from the build:
// "standalone" in the release game, "test_build" with the CMake option, and a development build
// for CMake Debug builds. Tests may set them; reset_features() restores the build's values.
bool has_feature(std::string_view name);
void set_feature(std::string_view name, bool enabled);
bool is_debug_build();
void set_debug_build(bool debug);
void reset_features();

}  // namespace engine
