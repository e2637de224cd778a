#pragma once
// The base of everything an actor can use: weapons, launchers, abilities. An actor asks for a
// use by queueing it; the usable fires the queued use in its own update when it can, so a press
// a moment before the cooldown ends is not lost. A usable with an animated model shows it only
// for the length of its animation after each use.
#include <string>
#include <vector>

#include "entities/BaseEntity.h"
#include "platform/core/math.h"

class BaseActor;

class BaseUsable : public BaseEntity {
public:
    engine::Ref<BaseActor> _owner;
    float _mpCost = 0;
    std::string _ownerAnimId;
    int _ownerAnimIdHash = 0;
    std::string _animId;
    int _animIdHash = 0;
    bool _autoAnimTime = true;
    float _animTime = 0.25f;  // 0 or less: use never shows or hides the model
    float _cooldownTime = 0.25f;
    float _queueCancelTime = 0.1f;
    bool _queued = false;
    float _queueCancelTimer = 0;
    bool _handleDirectionalChanges = true;
    std::vector<engine::AudioClip*> _sfx;
    float _volume = 0.3f;
    float _cooldownTimer = 0;

    BaseUsable();
    void Reflect(engine::FieldReader& r) override;

    void SetOwner(BaseActor* actor);
    // A new request while one is queued only restarts the window.
    void QueueUsage() {
        _queued = true;
        _queueCancelTimer = _queueCancelTime;
    }
    virtual bool CanUse();
    // Uses now, without asking CanUse: callers that come here directly bypass cooldown and mana.
    virtual void Use();
    // The model is mirrored, not rotated: a mirrored model turns its children and colliders too.
    virtual void SetFacing(bool isFacingRight);

    // The world direction `t` points along, mirrored objects included: the way a weapon faces.
    static engine::Vec2 FacingAxis(const engine::Transform& t);

protected:
    void Init() override;
    void FirstUpdate() override;
    void ControlledUpdate() override;
    engine::GameObject* modelObject() { return _model ? _model.get() : &gameObject(); }
};
