/*
 * Draws a texture as a three by three grid whose corners keep their margins while the rest
 * stretches. _draw picks the source region, has split cut each axis into three source and three
 * destination spans, and pairs column spans with row spans to get one textured rectangle per cell.
 */
#include "engine/render/nine_patch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_context.h"

namespace engine {

void NinePatch::set_patch_margins(int left, int top, int right, int bottom) {
    set_patch_margin(MARGIN_LEFT, left);
    set_patch_margin(MARGIN_TOP, top);
    set_patch_margin(MARGIN_RIGHT, right);
    set_patch_margin(MARGIN_BOTTOM, bottom);
}

namespace {

// Splits one axis into three spans: (source starts and lengths, destination starts and lengths).
struct Axis {
    double src[3], src_len[3], dst[3], dst_len[3];
};

// m0 and m1 are the margins at the start and the end of the axis. The three spans of each side lie
// end to end and add up to its full length.
Axis split(double src_pos, double src_len, double dst_len, double m0, double m1) {
    // Margins larger than the texture or the size shrink to fit.
    if (m0 + m1 > src_len) {
        const double k = src_len / (m0 + m1);
        // Margins 6 and 6 on a source of 9 give k = 0.75, so m0 = floor(4.5) = 4 and m1 = 5.
        // Taking the remainder for m1 keeps the sum exact.
        m0 = std::floor(m0 * k);
        m1 = src_len - m0;
    }
    // The destination starts from the margins already fitted to the source and may shrink again on
    // its own, so a corner is then squeezed, not cropped.
    double d0 = m0, d1 = m1;
    if (d0 + d1 > dst_len) {
        const double k = dst_len / (d0 + d1);
        d0 = std::floor(d0 * k);
        d1 = dst_len - d0;
    }
    Axis a;
    a.src[0] = src_pos;
    a.src_len[0] = m0;
    a.src[1] = src_pos + m0;
    a.src_len[1] = src_len - m0 - m1;
    a.src[2] = src_pos + src_len - m1;
    a.src_len[2] = m1;
    a.dst[0] = 0;
    a.dst_len[0] = d0;
    a.dst[1] = d0;
    // Comes to zero when the destination margins were shrunk, as they then fill the whole length.
    a.dst_len[1] = dst_len - d0 - d1;
    a.dst[2] = dst_len - d1;
    a.dst_len[2] = d1;
    return a;
}

}  // namespace

void NinePatch::_draw(DrawContext& ctx) const {
    if (!texture_ || size_.x <= 0 || size_.y <= 0) return;
    // A region with either side zero or negative counts as unset.
    const Rect2 region = (region_rect_.size.x > 0 && region_rect_.size.y > 0)
                             ? region_rect_
                             : Rect2(Vector2(), texture_->get_size());
    const Axis h = split(region.position.x, region.size.x, size_.x, margins_[MARGIN_LEFT],
                         margins_[MARGIN_RIGHT]);
    const Axis v = split(region.position.y, region.size.y, size_.y, margins_[MARGIN_TOP],
                         margins_[MARGIN_BOTTOM]);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center_) continue;
            const Rect2 dst(h.dst[col], v.dst[row], h.dst_len[col], v.dst_len[row]);
            const Rect2 src(h.src[col], v.src[row], h.src_len[col], v.src_len[row]);
            ctx.draw_texture_rect_region(*texture_, dst, src);
        }
    }
}

}  // namespace engine
