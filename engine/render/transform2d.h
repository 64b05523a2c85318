#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

// A 2D affine transform: columns x and y (the basis) and origin. xform(p) = x * p.x + y * p.y +
// origin.
struct Transform2D {
    Vector2 x{1.0, 0.0};
    Vector2 y{0.0, 1.0};
    Vector2 origin{0.0, 0.0};

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 origin_)
        : x(x_), y(y_), origin(origin_) {}

    static constexpr Transform2D translation(Vector2 offset) { return {{1, 0}, {0, 1}, offset}; }

    // Scale first, then rotation (radians, clockwise on screen since y points down), then the
    // translation. Rotations by whole quarter turns come out exact, so pixels stay sharp.
    static Transform2D from_trs(Vector2 position, double rotation, Vector2 scale) {
        double c = std::cos(rotation), s = std::sin(rotation);
        if (std::abs(c) < 1e-12) c = 0.0;
        if (std::abs(s) < 1e-12) s = 0.0;
        if (std::abs(std::abs(c) - 1.0) < 1e-12) c = c > 0 ? 1.0 : -1.0;
        if (std::abs(std::abs(s) - 1.0) < 1e-12) s = s > 0 ? 1.0 : -1.0;
        return {Vector2(c, s) * scale.x, Vector2(-s, c) * scale.y, position};
    }

    constexpr Vector2 xform(Vector2 p) const { return x * p.x + y * p.y + origin; }
    constexpr Vector2 basis_xform(Vector2 v) const { return x * v.x + y * v.y; }

    // (a * b).xform(p) == a.xform(b.xform(p)).
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }

    constexpr double determinant() const { return x.x * y.y - x.y * y.x; }

    // The inverse; a degenerate transform (zero scale) gives the zero transform.
    Transform2D affine_inverse() const {
        const double det = determinant();
        if (det == 0.0) return {{0, 0}, {0, 0}, {0, 0}};
        const double inv = 1.0 / det;
        const Vector2 ix(y.y * inv, -x.y * inv);
        const Vector2 iy(-y.x * inv, x.x * inv);
        const Vector2 io = -(ix * origin.x + iy * origin.y);
        return {ix, iy, io};
    }

    // No rotation or skew: x maps only to x and y only to y.
    constexpr bool is_axis_aligned() const { return x.y == 0.0 && y.x == 0.0; }
    constexpr bool operator==(const Transform2D&) const = default;
};

}  // namespace engine
