#include "engine/render/draw_context.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/render/packed_pixel.h"
#include "engine/render/span_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Pixels are handled packed as the bytes lie in memory: r | g << 8 | b << 16 | a << 24.
inline void put(uint8_t* d, uint32_t s) {
    if ((s >> 24) == 0) return;
    store_pixel(d, blend_pixel(s, load_pixel(d)));
}

inline int fast_floor(double v) {
    const int i = static_cast<int>(v);
    return v < i ? i - 1 : i;
}

// Shaded colours to packed bytes: each channel clamped to 0..1 (NaN to 0) and rounded.
#if defined(__SSE2__)
inline __m128i color_bytes_as_ints(const Color& c) {
    static_assert(sizeof(Color) == 4 * sizeof(float));
    const __m128 v =
        _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&c.r), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

void pack_colors(const Color* in, uint32_t* out, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i lo =
            _mm_packs_epi32(color_bytes_as_ints(in[i]), color_bytes_as_ints(in[i + 1]));
        const __m128i hi =
            _mm_packs_epi32(color_bytes_as_ints(in[i + 2]), color_bytes_as_ints(in[i + 3]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        const __m128i words = _mm_packs_epi32(color_bytes_as_ints(in[i]), _mm_setzero_si128());
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
}
#else
void pack_colors(const Color* in, uint32_t* out, int n) {
    auto byte = [](float v) {
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<uint32_t>(v * 255.0f + 0.5f);
    };
    for (int i = 0; i < n; ++i)
        out[i] = byte(in[i].r) | byte(in[i].g) << 8 | byte(in[i].b) << 16 | byte(in[i].a) << 24;
}
#endif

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
    // A source beyond any picture (a damaged table) draws nothing, and the texel bounds below
    // stay within int.
    constexpr double kMaxTexel = 1 << 24;
    if (!(std::abs(src.position.x) <= kMaxTexel && std::abs(src.position.y) <= kMaxTexel &&
          src.size.x <= kMaxTexel && src.size.y <= kMaxTexel))
        return false;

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

// Narrows [lo, hi) to the pixels x whose value a * (x + 0.5) + b may fall in [t0, t1), with a
// pixel to spare on each side (inv_a is 1 / a, or 0 where that overflows). Only a bound: the
// exact ends are found by testing pixels.
void narrow_span(double a, double inv_a, double b, double t0, double t1, int& lo, int& hi) {
    if (a == 0.0) {
        if (!(b >= t0 && b < t1)) hi = lo;
        return;
    }
    double e0 = (inv_a != 0.0 ? (t0 - b) * inv_a : (t0 - b) / a) - 0.5;
    double e1 = (inv_a != 0.0 ? (t1 - b) * inv_a : (t1 - b) / a) - 0.5;
    if (e0 > e1) std::swap(e0, e1);
    // Off the canvas on either side (or not a number): nothing.
    if (!(e0 < 1e9 && e1 > -1e9)) {
        hi = lo;
        return;
    }
    lo = std::max(lo, fast_floor(std::max(e0, -4.0)) - 1);
    hi = std::min(hi, fast_floor(std::min(e1, 1e9)) + 3);
}

// 1 / a for narrow_span.
double inverse_slope(double a) {
    const double inv = a != 0.0 ? 1.0 / a : 0.0;
    return std::isfinite(inv) ? inv : 0.0;
}

// Where the centre of pixel x of a canvas row falls in texel space: the quad's mapping, its row
// term first. The turned paths and the reference work it out this way; unturned, the terms that
// turning adds are zero and it gives what the unturned paths work out. So all agree on which
// pixels are covered and which texel each one shows.
struct RowMapping {
    double du, dv;        // per pixel along the row
    double row_u, row_v;  // the row's own term

    RowMapping(const Transform2D& m, int y)
        : du(m.x.x),
          dv(m.x.y),
          row_u(m.y.x * (y + 0.5) + m.origin.x),
          row_v(m.y.y * (y + 0.5) + m.origin.y) {}

    double u(double px) const { return du * px + row_u; }
    double v(double px) const { return dv * px + row_v; }
};

// For each canvas row with covered pixels, calls fn(y, lo, hi, row) with exactly the covered
// pixels [lo, hi). Along a row u and v each move one way (rounding keeps that order), so the
// pixels whose u lies in the drawn region are side by side, as are those whose v does, and so
// are the pixels where both do: one run a row, found from its two ends.
template <typename Fn>
void covered_rows(const TextureQuad& q, Fn&& fn) {
    const Transform2D& m = q.screen_to_texel;
    const double inv_du = inverse_slope(m.x.x), inv_dv = inverse_slope(m.x.y);
    for (int y = q.y0; y < q.y1; ++y) {
        const RowMapping row(m, y);
        int lo = q.x0, hi = q.x1;
        narrow_span(row.du, inv_du, row.row_u, q.u0, q.u1, lo, hi);
        narrow_span(row.dv, inv_dv, row.row_v, q.v0, q.v1, lo, hi);
        const auto covered = [&](int x) {
            const double px = x + 0.5;
            const double u = row.u(px), v = row.v(px);
            return u >= q.u0 && u < q.u1 && v >= q.v0 && v < q.v1;
        };
        while (lo < hi && !covered(lo))
            ++lo;
        while (hi > lo && !covered(hi - 1))
            --hi;
        if (lo < hi) fn(y, lo, hi, row);
    }
}

// The texels of covered pixels of a turned draw: TextureQuad::texel_x and texel_y. When the
// drawn region lies inside the texture (kInside), covered u and v are never negative, so
// truncating is flooring, and mirroring keeps them inside: the same texels without the floor
// and clamp steps.
struct TurnedTexels {
    const TextureQuad& q;
    int width, height;
    bool inside;
    int mirror_x, mirror_y;  // -1 to mirror: (i ^ -1) + end = fu0 + fu1 - i
    int end_x, end_y;

    TurnedTexels(const TextureQuad& quad, int w, int h)
        : q(quad),
          width(w),
          height(h),
          inside(q.u0 >= 0 && q.v0 >= 0 && q.u1 <= w && q.v1 <= h),
          mirror_x(q.flip_h ? -1 : 0),
          mirror_y(q.flip_v ? -1 : 0),
          end_x(q.flip_h ? q.fu0 + q.fu1 + 1 : 0),
          end_y(q.flip_v ? q.fv0 + q.fv1 + 1 : 0) {}

    template <bool kInside>
    int x(double u) const {
        if constexpr (kInside) return (static_cast<int>(u) ^ mirror_x) + end_x;
        return q.texel_x(u, width);
    }
    template <bool kInside>
    int y(double v) const {
        if constexpr (kInside) return (static_cast<int>(v) ^ mirror_y) + end_y;
        return q.texel_y(v, height);
    }

    // Calls fn(std::true_type) or fn(std::false_type) as the region lies inside or not.
    template <typename Fn>
    void dispatch(Fn&& fn) const {
        if (inside) {
            fn(std::true_type{});
        } else {
            fn(std::false_type{});
        }
    }
};

// The texels of the n covered pixels of a turned row from pixel lo on, into out.
template <bool kInside>
void gather_row(const TurnedTexels& texels, const RowMapping& row, int lo, int n,
                const uint8_t* tex, uint32_t* out) {
    int i = 0;
    double px = lo + 0.5;
#if defined(__SSE2__)
    if (kInside && texels.width < 32768 && texels.height < 32768) {
        // Four pixels at a time, the same steps as below: u and v two by two, truncated and
        // mirrored, then x + y * width from the two as 16-bit halves of one lane.
        const __m128d du = _mm_set1_pd(row.du), dv = _mm_set1_pd(row.dv);
        const __m128d row_u = _mm_set1_pd(row.row_u), row_v = _mm_set1_pd(row.row_v);
        const __m128i mirror_x = _mm_set1_epi32(texels.mirror_x);
        const __m128i mirror_y = _mm_set1_epi32(texels.mirror_y);
        const __m128i end_x = _mm_set1_epi32(texels.end_x), end_y = _mm_set1_epi32(texels.end_y);
        const __m128i stride = _mm_set1_epi32(texels.width << 16 | 1);
        const __m128d four = _mm_set1_pd(4.0);
        __m128d p01 = _mm_set_pd(px + 1.0, px), p23 = _mm_set_pd(px + 3.0, px + 2.0);
        alignas(16) int32_t at[4];
        for (; i + 4 <= n; i += 4) {
            const __m128i u =
                _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(du, p01), row_u)),
                                   _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(du, p23), row_u)));
            const __m128i v =
                _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(dv, p01), row_v)),
                                   _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(dv, p23), row_v)));
            const __m128i tx = _mm_add_epi32(_mm_xor_si128(u, mirror_x), end_x);
            const __m128i ty = _mm_add_epi32(_mm_xor_si128(v, mirror_y), end_y);
            _mm_store_si128(reinterpret_cast<__m128i*>(at),
                            _mm_madd_epi16(_mm_or_si128(tx, _mm_slli_epi32(ty, 16)), stride));
            for (int k = 0; k < 4; ++k)
                out[i + k] = load_pixel(tex + static_cast<size_t>(at[k]) * 4);
            p01 = _mm_add_pd(p01, four);
            p23 = _mm_add_pd(p23, four);
        }
        px += i;
    }
