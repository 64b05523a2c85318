/*
 * Draws a texture region into a local rectangle of the region's own size, passing the flips on.
 */
#include "engine/render/sprite_base.h"

#include "engine/render/draw_context.h"

namespace engine {

void SpriteBase::draw_placed(DrawContext& ctx, const Texture& texture, Rect2 source) const {
    ctx.draw_texture_rect_region(texture, placed_rect(source.size), source, Color(), flip_h_,
                                 flip_v_);
}

}  // namespace engine
