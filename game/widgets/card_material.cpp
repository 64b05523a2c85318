#include "game/widgets/card_material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture.h"

namespace game {

using engine::Color;
using engine::Vector2;

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A stable pseudo-random number in [0, 1) from two whole numbers.
double hash01(int64_t a, int64_t b) {
    uint64_t h = static_cast<uint64_t>(a) * 0x9E3779B97F4A7C15ull ^
                 (static_cast<uint64_t>(b) + 0x632BE59BD9B4E019ull);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 31;
    return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

Color sample(const engine::TextureRef& t, Vector2 uv, bool flip_h = false, bool flip_v = false) {
    if (flip_h) uv.x = 1.0 - uv.x;
    if (flip_v) uv.y = 1.0 - uv.y;
    return t->sample(uv);
}

// Alpha-over of `top` onto `base`, keeping the base's alpha (wear never adds card area).
Color over(Color base, Color top) {
    const float a = top.a;
    return {base.r + (top.r - base.r) * a, base.g + (top.g - base.g) * a,
            base.b + (top.b - base.b) * a, base.a};
}

float luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The texel of the drawn region at an offset from the shaded one, clamped to the region.
Color texel_at(const engine::ShadeInput& in, double dx) {
    if (!in.texture) return in.texel;
    const double x0 = in.region.position.x;
    const double x1 = in.region.position.x + in.region.size.x - 1;
    const double x = std::clamp(in.texel_position.x + std::round(dx), x0, x1);
    return in.texture->get_pixel(static_cast<int>(x), static_cast<int>(in.texel_position.y));
}

}  // namespace

namespace {

// The card shader's parameters, looked up by name once per span rather than once per pixel.
struct CardLook {
    bool glitched = false;
    double shake_power = 0, shake_rate = 0, shake_strength = 0, time_offset = 0;
    bool foil = false;
    const engine::TextureRef* foil_texture = nullptr;
    const engine::TextureRef* foil_map = nullptr;
    const engine::TextureRef* metal = nullptr;
    const engine::TextureRef* distress = nullptr;
    bool distress_flip_h = false, distress_flip_v = false;
    const engine::TextureRef* grime = nullptr;
    bool grime_flip_h = false, grime_flip_v = false;
    const engine::TextureRef* burn = nullptr;
    bool grey = false;
};

CardLook read_card_look(const engine::Material& m) {
    CardLook look;
    look.glitched = m.get_bool("is_glitched");
    look.shake_power = m.get_real("shake_power");
    look.shake_rate = m.get_real("shake_rate");
    look.shake_strength = m.get_real("vertex_shake_strength");
    look.time_offset = m.get_real("time_random_offset");
    look.foil = m.get_bool("is_foil");
    look.foil_texture = &m.get_texture("foil_texture");
    look.foil_map = &m.get_texture("foil_mapping_texture");
    look.metal = &m.get_texture("metallic_texture");
    look.distress = &m.get_texture("distress_texture");
    look.distress_flip_h = m.get_bool("distress_flip_h");
    look.distress_flip_v = m.get_bool("distress_flip_v");
    look.grime = &m.get_texture("grime_texture");
    look.grime_flip_h = m.get_bool("grime_flip_h");
    look.grime_flip_v = m.get_bool("grime_flip_v");
    look.burn = &m.get_texture("burn_texture");
    look.grey = m.get_bool("is_grey");
    return look;
}

Color shade_card(const CardLook& look, const engine::ShadeInput& in) {
    Color c = in.texel;
    Vector2 uv = in.uv;

    // Glitch first: it decides which texel the other layers see.
    if (look.glitched) {
        const double power = look.shake_power;
        const double rate = look.shake_rate;
        const double strength = look.shake_strength;
        const double t = in.time + look.time_offset * 17.0;
        // The picture is cut into bands of three rows; in every tenth of a second some bands
        // jump sideways.
        const int64_t slot = static_cast<int64_t>(std::floor(t * 10.0));
        const int64_t band = static_cast<int64_t>(in.texel_position.y) / 3;
        const double chance = std::min(0.9, 0.2 + rate * 4.0);
        if (strength > 0 && hash01(band, slot) < chance) {
            const double shift = (hash01(band * 7 + 3, slot) - 0.5) * strength * power;
            const double split = std::max(1.0, std::abs(shift) * 0.35);
            const Color mid = texel_at(in, -shift);
            const Color left = texel_at(in, -shift - split);
            const Color right = texel_at(in, -shift + split);
            c = Color(left.r, mid.g, right.b, std::max({left.a, mid.a, right.a}));
            if (in.region.size.x > 0) uv.x = std::clamp(uv.x - shift / in.region.size.x, 0.0, 1.0);
            // A rare band shows inverted colours.
            if (hash01(band, slot * 3 + 1) < rate * 2.0) c = Color(1 - c.r, 1 - c.g, 1 - c.b, c.a);
        }
    }

    if (look.foil) {
        const engine::TextureRef& foil = *look.foil_texture;
        const engine::TextureRef& map = *look.foil_map;
        const engine::TextureRef& metal = *look.metal;
        if (foil && map) {
            const float amount = sample(map, uv).r;
            if (amount > 0) {
                Color f = sample(foil, uv);
                const float m = metal ? luminance(sample(metal, uv)) : 0.5f;
                const float lift = 0.55f + 0.9f * m;
                f = Color(clamp01(f.r * lift), clamp01(f.g * lift), clamp01(f.b * lift), 1);
                // Screen blend: the foil brightens, the art stays readable beneath it.
                const Color scr(1 - (1 - c.r) * (1 - f.r), 1 - (1 - c.g) * (1 - f.g),
                                1 - (1 - c.b) * (1 - f.b), c.a);
                const float w = amount * 0.8f;
                c = Color(c.r + (scr.r - c.r) * w, c.g + (scr.g - c.g) * w, c.b + (scr.b - c.b) * w,
                          c.a);
            }
        }
    }

    if (const engine::TextureRef& d = *look.distress)
        c = over(c, sample(d, uv, look.distress_flip_h, look.distress_flip_v));
    if (const engine::TextureRef& g = *look.grime)
        c = over(c, sample(g, uv, look.grime_flip_h, look.grime_flip_v));

    if (const engine::TextureRef& burn = *look.burn) {
        const Color b = sample(burn, uv);
        c = Color(c.r * b.r, c.g * b.g, c.b * b.b, c.a * b.a);
    }

    if (look.grey) {
        const float l = luminance(c) * 0.75f + 0.08f;
        c = Color(l, l, l * 1.02f, c.a);
    }
    return c;
}

// The two small looks' parameters, read once per span too.
struct GreyLook {
    bool active = true;
};

GreyLook read_grey_look(const engine::Material& m) {
    return {m.get_bool("active", true)};
}

Color shade_grey(const GreyLook& look, const engine::ShadeInput& in) {
    const Color c = in.texel;
    if (!look.active) return c;
    const float l = luminance(c) * 0.75f + 0.08f;
    return {l, l, l * 1.02f, c.a};
}

struct ColourChangeLook {
    bool active = false, red = false, green = false, black = false, transparent = false;
};

ColourChangeLook read_colour_change_look(const engine::Material& m) {
    ColourChangeLook look;
    look.active = m.get_bool("active");
    look.red = m.get_bool("red");
    look.green = m.get_bool("green");
    look.black = m.get_bool("black");
    look.transparent = m.get_bool("transparent");
    return look;
}

Color shade_colour_change(const ColourChangeLook& look, const engine::ShadeInput& in) {
    Color c = in.texel;
    if (!look.active) return c;
    const float l = luminance(c);
    Color tint(1, 1, 1);
    if (look.red) {
        tint = Color::hex_rgb(0xd23749);
    } else if (look.green) {
        tint = Color::hex_rgb(0x3fa35f);
    } else if (look.black) {
        tint = Color::hex_rgb(0x210b20);
    }
    if (look.black && !look.red && !look.green) {
        // Dark ink keeps its shape: every visible pixel becomes the ink colour.
        c = Color(tint.r, tint.g, tint.b, c.a);
    } else {
        const float k = 0.35f + 0.85f * l;
        c = Color(clamp01(tint.r * k), clamp01(tint.g * k), clamp01(tint.b * k), c.a);
    }
    if (look.transparent) c.a *= 0.6f;
    return c;
}

}  // namespace

Color CardMaterial::shade(const engine::ShadeInput& in) const {
    return shade_card(read_card_look(*this), in);
}

void CardMaterial::shade_span(const engine::ShadeSpan& span, Color* out) const {
    const CardLook look = read_card_look(*this);
    span.shade_each(out, [&look](const engine::ShadeInput& in) { return shade_card(look, in); });
}

Color GreyCardMaterial::shade(const engine::ShadeInput& in) const {
    return shade_grey(read_grey_look(*this), in);
}

void GreyCardMaterial::shade_span(const engine::ShadeSpan& span, Color* out) const {
    const GreyLook look = read_grey_look(*this);
    span.shade_each(out, [&look](const engine::ShadeInput& in) { return shade_grey(look, in); });
}

Color ColourChangeMaterial::shade(const engine::ShadeInput& in) const {
    return shade_colour_change(read_colour_change_look(*this), in);
}

void ColourChangeMaterial::shade_span(const engine::ShadeSpan& span, Color* out) const {
    const ColourChangeLook look = read_colour_change_look(*this);
    span.shade_each(
        out, [&look](const engine::ShadeInput& in) { return shade_colour_change(look, in); });
}

std::shared_ptr<engine::Material> make_card_super_shader() {
    return std::make_shared<CardMaterial>();
}

}  // namespace game