#endif
    for (; i < n; ++i, px += 1.0) {
        const int tx = texels.x<kInside>(row.u(px)), ty = texels.y<kInside>(row.v(px));
        out[i] = load_pixel(tex + (static_cast<size_t>(ty) * texels.width + tx) * 4);
    }
}

// A texel position as the UV that materials see: 0..1 across the drawn region, mirrored with it.
struct RegionUv {
    const TextureQuad& q;
    double inv_w, inv_h;

    explicit RegionUv(const TextureQuad& quad)
        : q(quad), inv_w(1.0 / (q.u1 - q.u0)), inv_h(1.0 / (q.v1 - q.v0)) {}

    double x(double u) const { return q.flip_h ? 1.0 - (u - q.u0) * inv_w : (u - q.u0) * inv_w; }
    double y(double v) const { return q.flip_v ? 1.0 - (v - q.v0) * inv_h : (v - q.v0) * inv_h; }
};

inline const uint8_t* as_bytes(const uint32_t* pixels) {
    return reinterpret_cast<const uint8_t*>(pixels);
}

// Along one axis of an unturned draw: the pixels lo..hi-1 whose centres map, by t = scale *
// (p + 0.5) + offset, into [t0, t1). They are contiguous, as t moves one way; take(i, p, t) is
// called for the i-th of them, pixel p, in order.
struct Run {
    int first = -1;
    int count = 0;
};

