#pragma once

// The card looks as materials that shade per pixel.
//
// CardMaterial is the card shader: every card's art picture (and a glitched card's back) holds
// its own copy and writes these named parameters:
//   "is_foil" (bool), "foil_texture", "foil_mapping_texture", "metallic_texture" (textures):
//       the foil layer: the mapping's red channel says how strongly each pixel takes the
//       foil colour of the current foil frame, shaded by the metallic brightness;
//   "distress_texture", "grime_texture" (textures) with "distress_flip_h", "distress_flip_v",
//       "grime_flip_h", "grime_flip_v" (bools): wear drawn over the art with its alpha;
//   "burn_texture" (texture): multiplies the art (rgb tint, alpha what is left);
//   "is_grey" (bool): a dimmed grey look;
//   "is_glitched" (bool), "time_random_offset", "shake_power", "shake_rate",
//       "vertex_shake_strength" (reals): bands of the picture jump sideways with split colour
//       channels, more and further the stronger the shake values.
// A parameter that is not set leaves its layer out. Each layer picture is laid over the whole
// drawn region (nearest texel, clamped at its edges).
//
// GreyCardMaterial greys what it draws while "active" (true when unset). ColourChangeMaterial
// tints while "active": "red", "green" or "black" choose the colour, "transparent" lets the
// table show through.
//
// Each material reads its parameters when one is set, into the fields its pixels use, never
// by name while drawing.

#include <memory>
#include <string>

#include "engine/render/material.h"

namespace game {

// The card shader's parameters as its pixels use them.
struct CardLook {
    bool glitched = false;
    double shake_power = 0, shake_rate = 0, shake_strength = 0, time_offset = 0;
    bool foil = false;
    const engine::Texture* foil_texture = nullptr;
    const engine::Texture* foil_map = nullptr;
    const engine::Texture* metal = nullptr;
    const engine::Texture* distress = nullptr;
    bool distress_flip_h = false, distress_flip_v = false;
    const engine::Texture* grime = nullptr;
    bool grime_flip_h = false, grime_flip_v = false;
    const engine::Texture* burn = nullptr;
    bool grey = false;
    // Layers whose picture changes no pixel: wear with no visible texel, a mapping with no
    // foil anywhere, a burn frame all white and opaque. They are left out of span shading.
    bool distress_clear = true, grime_clear = true, foil_map_clear = true, burn_white = false;
};

class CardMaterial : public engine::MaterialImpl<CardMaterial> {
  public:
    // One pixel, every layer in turn: the rule that shade_span follows.
    engine::Color shade(const engine::ShadeInput& in) const override;
    // The same colours a span at a time: one pass over the span for each layer that changes
    // something, its texels found once per pixel and layer picture size.
    void shade_span(const engine::ShadeSpan& span, engine::Color* out) const override;

  protected:
    void _param_changed(const std::string& name, const engine::MaterialParam& value) override;

  private:
    CardLook look_;
};

class GreyCardMaterial : public engine::MaterialImpl<GreyCardMaterial> {
  public:
    engine::Color shade(const engine::ShadeInput& in) const override;

  protected:
    void _param_changed(const std::string& name, const engine::MaterialParam& value) override;

  private:
    bool active_ = true;
};

class ColourChangeMaterial : public engine::MaterialImpl<ColourChangeMaterial> {
  public:
    engine::Color shade(const engine::ShadeInput& in) const override;

  protected:
    void _param_changed(const std::string& name, const engine::MaterialParam& value) override;

  private:
    bool active_ = false, red_ = false, green_ = false, black_ = false, transparent_ = false;
};

// A fresh card shader with no parameter set (the art store's `super_shader_material`; pass it
// as the FileArtLoader's shader factory).
std::shared_ptr<engine::Material> make_card_super_shader();

}  // namespace game
