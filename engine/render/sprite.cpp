/*
 * Picks the cell of the sheet that the current frame selects and draws it at SpriteBase's
 * placement; without a texture the rectangles are empty and nothing is drawn.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/render/draw_context.h"

namespace engine {

void Sprite::set_hframes(int n) {
    // At least 1, as get_source_rect divides by it; the frame is then clamped to the new grid.
    hframes_ = std::max(1, n);
    set_frame(frame_);
}

void Sprite::set_vframes(int n) {
    vframes_ = std::max(1, n);
    set_frame(frame_);
}

void Sprite::set_frame(int frame) {
    frame_ = std::clamp(frame, 0, get_frame_count() - 1);
}

Rect2 Sprite::get_source_rect() const {
    if (!texture_) return Rect2();
    const Rect2 base = region_enabled_ ? region_rect_ : Rect2(Vector2(), texture_->get_size());
    const Vector2 size(base.size.x / hframes_, base.size.y / vframes_);
    // Integer arithmetic: with 4 columns, frame 6 is column 2, row 1.
    const Vector2 cell(frame_ % hframes_, frame_ / hframes_);
    return Rect2(base.position + size * cell, size);
}

Rect2 Sprite::get_rect() const {
    if (!texture_) return Rect2();
    return placed_rect(get_source_rect().size);
}

void Sprite::_draw(DrawContext& ctx) const {
    if (!texture_) return;
    draw_placed(ctx, *texture_, get_source_rect());
}

}  // namespace engine
