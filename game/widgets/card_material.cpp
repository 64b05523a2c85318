#include "game/widgets/card_material.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/packed_pixel.h"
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

Color sample(const engine::Texture* t, Vector2 uv, bool flip_h = false, bool flip_v = false) {
    if (flip_h) uv.x = 1.0 - uv.x;
    if (flip_v) uv.y = 1.0 - uv.y;
    return t->sample(uv);
}

float luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// --- the layers, each as one step on a pixel's colour ---

// The foil of one frame laid over c where the mapping says `amount` (above 0), lit by the
// metallic brightness.
Color with_foil(Color c, float amount, Color f, float metal) {
    const float lift = 0.55f + 0.9f * metal;
    f = Color(clamp01(f.r * lift), clamp01(f.g * lift), clamp01(f.b * lift), 1);
    // Screen blend: the foil brightens, the art stays readable beneath it.
    const Color scr(1 - (1 - c.r) * (1 - f.r), 1 - (1 - c.g) * (1 - f.g), 1 - (1 - c.b) * (1 - f.b),
                    c.a);
    const float w = amount * 0.8f;
    return Color(c.r + (scr.r - c.r) * w, c.g + (scr.g - c.g) * w, c.b + (scr.b - c.b) * w, c.a);
}

// Alpha-over of `top` onto `base`, keeping the base's alpha (wear never adds card area). A
// transparent top leaves the base as it is.
Color over(Color base, Color top) {
    const float a = top.a;
    return {base.r + (top.r - base.r) * a, base.g + (top.g - base.g) * a,
            base.b + (top.b - base.b) * a, base.a};
}

// A white opaque burn texel leaves the colour as it is.
Color burnt(Color c, Color b) {
    return Color(c.r * b.r, c.g * b.g, c.b * b.b, c.a * b.a);
}

Color greyed(Color c) {
    const float l = luminance(c) * 0.75f + 0.08f;
    return Color(l, l, l * 1.02f, c.a);
}

// The texel of the drawn region at an offset from the shaded one, clamped to the region.
Color texel_at(const engine::ShadeInput& in, double dx) {
    if (!in.texture) return in.texel;
    const double x0 = in.region.position.x;
    const double x1 = in.region.position.x + in.region.size.x - 1;
    const double x = std::clamp(in.texel_position.x + std::round(dx), x0, x1);
    return in.texture->get_pixel(static_cast<int>(x), static_cast<int>(in.texel_position.y));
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

    if (look.foil && look.foil_texture && look.foil_map) {
        const float amount = sample(look.foil_map, uv).r;
        if (amount > 0) {
            const float metal = look.metal ? luminance(sample(look.metal, uv)) : 0.5f;
            c = with_foil(c, amount, sample(look.foil_texture, uv), metal);
        }
    }
    if (look.distress)
        c = over(c, sample(look.distress, uv, look.distress_flip_h, look.distress_flip_v));
    if (look.grime) c = over(c, sample(look.grime, uv, look.grime_flip_h, look.grime_flip_v));
    if (look.burn) c = burnt(c, sample(look.burn, uv));
    if (look.grey) c = greyed(c);
    return c;
}

// --- span shading ---

// A layer picture's texels; an empty picture samples as one transparent texel.
struct Picture {
    const uint8_t* data;
    int width, height;

    explicit Picture(const engine::Texture& t) {
        static const uint8_t kTransparent[4] = {0, 0, 0, 0};
        if (t.image().empty()) {
            data = kTransparent;
            width = height = 1;
        } else {
            data = t.image().data();
            width = t.width();
            height = t.height();
        }
    }

    uint32_t texel(int index) const {
        return engine::load_pixel(data + 4 * static_cast<size_t>(index));
    }
};

// The texel of a picture of `size` texels at t in 0..1, as Texture::sample finds it:
// floor(t * size), clamped to the picture. Clamped first, the value is never negative, and
// truncating it floors it.
inline int texel_index(double t, int size) {
    const double v = t * size, last = size - 1;
    return static_cast<int>(v > 0.0 ? (v < last ? v : last) : 0.0);
}

// Where each pixel of a span finds its texel in a layer picture: its column, and its row (one
// for the whole span on one texel row). Pictures of one width and mirroring share columns,
// of one height and mirroring rows.
struct LayerAt {
    const int* cols;
    const int* rows;  // nullptr on one texel row
    int row, width;

    int operator[](int i) const { return (rows ? rows[i] : row) * width + cols[i]; }

    // body(i, texel index) for each pixel i.
    template <typename Body>
    void each(int n, Body&& body) const {
        if (rows) {
            for (int i = 0; i < n; ++i)
                body(i, rows[i] * width + cols[i]);
            return;
        }
        const int base = row * width;
        for (int i = 0; i < n; ++i)
            body(i, base + cols[i]);
    }
};

class LayerTexels {
  public:
    explicit LayerTexels(const engine::ShadeSpan& span) : span_(span) {}

