#pragma once

#include <cmath>
#include <type_traits>

#include "engine/core/math.h"

namespace engine {

// The shape of a tween's progress curve.
enum class TransitionType {
    Linear,
    Sine,
    Quad,
    Cubic,
    Quart,
    Quint,
    Expo,
    Circ,
    Elastic,
    Back,
    Bounce,
};

// Which end of the curve the shape applies to.
enum class EaseType {
    In,     // slow start
    Out,    // slow end
    InOut,  // slow at both ends
    OutIn,  // fast at both ends, slow in the middle
};

// Maps linear progress t (clamped to 0..1) to eased progress. Every curve gives exactly 0 at
// t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.
double ease(TransitionType trans, EaseType ease, double t);

namespace detail {

// Interpolation of the value types a tween or animation can move. Integers round to nearest.
inline double interpolate(double a, double b, double w) {
    return a + (b - a) * w;
}
inline float interpolate(float a, float b, double w) {
    return static_cast<float>(a + (b - a) * w);
}
inline int interpolate(int a, int b, double w) {
    return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * w));
}
inline Vector2 interpolate(Vector2 a, Vector2 b, double w) {
    return a + (b - a) * w;
}
inline Color interpolate(const Color& a, const Color& b, double w) {
    const auto f = [w](float x, float y) { return static_cast<float>(x + (y - x) * w); };
    return {f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), f(a.a, b.a)};
}
inline Color add_values(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <typename T>
T add_values(const T& a, const T& b) {
    return a + b;
}

template <typename T>
inline constexpr bool is_tween_value =
    std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, int> ||
    std::is_same_v<T, Vector2> || std::is_same_v<T, Color>;

}  // namespace detail

}  // namespace engine
