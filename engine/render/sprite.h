#pragma once

#include <string>

#include "engine/render/sprite_base.h"
#include "engine/render/texture.h"

namespace engine {

// A picture, or one frame of a sheet of hframes x vframes frames, optionally cut from a region;
// placed and mirrored as SpriteBase says.
class Sprite : public SpriteBase {
  public:
    explicit Sprite(std::string name = "Sprite") : SpriteBase(std::move(name)) {}

    const TextureRef& get_texture() const { return texture_; }
    void set_texture(TextureRef texture) { texture_ = std::move(texture); }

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
    bool region_enabled_ = false;
    Rect2 region_rect_;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
};

}  // namespace engine
