/*
 * Computes where a canvas of fixed size is drawn in a window and turns window points back into
 * canvas points. fit_canvas yields a scale and an offset rectangle, and window_to_canvas inverts
 * them, so the picture and the pointer must use a fit made from the same sizes.
 */
#include "engine/platform/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasFit fit_canvas(int window_width, int window_height, int canvas_width, int canvas_height) {
    CanvasFit fit;
    // The scale keeps its default of 1 here, so window_to_canvas has no zero to divide by.
    if (window_width <= 0 || window_height <= 0 || canvas_width <= 0 || canvas_height <= 0) {
        fit.rect = Rect2(0, 0, canvas_width, canvas_height);
        return fit;
    }
    // Integer division drops the remainder: a 1366x768 window and a 640x360 canvas give min(2, 2)
    // = 2, a 1280x720 picture at offset (43, 24). The result is 0 when either side of the window
    // is too small.
    const int whole = std::min(window_width / canvas_width, window_height / canvas_height);
    double w = 0.0, h = 0.0;
    if (whole >= 1) {
        fit.scale = whole;
        w = static_cast<double>(canvas_width) * whole;
        h = static_cast<double>(canvas_height) * whole;
        // Whole pixels for the offset too, so every canvas pixel covers the same screen pixels.
        fit.rect = Rect2(std::floor((window_width - w) / 2.0),
                         std::floor((window_height - h) / 2.0), w, h);
    } else {
        fit.scale = std::min(static_cast<double>(window_width) / canvas_width,
                             static_cast<double>(window_height) / canvas_height);
        w = canvas_width * fit.scale;
        h = canvas_height * fit.scale;
        fit.rect = Rect2((window_width - w) / 2.0, (window_height - h) / 2.0, w, h);
    }
    return fit;
}

Vector2 window_to_canvas(Vector2 window_point, const CanvasFit& fit) {
    // The offset is in window pixels, so it goes before the division: with scale 2 and offset (43,
    // 24), (683, 384) becomes (320, 180).
    return (window_point - fit.rect.position) / fit.scale;
}

Vector2 window_to_canvas(Vector2 window_point, int window_width, int window_height,
                         int canvas_width, int canvas_height) {
    return window_to_canvas(window_point,
                            fit_canvas(window_width, window_height, canvas_width, canvas_height));
}

}  // namespace engine
