#include "engine/render/draw_context.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_test_util.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::DrawContext;
using engine::Rect2;
using engine::Transform2D;
using engine::Vector2;
using namespace render_test;

// Every pixel of a small canvas as 'x' (drawn: not black) or '.', row by row.
std::string coverage(const Canvas& canvas) {
    std::string out;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x)
            out += px(canvas, x, y) == kBlack ? '.' : 'x';
        out += '\n';
    }
    return out;
}

TEST(DrawContextTest, FilledRectCoversPixelCentresInside) {
    Canvas canvas(6, 4);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D::translation({0.5, 0}), Color());
    ctx.draw_rect(Rect2(1, 1, 3, 2), Color(1, 1, 1));
    // Centres x + 0.5 in [1.5, 4.5): pixels 1..3; y in [1, 3): rows 1..2.
    EXPECT_EQ(coverage(canvas),
              "......\n"
              ".xxx..\n"
              ".xxx..\n"
              "......\n");
}

TEST(DrawContextTest, OutlineRectIsDrawnInside) {
    Canvas canvas(6, 5);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color());
    ctx.draw_rect(Rect2(0, 0, 5, 4), Color(1, 1, 1), false);
    EXPECT_EQ(coverage(canvas),
              "xxxxx.\n"
              "x...x.\n"
              "x...x.\n"
              "xxxxx.\n"
              "......\n");
}

TEST(DrawContextTest, LinesStepOnePixelAndWideLinesAreQuads) {
    Canvas canvas(6, 6);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color());
    ctx.draw_line({0, 0}, {4, 4}, Color(1, 1, 1));
    ctx.draw_line({5, 0}, {5, 3}, Color(1, 1, 1));
    EXPECT_EQ(coverage(canvas),
              "x....x\n"
              ".x...x\n"
              "..x..x\n"
              "...x..\n"
              "......\n"
              "......\n");

    canvas.clear(Color(0, 0, 0));
    ctx.draw_line({0, 3}, {6, 3}, Color(1, 1, 1), 2.0);
    EXPECT_EQ(coverage(canvas),
              "......\n"
              "......\n"
              "xxxxxx\n"
              "xxxxxx\n"
              "......\n"
              "......\n");
}

TEST(DrawContextTest, AlphaBlendsOverTheCanvas) {
    Canvas canvas(2, 1);
    canvas.clear(Color(0, 0, 1));
    DrawContext ctx(canvas, Transform2D(), Color());
    ctx.draw_rect(Rect2(0, 0, 1, 1), Color::from_rgba8(255, 0, 0, 128));
    // 255 * 128/255 + 0 = 128 red; 255 * 127/255 = 127 blue; alpha stays opaque.
    EXPECT_EQ(px(canvas, 0, 0), rgba(128, 0, 127, 255));
    EXPECT_EQ(px(canvas, 1, 0), kBlue);

    // Over a transparent canvas the alpha builds up: a + da * (1 - a).
    Canvas clear_canvas(1, 1);
    clear_canvas.clear(Color(0, 0, 0, 0));
    DrawContext ctx2(clear_canvas, Transform2D(), Color());
    ctx2.draw_rect(Rect2(0, 0, 1, 1), Color::from_rgba8(255, 255, 255, 128));
    ctx2.draw_rect(Rect2(0, 0, 1, 1), Color::from_rgba8(255, 255, 255, 128));
    EXPECT_EQ(px(clear_canvas, 0, 0) >> 24, 192u);
}

TEST(DrawContextTest, ModulateMultipliesAndMayBrighten) {
    const auto grey = solid_texture(1, 1, Color::from_rgba8(100, 100, 100));
    Canvas canvas(3, 1);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color(1, 0.5f, 1));
    ctx.draw_texture(*grey, {0, 0});
    ctx.draw_texture(*grey, {1, 0}, Color(2, 2, 3));
    ctx.draw_texture(*grey, {2, 0}, Color(1, 1, 1, 0));
    EXPECT_EQ(px(canvas, 0, 0), rgba(100, 50, 100));
    EXPECT_EQ(px(canvas, 1, 0), rgba(200, 100, 255));  // red 2x, green 0.5 * 2, blue clamped
    EXPECT_EQ(px(canvas, 2, 0), kBlack);               // fully transparent: nothing
}

TEST(DrawContextTest, DrawsClippedAtTheCanvasEdges) {
    const auto white = solid_texture(4, 4, Color(1, 1, 1));
    Canvas canvas(4, 4);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color());
    ctx.draw_texture(*white, {-2, -2});
    ctx.draw_texture(*white, {3, 3});
    ctx.draw_texture(*white, {100, -100});
    EXPECT_EQ(coverage(canvas),
              "xx..\n"
              "xx..\n"
              "....\n"
              "...x\n");
    // Rotated and far off the canvas, or degenerate: nothing, no crash.
    ctx.set_transform(Transform2D::from_trs({-500, 900}, 0.3, {1, 1}));
    ctx.draw_texture(*white, {0, 0});
    ctx.set_transform(Transform2D::from_trs({1, 1}, 0, {0, 1}));
    ctx.draw_texture(*white, {0, 0});
    ctx.draw_texture_rect_region(*white, Rect2(0, 0, 2, 2), Rect2(0, 0, 0, 0));
    EXPECT_EQ(px(canvas, 1, 1), kWhite);
    EXPECT_EQ(px(canvas, 2, 2), kBlack);
}

TEST(DrawContextTest, RegionsStretchByNearestSampling) {
    // Four columns red, green, blue, white; the middle two stretched to 6 pixels, then mirrored.
    const auto strip = texture_from({{kRed, kGreen, kBlue, kWhite}});
    Canvas canvas(6, 2);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color());
    ctx.draw_texture_rect_region(*strip, Rect2(0, 0, 6, 1), Rect2(1, 0, 2, 1));
    ctx.draw_texture_rect_region(*strip, Rect2(0, 1, 6, 1), Rect2(1, 0, 2, 1), Color(), true);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(px(canvas, x, 0), x < 3 ? kGreen : kBlue) << x;
        EXPECT_EQ(px(canvas, x, 1), x < 3 ? kBlue : kGreen) << x;
    }
}

}  // namespace
