#include "engine/render/draw_context.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// A modulate colour as whole factors: 255 is 1.0; larger values brighten (clamped at 255).
struct Modulate {
    int c[4];
    bool identity;
};

Modulate to_modulate(Color color) {
    auto f = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f) * 255.0f));
    };
    Modulate m{{f(color.r), f(color.g), f(color.b), f(color.a)}, false};
    m.identity = m.c[0] == 255 && m.c[1] == 255 && m.c[2] == 255 && m.c[3] == 255;
    return m;
}

inline int mul8(int t, int m) {
    const int v = (t * m + 127) / 255;
    return v > 255 ? 255 : v;
}

uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Blends one source texel (r, g, b, a bytes) onto one canvas pixel.
template <bool kModulate>
inline void put(uint8_t* d, const uint8_t* s, const Modulate& m) {
    int a = s[3];
    if constexpr (kModulate) a = mul8(a, m.c[3]);
    if (a == 0) return;
    int r = s[0], g = s[1], b = s[2];
    if constexpr (kModulate) {
        r = mul8(r, m.c[0]);
        g = mul8(g, m.c[1]);
        b = mul8(b, m.c[2]);
    }
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    const int ia = 255 - a;
    d[0] = static_cast<uint8_t>((r * a + d[0] * ia + 127) / 255);
    d[1] = static_cast<uint8_t>((g * a + d[1] * ia + 127) / 255);
    d[2] = static_cast<uint8_t>((b * a + d[2] * ia + 127) / 255);
    d[3] = static_cast<uint8_t>(a + (d[3] * ia + 127) / 255);
}

const Texture& white_texture() {
    static const Texture white(Image(1, 1, Color(1, 1, 1, 1)));
    return white;
}

// Maps canvas pixels back to texels of a texture drawn as a (transformed) rectangle.
struct TextureQuad {
    Transform2D screen_to_texel;  // unmirrored texel space
    double u0, u1, v0, v1;        // the drawn region in texels
    int fu0, fu1, fv0, fv1;       // its first and last whole texels, for mirroring
    bool flip_h, flip_v;
    int x0, x1, y0, y1;  // canvas pixel bounds to scan (end exclusive)

    int texel_x(double u, int tex_w) const {
        int i = static_cast<int>(std::floor(u));
        if (flip_h) i = fu0 + fu1 - i;
        return std::clamp(i, 0, tex_w - 1);
    }
    int texel_y(double v, int tex_h) const {
        int i = static_cast<int>(std::floor(v));
        if (flip_v) i = fv0 + fv1 - i;
        return std::clamp(i, 0, tex_h - 1);
    }
};

// Sets up the mapping; false when nothing would be drawn.
bool make_quad(const Transform2D& to_screen, Rect2 dest, const Rect2& src, bool flip_h, bool flip_v,
               int canvas_w, int canvas_h, TextureQuad& q) {
    if (dest.size.x < 0) {
        dest.position.x += dest.size.x;
        dest.size.x = -dest.size.x;
        flip_h = !flip_h;
    }
    if (dest.size.y < 0) {
        dest.position.y += dest.size.y;
        dest.size.y = -dest.size.y;
        flip_v = !flip_v;
    }
    if (!(dest.size.x > 0 && dest.size.y > 0 && src.size.x > 0 && src.size.y > 0)) return false;
    if (to_screen.determinant() == 0.0) return false;

    const double sx = src.size.x / dest.size.x, sy = src.size.y / dest.size.y;
    const Transform2D local_to_texel(
        {sx, 0}, {0, sy},
        {src.position.x - dest.position.x * sx, src.position.y - dest.position.y * sy});
    q.screen_to_texel = local_to_texel * to_screen.affine_inverse();
    q.u0 = src.position.x;
    q.u1 = src.position.x + src.size.x;
    q.v0 = src.position.y;
    q.v1 = src.position.y + src.size.y;
    q.fu0 = static_cast<int>(std::floor(q.u0));
    q.fu1 = static_cast<int>(std::ceil(q.u1)) - 1;
    q.fv0 = static_cast<int>(std::floor(q.v0));
    q.fv1 = static_cast<int>(std::ceil(q.v1)) - 1;
    q.flip_h = flip_h;
    q.flip_v = flip_v;

    const Vector2 corners[4] = {
        to_screen.xform(dest.position),
        to_screen.xform(dest.position + Vector2(dest.size.x, 0)),
        to_screen.xform(dest.position + Vector2(0, dest.size.y)),
        to_screen.xform(dest.end()),
    };
    double minx = corners[0].x, maxx = minx, miny = corners[0].y, maxy = miny;
    for (const Vector2& c : corners) {
        minx = std::min(minx, c.x);
        maxx = std::max(maxx, c.x);
        miny = std::min(miny, c.y);
        maxy = std::max(maxy, c.y);
    }
    q.x0 = static_cast<int>(std::max(0.0, std::floor(minx)));
    q.y0 = static_cast<int>(std::max(0.0, std::floor(miny)));
    q.x1 = static_cast<int>(std::min<double>(canvas_w, std::ceil(maxx)));
    q.y1 = static_cast<int>(std::min<double>(canvas_h, std::ceil(maxy)));
    return q.x0 < q.x1 && q.y0 < q.y1;
}

