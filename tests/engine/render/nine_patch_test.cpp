/*
 * Draws nine-patches through engine::draw_tree onto a cleared canvas and judges the pixels that
 * come out. The first test compares each canvas pixel with a texel worked out by expected_texel,
 * which is possible because each texel of grid3 has its own colour. The golden test leaves several
 * shapes to a stored picture, and the last one covers sizes too small for the margins.
 */
#include "engine/render/nine_patch.h"

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_util.h"
#include "tests/support/golden.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::NinePatch;
using engine::Rect2;
using namespace render_test;

// A 3x3 picture with a colour of its own per texel: rgba(10 * (x + 1), 10 * (y + 1), 0).
engine::TextureRef grid3() {
    // Red tells the column and green the row, so a wrong pixel shows which texel was sampled
    // instead.
    engine::Image image(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.set_pixel_rgba8(x, y, rgba(10 * (x + 1), 10 * (y + 1), 0));
    return engine::Texture::from_image(image);
}

// The texel column or row a destination pixel must show, for margins m0 and m1.
int expected_texel(int d, int size, int m0, int m1, int tex_size) {
    if (d < m0) return d;
    // The far margin counts back from the end: with size 7 and a 3-texel picture, d = 6 gives 3 -
    // (7 - 6) = 2. What lies between the margins is scaled, so d = 1 to 5 all give texel 1.
    if (d >= size - m1) return tex_size - (size - d);
    return m0 + (d - m0) * (tex_size - m0 - m1) / (size - m0 - m1);
}

TEST(NinePatchTest, CornersKeepTheirSizeEdgesAndMiddleStretch) {
    NinePatch patch;
    patch.set_texture(grid3());
    patch.set_patch_margins(1, 1, 1, 1);
    patch.set_position({1, 2});
    patch.set_size({7, 5});
    // The patch covers x 1 to 7 and y 2 to 6, leaving background on all four sides to reveal
    // drawing outside its rectangle.
    Canvas canvas(10, 10);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(patch, canvas);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const int dx = x - 1, dy = y - 2;
            if (dx < 0 || dy < 0 || dx >= 7 || dy >= 5) {
                EXPECT_EQ(px(canvas, x, y), kBlack) << x << "," << y;
                continue;
            }
            const int tx = expected_texel(dx, 7, 1, 1, 3), ty = expected_texel(dy, 5, 1, 1, 3);
            EXPECT_EQ(px(canvas, x, y), rgba(10 * (tx + 1), 10 * (ty + 1), 0)) << x << "," << y;
        }
    }
}

TEST(NinePatchTest, WideMarginsAndRegionsGolden) {
    // A 9x9 frame picture inside a 11x11 sheet at (1, 1): a dark border, a lighter inner ring,
    // corner studs and a middle; margins 3 left and right, 3 top, 4 bottom.
    engine::Image sheet(11, 11, Color(1, 0, 1));
    const Color border(0.15f, 0.1f, 0.2f), ring(0.8f, 0.7f, 0.5f), middle(0.45f, 0.3f, 0.25f);
    sheet.fill_rect(1, 1, 9, 9, border);
    sheet.fill_rect(2, 2, 7, 7, ring);
    sheet.fill_rect(3, 3, 5, 4, middle);
    for (int c : {2, 8})
        for (int r : {2, 8})
            sheet.set_pixel(c, r, Color(1, 1, 1));
    const auto tex = engine::Texture::from_image(sheet);

    engine::Node2D root;
    struct Box {
        Rect2 rect;
        bool center;
    };
    // The boxes stretch mostly sideways, mostly downwards, and without the centre; the 5x5 one is
    // smaller than the margin sums of 6 across and 7 down.
    for (const Box& b : {Box{Rect2(2, 2, 40, 20), true}, Box{Rect2(46, 2, 14, 30), true},
                         Box{Rect2(2, 26, 24, 9), false}, Box{Rect2(30, 36, 5, 5), true}}) {
        auto* p = root.make_child<NinePatch>();
        p->set_texture(tex);
        p->set_region_rect(Rect2(1, 1, 9, 9));
        p->set_patch_margins(3, 3, 3, 4);
        p->set_position(b.rect.position);
        p->set_size(b.rect.size);
        p->set_draw_center(b.center);
    }
    Canvas canvas(64, 44);
    canvas.clear(Color(0.1f, 0.25f, 0.15f));
    engine::draw_tree(root, canvas);
    expect_matches_golden(canvas.image(), "engine/nine_patch");
}

TEST(NinePatchTest, SmallerThanItsMarginsShrinksThem) {
    NinePatch patch;
    patch.set_texture(grid3());
    patch.set_patch_margins(1, 1, 1, 1);
    // One pixel has to serve margins that add up to 2 on each axis.
    patch.set_size({1, 1});
    Canvas canvas(3, 3);
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(patch, canvas);
    EXPECT_EQ(px(canvas, 0, 0), rgba(30, 30, 0));  // the bottom-right corner remains
    EXPECT_EQ(px(canvas, 1, 0), kBlack);
    // With no width nothing may be drawn, even though the height would hold both margins.
    patch.set_size({0, 5});
    canvas.clear(Color(0, 0, 0));
    engine::draw_tree(patch, canvas);
    EXPECT_EQ(px(canvas, 0, 0), kBlack);
}

}  // namespace
