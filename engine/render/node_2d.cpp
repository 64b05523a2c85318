/*
 * Converts points between a node's local space, its parent's space and the canvas.
 */
#include "engine/render/node_2d.h"

namespace engine {

void Node2D::set_global_position(Vector2 p) {
    const CanvasItem* parent = parent_canvas_item(*this);
    // position_ is relative to the parent canvas item, so the canvas point goes back through that
    // item's global transform; without one it is stored as given.
    change(position_, parent ? parent->get_global_transform().affine_inverse().xform(p) : p);
}

Vector2 Node2D::to_local(Vector2 global_point) const {
    return get_global_transform().affine_inverse().xform(global_point);
}

Vector2 Node2D::to_global(Vector2 local_point) const {
    return get_global_transform().xform(local_point);
}

}  // namespace engine
