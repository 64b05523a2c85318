#include "engine/render/draw_context.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Pixels are handled packed as the bytes lie in memory: r | g << 8 | b << 16 | a << 24.
inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

// A modulate colour as whole factors, 255 for 1.0. Factors above 1 brighten, clamped at 255.
struct Modulate {
    uint32_t factor[4];
    bool identity;    // all factors 1.0: nothing to do
    bool fits_lanes;  // no factor above 1.0
    bool invisible;   // alpha factor 0

    explicit Modulate(Color color) {
        const float f[4] = {color.r, color.g, color.b, color.a};
        identity = fits_lanes = true;
        for (int k = 0; k < 4; ++k) {
            factor[k] = static_cast<uint32_t>(std::lround(std::clamp(f[k], 0.0f, 255.0f) * 255.0f));
            identity = identity && factor[k] == 255;
            fits_lanes = fits_lanes && factor[k] <= 255;
        }
        invisible = channel(255, 3) == 0;
    }

    uint32_t channel(uint32_t t, int k) const {
        return std::min(255u, (t * factor[k] + 127) / 255);
    }
    uint32_t apply(uint32_t s) const {
        return channel(s & 0xff, 0) | channel((s >> 8) & 0xff, 1) << 8 |
               channel((s >> 16) & 0xff, 2) << 16 | channel(s >> 24, 3) << 24;
    }
};

