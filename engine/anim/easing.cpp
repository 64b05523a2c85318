#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

// Ease-in forms of each curve: f(0) = 0, f(1) = 1.
double ease_in(TransitionType trans, double t) {
    switch (trans) {
        case TransitionType::Linear:
            return t;
        case TransitionType::Sine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case TransitionType::Quad:
            return t * t;
        case TransitionType::Cubic:
            return t * t * t;
        case TransitionType::Quart:
            return t * t * t * t;
        case TransitionType::Quint:
            return t * t * t * t * t;
        case TransitionType::Expo:
            // 2^(10(t-1)) rescaled so that it starts at exactly 0.
            return (std::exp2(10.0 * t) - 1.0) / 1023.0;
        case TransitionType::Circ:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case TransitionType::Elastic: {
            // Three decaying swings that land on 1.
            const double p = 0.3;
            const double s = p / 4.0;
            const double u = t - 1.0;
            return -std::exp2(10.0 * u) * std::sin((u - s) * (2.0 * kPi) / p);
        }
        case TransitionType::Back: {
            const double s = 1.70158;
            return t * t * ((s + 1.0) * t - s);
        }
        case TransitionType::Bounce: {
            // The ease-out bounce mirrored.
            double u = 1.0 - t;
            double out;
            if (u < 1.0 / 2.75) {
                out = 7.5625 * u * u;
            } else if (u < 2.0 / 2.75) {
                u -= 1.5 / 2.75;
                out = 7.5625 * u * u + 0.75;
            } else if (u < 2.5 / 2.75) {
                u -= 2.25 / 2.75;
                out = 7.5625 * u * u + 0.9375;
            } else {
                u -= 2.625 / 2.75;
                out = 7.5625 * u * u + 0.984375;
            }
            return 1.0 - out;
        }
    }
    return t;
}

// The elastic formula misses 0 at t = 0 by a little; lean it so that both ends are exact,
// which keeps the two-part eases continuous in the middle.
double ease_in_exact(TransitionType trans, double t) {
    if (trans != TransitionType::Elastic) return ease_in(trans, t);
    const double at0 = ease_in(trans, 0.0);
    const double at1 = ease_in(trans, 1.0);
    return ease_in(trans, t) - at0 * (1.0 - t) - (at1 - 1.0) * t;
}

double ease_out(TransitionType trans, double t) {
    return 1.0 - ease_in_exact(trans, 1.0 - t);
}

}  // namespace

double ease(TransitionType trans, EaseType type, double t) {
    // The formulas meet their ends only up to rounding; the ends are exact by definition.
    if (!(t > 0.0)) return 0.0;  // also catches NaN
    if (t >= 1.0) return 1.0;
    switch (type) {
        case EaseType::In:
            return ease_in_exact(trans, t);
        case EaseType::Out:
            return ease_out(trans, t);
        case EaseType::InOut:
            return t < 0.5 ? ease_in_exact(trans, 2.0 * t) / 2.0
                           : 0.5 + ease_out(trans, 2.0 * t - 1.0) / 2.0;
        case EaseType::OutIn:
            return t < 0.5 ? ease_out(trans, 2.0 * t) / 2.0
                           : 0.5 + ease_in_exact(trans, 2.0 * t - 1.0) / 2.0;
    }
    return t;
}

}  // namespace engine