// Calls fn(x, y, u, v) for every canvas pixel whose centre falls inside the quad.
template <typename Fn>
void scan_quad(const TextureQuad& q, Fn&& fn) {
    const Transform2D& m = q.screen_to_texel;
    for (int y = q.y0; y < q.y1; ++y) {
        const double py = y + 0.5;
        const double row_u = m.y.x * py + m.origin.x;
        const double row_v = m.y.y * py + m.origin.y;
        for (int x = q.x0; x < q.x1; ++x) {
            const double px = x + 0.5;
            const double u = m.x.x * px + row_u;
            const double v = m.x.y * px + row_v;
            if (u >= q.u0 && u < q.u1 && v >= q.v0 && v < q.v1) fn(x, y, u, v);
        }
    }
}

// The common case: no rotation, no material. Texel columns and rows are looked up once per
// draw, so the inner loop is a fetch and a blend.
template <bool kModulate>
void blit_axis_aligned(Image& canvas, const Texture& texture, const TextureQuad& q,
                       const Modulate& mod) {
    thread_local std::vector<int> cols;
    thread_local std::vector<int> rows;
    const Transform2D& m = q.screen_to_texel;
    const int tw = texture.width(), th = texture.height();

    cols.clear();
    int first_x = -1;
    for (int x = q.x0; x < q.x1; ++x) {
        const double u = m.x.x * (x + 0.5) + m.origin.x;
        if (u >= q.u0 && u < q.u1) {
            if (first_x < 0) first_x = x;
            cols.push_back(q.texel_x(u, tw) * 4);
        } else if (first_x >= 0) {
            break;  // the covered columns are contiguous
        }
    }
    rows.clear();
    int first_y = -1;
    for (int y = q.y0; y < q.y1; ++y) {
        const double v = m.y.y * (y + 0.5) + m.origin.y;
        if (v >= q.v0 && v < q.v1) {
            if (first_y < 0) first_y = y;
            rows.push_back(q.texel_y(v, th));
        } else if (first_y >= 0) {
            break;
        }
    }
    if (cols.empty() || rows.empty()) return;

    const uint8_t* tex = texture.image().data();
    const size_t tex_stride = static_cast<size_t>(tw) * 4;
    const size_t dst_stride = static_cast<size_t>(canvas.width()) * 4;
    uint8_t* dst_base = canvas.data() + static_cast<size_t>(first_x) * 4;
    const int n = static_cast<int>(cols.size());
    const int* col = cols.data();
    for (size_t r = 0; r < rows.size(); ++r) {
        const uint8_t* src_row = tex + static_cast<size_t>(rows[r]) * tex_stride;
        uint8_t* dst = dst_base + (static_cast<size_t>(first_y) + r) * dst_stride;
        for (int i = 0; i < n; ++i)
            put<kModulate>(dst + i * 4, src_row + col[i], mod);
    }
}

