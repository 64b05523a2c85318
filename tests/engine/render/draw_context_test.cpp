/*
 * Draws rectangles, lines and textures through a DrawContext onto small canvases and checks the
 * resulting pixels. The simpler tests compare a text picture of the canvas or single pixel values,
 * which pins edge rules, blending, tinting, clipping and sampling. The last two compare whole
 * images: one against a blend written out here channel by channel, the other against the
 * renderer's own reference mode. Both use fixed random seeds, so a failure comes back with the
 * same pixels on the next run. A context draws on the canvas it was built with, and drawings add
 * up there until the canvas is cleared.
 */
#include "engine/render/draw_context.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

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
        // The last row ends in a line break too, so every row of an expected picture needs one.
        out += '\n';
    }
    return out;
}

TEST(DrawContextTest, FilledRectCoversPixelCentresInside) {
    Canvas canvas(6, 4);
    canvas.clear(Color(0, 0, 0));
    // The half-pixel shift puts both side edges exactly on pixel centres, so this pins the tie: a
    // centre on the left edge is drawn, one on the right edge is not.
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
    // The final false asks for the outline only. It takes up columns 0 and 4 and rows 0 and 3, the
    // outermost pixels of the 5x4 box, and nothing beyond it.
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
    // The end point is left out: this line stops at pixel (3, 3), and the vertical one below
    // covers rows 0 to 2.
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
    // A width of 2 reaches one pixel to each side of y = 3, so the quad spans y 2 to 4 and fills
    // rows 2 and 3.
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
    // The first draw leaves alpha 128. This one adds 128 * 127 / 255, about 64, which gives the
    // 192 read from the top byte.
    ctx2.draw_rect(Rect2(0, 0, 1, 1), Color::from_rgba8(255, 255, 255, 128));
    EXPECT_EQ(px(clear_canvas, 0, 0) >> 24, 192u);
}

TEST(DrawContextTest, ModulateMultipliesAndMayBrighten) {
    const auto grey = solid_texture(1, 1, Color::from_rgba8(100, 100, 100));
    Canvas canvas(3, 1);
    canvas.clear(Color(0, 0, 0));
    // This tint applies to every draw of the context and multiplies with the colour passed to a
    // single draw. The first draw passes none, so its green is 100 * 0.5 = 50.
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
    // Only the texture's last two columns and rows reach the canvas here, and only its first texel
    // in the next draw. The third misses the canvas completely.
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
    // A scale of 0 in x squeezes the texture to a line without area, so there is no pixel to fill.
    ctx.set_transform(Transform2D::from_trs({1, 1}, 0, {0, 1}));
    ctx.draw_texture(*white, {0, 0});
    ctx.draw_texture_rect_region(*white, Rect2(0, 0, 2, 2), Rect2(0, 0, 0, 0));
    // The canvas has not been cleared since the first draw: (1, 1) keeps its white, and (2, 2)
    // would show anything the degenerate draws had left.
    EXPECT_EQ(px(canvas, 1, 1), kWhite);
    EXPECT_EQ(px(canvas, 2, 2), kBlack);
}

TEST(DrawContextTest, RegionsStretchByNearestSampling) {
    // Four columns red, green, blue, white; the middle two stretched to 6 pixels, then mirrored.
    const auto strip = texture_from({{kRed, kGreen, kBlue, kWhite}});
    Canvas canvas(6, 2);
    canvas.clear(Color(0, 0, 0));
    DrawContext ctx(canvas, Transform2D(), Color());
    // Each texel covers three pixels. Pixel 2 samples at 1 + 2.5 / 3 = 1.83, still green, and
    // pixel 3 at 1 + 3.5 / 3 = 2.17, already blue.
    ctx.draw_texture_rect_region(*strip, Rect2(0, 0, 6, 1), Rect2(1, 0, 2, 1));
    ctx.draw_texture_rect_region(*strip, Rect2(0, 1, 6, 1), Rect2(1, 0, 2, 1), Color(), true);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(px(canvas, x, 0), x < 3 ? kGreen : kBlue) << x;
        EXPECT_EQ(px(canvas, x, 1), x < 3 ? kBlue : kGreen) << x;
    }
}

