/*
 * Renders sprites into small in-memory canvases and checks single pixels, bounding boxes or a
 * stored picture. The tests set up a sprite and pass it to draw(), which paints onto black;
 * drawn_bounds() turns the result into a rectangle to compare with hand-computed numbers. Black
 * stands for "not covered", so a black texel at the edge of a texture would be missed. A sprite
 * reused within a test keeps its earlier settings, so the order of the setters matters there.
 */
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"
#include "tests/support/golden.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Sprite;
using engine::Vector2;
using namespace render_test;

Canvas draw(const Sprite& sprite, int w = 8, int h = 8) {
    Canvas canvas(w, h);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(sprite, canvas);
    return canvas;
}

// The covered pixels of a canvas as a bounding box.
Rect2 drawn_bounds(const Canvas& canvas) {
    // The minimums start past the far edge and the maximums at -1, so the first covered pixel
    // replaces all four. If x1 is still -1 after the scan, nothing was drawn and the result is the
    // empty rectangle.
    int x0 = canvas.width(), y0 = canvas.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (px(canvas, x, y) != kBlack) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Rect2();
    // Both ends are inclusive, hence the + 1: columns 8 to 11 make a width of 4.
    return Rect2(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST(SpriteTest, PlacementCentredTopLeftAndOffset) {
    struct Case {
        const char* what;
        int w, h;
        bool centered;
        Vector2 offset;
        Rect2 expected;
    };
    // Centring subtracts half the size from the position: 10 - 4 / 2 = 8 and 10 - 2 / 2 = 9. The
    // 3x3 picture would start at 8.5 and lands on 8. An offset is added on top, so top-left with
    // {-3, 2} starts at (7, 12).
    const Case cases[] = {
        {"even size centred", 4, 2, true, {}, Rect2(8, 9, 4, 2)},
        // Odd sizes centre on a half pixel; the centres fall one way, consistently.
        {"odd size centred", 3, 3, true, {}, Rect2(8, 8, 3, 3)},
        {"top-left", 4, 2, false, {}, Rect2(10, 10, 4, 2)},
        {"top-left with offset", 4, 2, false, {-3, 2}, Rect2(7, 12, 4, 2)},
        {"centred with offset", 4, 2, true, {1, 1}, Rect2(9, 10, 4, 2)},
    };
    for (const Case& c : cases) {
        Sprite s;
        s.set_texture(solid_texture(c.w, c.h, Color(1, 1, 1)));
        s.set_position({10, 10});
        s.set_centered(c.centered);
        s.set_offset(c.offset);
        EXPECT_EQ(drawn_bounds(draw(s, 20, 20)), c.expected) << c.what;
    }
}

TEST(SpriteTest, FramesOfASheetAndRegions) {
    // A 4x2 sheet: top row red, green, blue, white; bottom row yellow.
    const auto sheet =
        texture_from({{kRed, kGreen, kBlue, kWhite}, {kYellow, kYellow, kYellow, kYellow}});
    Sprite s;
    s.set_texture(sheet);
    s.set_centered(false);
    s.set_hframes(4);
    s.set_vframes(2);
    EXPECT_EQ(s.get_frame_count(), 8);
    s.set_frame(2);
    EXPECT_EQ(s.get_source_rect(), Rect2(2, 0, 1, 1));
    EXPECT_EQ(px(draw(s), 0, 0), kBlue);
    // Frames count along the rows: with 4 columns, frame 5 is column 5 % 4 = 1 of row 5 / 4 = 1,
    // in the yellow row.
    s.set_frame(5);
    EXPECT_EQ(px(draw(s), 0, 0), kYellow);
    // A frame past the end is clamped to the last one, 8 - 1 = 7; wrapping round would have given
    // 99 % 8 = 3.
    s.set_frame(99);
    EXPECT_EQ(s.get_frame(), 7);

    // A region of the sheet, cut into two frames.
    s.set_vframes(1);
    s.set_hframes(2);
    s.set_region_enabled(true);
    // The region covers the green and blue texels, so each of the two frames is one texel wide and
    // frame 1 is the blue one. The black pixel beside it shows that the rest of the sheet stays
    // out.
    s.set_region_rect(Rect2(1, 0, 2, 1));
    s.set_frame(1);
    EXPECT_EQ(s.get_rect(), Rect2(0, 0, 1, 1));
    const Canvas c = draw(s);
    EXPECT_EQ(px(c, 0, 0), kBlue);
    EXPECT_EQ(px(c, 1, 0), kBlack);
}

TEST(SpriteTest, FlipsMirrorInPlace) {
    const auto tex = texture_from({{kRed, kGreen}, {kBlue, kWhite}});
    Sprite s;
    s.set_texture(tex);
    s.set_centered(false);
    s.set_position({1, 1});
    // A flip swaps texels inside the sprite's own rectangle, so the picture still covers (1, 1) to
    // (2, 2). A negative scale, tested further down, moves it to the other side of the position
    // instead.
    s.set_flip_h(true);
    Canvas c = draw(s);
    EXPECT_EQ(px(c, 1, 1), kGreen);
    EXPECT_EQ(px(c, 2, 1), kRed);
    EXPECT_EQ(px(c, 1, 2), kWhite);
    s.set_flip_v(true);
    c = draw(s);
    EXPECT_EQ(px(c, 1, 1), kWhite);
    EXPECT_EQ(px(c, 2, 2), kRed);
    EXPECT_EQ(drawn_bounds(c), Rect2(1, 1, 2, 2));
}

TEST(SpriteTest, RotationAndScaleMapTexelsExactly) {
    const auto tex = texture_from({{kRed, kGreen}, {kBlue, kWhite}});
    Sprite s;
    s.set_texture(tex);
    s.set_centered(false);
    s.set_position({4, 4});

    // A quarter turn clockwise: local x runs down the screen, local y to the left.
    s.set_rotation(std::numbers::pi / 2);
    Canvas c = draw(s);
    EXPECT_EQ(px(c, 3, 4), kRed);
    EXPECT_EQ(px(c, 3, 5), kGreen);
    EXPECT_EQ(px(c, 2, 4), kBlue);
    EXPECT_EQ(px(c, 2, 5), kWhite);
    EXPECT_EQ(drawn_bounds(c), Rect2(2, 4, 2, 2));

    // Half a turn.
    s.set_rotation(std::numbers::pi);
    c = draw(s);
    EXPECT_EQ(px(c, 3, 3), kRed);
    EXPECT_EQ(px(c, 2, 2), kWhite);

    // Scale 2: each texel a 2x2 block; a negative scale mirrors about the position.
    s.set_rotation(0);
    s.set_scale({2, 2});
    c = draw(s);
    EXPECT_EQ(drawn_bounds(c), Rect2(4, 4, 4, 4));
    EXPECT_EQ(px(c, 5, 5), kRed);
    EXPECT_EQ(px(c, 6, 5), kGreen);
    EXPECT_EQ(px(c, 7, 7), kWhite);
    s.set_scale({-1, 1});
    c = draw(s);
    EXPECT_EQ(px(c, 3, 4), kRed);
    EXPECT_EQ(px(c, 2, 4), kGreen);
}

TEST(SpriteTest, RotatedAndScaledGolden) {
    // A 12x8 picture with a border, an arrow-like stripe and a corner mark, turned by 30 degrees
    // and scaled 1.5 x 2 about its centre; plus a small one turned by -45 degrees.
    engine::Image image(12, 8, Color(0.2f, 0.3f, 0.8f));
    for (int x = 0; x < 12; ++x) {
        image.set_pixel(x, 0, Color(1, 1, 1));
        image.set_pixel(x, 7, Color(1, 1, 1));
    }
    for (int y = 0; y < 8; ++y) {
        image.set_pixel(0, y, Color(1, 1, 1));
        image.set_pixel(11, y, Color(1, 1, 1));
    }
    for (int x = 2; x < 10; ++x)
        image.set_pixel(x, 4, Color(1, 0.8f, 0));
    // Drawn inside the border in one corner only, so that a mirrored or wrongly turned picture
    // differs from the golden.
    image.fill_rect(1, 1, 2, 2, Color(1, 0, 0));
    const auto tex = engine::Texture::from_image(image);

    engine::Node2D root;
    auto* big = root.make_child<Sprite>();
    big->set_texture(tex);
    big->set_position({24, 24});
    big->set_rotation(std::numbers::pi / 6);
    big->set_scale({1.5, 2});
    auto* small = root.make_child<Sprite>();
    small->set_texture(tex);
    small->set_position({52, 12});
    small->set_rotation(-std::numbers::pi / 4);
    small->set_modulate(Color(1, 1, 1, 0.75f));

    Canvas canvas(64, 48);
    canvas.clear(Color(0.1f, 0.1f, 0.1f));
    engine::draw_tree(root, canvas);
    expect_matches_golden(canvas.image(), "engine/sprite_rotated_scaled");
}

// With no texture the sprite's rectangle is empty, and drawing it is harmless: the canvas stays
// black and drawn_bounds() takes its early return.
TEST(SpriteTest, WithoutTextureDrawsNothing) {
    Sprite s;
    EXPECT_EQ(s.get_rect(), Rect2());
    EXPECT_EQ(drawn_bounds(draw(s)), Rect2());
}

}  // namespace
