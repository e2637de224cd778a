#pragma once
// Named ease curves for tweens. Each maps a time ratio 0..1 to a progress value; every curve runs
// from 0 at t = 0 to 1 at t = 1, except Punch, which swings toward 1 and dies back to 0.
// Back and Elastic curves leave the 0..1 band on purpose (overshoot).
#include <string>

namespace engine {

// The numbers are part of content files (a field of this type is written as its number), so new
// curves go at the end.
enum class Ease : int {
    Linear = 0,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Punch,
};

constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;

// Progress of `ease` at time ratio t (t is clamped to 0..1).
float EaseValue(Ease ease, float t);

// The curve's name as written here ("OutQuad"), and back; false for an unknown name.
const char* EaseName(Ease ease);
bool EaseFromName(const std::string& name, Ease& out);

}  // namespace engine
