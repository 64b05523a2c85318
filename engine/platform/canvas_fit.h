#pragma once

#include "engine/core/math.h"

namespace engine {

// Where the canvas lands in a window: scaled by the largest whole multiple that fits and centred,
// the rest letterboxed. A window smaller than the canvas gets the largest fractional scale that
// fits instead. The same rectangle places the picture and maps the pointer, so both agree.
struct CanvasFit {
    double scale = 1.0;
    // The canvas's rectangle in window pixels (offset from the window's top-left corner).
    Rect2 rect;
};

CanvasFit fit_canvas(int window_width, int window_height, int canvas_width = 640,
                     int canvas_height = 360);

// A window pixel in canvas pixels. Points in the letterbox fall outside 0..canvas size.
Vector2 window_to_canvas(Vector2 window_point, const CanvasFit& fit);
Vector2 window_to_canvas(Vector2 window_point, int window_width, int window_height,
                         int canvas_width = 640, int canvas_height = 360);

}  // namespace engine
