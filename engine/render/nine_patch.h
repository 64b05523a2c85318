#pragma once

#include <string>

#include "engine/render/node_2d.h"
#include "engine/render/texture.h"

namespace engine {

// A frame drawn from a nine-slice picture: the corners at their own size, the edges stretched
// along one axis and the middle along both, all by nearest sampling. Its top-left corner is at
// its position; it covers `size`.
class NinePatch : public Node2D {
  public:
    enum Margin { MARGIN_LEFT = 0, MARGIN_TOP = 1, MARGIN_RIGHT = 2, MARGIN_BOTTOM = 3 };

    explicit NinePatch(std::string name = "NinePatch") : Node2D(std::move(name)) {}

    const TextureRef& get_texture() const { return texture_; }
    void set_texture(TextureRef texture) { texture_ = std::move(texture); }
    // The part of the texture used; an empty rect means the whole texture.
    Rect2 get_region_rect() const { return region_rect_; }
    void set_region_rect(Rect2 rect) { region_rect_ = rect; }
    int get_patch_margin(Margin m) const { return margins_[m]; }
    void set_patch_margin(Margin m, int pixels) { margins_[m] = pixels < 0 ? 0 : pixels; }
    void set_patch_margins(int left, int top, int right, int bottom);
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size) { size_ = size; }
    bool get_draw_center() const { return draw_center_; }
    void set_draw_center(bool draw) { draw_center_ = draw; }

    // When the size is smaller than two margins, both margins of that axis shrink in proportion.
    void _draw(DrawContext& ctx) const override;

  private:
    TextureRef texture_;
    Rect2 region_rect_;
    int margins_[4] = {0, 0, 0, 0};
    Vector2 size_;
    bool draw_center_ = true;
};

}  // namespace engine
