/*
 * Fills a rectangle from the local origin; the context's transform places it.
 */
#include "engine/render/color_rect.h"

#include "engine/render/draw_context.h"

namespace engine {

void ColorRect::_draw(DrawContext& ctx) const {
    ctx.draw_rect(Rect2(Vector2(), size_), color_);
}

}  // namespace engine
