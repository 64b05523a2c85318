/*
 * Provides the small value types for positions, rectangles and colours, along with linear
 * interpolation. Everything is passed and returned by value, and only the compound assignments
 * change their operand. No function checks or clamps its input, so ranges are the caller's
 * concern.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A 2D point or vector in canvas pixels.
struct Vector2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(double s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both components; after arithmetic, is_equal_approx is the one that
    // tolerates rounding.
    constexpr bool operator==(const Vector2&) const = default;

    double length() const { return std::sqrt(x * x + y * y); }
    double distance_to(Vector2 o) const { return (*this - o).length(); }
    // In radians from -pi to pi, measured from the positive x axis: (0, 1) gives pi/2.
    double angle() const { return std::atan2(y, x); }
    // Turns from the x axis towards the y axis: (1, 0) rotated by pi/2 becomes (0, 1), up to
    // rounding.
    Vector2 rotated(double radians) const {
        const double c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // The tolerance applies to each axis on its own, not to the distance between the points.
    bool is_equal_approx(Vector2 o, double eps = 1e-6) const {
        return std::abs(x - o.x) <= eps && std::abs(y - o.y) <= eps;
    }
};

// An axis-aligned rectangle: position is its top-left corner.
struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(double x, double y, double w, double h) : position(x, y), size(w, h) {}

    constexpr Vector2 end() const { return position + size; }
    // The left and top edges count as inside, the right and bottom ones do not. With x 0 and width
    // 10, 0 is in and 10 is out, so of two rectangles side by side only one claims a point on the
    // shared edge.
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    // Whether the two share some area (rectangles that only touch do not).
    constexpr bool intersects(const Rect2& o) const {
        // The size checks are needed as well: a rectangle of zero width lying inside the other
        // would pass all four edge comparisons.
        return position.x < o.end().x && o.position.x < end().x && position.y < o.end().y &&
               o.position.y < end().y && size.x > 0 && size.y > 0 && o.size.x > 0 && o.size.y > 0;
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// A colour with components from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // 0xRRGGBB or 0xRRGGBBAA given as bytes.
    static constexpr Color from_rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xFF8000 splits into 255, 128 and 0, giving r 1, g about 0.502 and b 0. Alpha is 1, and bits
    // above the low 24 are ignored.
    static constexpr Color hex_rgb(uint32_t rgb) {
        return from_rgba8((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    Color lerp(const Color& o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
};

// t is not limited to 0..1: from 0 to 10, a t of 1.5 gives 15.
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline Vector2 lerp(Vector2 a, Vector2 b, double t) {
    return a + (b - a) * t;
}

}  // namespace engine
