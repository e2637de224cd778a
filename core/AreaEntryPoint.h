#pragma once
// Where the player arrives in an area scene, also when the player's actor respawns.
#include "platform/core/object.h"

class AreaEntryPoint : public engine::Component {
public:
    int _id = 0;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void RespawnPlayer(int targetId);
};