// Blends a source pixel over a canvas pixel: rgb = s * a + d * (1 - a), alpha = a + da * (1 - a),
// each rounded to the nearest byte. Two channels at a time in 16-bit lanes.
inline uint32_t blend(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    // With the source alpha lane set to 255, the alpha lane works out a * 255 + da * ia.
    const uint32_t s2 = s | 0xff000000u;
    uint32_t rb = (s2 & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * ia + 0x00800080u;
    uint32_t ga = ((s2 >> 8) & 0x00ff00ffu) * a + ((d >> 8) & 0x00ff00ffu) * ia + 0x00800080u;
    // x / 255 rounded, exact for the lane range: (x + 128 + ((x + 128) >> 8)) >> 8.
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = (ga + ((ga >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ga;
}

inline void put(uint8_t* d, uint32_t s) {
    if ((s >> 24) == 0) return;
    store32(d, blend(s, load32(d)));
}

inline int fast_floor(double v) {
    const int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

const std::array<float, 256>& byte_to_float() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = i / 255.0f;
        return t;
    }();
    return table;
}
// A colour to packed bytes: each channel clamped to 0..1 (NaN to 0) and rounded.
inline uint32_t pack_color(const Color& c) {
#if defined(__SSE2__)
    __m128 v = _mm_setr_ps(c.r, c.g, c.b, c.a);
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    i = _mm_packs_epi32(i, i);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(i, i)));
#else
    auto byte = [](float v) {
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
#endif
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
        int i = fast_floor(u);
        if (flip_h) i = fu0 + fu1 - i;
        return std::clamp(i, 0, tex_w - 1);
    }
    int texel_y(double v, int tex_h) const {
        int i = fast_floor(v);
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
    // Far off-canvas values stay finite in int range after the clamp.
    q.x0 = static_cast<int>(std::clamp(std::floor(minx), 0.0, static_cast<double>(canvas_w)));
    q.y0 = static_cast<int>(std::clamp(std::floor(miny), 0.0, static_cast<double>(canvas_h)));
    q.x1 = static_cast<int>(std::clamp(std::ceil(maxx), 0.0, static_cast<double>(canvas_w)));
    q.y1 = static_cast<int>(std::clamp(std::ceil(maxy), 0.0, static_cast<double>(canvas_h)));
    return q.x0 < q.x1 && q.y0 < q.y1;
}

// Narrows [lo, hi) to the pixels x whose value a * (x + 0.5) + b may fall in [v0, v1), with a
// pixel to spare on each side; the exact test is still made per pixel.
void narrow_span(double a, double b, double v0, double v1, int& lo, int& hi) {
    if (a == 0.0) {
        if (!(b >= v0 && b < v1)) hi = lo;
        return;
    }
    double e0 = (v0 - b) / a - 0.5, e1 = (v1 - b) / a - 0.5;
    if (e0 > e1) std::swap(e0, e1);
    lo = std::max(lo, static_cast<int>(std::clamp(std::floor(e0) - 1, -1.0, 1e9)));
    hi = std::min(hi, static_cast<int>(std::clamp(std::ceil(e1) + 2, -1.0, 1e9)));
}

// For each canvas row that may hold covered pixels, calls fn(y, lo, hi, covered) with a pixel
// range [lo, hi) that holds them all; covered(x, u, v) tells whether pixel x is inside the quad
// and gives its texel coordinates.
template <typename Fn>
void scan_rows(const TextureQuad& q, Fn&& fn) {
    const Transform2D& m = q.screen_to_texel;
    for (int y = q.y0; y < q.y1; ++y) {
        const double py = y + 0.5;
        const double row_u = m.y.x * py + m.origin.x;
        const double row_v = m.y.y * py + m.origin.y;
        int lo = q.x0, hi = q.x1;
        narrow_span(m.x.x, row_u, q.u0, q.u1, lo, hi);
        narrow_span(m.x.y, row_v, q.v0, q.v1, lo, hi);
        if (lo >= hi) continue;
        const auto covered = [&](int x, double& u, double& v) {
            const double px = x + 0.5;
            u = m.x.x * px + row_u;
            v = m.x.y * px + row_v;
            return u >= q.u0 && u < q.u1 && v >= q.v0 && v < q.v1;
        };
        fn(y, lo, hi, covered);
    }
}

// Calls fn(x, y, u, v) for every canvas pixel whose centre falls inside the quad.
template <typename Fn>
void scan_quad(const TextureQuad& q, Fn&& fn) {
    scan_rows(q, [&](int y, int lo, int hi, const auto& covered) {
        for (int x = lo; x < hi; ++x) {
            double u, v;
            if (covered(x, u, v)) fn(x, y, u, v);
        }
    });
}

// The common case: no rotation, no material. Texel columns and rows are looked up once per
// draw, so the inner loop is a fetch, the modulate and a blend. With SSE2 four pixels go at once;
// the results are the same as the scalar ones, byte for byte.
template <bool kModulate>
void blit_row_scalar(uint8_t* __restrict dst, const uint8_t* __restrict src_row,
                     const int* __restrict cols, int from, int n, const Modulate& mod) {
    for (int i = from; i < n; ++i) {
        uint32_t s = load32(src_row + cols[i]);
        if constexpr (kModulate) s = mod.apply(s);
        put(dst + static_cast<size_t>(i) * 4, s);
    }
}

#if defined(__SSE2__)
// x / 255 rounded, per 16-bit lane, for x up to 65025.
inline __m128i div255_epu16(__m128i x) {
    const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes, modulated and blended over two canvas pixels.
inline __m128i blend2(__m128i s, __m128i d, __m128i mod16, bool modulate) {
    if (modulate) s = div255_epu16(_mm_mullo_epi16(s, mod16));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // The source alpha lane taken as 255 makes the alpha lane a * 255 + da * (255 - a).
    const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    s = _mm_or_si128(_mm_andnot_si128(alpha_lanes, s),
                     _mm_and_si128(alpha_lanes, _mm_set1_epi16(255)));
    return div255_epu16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

template <bool kModulate>
void blit_row(uint8_t* __restrict dst, const uint8_t* __restrict src_row,
              const int* __restrict cols, int n, bool contiguous, const Modulate& mod) {
    const __m128i zero = _mm_setzero_si128();
    auto f = [&](int k) { return static_cast<short>(mod.factor[k]); };
    const __m128i mod16 = _mm_setr_epi16(f(0), f(1), f(2), f(3), f(0), f(1), f(2), f(3));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s;
        if (contiguous) {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src_row + cols[i]));
        } else {
            s = _mm_setr_epi32(static_cast<int>(load32(src_row + cols[i])),
                               static_cast<int>(load32(src_row + cols[i + 1])),
                               static_cast<int>(load32(src_row + cols[i + 2])),
                               static_cast<int>(load32(src_row + cols[i + 3])));
        }
        uint8_t* out = dst + static_cast<size_t>(i) * 4;
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
        const __m128i lo =
            blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod16, kModulate);
        const __m128i hi =
            blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod16, kModulate);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
    }
    blit_row_scalar<kModulate>(dst, src_row, cols, i, n, mod);
}
#endif

constexpr int kRowZero = 0;

