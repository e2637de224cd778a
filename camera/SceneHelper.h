#pragma once
// One per area scene: hands the area's camera bounds to the camera, and sends a directly opened
// area back through the base scene.
#include "platform/core/object.h"

class SceneHelper : public engine::Component {
public:
    static inline SceneHelper* _activeSceneHelper = nullptr;
    engine::Ref<engine::Transform> _minBounds;
    engine::Ref<engine::Transform> _maxBounds;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
};
