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
// A parameter that is not set leaves its layer out.
//
// GreyCardMaterial greys what it draws while "active" (true when unset). ColourChangeMaterial
// tints while "active": "red", "green" or "black" choose the colour, "transparent" lets the
// table show through.

#include <memory>

#include "engine/render/material.h"

namespace game {

class CardMaterial : public engine::MaterialImpl<CardMaterial> {
  public:
    engine::Color shade(const engine::ShadeInput& in) const override;
    // Reads the parameters once for the whole span.
    void shade_span(const engine::ShadeSpan& span, engine::Color* out) const override;
};

class GreyCardMaterial : public engine::MaterialImpl<GreyCardMaterial> {
  public:
    engine::Color shade(const engine::ShadeInput& in) const override;
    // Reads the parameters once for the whole span.
    void shade_span(const engine::ShadeSpan& span, engine::Color* out) const override;
};

class ColourChangeMaterial : public engine::MaterialImpl<ColourChangeMaterial> {
  public:
    engine::Color shade(const engine::ShadeInput& in) const override;
    // Reads the parameters once for the whole span.
    void shade_span(const engine::ShadeSpan& span, engine::Color* out) const override;
};

// A fresh card shader with no parameter set (the art store's `super_shader_material`; pass it
// as the FileArtLoader's shader factory).
std::shared_ptr<engine::Material> make_card_super_shader();

}  // namespace game