template <typename Take>
Run covered_run(double scale, double offset, double t0, double t1, int lo, int hi, Take&& take) {
    auto at = [&](int p) { return scale * (p + 0.5) + offset; };
    auto inside = [&](double t) { return t >= t0 && t < t1; };
    // Past the pixels before the run, then along it.
    int p = lo;
    while (p < hi && !inside(at(p)))
        ++p;
    Run run;
    run.first = p < hi ? p : -1;
    for (; p < hi; ++p) {
        const double t = at(p);
        if (!inside(t)) break;
        take(run.count++, p, t);
    }
    return run;
}

// The common case: no rotation, no material. Texel columns and rows are looked up once per
// draw; a row whose texels lie side by side (no scaling or mirroring across) is blended straight
// from the texture, any other is gathered first.
void blit_axis_aligned(Image& canvas, const Texture& texture, const TextureQuad& q,
                       const Modulate& mod) {
    thread_local std::vector<int> col_buffer;
    thread_local std::vector<int> row_buffer;
    thread_local std::vector<uint32_t> gathered;
    col_buffer.resize(std::max(col_buffer.size(), static_cast<size_t>(q.x1 - q.x0)));
    row_buffer.resize(std::max(row_buffer.size(), static_cast<size_t>(q.y1 - q.y0)));
    int* cols = col_buffer.data();  // byte offsets of the texels within a texture row
    int* rows = row_buffer.data();
    const Transform2D& m = q.screen_to_texel;
    const int tw = texture.width(), th = texture.height();

    const Run across = covered_run(m.x.x, m.origin.x, q.u0, q.u1, q.x0, q.x1,
                                   [&](int i, int, double u) { cols[i] = q.texel_x(u, tw) * 4; });
    const Run down = covered_run(m.y.y, m.origin.y, q.v0, q.v1, q.y0, q.y1,
                                 [&](int i, int, double v) { rows[i] = q.texel_y(v, th); });
    if (across.count == 0 || down.count == 0) return;
    const int n = across.count;

    bool contiguous = true;
    for (int i = 1; i < n && contiguous; ++i)
        contiguous = cols[i] == cols[0] + 4 * i;
    if (!contiguous) gathered.resize(std::max(gathered.size(), static_cast<size_t>(n)));

    const size_t dst_stride = static_cast<size_t>(canvas.width()) * 4;
    uint8_t* dst = canvas.data() + static_cast<size_t>(down.first) * dst_stride +
                   static_cast<size_t>(across.first) * 4;
    const uint8_t* tex = texture.image().data();
    const size_t tex_stride = static_cast<size_t>(tw) * 4;
    for (int r = 0; r < down.count; ++r) {
        const uint8_t* src_row = tex + static_cast<size_t>(rows[r]) * tex_stride;
        if (contiguous) {
            blend_span(dst, src_row + cols[0], n, mod);
        } else {
            for (int i = 0; i < n; ++i)
                gathered[i] = load_pixel(src_row + cols[i]);
            blend_span(dst, as_bytes(gathered.data()), n, mod);
        }
        dst += dst_stride;
    }
}

