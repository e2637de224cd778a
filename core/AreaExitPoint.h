#pragma once
// A trigger area that takes the player to another area scene.
#include "core/SceneField.h"
#include "platform/core/object.h"

class AreaExitPoint : public engine::Component {
public:
    SceneField _scene;
    int _entryPointId = 0;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
