#pragma once

#include <string>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A picture, or one frame of a sheet of hframes x vframes frames, optionally cut from a region.
// Centred on its position by default; otherwise its top-left corner sits there. The offset moves
// the picture in local space; the flips mirror it in place.
class Sprite : public Node2D {
  public:
    explicit Sprite(std::string name = "Sprite") : Node2D(std::move(name)) {}

    const TextureRef& get_texture() const { return texture_; }
    void set_texture(TextureRef texture) { texture_ = std::move(texture); }

    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

    bool is_region_enabled() const { return region_enabled_; }
    void set_region_enabled(bool enabled) { region_enabled_ = enabled; }
    Rect2 get_region_rect() const { return region_rect_; }
    void set_region_rect(Rect2 rect) { region_rect_ = rect; }

    int get_hframes() const { return hframes_; }
    void set_hframes(int n);  // at least 1
    int get_vframes() const { return vframes_; }
    void set_vframes(int n);  // at least 1
    int get_frame() const { return frame_; }
    // Frames count left to right, then top to bottom; out-of-range frames are clamped.
    void set_frame(int frame);
    int get_frame_count() const { return hframes_ * vframes_; }

    // The drawn rectangle in local coordinates (empty without a texture).
    Rect2 get_rect() const;
    // The frame's rectangle on the texture, in texels.
    Rect2 get_source_rect() const;

    void _draw(DrawContext& ctx) const override;

  private:
    TextureRef texture_;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    bool region_enabled_ = false;
    Rect2 region_rect_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
};

}  // namespace engine
