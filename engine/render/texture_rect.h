#pragma once

#include <string>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A texture in a box whose top-left corner is at the node's position.
class TextureRect : public Node2D {
  public:
    enum class StretchMode {
        Scale,         // stretched over the box
        Keep,          // at its own size, at the box's top-left corner
        KeepCentered,  // at its own size, centred in the box
    };

    explicit TextureRect(std::string name = "TextureRect") : Node2D(std::move(name)) {}

    const TextureRef& get_texture() const { return texture_; }
    void set_texture(TextureRef texture) { texture_ = std::move(texture); }
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size) { size_ = size; }
    StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_stretch_mode(StretchMode mode) { stretch_mode_ = mode; }

    void _draw(DrawContext& ctx) const override;

  private:
    TextureRef texture_;
    Vector2 size_;
    StretchMode stretch_mode_ = StretchMode::Scale;
};

}  // namespace engine