    LayerAt of(const Picture& p, bool flip_h, bool flip_v) {
        LayerAt at{columns(p.width, flip_h), nullptr, 0, p.width};
        if (span_.one_texel_row) {
            const double v = span_.pixels[0].uv.y;
            at.row = texel_index(flip_v ? 1.0 - v : v, p.height);
        } else {
            at.rows = rows(p.height, flip_v);
        }
        return at;
    }

  private:
    // Foil frame, mapping, metal, distress, grime and burn: at most one entry each.
    static constexpr int kMaxLayers = 6;
    enum Axis { kColumns, kRows };
    struct Entry {
        int size = 0;
        bool flip = false;
        const int* indices = nullptr;
    };

    const int* columns(int w, bool flip) { return indices(kColumns, w, flip); }
    const int* rows(int h, bool flip) { return indices(kRows, h, flip); }

    // The texel indices along one axis of a picture of `size` texels, worked out on first use.
    const int* indices(Axis axis, int size, bool flip) {
        Entry* entries = entries_[axis];
        int k = 0;
        for (; k < kMaxLayers - 1 && entries[k].indices; ++k)
            if (entries[k].size == size && entries[k].flip == flip) return entries[k].indices;
        thread_local std::vector<int> storage[2][kMaxLayers];
        std::vector<int>& buffer = storage[axis][k];
        const size_t n = static_cast<size_t>(span_.count);
        if (buffer.size() < n) buffer.resize(n);
        int* out = buffer.data();
        const engine::ShadePixel* px = span_.pixels;
        for (int i = 0; i < span_.count; ++i) {
            const double t = axis == kColumns ? px[i].uv.x : px[i].uv.y;
            out[i] = texel_index(flip ? 1.0 - t : t, size);
        }
        entries[k] = {size, flip, out};
        return out;
    }

    const engine::ShadeSpan& span_;
    Entry entries_[2][kMaxLayers];
};

void foil_pass(const CardLook& look, LayerTexels& texels, int n, Color* c) {
    const Picture map(*look.foil_map), foil(*look.foil_texture);
    const LayerAt at_map = texels.of(map, false, false);
    const LayerAt at_foil = texels.of(foil, false, false);
    if (!look.metal) {
        at_map.each(n, [&](int i, int k) {
            const uint32_t red = map.texel(k) & 0xff;
            if (red == 0) return;
            c[i] = with_foil(c[i], engine::kByteToUnit[red],
                             engine::texel_color(foil.texel(at_foil[i])), 0.5f);
        });
        return;
    }
    const Picture metal(*look.metal);
    const LayerAt at_metal = texels.of(metal, false, false);
    at_map.each(n, [&](int i, int k) {
        const uint32_t red = map.texel(k) & 0xff;
        if (red == 0) return;
        c[i] =
            with_foil(c[i], engine::kByteToUnit[red], engine::texel_color(foil.texel(at_foil[i])),
                      luminance(engine::texel_color(metal.texel(at_metal[i]))));
    });
}

void over_pass(const engine::Texture& t, bool flip_h, bool flip_v, LayerTexels& texels, int n,
               Color* c) {
    const Picture p(t);
    texels.of(p, flip_h, flip_v).each(n, [&](int i, int k) {
        const uint32_t s = p.texel(k);
        if ((s >> 24) != 0) c[i] = over(c[i], engine::texel_color(s));
    });
}

void burn_pass(const engine::Texture& t, LayerTexels& texels, int n, Color* c) {
    const Picture p(t);
    texels.of(p, false, false).each(n, [&](int i, int k) {
        const uint32_t s = p.texel(k);
        if (s != 0xffffffffu) c[i] = burnt(c[i], engine::texel_color(s));
    });
}

// --- parameters ---

template <typename T>
struct Slot {
    std::string_view name;
    T CardLook::*field;
};

constexpr Slot<bool> kBoolSlots[] = {
    {"is_glitched", &CardLook::glitched},
    {"is_foil", &CardLook::foil},
    {"distress_flip_h", &CardLook::distress_flip_h},
    {"distress_flip_v", &CardLook::distress_flip_v},
    {"grime_flip_h", &CardLook::grime_flip_h},
    {"grime_flip_v", &CardLook::grime_flip_v},
    {"is_grey", &CardLook::grey},
};
constexpr Slot<double> kRealSlots[] = {
    {"shake_power", &CardLook::shake_power},
    {"shake_rate", &CardLook::shake_rate},
    {"vertex_shake_strength", &CardLook::shake_strength},
    {"time_random_offset", &CardLook::time_offset},
};
constexpr Slot<const engine::Texture*> kTextureSlots[] = {
    {"foil_texture", &CardLook::foil_texture}, {"foil_mapping_texture", &CardLook::foil_map},
    {"metallic_texture", &CardLook::metal},    {"distress_texture", &CardLook::distress},
    {"grime_texture", &CardLook::grime},       {"burn_texture", &CardLook::burn},
};

