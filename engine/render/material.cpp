/*
 * Keeps a material's named values and reads them back by type. set_param stores a value and then
 * notifies the subclass hook. The typed getters go through get_param, which yields an empty
 * variant for an unknown name, so a missing value and one of another type end in the same
 * fallback.
 */
#include "engine/render/material.h"

namespace engine {

namespace {
// Static storage, because get_param and get_texture return references that must stay valid after a
// failed lookup.
const MaterialParam kEmptyParam;
const TextureRef kNoTexture;
}  // namespace

void Material::set_param(const std::string& name, MaterialParam value) {
    MaterialParam& slot = params_[name];
    slot = std::move(value);
    // The hook gets the stored slot, since value has been moved from by now.
    _param_changed(name, slot);
}

const MaterialParam& Material::get_param(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? kEmptyParam : it->second;
}

bool Material::get_bool(std::string_view name, bool fallback) const {
    const auto* v = std::get_if<bool>(&get_param(name));
    return v ? *v : fallback;
}

int64_t Material::get_int(std::string_view name, int64_t fallback) const {
    const MaterialParam& p = get_param(name);
    if (const auto* i = std::get_if<int64_t>(&p)) return *i;
    // The cast cuts toward zero: 2.9 reads as 2 and -2.9 as -2.
    if (const auto* r = std::get_if<double>(&p)) return static_cast<int64_t>(*r);
    return fallback;
}

double Material::get_real(std::string_view name, double fallback) const {
    const MaterialParam& p = get_param(name);
    if (const auto* r = std::get_if<double>(&p)) return *r;
    if (const auto* i = std::get_if<int64_t>(&p)) return static_cast<double>(*i);
    return fallback;
}

Vector2 Material::get_vector2(std::string_view name, Vector2 fallback) const {
    const auto* v = std::get_if<Vector2>(&get_param(name));
    return v ? *v : fallback;
}

Color Material::get_color(std::string_view name, Color fallback) const {
    const auto* v = std::get_if<Color>(&get_param(name));
    return v ? *v : fallback;
}

const TextureRef& Material::get_texture(std::string_view name) const {
    const auto* v = std::get_if<TextureRef>(&get_param(name));
    return v ? *v : kNoTexture;
}

}  // namespace engine
