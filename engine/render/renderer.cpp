/*
 * Draws a node subtree in two passes. collect walks it depth first and flattens the visible canvas
 * items into a list, each with its accumulated transform, colour and z. draw_tree seeds that walk
 * with the state of the root's ancestors, sorts the list by z and draws each item through its own
 * DrawContext.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"
#include "engine/render/draw_context.h"

namespace engine {

namespace {

struct State {
    Transform2D transform;
    Color modulate;
    int z = 0;
};

struct DrawItem {
    int z;
    const CanvasItem* item;
    Transform2D transform;
    Color modulate;  // inherited modulate times self-modulate
};

void collect(const Node& node, const State& parent, std::vector<DrawItem>& out) {
    // A copy, so siblings do not affect each other. A node that is not a canvas item passes the
    // parent's state on unchanged.
    State state = parent;
    if (const auto* item = dynamic_cast<const CanvasItem*>(&node)) {
        // Leaves before the child loop, so a hidden item hides its whole subtree.
        if (!item->is_visible()) return;
        state.transform = parent.transform * item->get_transform();
        state.modulate = parent.modulate * item->get_modulate();
        // With a parent at 5, an index of 2 gives 7 when relative and 2 when not. Children build
        // on the clamped result.
        state.z = item->is_z_relative() ? parent.z + item->get_z_index() : item->get_z_index();
        state.z = std::clamp(state.z, CanvasItem::kZMin, CanvasItem::kZMax);
        // Self-modulate goes into the draw item only, not into state, so children do not inherit
        // it.
        out.push_back({state.z, item, state.transform, state.modulate * item->get_self_modulate()});
    }
    const int n = node.get_child_count();
    for (int i = 0; i < n; ++i)
        collect(*node.get_child(i), state, out);
}

}  // namespace

void draw_tree(const Node& root, Canvas& canvas) {
    // The state the root inherits from its ancestors.
    State base;
    if (const CanvasItem* parent = parent_canvas_item(root)) {
        if (!parent->is_visible_in_tree()) return;
        base.transform = parent->get_global_transform();
        base.modulate = parent->get_global_modulate();
        base.z = parent->get_effective_z_index();
    }

    std::vector<DrawItem> items;
    collect(root, base, items);
    // The sort must be stable: among equal z it keeps the walk's order, in which a parent comes
    // before, and so is drawn beneath, its children.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.z < b.z; });

    const double time = root.get_tree() ? root.get_tree()->clock().seconds() : canvas.get_time();
    for (const DrawItem& d : items) {
        DrawContext ctx(canvas, d.transform, d.modulate, d.item->get_material().get(), time);
        d.item->_draw(ctx);
    }
}

}  // namespace engine
