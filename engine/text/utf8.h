#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes the one UTF-8 sequence at text[i] into `cp`; returns its length in bytes, or 0 when the
// bytes there are malformed (a bad lead or continuation, cut short, overlong, a surrogate, or past
// U+10FFFF).
size_t decode_utf8(std::string_view text, size_t i, char32_t& cp);

// Calls `code_point(cp)` for each valid sequence of `text` and `malformed(byte)` for each byte
// that is not part of one.
template <typename CodePoint, typename Malformed>
void for_each_utf8(std::string_view text, CodePoint code_point, Malformed malformed) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t len = decode_utf8(text, i, cp);
        if (len == 0) {
            malformed(text[i]);
            ++i;
            continue;
        }
        code_point(cp);
        i += len;
    }
}

// UTF-8 to code points. Malformed bytes become U+FFFD, one per byte, so nothing is lost silently.
std::u32string utf8_to_utf32(std::string_view text);
// Code points to UTF-8.
std::string utf32_to_utf8(std::u32string_view text);
void append_utf8(std::string& out, char32_t c);

}  // namespace engine
