/*
 * Works out inherited visibility, colour, z-index and transform by walking up the canvas-item
 * ancestors on every call, so a change to an ancestor shows at once.
 */
#include "engine/render/canvas_item.h"

#include <algorithm>

namespace engine {

const CanvasItem* parent_canvas_item(const Node& node) {
    for (const Node* p = node.get_parent(); p; p = p->get_parent())
        if (const auto* item = dynamic_cast<const CanvasItem*>(p)) return item;
    return nullptr;
}

bool CanvasItem::is_visible_in_tree() const {
    for (const CanvasItem* item = this; item; item = parent_canvas_item(*item))
        if (!item->visible_) return false;
    return true;
}

Color CanvasItem::get_global_modulate() const {
    Color c = modulate_;
    for (const CanvasItem* p = parent_canvas_item(*this); p; p = parent_canvas_item(*p))
        c = p->modulate_ * c;
    return c;
}

void CanvasItem::set_z_index(int z) {
    z_index_ = std::clamp(z, kZMin, kZMax);
}

int CanvasItem::get_effective_z_index() const {
    if (!z_as_relative_) return z_index_;
    const CanvasItem* p = parent_canvas_item(*this);
    const int base = p ? p->get_effective_z_index() : 0;
    // Clamped at each relative level, not just at the end: z values 4000, 200 and -100 down a
    // chain give 4000, 4096, then 3996.
    return std::clamp(base + z_index_, kZMin, kZMax);
}

Transform2D CanvasItem::get_global_transform() const {
    Transform2D t = get_transform();
    // The ancestor goes on the left, so its transform applies after those below it.
    for (const CanvasItem* p = parent_canvas_item(*this); p; p = parent_canvas_item(*p))
        t = p->get_transform() * t;
    return t;
}

}  // namespace engine
