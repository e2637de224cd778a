#pragma once
// The base of everything an actor can use: weapons, launchers, abilities. An actor asks for a
// use by queueing it; the usable fires the queued use in its own update when it can, so a press
// a moment before the cooldown ends is not lost.
#include "entities/BaseEntity.h"

class BaseActor;

class BaseUsable : public BaseEntity {
public:
    engine::Ref<BaseActor> _owner;
    float _queueCancelTime = 0.1f;
    bool _queued = false;
    float _queueCancelTimer = 0;

    void Reflect(engine::FieldReader& r) override;

    void SetOwner(BaseActor* actor);
    // A new request while one is queued only restarts the window.
    void QueueUsage() {
        _queued = true;
        _queueCancelTimer = _queueCancelTime;
    }
};