// Runs of covered pixels on one row, shaded through a material in one call each, then
// modulated and blended. The caller fills pixels() and hands over each run with draw().
class ShadedSpans {
  public:
    ShadedSpans(Image& canvas, const Material& material, const Modulate& mod,
                const ShadeInput& shared, int max_width, bool one_texel_row)
        : canvas_(canvas), material_(material), mod_(mod) {
        span_.shared = shared;
        span_.one_texel_row = one_texel_row;
        // Shared by every draw on this thread; sized up once, not per draw.
        pixels_.resize(std::max(pixels_.size(), static_cast<size_t>(max_width)));
        shaded_.resize(pixels_.size());
        packed_.resize(pixels_.size());
        span_.pixels = pixels_.data();
    }

    ShadePixel* pixels() { return pixels_.data(); }

    // Shades pixels()[0, n) as the canvas pixels from (first_x, y) rightwards and blends them.
    void draw(int y, int first_x, int n) {
        span_.shared.screen_pixel.y = y;
        span_.first_x = first_x;
        span_.count = n;
        material_.shade_span(span_, shaded_.data());
        pack_colors(shaded_.data(), packed_.data(), n);
        uint8_t* dst = canvas_.data() + (static_cast<size_t>(y) * canvas_.width() + first_x) * 4;
        blend_span(dst, as_bytes(packed_.data()), n, mod_);
    }

  private:
    Image& canvas_;
    const Material& material_;
    const Modulate& mod_;
    ShadeSpan span_;
    static thread_local std::vector<ShadePixel> pixels_;
    static thread_local std::vector<Color> shaded_;
    static thread_local std::vector<uint32_t> packed_;
};

thread_local std::vector<ShadePixel> ShadedSpans::pixels_;
thread_local std::vector<Color> ShadedSpans::shaded_;
thread_local std::vector<uint32_t> ShadedSpans::packed_;

// Draws through a shading material, a row's covered pixels at a time. Without rotation the
// texel and UV of each column are worked out once per draw.
void shade_quad(Image& image, const Texture& texture, const TextureQuad& q, const Rect2& src,
                const Material& material, Color modulate, double time) {
    const Modulate mod(modulate);
    if (mod.invisible) return;
    const int tw = texture.width(), th = texture.height();
    const uint8_t* tex = texture.image().data();
    ShadeInput shared;
    shared.texture = &texture;
    shared.region = src;
    shared.time = time;
    shared.modulate = modulate;
    const bool turned = !q.screen_to_texel.is_axis_aligned();
    ShadedSpans spans(image, material, mod, shared, q.x1 - q.x0, !turned);
    ShadePixel* pixels = spans.pixels();
    const RegionUv uv(q);

    if (turned) {
        const TurnedTexels texels(q, tw, th);
        texels.dispatch([&](auto inside) {
            constexpr bool kInside = decltype(inside)::value;
            covered_rows(q, [&](int y, int lo, int hi, const RowMapping& row) {
                double px = lo + 0.5;
                for (int i = 0; i < hi - lo; ++i, px += 1.0) {
                    const double u = row.u(px), v = row.v(px);
                    const int tx = texels.x<kInside>(u), ty = texels.y<kInside>(v);
                    pixels[i] = {
                        Vector2(uv.x(u), uv.y(v)), Vector2(tx, ty),
                        texel_color(load_pixel(tex + (static_cast<size_t>(ty) * tw + tx) * 4))};
                }
                spans.draw(y, lo, hi - lo);
            });
        });
        return;
    }

    // Unturned: the columns' x halves are set once; each row fills in its y halves and texels.
    thread_local std::vector<int> col_buffer;
    col_buffer.resize(std::max(col_buffer.size(), static_cast<size_t>(q.x1 - q.x0)));
    int* cols = col_buffer.data();  // the texel x of each column
    const Transform2D& m = q.screen_to_texel;
    const Run across =
        covered_run(m.x.x, m.origin.x, q.u0, q.u1, q.x0, q.x1, [&](int i, int, double u) {
            cols[i] = q.texel_x(u, tw);
            pixels[i].uv.x = uv.x(u);
            pixels[i].texel_position.x = cols[i];
        });
    if (across.count == 0) return;
    const int n = across.count;
    covered_run(m.y.y, m.origin.y, q.v0, q.v1, q.y0, q.y1, [&](int, int y, double v) {
        const int ty = q.texel_y(v, th);
        const double row_uv = uv.y(v);
        const uint8_t* src_row = tex + static_cast<size_t>(ty) * tw * 4;
        for (int i = 0; i < n; ++i) {
            pixels[i].uv.y = row_uv;
            pixels[i].texel_position.y = ty;
            pixels[i].texel = texel_color(load_pixel(src_row + cols[i] * 4));
        }
        spans.draw(y, across.first, n);
    });
}

