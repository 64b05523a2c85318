#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points. Malformed bytes become U+FFFD, one per byte, so nothing is lost silently.
std::u32string utf8_to_utf32(std::string_view text);

}  // namespace engine
