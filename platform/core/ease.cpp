/*
 * Turns a time ratio into tween progress with one formula per curve, and translates between curves
 * and their names. EaseValue clamps the time once, so the formulas and helpers below can count on
 * 0..1. The forms of a family mirror each other: Out is 1 - In(1 - t), and InOut joins a half-size
 * In to a half-size Out at t = 0.5.
 */
#include "platform/core/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace engine {

namespace {

// Overshoot of the back curves; 10 % past the target at its furthest.
constexpr float kBack = 1.70158f;
// The in-out form draws each half at half height, which would also halve the overshoot; the larger
// factor, about 2.595, brings it back to 10 %.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic curves wobble with a period of 0.3 (0.225 for the in-out form) of the tween's length.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;
// Makes the first swing of Punch reach the target (the raw curve peaks at about 0.745).
constexpr float kPunchScale = 1.3423f;

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last, landing exactly on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    // Each later hop is the same parabola shifted sideways and up. This one is lowest, 0.75, at t
    // = 1.5 / 2.75, and at both ends of its range it is back at 1, since 7.5625 * (0.5 / 2.75)^2 =
    // 0.25.
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}
float OutPower(float t, int power) { return 1.0f - InPower(1.0f - t, power); }
// Both halves meet at 0.5. With power 2, t = 0.25 gives 0.5^2 * 0.5 = 0.125 and t = 0.75 gives 1 -
// 0.125 = 0.875.
float InOutPower(float t, int power) {
    if (t < 0.5f) return InPower(2.0f * t, power) * 0.5f;
    return 1.0f - InPower(2.0f - 2.0f * t, power) * 0.5f;
}

// Indexed by the number of the Ease value, so the order must match the enum. A curve added there
// without a name here would leave a null entry, which EaseFromName would then compare with a
// string.
const char* const kNames[kEaseCount] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Punch",
};

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
        // The exponential curves never quite reach their ends on their own; pin them.
        case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        // Unpinned, the curve would stop at 1 - 2^-10, about 0.999, and the tween would end just
        // short of its target.
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : 1.0f - std::pow(2.0f, -20.0f * t + 10.0f) * 0.5f;
        // The clamp on t matters here: a ratio even slightly above 1 would make the root's
        // argument negative and the result NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
        // The squared term wins early on, so the curve first backs away below 0: at t = 0.5 it is
        // about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            }
            // Here u runs from -1 to 0, which mirrors the first half and lets the curve pass 1
            // before it settles there.
            float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The shift of 0.75 is a quarter of a wobble, so the sine is -1 at t = 0 and the
            // formula starts from 0. At t = 1 a remainder of about 0.0005 is left, which the pin
            // above removes.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // At t = 0.5 the sine's argument is -1.125 * kElasticInOut, a quarter turn back, so
            // the sine is -1 and both halves give 0.5.
            if (t < 0.5f)
                return -std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f;
            return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::Punch: {
            // A kick toward the target that rings down to rest where it began.
            float decay = (1.0f - t) * (1.0f - t) * (1.0f - t);
            // The sine makes five half swings, each 0.2 long, alternately above and below 0. The
            // decay shrinks them: at t = 0.3 the value is about -1.3423 * 0.343 = -0.46.
            return t >= 1 ? 0.0f : kPunchScale * std::sin(5.0f * kPi * t) * decay;
        }
    }
    // Reached only by a number outside the enum, which then moves like Linear; EaseName gives the
    // same answer for it.
    return t;
}

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return (i >= 0 && i < kEaseCount) ? kNames[i] : "Linear";
}

bool EaseFromName(const std::string& name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i)
        if (name == kNames[i]) {
            // Written only on a match, so the caller's value survives an unknown name. The
            // comparison is case-sensitive.
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace engine
