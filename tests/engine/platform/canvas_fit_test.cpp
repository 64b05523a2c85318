/*
 * Checks how the 640x360 canvas is placed in a window and how window points map back onto it. The
 * fit takes the largest whole scale that fits, or a fraction when the window is smaller than the
 * canvas, and centres the result; the mapping subtracts the rectangle's corner and divides by the
 * scale.
 */
#include "engine/platform/canvas_fit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(CanvasFitTest, WholeMultiplesAndLetterbox) {
    struct Case {
        int window_w, window_h;
        double scale;
        Rect2 rect;
    };
    // For 1366x768 both ratios are about 2.13, so the scale is 2, the picture 1280x720 and the
    // bars (1366-1280)/2 = 43 and (768-720)/2 = 24. At 1281x721 the spare pixel halves to 0,
    // keeping the corner on whole pixels.
    for (const Case c : {
             Case{640, 360, 1, Rect2(0, 0, 640, 360)},
             Case{1280, 720, 2, Rect2(0, 0, 1280, 720)},
             Case{1920, 1080, 3, Rect2(0, 0, 1920, 1080)},
             Case{2560, 1440, 4, Rect2(0, 0, 2560, 1440)},
             // Fullscreen on screens that are no whole multiple: centred with bars.
             Case{1920, 1200, 3, Rect2(0, 60, 1920, 1080)},
             Case{1366, 768, 2, Rect2(43, 24, 1280, 720)},
             Case{1281, 721, 2, Rect2(0, 0, 1280, 720)},
             // Smaller than the canvas: a fractional fit.
             Case{320, 180, 0.5, Rect2(0, 0, 320, 180)},
             Case{640, 180, 0.5, Rect2(160, 0, 320, 180)},
         }) {
        const CanvasFit fit = fit_canvas(c.window_w, c.window_h);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(fit.rect, c.rect) << c.window_w << "x" << c.window_h;
    }
}

TEST(CanvasFitTest, WindowPixelsToCanvasPixels) {
    struct Case {
        int window_w, window_h;
        Vector2 window, canvas;
    };
    // Points in the bars are not clamped: at 1920x1200 the top left gives (0-60)/3 = -20.
    for (const Case c : {
             Case{640, 360, {0, 0}, {0, 0}},
             Case{640, 360, {639, 359}, {639, 359}},
             Case{1280, 720, {1, 1}, {0.5, 0.5}},
             Case{1280, 720, {1279, 719}, {639.5, 359.5}},
             Case{1920, 1080, {960, 540}, {320, 180}},
             Case{2560, 1440, {4, 8}, {1, 2}},
             Case{1920, 1200, {0, 60}, {0, 0}},
             Case{1920, 1200, {0, 0}, {0, -20}},  // in the top bar: above the canvas
             Case{1920, 1200, {1919, 1139}, {1919.0 / 3, 1079.0 / 3}},
             Case{2560, 1440, {2559, 1439}, {2559.0 / 4, 1439.0 / 4}},
             Case{1366, 768, {43, 24}, {0, 0}},
             Case{1366, 768, {683, 384}, {320, 180}},
             Case{1366, 768, {0, 0}, {-21.5, -12}},
             Case{320, 180, {160, 90}, {320, 180}},
         }) {
        const Vector2 got = window_to_canvas(c.window, c.window_w, c.window_h);
        // The tolerance is for results such as 1919/3, which have no exact binary form.
        EXPECT_TRUE(got.is_equal_approx(c.canvas, 1e-9))
            << c.window_w << "x" << c.window_h << " at " << c.window.x << "," << c.window.y
            << " gave " << got.x << "," << got.y;
    }
}

TEST(CanvasFitTest, DegenerateWindowDoesNotDivideByZero) {
    const CanvasFit fit = fit_canvas(0, 0);
    EXPECT_DOUBLE_EQ(fit.scale, 1.0);
    // An empty window falls back to scale 1 with no offset, so the point comes back unchanged.
    EXPECT_EQ(window_to_canvas(Vector2(5, 5), 0, 0), Vector2(5, 5));
}

}  // namespace
}  // namespace engine
