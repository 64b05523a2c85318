/*
 * Draws one two-texel texture through a TextureRect larger than it and checks where the texels
 * land in three stretch modes. The same rect and canvas serve all three, so the canvas is cleared
 * before each draw; pixels left from the stretched picture would otherwise break the checks for
 * black.
 */
#include "engine/render/texture_rect.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"

namespace {

using engine::TextureRect;
using namespace render_test;

TEST(TextureRectTest, StretchesOrKeepsItsTexture) {
    const auto tex = texture_from({{kRed, kGreen}});
    TextureRect rect;
    rect.set_texture(tex);
    rect.set_size({6, 2});
    engine::Canvas canvas(6, 2);

    canvas.clear(engine::Color(0, 0, 0));
    engine::draw_tree(rect, canvas);
    // Without a mode set, the 2x1 texture fills the whole 6x2 rect: each texel becomes a block 3
    // wide and 2 high.
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(px(canvas, x, 0), x < 3 ? kRed : kGreen);
        EXPECT_EQ(px(canvas, x, 1), x < 3 ? kRed : kGreen);
    }

    rect.set_stretch_mode(TextureRect::StretchMode::Keep);
    canvas.clear(engine::Color(0, 0, 0));
    engine::draw_tree(rect, canvas);
    EXPECT_EQ(px(canvas, 0, 0), kRed);
    EXPECT_EQ(px(canvas, 1, 0), kGreen);
    EXPECT_EQ(px(canvas, 2, 0), kBlack);
    EXPECT_EQ(px(canvas, 0, 1), kBlack);

    rect.set_stretch_mode(TextureRect::StretchMode::KeepCentered);
    canvas.clear(engine::Color(0, 0, 0));
    engine::draw_tree(rect, canvas);
    // At ((6 - 2) / 2, (2 - 1) / 2) rounded down: (2, 0).
    EXPECT_EQ(px(canvas, 1, 0), kBlack);
    EXPECT_EQ(px(canvas, 2, 0), kRed);
    EXPECT_EQ(px(canvas, 3, 0), kGreen);
    EXPECT_EQ(px(canvas, 2, 1), kBlack);
}

}  // namespace
