#pragma once
// The follow camera rig: this object glides toward the player with a look-ahead in the direction
// the player faces, clamped to the area's bounds; the camera below it carries the shake.
#include "core/SettingsKeys.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class BaseActor;

class CameraController : public engine::Component {
public:
    static inline CameraController* Instance = nullptr;

    engine::Ref<BaseActor> _followTarget;
    float _followRate = 3;
    float _lookAheadoffset = 0;
    float _maxLookAhead = 5;
    float _lookAheadLerpRate = 3;
    engine::Ref<engine::Transform> _cam;
    float _shakeDecay = 1;
    float _shakeDuration = 0;
    float _shakeIntensity = 0;
    bool _isDynamic = true;
    bool _canCameraShake = true;
    engine::Ref<engine::Transform> _minBounds;
    engine::Ref<engine::Transform> _maxBounds;
    engine::Vec3 _minBoundsOffset{0, -1, 0};

    static constexpr const char* CAM_PREDICTIVE_KEY = SettingsKeys::CamPredictive.name;
    static constexpr const char* CAM_SHAKE_KEY = SettingsKeys::CamShake.name;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void Shake(float duration, float intensity, bool forceIntensity);
    void SnapToTarget();
    engine::Vec3 CalculateFollowPos(float t) const;
    void RestoreCameraSettings();
    void SetIsDynamic(bool b);
    void SetCanShake(bool b);

    float lookAhead() const { return _lookAhead; }

protected:
    float _lookAhead = 0;
    engine::Vec3 _origin;
};
