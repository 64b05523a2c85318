#pragma once

#include <cstdint>
#include <string>

#include "engine/render/canvas_item.h"

namespace engine {

// A canvas item with a position, a rotation (radians) and a scale. Its transform is
// translate(position) * rotate(rotation) * scale(scale).
class Node2D : public CanvasItem {
  public:
    explicit Node2D(std::string name = "Node2D") : CanvasItem(std::move(name)) {}

    Vector2 get_position() const { return position_; }
    void set_position(Vector2 p) { change(position_, p); }
    double get_rotation() const { return rotation_; }
    void set_rotation(double radians) { change(rotation_, radians); }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 s) { change(scale_, s); }
    // Counts every change of any Node2D's position, rotation or scale in the process, so that
    // what depends on where things stand (hover) knows when to look again.
    static uint64_t transform_revision() { return transform_revision_; }

    Transform2D get_transform() const override {
        return Transform2D::from_trs(position_, rotation_, scale_);
    }
    Vector2 get_global_position() const { return get_global_transform().origin; }
    // Moves the node so that its origin lands at the canvas position.
    void set_global_position(Vector2 p);
    // A canvas position in this node's local coordinates, and back.
    Vector2 to_local(Vector2 global_point) const;
    Vector2 to_global(Vector2 local_point) const;

  private:
    template <typename T>
    static void change(T& field, T value) {
        if (field == value) return;
        field = value;
        ++transform_revision_;
    }

    static inline uint64_t transform_revision_ = 0;
    Vector2 position_;
    double rotation_ = 0.0;
    Vector2 scale_{1.0, 1.0};
};

}  // namespace engine