void blit_rows(uint8_t* __restrict dst_base, size_t dst_stride, const uint8_t* __restrict tex,
               size_t tex_stride, const int* __restrict cols, int n, const int* __restrict rows,
               int row_count, const Modulate& mod) {
    bool contiguous = true;
    for (int i = 1; i < n && contiguous; ++i)
        contiguous = cols[i] == cols[0] + 4 * i;
    for (int r = 0; r < row_count; ++r) {
        const uint8_t* src_row = tex + static_cast<size_t>(rows[r]) * tex_stride;
        uint8_t* dst = dst_base + static_cast<size_t>(r) * dst_stride;
#if defined(__SSE2__)
        if (mod.identity)
            blit_row<false>(dst, src_row, cols, n, contiguous, mod);
        else if (mod.fits_lanes)
            blit_row<true>(dst, src_row, cols, n, contiguous, mod);
        else
            blit_row_scalar<true>(dst, src_row, cols, 0, n, mod);
#else
        (void)contiguous;
        if (mod.identity)
            blit_row_scalar<false>(dst, src_row, cols, 0, n, mod);
        else
            blit_row_scalar<true>(dst, src_row, cols, 0, n, mod);
#endif
    }
}

// Blends n packed pixels lying one after the other in memory onto n canvas pixels.
void blend_span(uint8_t* dst, const uint32_t* src, int n, const Modulate& mod) {
    thread_local std::vector<int> identity;
    while (static_cast<int>(identity.size()) < n)
        identity.push_back(4 * static_cast<int>(identity.size()));
    blit_rows(dst, 0, reinterpret_cast<const uint8_t*>(src), 0, identity.data(), n, &kRowZero, 1,
              mod);
}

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

    const size_t dst_stride = static_cast<size_t>(canvas.width()) * 4;
    uint8_t* dst = canvas.data() + static_cast<size_t>(first_y) * dst_stride +
                   static_cast<size_t>(first_x) * 4;
    const uint8_t* tex = texture.image().data();
    const size_t tex_stride = static_cast<size_t>(tw) * 4;
    const int n = static_cast<int>(cols.size()), row_count = static_cast<int>(rows.size());
    blit_rows(dst, dst_stride, tex, tex_stride, cols.data(), n, rows.data(), row_count, mod);
}

