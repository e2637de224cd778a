#pragma once
// The follow camera rig. Following, look-ahead and shake arrive with the camera work.
#include "platform/object.h"

class BaseActor;

class CameraController : public Component {
public:
    static inline CameraController* Instance = nullptr;
    Ref<BaseActor> _followTarget;
    Ref<Transform> _minBounds;
    Ref<Transform> _maxBounds;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void SnapToTarget();
};
