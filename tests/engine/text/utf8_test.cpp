/*
 * Checks UTF-8 decoding and encoding against literal bytes. Malformed input never fails; it
 * decodes to U+FFFD.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(engine::utf8_to_utf32("a\xc3\xa9\xe2\x86\x92\xf0\x9f\x82\xa1"),
              std::u32string(U"a\u00e9\u2192\U0001F0A1"));
    // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
    EXPECT_EQ(engine::utf8_to_utf32("\x80z"), std::u32string(U"\uFFFDz"));
    // Each byte of a broken sequence gets its own replacement character, so two bytes give two and
    // the three-byte surrogate below gives three.
    EXPECT_EQ(engine::utf8_to_utf32("\xe2\x86"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(engine::utf8_to_utf32("\xc0\xaf"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(engine::utf8_to_utf32("\xed\xa0\x80"), std::u32string(U"\uFFFD\uFFFD\uFFFD"));
}

// The four characters take 1, 2, 3 and 4 bytes, so each encoded length is covered once.
TEST(Utf8Test, EncodesEveryLengthAndRoundTrips) {
    const std::u32string points = U"a\u00e9\u2192\U0001F0A1";
    EXPECT_EQ(engine::utf32_to_utf8(points), "a\xc3\xa9\xe2\x86\x92\xf0\x9f\x82\xa1");
    EXPECT_EQ(engine::utf8_to_utf32(engine::utf32_to_utf8(points)), points);
}

}  // namespace
