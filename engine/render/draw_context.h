#pragma once

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/render/transform2d.h"

namespace engine {

// What a canvas item draws with: the canvas, the item's global transform and modulate, its
// material and the time. Coordinates given to the primitives are the item's local ones.
//
// Rasterisation rule: a pixel is drawn when its centre, taken back into local coordinates, lies
// inside the shape (left and top edges inside, right and bottom outside). Textures are sampled
// nearest. Colours blend over the canvas: rgb = src * a + dst * (1 - a), alpha = a + dst_a * (1 -
// a).
class DrawContext {
  public:
    DrawContext(Canvas& canvas, const Transform2D& transform, Color modulate,
                const Material* material = nullptr, double time = 0.0)
        : canvas_(canvas),
          transform_(transform),
          modulate_(modulate),
          material_(material),
          time_(time) {}

    Canvas& canvas() { return canvas_; }
    const Transform2D& transform() const { return transform_; }
    void set_transform(const Transform2D& t) { transform_ = t; }
    Color modulate() const { return modulate_; }
    void set_modulate(Color c) { modulate_ = c; }
    // The material the following draws go through; nullptr for none.
    const Material* material() const { return material_; }
    void set_material(const Material* m) { material_ = m; }
    double time() const { return time_; }
    // Textured draws through the rasterisation rule itself, one pixel at a time (every pixel of
    // the bounding box tested, shade() per pixel, each pixel blended alone): the same bytes as
    // the usual paths, slowly. For tests that hold those paths to it.
    void set_reference_rasterization(bool on) { reference_ = on; }

    // Draws the src rectangle of the texture (in texels) stretched over dest (local). A negative
    // dest size mirrors along that axis, as do the flip flags.
    void draw_texture_rect_region(const Texture& texture, const Rect2& dest, const Rect2& src,
                                  Color modulate = Color(), bool flip_h = false,
                                  bool flip_v = false);
    void draw_texture_rect(const Texture& texture, const Rect2& dest, Color modulate = Color());
    void draw_texture(const Texture& texture, Vector2 position, Color modulate = Color());
    // A filled rect, or its outline of the given width drawn inside the rect.
    void draw_rect(const Rect2& rect, Color color, bool filled = true, double width = 1.0);
    // A line from `from` towards `to` (the end pixel excluded). Width 1 gives a one-pixel
    // stepped line; wider lines are filled quads. Lines ignore the material.
    void draw_line(Vector2 from, Vector2 to, Color color, double width = 1.0);

  private:
    Canvas& canvas_;
    Transform2D transform_;
    Color modulate_;
    const Material* material_;
    double time_;
    bool reference_ = false;
};

}  // namespace engine
