#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr TransitionType kTransitions[] = {
    TransitionType::Linear,  TransitionType::Sine,  TransitionType::Quad,   TransitionType::Cubic,
    TransitionType::Quart,   TransitionType::Quint, TransitionType::Expo,   TransitionType::Circ,
    TransitionType::Elastic, TransitionType::Back,  TransitionType::Bounce,
};
constexpr EaseType kEases[] = {EaseType::In, EaseType::Out, EaseType::InOut, EaseType::OutIn};

TEST(Easing, EveryTransitionAndEaseMeetsItsEndsExactlyAndSmoothly) {
    for (TransitionType trans : kTransitions) {
        for (EaseType e : kEases) {
            SCOPED_TRACE("transition " + std::to_string(static_cast<int>(trans)) + ", ease " +
                         std::to_string(static_cast<int>(e)));
            EXPECT_EQ(ease(trans, e, 0.0), 0.0);
            EXPECT_EQ(ease(trans, e, 1.0), 1.0);
            // Outside 0..1 the ends hold.
            EXPECT_EQ(ease(trans, e, -0.5), 0.0);
            EXPECT_EQ(ease(trans, e, 1.5), 1.0);
            // Close to the ends the curve is close to them: no jump at either end.
            EXPECT_NEAR(ease(trans, e, 1e-7), 0.0, 1e-2);
            EXPECT_NEAR(ease(trans, e, 1.0 - 1e-7), 1.0, 1e-2);
            // The two-part eases meet in the middle.
            if (e == EaseType::InOut || e == EaseType::OutIn) {
                EXPECT_NEAR(ease(trans, e, 0.5 - 1e-9), 0.5, 1e-4);
                EXPECT_NEAR(ease(trans, e, 0.5 + 1e-9), 0.5, 1e-4);
            }
        }
    }
}

TEST(Easing, CurvesHaveTheirShape) {
    EXPECT_DOUBLE_EQ(ease(TransitionType::Linear, EaseType::In, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(ease(TransitionType::Quad, EaseType::In, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(ease(TransitionType::Quad, EaseType::Out, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(ease(TransitionType::Cubic, EaseType::InOut, 0.25), 0.0625);
    EXPECT_NEAR(ease(TransitionType::Sine, EaseType::Out, 0.5), std::sin(std::numbers::pi / 4),
                1e-12);
    // Back pulls back below 0 before it goes, and overshoots 1 when eased out.
    EXPECT_LT(ease(TransitionType::Back, EaseType::In, 0.2), 0.0);
    EXPECT_GT(ease(TransitionType::Back, EaseType::Out, 0.8), 1.0);
    // Bounce out touches 1 at its first landing and falls back after it.
    EXPECT_NEAR(ease(TransitionType::Bounce, EaseType::Out, 1.0 / 2.75), 1.0, 1e-12);
    EXPECT_LT(ease(TransitionType::Bounce, EaseType::Out, 0.5), 1.0);
    for (double t = 0.0; t <= 1.0; t += 0.05) {
        const double v = ease(TransitionType::Bounce, EaseType::Out, t);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0 + 1e-12);
    }
    EXPECT_GT(ease(TransitionType::Elastic, EaseType::Out, 0.2), 1.0);
}

}  // namespace
}  // namespace engine
