/*
 * Checks the easing curves through three functions: EaseValue is sampled at chosen ratios and over
 * fine sweeps, while EaseName and EaseFromName are run against each other. The loops over every
 * curve cast 0 to kEaseCount - 1 to the enum, so its values must be contiguous from zero; a curve
 * added inside that range gets the endpoint and name checks with no edit here. Exact shapes and
 * the in-out symmetry are listed by hand, so a new curve needs its own entry there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/ease.h"

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunchWhichReturnsToZero) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        engine::Ease e = static_cast<engine::Ease>(i);
        SCOPED_TRACE(engine::EaseName(e));
        EXPECT_NEAR(engine::EaseValue(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::EaseValue(e, 1.0f), e == engine::Ease::Punch ? 0.0f : 1.0f, 1e-5f);
        // Out-of-range ratios are clamped rather than extrapolated.
        EXPECT_EQ(engine::EaseValue(e, -0.5f), engine::EaseValue(e, 0.0f));
        // Compared exactly, with no tolerance: a clamped ratio has to give the very same float as
        // the endpoint.
        EXPECT_EQ(engine::EaseValue(e, 1.5f), engine::EaseValue(e, 1.0f));
        // The interior is swept too, since a NaN or infinity between the ends would pass the
        // endpoint checks.
        for (int k = 0; k <= 100; ++k) EXPECT_TRUE(std::isfinite(engine::EaseValue(e, k / 100.0f)));
    }
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case { engine::Ease ease; float t; float expected; };
    // Expected values are worked out by hand: OutQuint at 0.5 is 1 - 0.5^5 = 0.96875, InOutQuad at
    // 0.25 is 2 * 0.25^2 = 0.125, and InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const Case cases[] = {
        {engine::Ease::Linear, 0.3f, 0.3f},
        {engine::Ease::InQuad, 0.5f, 0.25f},
        {engine::Ease::OutQuad, 0.5f, 0.75f},
        {engine::Ease::InCubic, 0.5f, 0.125f},
        {engine::Ease::OutCubic, 0.5f, 0.875f},
        {engine::Ease::InQuart, 0.5f, 0.0625f},
        {engine::Ease::InQuint, 0.5f, 0.03125f},
        {engine::Ease::OutQuint, 0.5f, 0.96875f},
        {engine::Ease::InOutQuad, 0.25f, 0.125f},
        {engine::Ease::InOutQuad, 0.75f, 0.875f},
        {engine::Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {engine::Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {engine::Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {engine::Ease::InCirc, 0.6f, 0.2f},
        {engine::Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first hop lands on the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
    // The in-out forms are symmetric about the middle.
    for (engine::Ease e : {engine::Ease::InOutQuad, engine::Ease::InOutCubic, engine::Ease::InOutQuart, engine::Ease::InOutQuint, engine::Ease::InOutSine,
                   engine::Ease::InOutExpo, engine::Ease::InOutCirc, engine::Ease::InOutBack, engine::Ease::InOutElastic, engine::Ease::InOutBounce}) {
        SCOPED_TRACE(engine::EaseName(e));
        EXPECT_NEAR(engine::EaseValue(e, 0.5f), 0.5f, 1e-4f);
        // Mirrored ratios must sum to one: InOutQuad gives 0.08 at 0.2 and 0.92 at 0.8.
        EXPECT_NEAR(engine::EaseValue(e, 0.2f) + engine::EaseValue(e, 0.8f), 1.0f, 1e-4f);
    }
}

TEST(Ease, BackDipsBeforeItGoesAndOvershootsOnTheWayOut) {
    EXPECT_LT(engine::EaseValue(engine::Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::EaseValue(engine::Ease::OutBack, 0.8f), 1.0f);
    float lowest = 0;
    // Starting from 0, a curve that never dips leaves 0 here and fails the check below.
    for (int k = 0; k <= 1000; ++k) lowest = std::min(lowest, engine::EaseValue(engine::Ease::InBack, k / 1000.0f));
    EXPECT_NEAR(lowest, -0.1f, 0.005f);  // about a tenth of the way back
}

TEST(Ease, PunchKicksTowardTheTargetAndRingsDown) {
    float peak = 0, firstPeakT = 0, lowest = 0;
    for (int k = 0; k <= 1000; ++k) {
        float t = k / 1000.0f, v = engine::EaseValue(engine::Ease::Punch, t);
        // The strict comparison keeps the earliest ratio that reaches the peak; a later equal
        // swing does not move it.
        if (v > peak) { peak = v; firstPeakT = t; }
        lowest = std::min(lowest, v);
    }
    EXPECT_NEAR(peak, 1.0f, 0.01f);  // the first swing reaches the target
    EXPECT_LT(firstPeakT, 0.2f);     // early
    EXPECT_LT(lowest, 0.0f);         // swings back past the start
    EXPECT_GT(lowest, -0.6f);        // but less far than it went out
    EXPECT_LT(std::fabs(engine::EaseValue(engine::Ease::Punch, 0.9f)), 0.01f);  // nearly at rest before the end
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        engine::Ease parsed = engine::Ease::Linear;
        // Asserted because parsed means nothing after a failed lookup.
        ASSERT_TRUE(engine::EaseFromName(engine::EaseName(static_cast<engine::Ease>(i)), parsed));
        EXPECT_EQ(static_cast<int>(parsed), i);
    }
    engine::Ease untouched = engine::Ease::OutBack;
    // Matching is case-sensitive, and a refusal must leave the output argument as it was.
    EXPECT_FALSE(engine::EaseFromName("outback", untouched));
    EXPECT_EQ(untouched, engine::Ease::OutBack);
    // Two swapped names would still round-trip, so one spelling is fixed literally.
    EXPECT_STREQ(engine::EaseName(engine::Ease::InOutSine), "InOutSine");
}

}  // namespace