// The reference blend, one channel at a time, with the rounding the renderer promises.
uint32_t reference_blend(uint32_t s, uint32_t d, const int m[4]) {
    // Channel 0 is the lowest byte, red, and channel 3 the highest, alpha.
    auto ch = [](uint32_t v, int k) { return static_cast<int>((v >> (8 * k)) & 0xff); };
    int c[4];
    // The modulate is scaled so that 255 means 1, and adding 127 before the division rounds to
    // nearest. Tints above 1 can overshoot, hence the clamp: 200 * 510 / 255 = 400 becomes 255.
    // Alpha is tinted here as well, before it is used as the blend weight.
    for (int k = 0; k < 4; ++k)
        c[k] = std::min(255, (ch(s, k) * m[k] + 127) / 255);
    const int a = c[3];
    uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        // Both products are summed before the one rounding; rounding each separately could differ
        // by one. With a = 0 this returns the canvas channel unchanged.
        const int v = (c[k] * a + ch(d, k) * (255 - a) + 127) / 255;
        out |= static_cast<uint32_t>(v) << (8 * k);
    }
    // The sum cannot pass 255, so the shift below loses nothing: over an opaque canvas the second
    // term is exactly 255 - a.
    const int da = a + (ch(d, 3) * (255 - a) + 127) / 255;
    return out | static_cast<uint32_t>(da) << 24;
}

TEST(DrawContextTest, WideSpansBlendExactlyAsTheReference) {
    // Wide enough for the four-at-a-time path and its tail, with every kind of alpha.
    std::mt19937 rng(7);
    // A width of 13 makes three groups of four and one pixel left over.
    engine::Image texels(13, 3), background(13, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 13; ++x) {
            texels.set_pixel_rgba8(x, y, rng());
            background.set_pixel_rgba8(x, y, rng());
        }
    // Random bytes seldom give alpha 0 or 255, so both are set by hand. The clear texel has white
    // colour bytes, which would show up if they leaked into the canvas.
    texels.set_pixel_rgba8(0, 0, 0x00ffffffu);
    texels.set_pixel_rgba8(1, 0, 0xff123456u);
    const auto tex = engine::Texture::from_image(texels);
    struct Case {
        Color modulate;
        bool rotated;
    };
    for (const Case& c :
         {Case{Color(), false}, Case{Color(0.3f, 1, 0.75f, 0.6f), false},
          Case{Color(2, 0.5f, 1, 1), false}, Case{Color(1, 0.8f, 0.9f, 0.85f), true}}) {
        Canvas canvas(13, 3);
        canvas.image() = background;
        // A half turn maps texel (x, y) to pixel (12 - x, 2 - y) through the rotated path.
        const Transform2D t =
            c.rotated ? Transform2D::from_trs({13, 3}, std::acos(-1.0), {1, 1}) : Transform2D();
        DrawContext ctx(canvas, t, c.modulate);
        ctx.draw_texture(*tex, {0, 0});
        // Entries can exceed 255, as a modulate of 2 becomes 510, so they are kept as int rather
        // than as bytes.
        int m[4];
        const float f[4] = {c.modulate.r, c.modulate.g, c.modulate.b, c.modulate.a};
        for (int k = 0; k < 4; ++k)
            m[k] = static_cast<int>(std::lround(f[k] * 255.0f));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 13; ++x) {
                // Only the texel lookup is turned; the background is read at the pixel itself,
                // because the canvas stays in place.
                const int tx = c.rotated ? 12 - x : x, ty = c.rotated ? 2 - y : y;
                EXPECT_EQ(px(canvas, x, y), reference_blend(texels.get_pixel_rgba8(tx, ty),
                                                            background.get_pixel_rgba8(x, y), m))
                    << x << "," << y << (c.rotated ? " rotated" : "");
            }
    }
}

}  // namespace

