/*
 * Two components that rewrite their object's local position every update. Shaker scatters it
 * around the position recorded at creation, and Bobble derives a height from the game time.
 */
#include "entities/Shaker.h"

#include <cmath>
#include <numbers>

#include "platform/app/engine.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(Shaker);
REGISTER_COMPONENT(Bobble);

void Shaker::Reflect(engine::FieldReader& r) { r("_shakeIntensity", _shakeIntensity); }

void Shaker::OnCreate() { _origin = transform().localPosition(); }

void Shaker::OnUpdate() {
    if (_shakeIntensity <= 0) return;
    engine::Vec2 u = engine::Current().random.InsideUnitCircle();
    // Offsets start from the stored origin, not the current position, so the shake cannot drift
    // away.
    transform().SetLocalPosition({_origin.x + u.x * _shakeIntensity, _origin.y + u.y * _shakeIntensity, _origin.z});
}

void Bobble::Reflect(engine::FieldReader& r) {
    r("_bobbleHeight", _bobbleHeight);
    r("_bobbleSpeed", _bobbleSpeed);
    r("_bobbleOffset", _bobbleOffset);
    r("_randomizeOffset", _randomizeOffset);
}

void Bobble::OnCreate() {
    // Replaces any offset read from content with a random phase between 0 and 2 pi, so that copies
    // do not bounce in step.
    if (_randomizeOffset) _bobbleOffset = engine::Current().random.Range(0.0f, 1.0f) * 2 * std::numbers::pi_v<float>;
}

void Bobble::OnUpdate() {
    float t = engine::Current().time.time;
    // The absolute value folds each negative half wave upwards, so at speed 10 a bounce takes pi /
    // 10, about 0.31 seconds.
    float h = _bobbleHeight * std::abs(std::sin(_bobbleOffset + t * _bobbleSpeed));
    transform().SetLocalPosition({0, h, 0});
}
