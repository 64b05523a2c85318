/*
 * Draws the node's texture, if it has one, at the place and size that the stretch mode picks.
 */
#include "engine/render/texture_rect.h"

#include <cmath>

#include "engine/render/draw_context.h"

namespace engine {

void TextureRect::_draw(DrawContext& ctx) const {
    if (!texture_) return;
    const Vector2 tex_size = texture_->get_size();
    switch (stretch_mode_) {
        case StretchMode::Scale:
            ctx.draw_texture_rect(*texture_, Rect2(Vector2(), size_));
            break;
        case StretchMode::Keep:
            ctx.draw_texture(*texture_, Vector2());
            break;
        case StretchMode::KeepCentered: {
            const Vector2 pos((size_.x - tex_size.x) / 2, (size_.y - tex_size.y) / 2);
            // Rounding down keeps the corner on whole units: a texture 64 wide in a box 101 wide
            // gives 18.5, drawn at 18. A texture larger than the box gets a negative offset.
            ctx.draw_texture(*texture_, Vector2(std::floor(pos.x), std::floor(pos.y)));
            break;
        }
    }
}

}  // namespace engine