namespace {

// A look that uses every input it gets, and shades outside 0..1 too.
class RampLook : public engine::MaterialImpl<RampLook> {
  public:
    // Red runs from -0.1 to 1.2, and alpha reaches 0.5 + 12 * 0.05 = 1.1 for an opaque texel in
    // column 12, so results need clamping at both ends. The wave follows the screen column (column
    // 7 gives 7 % 3 = 1, so 0.25), which exposes a span that passes on a wrong pixel position.
    Color shade(const engine::ShadeInput& in) const override {
        const Color t = in.texel;
        const float wave = static_cast<float>(static_cast<int>(in.screen_pixel.x) % 3) * 0.25f;
        return Color(t.r * 1.3f - 0.1f, static_cast<float>(in.uv.x) + wave,
                     static_cast<float>(in.uv.y) * t.g,
                     t.a * (0.5f + static_cast<float>(in.texel_position.x) * 0.05f));
    }
};

TEST(DrawContextTest, FastPathsDrawTheBytesOfTheReference) {
    // Texels and canvas of every kind of alpha; draws unturned, stretched, shrunk, mirrored,
    // turned at several angles and partly off the canvas, of regions inside the texture and
    // reaching past it, through every kind of modulate, plain and through a material.
    std::mt19937 rng(23);
    engine::Image texels(13, 9), background(48, 40);
    // About one pixel in five is made clear and one in seven opaque. The opaque step comes second
    // and tests the value already changed, so it can turn a cleared pixel opaque again.
    auto random_pixel = [&] {
        uint32_t p = rng();
        if (p % 5 == 0) p &= 0x00ffffffu;
        if (p % 7 == 0) p |= 0xff000000u;
        return p;
    };
    for (int y = 0; y < texels.height(); ++y)
        for (int x = 0; x < texels.width(); ++x)
            texels.set_pixel_rgba8(x, y, random_pixel());
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.set_pixel_rgba8(x, y, random_pixel());
    const auto tex = engine::Texture::from_image(texels);

    struct Placement {
        Vector2 position;
        double rotation;
        Vector2 scale;
    };
    // Every entry must visibly change the canvas with each region and each modulate but the last.
    // The final count relies on that and has the lengths of these lists written into it, so it
    // must change along with them.
    const Placement placements[] = {
        {{6, 5}, 0.0, {1, 1}},
        {{3.3, 2.7}, 0.0, {2, 1.5}},
        {{40, 30}, 0.0, {0.6, 0.7}},
        {{30, 4}, 0.0, {-1, 1}},
        {{-4, 20}, 0.0, {1, -2}},
        {{20, 15}, 0.1, {1, 1}},
        {{20, 15}, -0.1, {1, 1}},
        {{22, 12}, 0.7, {1.5, 1.5}},
        {{24, 18}, 1.3, {2, -1}},
        {{26, 10}, 1.5707963267948966, {1, 1}},
        {{30, 20}, 3.141592653589793, {1, 1}},
        {{44, 36}, 2.5, {3, 2}},
        {{-2, 20}, -0.4, {2, 2}},
        {{15, 20}, 0.05, {0.8, 1.2}},
    };
    // The second region starts in the middle of a texel. The third runs from -2 to 14 and from -1
    // to 11, past all four sides of the 13x9 texture.
    const Rect2 regions[] = {Rect2(0, 0, 13, 9), Rect2(1.5, 2, 5.5, 4), Rect2(-2, -1, 16, 12)};
    const Color modulates[] = {Color(), Color(1, 0.8f, 0.9f, 0.85f), Color(0.3f, 1, 0.75f, 0.6f),
                               Color(2, 0.5f, 1.5f, 1), Color(1, 1, 1, 0)};
    const auto look = std::make_shared<RampLook>();
    int drawn = 0;
    for (const Placement& p : placements)
        for (const Rect2& region : regions)
            for (const Color& modulate : modulates)
                for (const bool shaded : {false, true})
                    for (const bool flip : {false, true}) {
                        const Transform2D t =
                            Transform2D::from_trs(p.position, p.rotation, p.scale);
                        // Mirrored by a negative height over the same place.
                        const double h = region.size.y;
                        // For h = 9 the mirrored box starts at y 7 with height -9 and so spans -2
                        // to 7, just like the upright one.
                        const Rect2 dest(-3, flip ? h - 2 : -2, region.size.x * 1.5, flip ? -h : h);
                        Canvas fast(background.width(), background.height());
                        Canvas reference(background.width(), background.height());
                        fast.image() = background;
                        reference.image() = background;
                        DrawContext a(fast, t, modulate, shaded ? look.get() : nullptr);
                        DrawContext b(reference, t, modulate, shaded ? look.get() : nullptr);
                        // The two contexts differ in this switch alone, so it must be set before b
                        // draws.
                        b.set_reference_rasterization(true);
                        // The flag also mirrors the columns, so a flipped case combines both
                        // directions.
                        a.draw_texture_rect_region(*tex, dest, region, Color(), flip, false);
                        b.draw_texture_rect_region(*tex, dest, region, Color(), flip, false);
                        // The assertion ends the test at the first mismatch, where a plain
                        // expectation could report up to 840 combinations.
                        ASSERT_EQ(fast.image(), reference.image())
                            << "at " << p.position.x << "," << p.position.y << " turned "
                            << p.rotation << " scale " << p.scale.x << "," << p.scale.y
                            << " region " << region.position.x << "," << region.position.y
                            << " modulate " << modulate.r << "," << modulate.a
                            << (shaded ? " shaded" : "") << (flip ? " mirrored" : "");
                        // Two untouched canvases would also compare equal, so this counts the
                        // draws that really changed something.
                        if (!(reference.image() == background)) ++drawn;
                    }
    // Everything but the invisible modulate drew something.
    EXPECT_EQ(drawn, 14 * 3 * 4 * 2 * 2);
}

}  // namespace
