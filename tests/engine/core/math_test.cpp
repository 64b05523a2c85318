#include "engine/core/math.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect2;

TEST(Rect2Test, IntersectsOnlyWhereTheyShareArea) {
    struct Case {
        Rect2 other;
        bool intersects;
    };
    const Rect2 box(10, 10, 20, 10);
    const Case cases[] = {
        {Rect2(15, 12, 2, 2), true},    // inside
        {Rect2(0, 0, 11, 11), true},    // one corner pixel
        {Rect2(30, 10, 5, 5), false},   // touches the right edge
        {Rect2(10, 20, 5, 5), false},   // touches the bottom edge
        {Rect2(0, 0, 100, 100), true},  // around it
        {Rect2(15, 12, 0, 5), false},   // no width
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.intersects(box), c.intersects);
    }
}

}  // namespace
