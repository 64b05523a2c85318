#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/transform2d.h"

namespace engine {

class DrawContext;

// Anything drawn on the canvas. Visibility, modulate, z-index and transforms pass down through
// canvas-item ancestors; a plain Node in between passes them on unchanged (it counts as an
// identity transform).
//
// Draw order: by effective z-index, then in tree order (a parent before its children, children
// in order). Each visible item draws itself in _draw with its global transform and modulate.
class CanvasItem : public Node {
  public:
    static constexpr int kZMin = -4096;
    static constexpr int kZMax = 4096;

    explicit CanvasItem(std::string name = "CanvasItem") : Node(std::move(name)) {}

    // --- visibility ---
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    // Visible itself and every canvas-item ancestor visible.
    bool is_visible_in_tree() const;

    // --- colour ---
    // Multiplies this item and its children.
    Color get_modulate() const { return modulate_; }
    void set_modulate(Color c) { modulate_ = c; }
    // Multiplies this item only.
    Color get_self_modulate() const { return self_modulate_; }
    void set_self_modulate(Color c) { self_modulate_ = c; }
    // The product of the modulates of this item and its canvas-item ancestors (no self-modulate).
    Color get_global_modulate() const;

    // --- draw order ---
    int get_z_index() const { return z_index_; }
    void set_z_index(int z);  // clamped to kZMin..kZMax
    // Relative (the default): the parent's effective z is added. Absolute: z_index alone counts.
    bool is_z_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool relative) { z_as_relative_ = relative; }
    int get_effective_z_index() const;

    // --- material ---
    // The item's own material (nullptr for none); it does not pass to children.
    const std::shared_ptr<Material>& get_material() const { return material_; }
    void set_material(std::shared_ptr<Material> material) { material_ = std::move(material); }

    // --- transform ---
    // The transform to the parent's space; identity for a plain canvas item.
    virtual Transform2D get_transform() const { return Transform2D(); }
    // To canvas coordinates, through every canvas-item ancestor.
    Transform2D get_global_transform() const;

    // Draws the item itself (not its children) in local coordinates.
    virtual void _draw(DrawContext& /*ctx*/) const {}

  private:
    bool visible_ = true;
    Color modulate_;
    Color self_modulate_;
    int z_index_ = 0;
    bool z_as_relative_ = true;
    std::shared_ptr<Material> material_;
};

// The nearest canvas-item ancestor of a node, skipping plain nodes; nullptr when none.
const CanvasItem* parent_canvas_item(const Node& node);

}  // namespace engine