// Draws through a shading material: shade() for every covered pixel of a row into a span, then
// the modulate and the blend over the whole span. Without rotation the texel, UV and screen
// coordinates of each column are worked out once per draw.
void shade_quad(Image& image, const Texture& texture, const TextureQuad& q, const Rect2& src,
                const Material& material, Color modulate, double time) {
    const Modulate mod(modulate);
    if (mod.invisible) return;
    const int tw = texture.width(), th = texture.height();
    const uint8_t* tex = texture.image().data();
    uint8_t* dst = image.data();
    const size_t cw = static_cast<size_t>(image.width());
    const std::array<float, 256>& to_float = byte_to_float();
    ShadeInput in;
    in.texture = &texture;
    in.region = src;
    in.time = time;
    in.modulate = modulate;
    const double inv_w = 1.0 / (q.u1 - q.u0), inv_h = 1.0 / (q.v1 - q.v0);
    auto uv_x = [&](double u) { return q.flip_h ? 1.0 - (u - q.u0) * inv_w : (u - q.u0) * inv_w; };
    auto uv_y = [&](double v) { return q.flip_v ? 1.0 - (v - q.v0) * inv_h : (v - q.v0) * inv_h; };
    auto shade = [&](uint32_t s) {
#if defined(__SSE2__)
        // One 16-byte store, so that shade() reading the colour back is not stalled.
        static_assert(sizeof(Color) == 4 * sizeof(float));
        _mm_storeu_ps(&in.texel.r, _mm_setr_ps(to_float[s & 0xff], to_float[(s >> 8) & 0xff],
                                               to_float[(s >> 16) & 0xff], to_float[s >> 24]));
#else
        in.texel = Color(to_float[s & 0xff], to_float[(s >> 8) & 0xff], to_float[(s >> 16) & 0xff],
                         to_float[s >> 24]);
#endif
        return pack_color(material.shade(in));
    };
    thread_local std::vector<uint32_t> span;
    span.assign(static_cast<size_t>(q.x1 - q.x0), 0u);

    if (!q.screen_to_texel.is_axis_aligned()) {
        scan_rows(q, [&](int y, int lo, int hi, const auto& covered) {
            in.screen_pixel.y = y;
            for (int x = lo; x < hi; ++x) {
                double u, v;
                if (!covered(x, u, v)) {
                    span[x - lo] = 0u;
                    continue;
                }
                const int tx = q.texel_x(u, tw), ty = q.texel_y(v, th);
                in.uv = Vector2(uv_x(u), uv_y(v));
                in.texel_position = Vector2(tx, ty);
                in.screen_pixel.x = x;
                span[x - lo] = shade(load32(tex + (static_cast<size_t>(ty) * tw + tx) * 4));
            }
            blend_span(dst + (static_cast<size_t>(y) * cw + lo) * 4, span.data(), hi - lo, mod);
        });
        return;
    }

    struct Column {
        int texel;
        double uv;
    };
    thread_local std::vector<Column> cols;
    cols.clear();
    int first_x = -1;
    const Transform2D& m = q.screen_to_texel;
    for (int x = q.x0; x < q.x1; ++x) {
        const double u = m.x.x * (x + 0.5) + m.origin.x;
        if (u >= q.u0 && u < q.u1) {
            if (first_x < 0) first_x = x;
            cols.push_back({q.texel_x(u, tw), uv_x(u)});
        } else if (first_x >= 0) {
            break;  // the covered columns are contiguous
        }
    }
    const int n = static_cast<int>(cols.size());
    for (int y = q.y0; y < q.y1 && n > 0; ++y) {
        const double v = m.y.y * (y + 0.5) + m.origin.y;
        if (!(v >= q.v0 && v < q.v1)) continue;
        const int ty = q.texel_y(v, th);
        const uint8_t* src_row = tex + static_cast<size_t>(ty) * tw * 4;
        in.uv.y = uv_y(v);
        in.texel_position.y = ty;
        in.screen_pixel.y = y;
        for (int i = 0; i < n; ++i) {
            in.uv.x = cols[i].uv;
            in.texel_position.x = cols[i].texel;
            in.screen_pixel.x = first_x + i;
            span[i] = shade(load32(src_row + cols[i].texel * 4));
        }
        blend_span(dst + (static_cast<size_t>(y) * cw + first_x) * 4, span.data(), n, mod);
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
    const size_t cw = static_cast<size_t>(image.width());

    if (material && material->shades_pixels()) {
        shade_quad(image, texture, q, src, *material, modulate, time);
        return;
    }

    const Modulate mod(modulate);
    if (mod.invisible) return;
    if (q.screen_to_texel.is_axis_aligned()) {
        blit_axis_aligned(image, texture, q, mod);
        return;
    }
    // Rotated: each row's texels are gathered first (transparent outside the shape), then
    // blended as one span.
    thread_local std::vector<uint32_t> span;
    span.assign(static_cast<size_t>(q.x1 - q.x0), 0u);
    scan_rows(q, [&](int y, int lo, int hi, const auto& covered) {
        for (int x = lo; x < hi; ++x) {
            double u, v;
            span[x - lo] =
                covered(x, u, v)
                    ? load32(tex +
                             (static_cast<size_t>(q.texel_y(v, th)) * tw + q.texel_x(u, tw)) * 4)
                    : 0u;
        }
        blend_span(dst + (static_cast<size_t>(y) * cw + lo) * 4, span.data(), hi - lo, mod);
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
    if (!(length > 0.0) || !std::isfinite(length)) return;
    if (width > 1.0) {
        // A quad along the line, in canvas space.
        const Vector2 dir = d / length;
        const Vector2 normal(-dir.y, dir.x);
        const Transform2D keep = transform_;
        const Material* keep_material = material_;
        transform_ = Transform2D(dir, normal, a);
        material_ = nullptr;
        draw_rect(Rect2(0, -width / 2, length, width), color);
        transform_ = keep;
        material_ = keep_material;
        return;
    }
    Image& image = canvas_.image();
    const Modulate mod(modulate_ * color);
    if (mod.invisible) return;
    const uint32_t pixel = mod.identity ? 0xffffffffu : mod.apply(0xffffffffu);
    // Only the part of the line that can reach the canvas is stepped.
    const int steps =
        static_cast<int>(std::min(1e6, std::ceil(std::max(std::abs(d.x), std::abs(d.y)))));
    int last_x = INT_MIN, last_y = INT_MIN;
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double fx = a.x + d.x * t, fy = a.y + d.y * t;
        if (fx < 0 || fy < 0 || fx >= image.width() || fy >= image.height()) continue;
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        if (x == last_x && y == last_y) continue;
        last_x = x;
        last_y = y;
        put(image.data() + (static_cast<size_t>(y) * image.width() + x) * 4, pixel);
    }
}

}  // namespace engine