void draw_quad(Canvas& canvas, const Transform2D& to_screen, const Rect2& dest,
               const Texture& texture, const Rect2& src, Color modulate, bool flip_h, bool flip_v,
               const Material* material, double time) {
    if (texture.width() == 0 || texture.height() == 0) return;
    Image& image = canvas.image();
    TextureQuad q;
    if (!make_quad(to_screen, dest, src, flip_h, flip_v, image.width(), image.height(), q)) return;
    const int tw = texture.width(), th = texture.height();
    const uint8_t* tex = texture.image().data();
    uint8_t* dst = image.data();
    const int cw = image.width();

    if (material && material->shades_pixels()) {
        ShadeInput in;
        in.texture = &texture;
        in.region = src;
        in.time = time;
        in.modulate = modulate;
        const Modulate none = to_modulate(Color());
        scan_quad(q, [&](int x, int y, double u, double v) {
            const int tx = q.texel_x(u, tw), ty = q.texel_y(v, th);
            const uint8_t* s = tex + (static_cast<size_t>(ty) * tw + tx) * 4;
            double uv_x = (u - q.u0) / (q.u1 - q.u0), uv_y = (v - q.v0) / (q.v1 - q.v0);
            if (q.flip_h) uv_x = 1.0 - uv_x;
            if (q.flip_v) uv_y = 1.0 - uv_y;
            in.uv = Vector2(uv_x, uv_y);
            in.texel_position = Vector2(tx, ty);
            in.texel = Color::from_rgba8(s[0], s[1], s[2], s[3]);
            in.screen_pixel = Vector2(x, y);
            const Color c = material->shade(in) * modulate;
            const uint8_t out[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
            put<false>(dst + (static_cast<size_t>(y) * cw + x) * 4, out, none);
        });
        return;
    }

    const Modulate mod = to_modulate(modulate);
    if (mod.c[3] == 0) return;
    if (q.screen_to_texel.is_axis_aligned()) {
        if (mod.identity)
            blit_axis_aligned<false>(image, texture, q, mod);
        else
            blit_axis_aligned<true>(image, texture, q, mod);
        return;
    }
    scan_quad(q, [&](int x, int y, double u, double v) {
        const uint8_t* s =
            tex + (static_cast<size_t>(q.texel_y(v, th)) * tw + q.texel_x(u, tw)) * 4;
        put<true>(dst + (static_cast<size_t>(y) * cw + x) * 4, s, mod);
    });
}

}  // namespace

void DrawContext::draw_texture_rect_region(const Texture& texture, const Rect2& dest,
                                           const Rect2& src, Color modulate, bool flip_h,
                                           bool flip_v) {
    draw_quad(canvas_, transform_, dest, texture, src, modulate_ * modulate, flip_h, flip_v,
              material_, time_);
}

void DrawContext::draw_texture_rect(const Texture& texture, const Rect2& dest, Color modulate) {
    draw_texture_rect_region(texture, dest, Rect2(Vector2(), texture.get_size()), modulate);
}

void DrawContext::draw_texture(const Texture& texture, Vector2 position, Color modulate) {
    draw_texture_rect_region(texture, Rect2(position, texture.get_size()),
                             Rect2(Vector2(), texture.get_size()), modulate);
}

void DrawContext::draw_rect(const Rect2& rect, Color color, bool filled, double width) {
    const Texture& white = white_texture();
    const Rect2 one(0, 0, 1, 1);
    if (filled) {
        draw_texture_rect_region(white, rect, one, color);
        return;
    }
    const double x = rect.position.x, y = rect.position.y, w = rect.size.x, h = rect.size.y;
    if (w <= 0 || h <= 0 || width <= 0) return;
    const double t = std::min({width, w / 2, h / 2});
    draw_texture_rect_region(white, Rect2(x, y, w, t), one, color);
    draw_texture_rect_region(white, Rect2(x, y + h - t, w, t), one, color);
    if (h > 2 * t) {
        draw_texture_rect_region(white, Rect2(x, y + t, t, h - 2 * t), one, color);
        draw_texture_rect_region(white, Rect2(x + w - t, y + t, t, h - 2 * t), one, color);
    }
}

void DrawContext::draw_line(Vector2 from, Vector2 to, Color color, double width) {
    const Vector2 a = transform_.xform(from), b = transform_.xform(to);
    const Vector2 d = b - a;
    const double length = d.length();
    if (length == 0.0) return;
    if (width > 1.0) {
        // A quad along the line, in canvas space.
        const Vector2 dir = d / length;
        const Vector2 normal(-dir.y, dir.x);
        const Transform2D quad(dir, normal, a);
        const Transform2D keep = transform_;
        const Material* keep_material = material_;
        transform_ = quad;
        material_ = nullptr;
        draw_rect(Rect2(0, -width / 2, length, width), color);
        transform_ = keep;
        material_ = keep_material;
        return;
    }
    Image& image = canvas_.image();
    const Modulate mod = to_modulate(modulate_ * color);
    const uint8_t white[4] = {255, 255, 255, 255};
    const int steps = static_cast<int>(std::ceil(std::max(std::abs(d.x), std::abs(d.y))));
    int last_x = INT32_MIN, last_y = INT32_MIN;
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(a.x + d.x * t));
        const int y = static_cast<int>(std::floor(a.y + d.y * t));
        if (x == last_x && y == last_y) continue;
        last_x = x;
        last_y = y;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
        put<true>(image.data() + (static_cast<size_t>(y) * image.width() + x) * 4, white, mod);
    }
}

}  // namespace engine
