#include "engine/core/variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::string key(size_t i) {
    return "key_" + std::to_string(i);
}

// Maps below, at and past the size where lookups stop scanning and start hashing.
class VariantMapSizes : public testing::TestWithParam<size_t> {};

TEST_P(VariantMapSizes, LookupsEraseAndReinsertKeepOrderAndValues) {
    const size_t n = GetParam();
    VariantMap map;
    for (size_t i = 0; i < n; ++i)
        map.set(key(i), static_cast<int64_t>(i));
    map.set(key(0), "replaced");  // a known key keeps its place
    ASSERT_EQ(map.size(), n);
    EXPECT_EQ(map.get(key(0)), Variant("replaced"));
    for (size_t i = 1; i < n; ++i)
        ASSERT_EQ(map.get(key(i)), Variant(static_cast<int64_t>(i))) << i;
    EXPECT_FALSE(map.has("missing"));

    // Every third key goes; the others are found where they now stand.
    std::vector<std::string> kept;
    for (size_t i = 0; i < n; ++i) {
        if (i % 3 == 1)
            ASSERT_TRUE(map.erase(key(i)));
        else
            kept.push_back(key(i));
    }
    EXPECT_FALSE(map.erase(key(1)));
    EXPECT_EQ(map.keys(), kept);
    for (size_t i = 0; i < n; ++i)
        ASSERT_EQ(map.has(key(i)), i % 3 != 1) << i;

    // An erased key comes back at the end; a copy is a map of its own.
    map[key(1)] = true;
    kept.push_back(key(1));
    EXPECT_EQ(map.keys(), kept);
    VariantMap copy = map;
    copy.erase(key(0));
    copy.set("only_in_copy", 1);
    EXPECT_TRUE(map.has(key(0)));
    EXPECT_FALSE(map.has("only_in_copy"));
    EXPECT_EQ(copy.get(key(1)), Variant(true));
    EXPECT_EQ(*map.find(key(1)), Variant(true));

    map.clear();
    EXPECT_FALSE(map.has(key(2)));
    map.set(key(2), 2);
    EXPECT_EQ(map.keys(), std::vector<std::string>{key(2)});
}

INSTANTIATE_TEST_SUITE_P(Sizes, VariantMapSizes,
                         testing::Values(size_t{3}, KeyIndex::SCAN_LIMIT, KeyIndex::SCAN_LIMIT + 1,
                                         size_t{500}));

}  // namespace
}  // namespace engine
