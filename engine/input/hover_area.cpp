/*
 * Holds the shapes of a hoverable area and tests points against them. Each change to the shapes or
 * the enabled flag goes through recheck_hover(), which notifies the tree's Input and ends a hover
 * that no longer holds. Entries are left to Input's own pass, which sets hovered_ from outside.
 */
#include "engine/input/hover_area.h"

#include <utility>

#include "engine/input/input.h"

namespace engine {

int HoverArea::add_rect(const Rect2& rect) {
    Shape s;
    s.rect = rect;
    shapes_.push_back(std::move(s));
    recheck_hover();
    return get_shape_count() - 1;
}

int HoverArea::add_polygon(std::vector<Vector2> points) {
    Shape s;
    s.is_rect = false;
    s.polygon = std::move(points);
    shapes_.push_back(std::move(s));
    recheck_hover();
    return get_shape_count() - 1;
}

void HoverArea::clear_shapes() {
    shapes_.clear();
    recheck_hover();
}

void HoverArea::set_shape_disabled(int index, bool disabled) {
    if (index < 0 || index >= get_shape_count()) return;
    shapes_[index].disabled = disabled;
    recheck_hover();
}

bool HoverArea::is_shape_disabled(int index) const {
    return index >= 0 && index < get_shape_count() && shapes_[index].disabled;
}

void HoverArea::set_enabled(bool enabled) {
    enabled_ = enabled;
    recheck_hover();
}

void HoverArea::recheck_hover() {
    Input* input = Input::of(this);
    if (input) input->hover_area_changed();
    if (!hovered_) return;
    if (enabled_ && input && input->is_pointer_in_window() &&
        has_point(input->get_pointer_position()))
        return;
    // Cleared before the signal, so a listener that changes this area again returns early above
    // and no second exit is sent.
    hovered_ = false;
    if (input) input->hover_dropped();
    mouse_exited.emit();
}

bool HoverArea::shape_has_point(const Shape& shape, Vector2 p) {
    if (shape.is_rect) return shape.rect.has_point(p);
    // Even-odd crossing test.
    bool inside = false;
    const auto& poly = shape.polygon;
    const size_t n = poly.size();
    // Also keeps n - 1 below from wrapping on an empty polygon.
    if (n < 3) return false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The first test skips horizontal edges, so the division never meets a zero height. For
        // the square 0..10 and the point (5, 5), only the edge at x = 10 lies to the right: one
        // flip, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

int HoverArea::shape_at(Vector2 canvas_point) const {
    if (!enabled_) return -1;
    const Vector2 local = to_local(canvas_point);
    for (int i = 0; i < get_shape_count(); ++i)
        if (!shapes_[i].disabled && shape_has_point(shapes_[i], local)) return i;
    return -1;
}

void HoverArea::_enter_tree() {
    if (Input* input = Input::of(this)) input->hover_area_entered(*this);
}

void HoverArea::_exit_tree() {
    // Must run while hovered_ is still set: Input reads it to lower its count.
    if (Input* input = Input::of(this)) input->hover_area_exited(*this);
    // Leaving the tree ends the hover: an area that comes back (a card handed to another parent)
    // enters anew, so its listeners never see two entries without an exit between them.
    if (!hovered_) return;
    hovered_ = false;
    mouse_exited.emit();
}

}  // namespace engine