// The rasterisation rule itself, one pixel at a time: every pixel of the bounding box tested,
// shaded through shade(), modulated and blended on its own. The paths above give the same
// bytes; tests hold them to this.
void draw_quad_reference(Image& image, const Texture& texture, const TextureQuad& q,
                         const Rect2& src, const Material* material, Color modulate, double time) {
    const Modulate mod(modulate);
    const RegionUv uv(q);
    const bool shading = material && material->shades_pixels();
    ShadeInput in;
    in.texture = &texture;
    in.region = src;
    in.time = time;
    in.modulate = modulate;
    for (int y = q.y0; y < q.y1; ++y) {
        const RowMapping row(q.screen_to_texel, y);
        for (int x = q.x0; x < q.x1; ++x) {
            const double px = x + 0.5;
            const double u = row.u(px), v = row.v(px);
            if (!(u >= q.u0 && u < q.u1 && v >= q.v0 && v < q.v1)) continue;
            const int tx = q.texel_x(u, texture.width()), ty = q.texel_y(v, texture.height());
            uint32_t s = texture.image().get_pixel_rgba8(tx, ty);
            if (shading) {
                in.uv = Vector2(uv.x(u), uv.y(v));
                in.texel_position = Vector2(tx, ty);
                in.texel = texture.get_pixel(tx, ty);
                in.screen_pixel = Vector2(x, y);
                const Color c = material->shade(in);
                pack_colors(&c, &s, 1);
            }
            put(image.data() + (static_cast<size_t>(y) * image.width() + x) * 4, mod.apply(s));
        }
    }
}

void draw_quad(Canvas& canvas, const Transform2D& to_screen, const Rect2& dest,
               const Texture& texture, const Rect2& src, Color modulate, bool flip_h, bool flip_v,
               const Material* material, double time, bool reference) {
    if (texture.width() == 0 || texture.height() == 0) return;
    Image& image = canvas.image();
    TextureQuad q;
    if (!make_quad(to_screen, dest, src, flip_h, flip_v, image.width(), image.height(), q)) return;
    if (reference) {
        draw_quad_reference(image, texture, q, src, material, modulate, time);
        return;
    }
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
    // Turned: each row's covered texels are gathered, then blended as one span.
    thread_local std::vector<uint32_t> span;
    span.resize(std::max(span.size(), static_cast<size_t>(q.x1 - q.x0)));
    const TurnedTexels texels(q, tw, th);
    texels.dispatch([&](auto inside) {
        constexpr bool kInside = decltype(inside)::value;
        covered_rows(q, [&](int y, int lo, int hi, const RowMapping& row) {
            gather_row<kInside>(texels, row, lo, hi - lo, tex, span.data());
            blend_span(dst + (static_cast<size_t>(y) * cw + lo) * 4, as_bytes(span.data()), hi - lo,
                       mod);
        });
    });
}

}  // namespace

void DrawContext::draw_texture_rect_region(const Texture& texture, const Rect2& dest,
                                           const Rect2& src, Color modulate, bool flip_h,
                                           bool flip_v) {
    draw_quad(canvas_, transform_, dest, texture, src, modulate_ * modulate, flip_h, flip_v,
              material_, time_, reference_);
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
