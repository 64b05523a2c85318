#pragma once

#include <string>

#include "engine/render/node_2d.h"

namespace engine {

// A filled rectangle with its top-left corner at its position.
class ColorRect : public Node2D {
  public:
    explicit ColorRect(std::string name = "ColorRect") : Node2D(std::move(name)) {}

    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size) { size_ = size; }
    Color get_color() const { return color_; }
    void set_color(Color color) { color_ = color; }

    void _draw(DrawContext& ctx) const override;

  private:
    Vector2 size_;
    Color color_;
};

// A new filled rectangle under `parent`.
inline ColorRect* add_color_rect(Node& parent, std::string name, Color color, Vector2 position,
                                 Vector2 size) {
    auto* rect = parent.make_child<ColorRect>(std::move(name));
    rect->set_color(color);
    rect->set_position(position);
    rect->set_size(size);
    return rect;
}

}  // namespace engine
