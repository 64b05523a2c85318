#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {

class InputEvent;

// A pickable area: shapes (rectangles or polygons in local coordinates, placed by the node's
// global transform) that the pointer hovers. The tree's Input decides hover (see Input):
// `mouse_entered` when the pointer comes over an enabled shape, `mouse_exited` when it leaves
// them all, and every pointer event while hovered goes to `input_event` with the index of the
// first enabled shape under the pointer.
//
// Visibility plays no part; a disabled area or shape is not hit. Disabling a hovered area
// signals `mouse_exited` at once. An area that leaves the tree stops being hovered without a
// signal (whoever takes it away ends its hover). While the area cannot process (paused), its
// hover stays as it was. Input keeps the areas of its tree in a list as they enter and leave.
class HoverArea : public Node2D {
  public:
    explicit HoverArea(std::string name = "HoverArea") : Node2D(std::move(name)) {}

    // Returns the new shape's index.
    int add_rect(const Rect2& rect);
    int add_polygon(std::vector<Vector2> points);
    void clear_shapes();
    int get_shape_count() const { return static_cast<int>(shapes_.size()); }
    void set_shape_disabled(int index, bool disabled);
    bool is_shape_disabled(int index) const;

    void set_enabled(bool enabled);
    bool is_enabled() const { return enabled_; }
    bool is_hovered() const { return hovered_; }

    // Whether an enabled shape holds the canvas point.
    bool has_point(Vector2 canvas_point) const { return shape_at(canvas_point) >= 0; }
    // The first enabled shape holding the canvas point, or -1.
    int shape_at(Vector2 canvas_point) const;

    Signal<> mouse_entered;
    Signal<> mouse_exited;
    // (event, shape index)
    Signal<const InputEvent&, int> input_event;

    void _enter_tree() override;
    void _exit_tree() override;

  private:
    friend class Input;

    struct Shape {
        bool is_rect = true;
        Rect2 rect;
        std::vector<Vector2> polygon;
        bool disabled = false;
    };
    static bool shape_has_point(const Shape& shape, Vector2 local);
    // After a change of shapes or enabling: ends a hover the pointer is no longer over at once,
    // and has Input look for a new one in this frame's pass.
    void recheck_hover();

    std::vector<Shape> shapes_;
    bool enabled_ = true;
    bool hovered_ = false;
};

}  // namespace engine
