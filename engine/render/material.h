#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

// One named material parameter.
using MaterialParam =
    std::variant<std::monostate, bool, int64_t, double, Vector2, Color, TextureRef>;

// What a material sees of one pixel it shades.
struct ShadeInput {
    Vector2 uv;              // position of the sampled texel within the drawn region, 0..1
    Vector2 texel_position;  // integer texel coordinates within the texture
    const Texture* texture = nullptr;  // the drawn texture (a plain white 1x1 one for filled rects)
    Rect2 region;                      // the drawn region of the texture, in texels
    Color texel;                       // the sampled texel
    Vector2 screen_pixel;              // integer canvas coordinates of the pixel
    double time = 0.0;                 // seconds; see Canvas::get_time
    Color modulate;                    // the item's modulate, applied after shading
};

// What differs between the pixels of a span.
struct ShadePixel {
    Vector2 uv;
    Vector2 texel_position;
    Color texel;
};

// A run of pixels side by side on one canvas row, shaded in one call. `shared` holds what they
// have in common: texture, region, time, modulate and screen_pixel.y. Pixel i lies at canvas
// column first_x + i.
struct ShadeSpan {
    ShadeInput shared;
    int first_x = 0;
    int count = 0;
    const ShadePixel* pixels = nullptr;
    // Every pixel has the same uv.y and texel_position.y (the draw is not turned).
    bool one_texel_row = false;

    // out[i] = shade(input of pixel i), left to right. On one texel row the y halves are set
    // once, so that an inlined shade() can do its per-row work once per span.
    template <typename ShadeFn>
    void shade_each(Color* out, ShadeFn&& shade) const {
        ShadeInput in = shared;
        if (one_texel_row && count > 0) {
            in.uv.y = pixels[0].uv.y;
            in.texel_position.y = pixels[0].texel_position.y;
            for (int i = 0; i < count; ++i) {
                in.uv.x = pixels[i].uv.x;
                in.texel_position.x = pixels[i].texel_position.x;
                in.texel = pixels[i].texel;
                in.screen_pixel.x = first_x + i;
                out[i] = shade(in);
            }
            return;
        }
        for (int i = 0; i < count; ++i) {
            in.uv = pixels[i].uv;
            in.texel_position = pixels[i].texel_position;
            in.texel = pixels[i].texel;
            in.screen_pixel.x = first_x + i;
            out[i] = shade(in);
        }
    }
};

// A per-pixel look applied while a canvas item draws. The base material draws the texel as it
// is; subclasses override shade() and duplicate() (MaterialImpl does the latter for them). The
// drawing code hands over a row's pixels at a time through shade_span(), which calls shade()
// for each; a material may override it to do work once per span instead.
//
// Parameters are named values; each object that needs its own settings holds its own copy
// (duplicate()). The shaded colour is then multiplied by the item's modulate and blended.
// Materials apply to textured draws and filled rects (a white texel), not to lines.
class Material {
  public:
    Material() = default;
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;
    virtual ~Material() = default;

    virtual std::shared_ptr<Material> duplicate() const {
        return std::make_shared<Material>(*this);
    }

    // Whether shade() must run per pixel. Only the base material answers false.
    virtual bool shades_pixels() const { return false; }
    virtual Color shade(const ShadeInput& in) const { return in.texel; }
    // Shades a whole span into out[0..span.count): shade() for each pixel, left to right.
    virtual void shade_span(const ShadeSpan& span, Color* out) const {
        span.shade_each(out, [this](const ShadeInput& in) { return shade(in); });
    }

    void set_param(const std::string& name, MaterialParam value);
    bool has_param(std::string_view name) const { return params_.find(name) != params_.end(); }
    // The parameter, or an empty one when it was never set.
    const MaterialParam& get_param(std::string_view name) const;
    const std::map<std::string, MaterialParam, std::less<>>& params() const { return params_; }

    // Typed reads with a fallback when the parameter is missing or of another type. Numbers convert
    // between whole and real.
    bool get_bool(std::string_view name, bool fallback = false) const;
    int64_t get_int(std::string_view name, int64_t fallback = 0) const;
    double get_real(std::string_view name, double fallback = 0.0) const;
    Vector2 get_vector2(std::string_view name, Vector2 fallback = {}) const;
    Color get_color(std::string_view name, Color fallback = Color()) const;
    // nullptr when missing.
    const TextureRef& get_texture(std::string_view name) const;

  protected:
    // Called after a parameter was set. shade() runs once per pixel, so a shading material keeps
    // the values it needs in members here instead of looking names up per pixel.
    virtual void _param_changed(const std::string& /*name*/, const MaterialParam& /*value*/) {}

  private:
    std::map<std::string, MaterialParam, std::less<>> params_;
};

// Base for shading materials: gives duplicate() for the derived type, switches shading on and
// shades spans with one virtual call a span instead of one a pixel.
//   class GreyMaterial : public MaterialImpl<GreyMaterial> { Color shade(...) const override; };
// Derived is the type that is drawn, as duplicate() already takes it to be.
template <typename Derived>
class MaterialImpl : public Material {
  public:
    std::shared_ptr<Material> duplicate() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
    bool shades_pixels() const override { return true; }
    // Derived::shade named directly, so that it can be inlined into the pixel loop.
    void shade_span(const ShadeSpan& span, Color* out) const override {
        const Derived& self = static_cast<const Derived&>(*this);
        span.shade_each(out, [&self](const ShadeInput& in) { return self.Derived::shade(in); });
    }
};

}  // namespace engine
