#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/ease.h"

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunchWhichReturnsToZero) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f, 1e-5f);
        // Out-of-range ratios are clamped rather than extrapolated.
        EXPECT_EQ(EaseValue(e, -0.5f), EaseValue(e, 0.0f));
        EXPECT_EQ(EaseValue(e, 1.5f), EaseValue(e, 1.0f));
        for (int k = 0; k <= 100; ++k) EXPECT_TRUE(std::isfinite(EaseValue(e, k / 100.0f)));
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case { Ease ease; float t; float expected; };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first hop lands on the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
    // The in-out forms are symmetric about the middle.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-4f);
        EXPECT_NEAR(EaseValue(e, 0.2f) + EaseValue(e, 0.8f), 1.0f, 1e-4f);
    }
}

TEST(Ease, BackDipsBeforeItGoesAndOvershootsOnTheWayOut) {
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    float lowest = 0;
    for (int k = 0; k <= 1000; ++k) lowest = std::min(lowest, EaseValue(Ease::InBack, k / 1000.0f));
    EXPECT_NEAR(lowest, -0.1f, 0.005f);  // about a tenth of the way back
}

TEST(Ease, PunchKicksTowardTheTargetAndRingsDown) {
    float peak = 0, firstPeakT = 0, lowest = 0;
    for (int k = 0; k <= 1000; ++k) {
        float t = k / 1000.0f, v = EaseValue(Ease::Punch, t);
        if (v > peak) { peak = v; firstPeakT = t; }
        lowest = std::min(lowest, v);
    }
    EXPECT_NEAR(peak, 1.0f, 0.01f);  // the first swing reaches the target
    EXPECT_LT(firstPeakT, 0.2f);     // early
    EXPECT_LT(lowest, 0.0f);         // swings back past the start
    EXPECT_GT(lowest, -0.6f);        // but less far than it went out
    EXPECT_LT(std::fabs(EaseValue(Ease::Punch, 0.9f)), 0.01f);  // nearly at rest before the end
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EaseFromName(EaseName(static_cast<Ease>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    Ease untouched = Ease::OutBack;
    EXPECT_FALSE(EaseFromName("outback", untouched));
    EXPECT_EQ(untouched, Ease::OutBack);
    EXPECT_STREQ(EaseName(Ease::InOutSine), "InOutSine");
}

}  // namespace