// Whether every texel of the picture passes the test; true for an empty one.
template <typename Test>
bool every_texel(const engine::Texture& t, Test&& test) {
    const engine::Image& image = t.image();
    const size_t n = static_cast<size_t>(image.width()) * static_cast<size_t>(image.height());
    for (size_t i = 0; i < n; ++i)
        if (!test(engine::load_pixel(image.data() + 4 * i))) return false;
    return true;
}

bool no_visible_texel(const engine::Texture* t) {
    return !t || every_texel(*t, [](uint32_t s) { return (s >> 24) == 0; });
}

}  // namespace

Color CardMaterial::shade(const engine::ShadeInput& in) const {
    return shade_card(look_, in);
}

void CardMaterial::shade_span(const engine::ShadeSpan& span, Color* out) const {
    const CardLook& look = look_;
    if (look.glitched) {
        // Bands move texels sideways: one pixel at a time.
        span.shade_each(out,
                        [&look](const engine::ShadeInput& in) { return shade_card(look, in); });
        return;
    }
    const int n = span.count;
    for (int i = 0; i < n; ++i)
        out[i] = span.pixels[i].texel;
    LayerTexels texels(span);
    if (look.foil && look.foil_texture && look.foil_map && !look.foil_map_clear)
        foil_pass(look, texels, n, out);
    if (look.distress && !look.distress_clear)
        over_pass(*look.distress, look.distress_flip_h, look.distress_flip_v, texels, n, out);
    if (look.grime && !look.grime_clear)
        over_pass(*look.grime, look.grime_flip_h, look.grime_flip_v, texels, n, out);
    if (look.burn && !look.burn_white) burn_pass(*look.burn, texels, n, out);
    if (look.grey) {
        for (int i = 0; i < n; ++i)
            out[i] = greyed(out[i]);
    }
}

void CardMaterial::_param_changed(const std::string& name, const engine::MaterialParam&) {
    for (const auto& s : kBoolSlots) {
        if (s.name == name) {
            look_.*s.field = get_bool(name);
            return;
        }
    }
    for (const auto& s : kRealSlots) {
        if (s.name == name) {
            look_.*s.field = get_real(name);
            return;
        }
    }
    for (const auto& s : kTextureSlots) {
        if (s.name != name) continue;
        // The parameter keeps the picture alive (copies of the material hold it too).
        const engine::Texture* t = get_texture(name).get();
        look_.*s.field = t;
        if (s.field == &CardLook::distress) look_.distress_clear = no_visible_texel(t);
        if (s.field == &CardLook::grime) look_.grime_clear = no_visible_texel(t);
        if (s.field == &CardLook::foil_map)
            look_.foil_map_clear =
                !t || every_texel(*t, [](uint32_t p) { return (p & 0xff) == 0; });
        if (s.field == &CardLook::burn)
            look_.burn_white = t && !t->image().empty() &&
                               every_texel(*t, [](uint32_t p) { return p == 0xffffffffu; });
        return;
    }
}

Color GreyCardMaterial::shade(const engine::ShadeInput& in) const {
    return active_ ? greyed(in.texel) : in.texel;
}

void GreyCardMaterial::_param_changed(const std::string& name, const engine::MaterialParam&) {
    if (name == "active") active_ = get_bool("active", true);
}

Color ColourChangeMaterial::shade(const engine::ShadeInput& in) const {
    Color c = in.texel;
    if (!active_) return c;
    const float l = luminance(c);
    Color tint(1, 1, 1);
    if (red_) {
        tint = Color::hex_rgb(0xd23749);
    } else if (green_) {
        tint = Color::hex_rgb(0x3fa35f);
    } else if (black_) {
        tint = Color::hex_rgb(0x210b20);
    }
    if (black_ && !red_ && !green_) {
        // Dark ink keeps its shape: every visible pixel becomes the ink colour.
        c = Color(tint.r, tint.g, tint.b, c.a);
    } else {
        const float k = 0.35f + 0.85f * l;
        c = Color(clamp01(tint.r * k), clamp01(tint.g * k), clamp01(tint.b * k), c.a);
    }
    if (transparent_) c.a *= 0.6f;
    return c;
}

void ColourChangeMaterial::_param_changed(const std::string& name, const engine::MaterialParam&) {
    const struct {
        std::string_view name;
        bool ColourChangeMaterial::*field;
    } slots[] = {{"active", &ColourChangeMaterial::active_},
                 {"red", &ColourChangeMaterial::red_},
                 {"green", &ColourChangeMaterial::green_},
                 {"black", &ColourChangeMaterial::black_},
                 {"transparent", &ColourChangeMaterial::transparent_}};
    for (const auto& s : slots)
        if (s.name == name) this->*s.field = get_bool(name);
}

std::shared_ptr<engine::Material> make_card_super_shader() {
    return std::make_shared<CardMaterial>();
}

}  // namespace game
