#pragma once
// One per area scene: hands the area's camera bounds to the camera, and sends a directly opened
// area back through the base scene.
#include "platform/core/object.h"

class SceneHelper : public Component {
public:
    static inline SceneHelper* _activeSceneHelper = nullptr;
    Ref<Transform> _minBounds;
    Ref<Transform> _maxBounds;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
};
