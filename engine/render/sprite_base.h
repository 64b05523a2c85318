#pragma once

#include <string>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// What a sprite and an animated sprite share: where their picture sits and which way it faces.
// Centred on the position by default, otherwise with its top-left corner there; the offset moves
// it in local space; the flips mirror it in place.
class SpriteBase : public Node2D {
  public:
    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

  protected:
    explicit SpriteBase(std::string name) : Node2D(std::move(name)) {}

    // The local rectangle of a picture of `size`, placed as above.
    Rect2 placed_rect(Vector2 size) const {
        return Rect2(centered_ ? offset_ - size / 2.0 : offset_, size);
    }
    // Draws `source` of `texture` at its placed rectangle, mirrored as set.
    void draw_placed(DrawContext& ctx, const Texture& texture, Rect2 source) const;

  private:
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

}  // namespace engine
