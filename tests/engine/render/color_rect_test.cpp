/*
 * Draws one tinted box through draw_tree and compares every canvas pixel, inside and outside the
 * box, with the expected colour.
 */
#include "engine/render/color_rect.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using namespace render_test;

TEST(ColorRectTest, FillsItsBoxWithItsColourTimesModulate) {
    engine::ColorRect rect;
    rect.set_position({1, 1});
    rect.set_size({2, 3});
    rect.set_color(engine::Color(1, 1, 0));
    // Red becomes 1 * 0.5 * 255 = 127.5, which must round up to the 128 expected below.
    rect.set_modulate(engine::Color(0.5f, 1, 1));
    engine::Canvas canvas(4, 5);
    canvas.clear(engine::Color(0, 0, 0));
    engine::draw_tree(rect, canvas);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(px(canvas, x, y),
                      (x >= 1 && x < 3 && y >= 1 && y < 4) ? rgba(128, 255, 0) : kBlack)
                << x << "," << y;
}

}  // namespace
