/*
 * Moves its own transform after a target actor in late update, and shakes the view separately by
 * offsetting the camera transform's local position from a stored origin. Keeping the two apart
 * means a shake never feeds back into the follow position. Look-ahead and shake can each be
 * switched off by a player setting, read at start and written back by the setters.
 */
#include "camera/CameraController.h"

#include <algorithm>

#include "core/Settings.h"
#include "core/Singleton.h"
#include "entities/BaseActor.h"
#include "entities/MathUtils.h"
#include "platform/render/camera.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"

REGISTER_COMPONENT(CameraController);

void CameraController::Reflect(engine::FieldReader& r) {
    r("_followRate", _followRate);
    r("_lookAheadoffset", _lookAheadoffset);
    r("_maxLookAhead", _maxLookAhead);
    r("_lookAheadLerpRate", _lookAheadLerpRate);
    r("_cam", _cam);
    r("_shakeDecay", _shakeDecay);
    r("_isDynamic", _isDynamic);
    r("_canCameraShake", _canCameraShake);
    r("_minBounds", _minBounds);
    r("_maxBounds", _maxBounds);
    r("_minBoundsOffset", _minBoundsOffset);
}

void CameraController::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    if (!_cam)
        if (engine::Camera* main = engine::Camera::main()) _cam.Reset(&main->transform());
    // Taken once, as the rest position OnLateUpdate() rebuilds the camera from; anything else that
    // moves the camera's local position is overwritten there.
    if (engine::Transform* cam = _cam.get()) _origin = cam->localPosition();
}

void CameraController::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void CameraController::OnStart() { RestoreCameraSettings(); }

// Runs from OnStart(), so the stored settings replace the flags that Reflect() filled in.
void CameraController::RestoreCameraSettings() {
    _isDynamic = Settings::ReadBool(SettingsKeys::CamPredictive);
    _canCameraShake = Settings::ReadBool(SettingsKeys::CamShake);
}

void CameraController::SetIsDynamic(bool b) {
    _isDynamic = b;
    Settings::WriteBool(SettingsKeys::CamPredictive, b, /*save=*/true);
}

void CameraController::SetCanShake(bool b) {
    _canCameraShake = b;
    Settings::WriteBool(SettingsKeys::CamShake, b, /*save=*/true);
}

// Without look-ahead the result is the target's drawn position and t has no effect. With it, t is
// the share of the gap to close: camera at x 8, target at 10 facing right with _lookAhead 2, t
// 0.25 gives 8 + (12 - 8) * 0.25 = 9.
engine::Vec3 CameraController::CalculateFollowPos(float t) const {
    const BaseActor* target = _followTarget.get();
    // The camera follows the hero where it is drawn, so the two never judder against each other.
    engine::Vec3 result = target ? target->transform().drawPosition() : transform().position();
    if (target && _isDynamic) {
        engine::Vec3 p = transform().position();
        engine::Vec2 right = target->transform().right();
        engine::Vec3 desired = result + engine::Vec3(right.x, right.y, 0) * (target->_facingDir * _lookAhead);
        float s = engine::Clamp01(t);
        result = p + (desired - p) * s;
    }
    const engine::Transform* lo = _minBounds.get();
    const engine::Transform* hi = _maxBounds.get();
    // Clamping needs both bounds and comes last, so look-ahead cannot push the view past them; the
    // offset shifts only the lower corner.
    if (lo && hi) result = MathUtils::ClampVector(result, lo->position() + _minBoundsOffset, hi->position());
    return result;
}

void CameraController::SnapToTarget() {
    if (!_followTarget) return;
    transform().SetPosition(CalculateFollowPos(1));
}

void CameraController::Shake(float duration, float intensity, bool forceIntensity) {
    if (!_canCameraShake) return;
    // Shakes overlap rather than add up: with 0.5 s left, a new 0.3 s shake leaves 0.5 s. Only
    // forceIntensity can lower the strength.
    _shakeDuration = std::max(duration, _shakeDuration);
    _shakeIntensity = forceIntensity ? intensity : std::max(intensity, _shakeIntensity);
}

void CameraController::OnLateUpdate() {
    float dt = engine::DeltaTime();
    if (_followTarget) {
        // std::clamp needs its low end no greater than its high end, so _maxLookAhead must not be
        // negative.
        float limit = std::clamp(_lookAheadoffset, -_maxLookAhead, _maxLookAhead);
        // Updated before CalculateFollowPos() reads it. Clamping the step to 1 makes a long frame
        // land on the limit instead of overshooting.
        _lookAhead += (limit - _lookAhead) * engine::Clamp01(dt * _lookAheadLerpRate);
        transform().SetPosition(CalculateFollowPos(dt * _followRate));
    }
    // Starting from the origin every frame keeps random offsets from accumulating and puts the
    // camera back once the shake ends.
    engine::Vec3 p = _origin;
    if (_shakeDuration > 0) {
        _shakeDuration -= dt;
        if (_shakeDuration <= 0) _shakeIntensity -= _shakeIntensity * engine::Clamp01(dt * _shakeDecay);
        if (_shakeIntensity > 0.1f) {
            engine::Vec2 u = engine::Current().random.InsideUnitCircle();
            p.x += u.x * _shakeIntensity;
            p.y += u.y * _shakeIntensity;
        }
    }
    if (engine::Transform* cam = _cam.get()) cam->SetLocalPosition(p);
}
