#pragma once
// A trigger area that takes the player to another area scene.
#include "core/SceneField.h"
#include "platform/core/object.h"

class AreaExitPoint : public Component {
public:
    SceneField _scene;
    int _entryPointId = 0;

    void Reflect(FieldReader& r) override;
    void OnTriggerEnter(Collider& other) override;
};
