/*
 * Carries a use from request to cooldown. A queued request waits in ControlledUpdate until CanUse
 * agrees or its window runs out; Use then charges the owner, turns the model, plays sound and
 * animations, and starts the cooldown. The model is hidden again by a delayed call tied to this
 * game object, which the next use cancels by the same key.
 */
#include "combat/BaseUsable.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "entities/BaseActor.h"
#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/tween.h"

REGISTER_ENTITY(BaseUsable);

BaseUsable::BaseUsable() : _ownerAnimIdHash(AnimNameHash("")), _animIdHash(AnimNameHash("")) {}

void BaseUsable::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    r("_mpCost", _mpCost);
    r("_ownerAnimId", _ownerAnimId);
    r("_animId", _animId);
    r("_autoAnimTime", _autoAnimTime);
    r("_animTime", _animTime);
    r("_cooldownTime", _cooldownTime);
    r("_queueCancelTime", _queueCancelTime);
    r("_handleDirectionalChanges", _handleDirectionalChanges);
    r("_sfx", _sfx);
    r("_volume", _volume);
    // The hashes always follow their names; files never carry them.
    _ownerAnimIdHash = AnimNameHash(_ownerAnimId);
    _animIdHash = AnimNameHash(_animId);
}

void BaseUsable::SetOwner(BaseActor* actor) { _owner.Reset(actor); }

engine::Vec2 BaseUsable::FacingAxis(const engine::Transform& t) {
    engine::Vec2 right = t.right();
    return t.lossyScale().x < 0 ? right * -1.0f : right;
}

void BaseUsable::Init() {
    BaseEntity::Init();
    if (!_autoAnimTime) return;
    if (SpriteAnimator* animator = _animator.get())
        if (SpriteAnimData* data = animator->GetAnimData(_animIdHash)) _animTime = data->GetTotalAnimTime();
}

void BaseUsable::FirstUpdate() {
    if (_animTime > 0 && _model) _model->SetActive(false);
}

void BaseUsable::ControlledUpdate() {
    const float dt = engine::DeltaTime();
    // Counted down before the queue is looked at, so a request can fire in the very frame the
    // cooldown ends. With 0.08 s left and a 0.1 s window it fires; with 0.2 s left it lapses
    // first.
    if (_cooldownTimer > 0) _cooldownTimer -= dt;
    if (_queued && CanUse()) {
        Use();
        // Cleared after Use, so a request queued from inside Use is dropped.
        _queued = false;
    }
    // A window of 0 never counts down, so such a request waits until it can fire.
    if (_queueCancelTimer > 0) {
        _queueCancelTimer -= dt;
        if (_queueCancelTimer <= 0) _queued = false;
    }
}

bool BaseUsable::CanUse() {
    if (_cooldownTimer > 0) return false;
    BaseActor* owner = _owner.get();
    return !owner || owner->HasEnoughMP(_mpCost);
}

void BaseUsable::Use() {
    BaseActor* owner = _owner.get();
    if (owner) {
        owner->ConsumeMp(_mpCost);
        SetFacing(owner->_facingDir >= 0);
    }
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_sfx, _volume);
    if (owner)
        if (SpriteAnimator* animator = owner->_animator.get()) animator->Play(_ownerAnimIdHash, true);
    if (_animTime > 0) {
        // A hide still pending from the previous use happens now, so the new one starts clean.
        engine::TweenService& tweens = engine::Current().tweens();
        // Without this, a second use 0.2 s into a 0.25 s animation would be hidden after only 0.05
        // s by the first use's call.
        tweens.Cancel(&gameObject(), true);
        engine::Ref<engine::GameObject> model(_model.get());
        if (model) model->SetActive(true);
        if (SpriteAnimator* animator = _animator.get()) animator->Play(_animIdHash, true);
        tweens.DelayedCall(
            _animTime, [model] { if (model) model->SetActive(false); }, &gameObject());
    }
    _cooldownTimer = _cooldownTime;
}

void BaseUsable::SetFacing(bool isFacingRight) {
    if (!_handleDirectionalChanges) return;
    engine::Transform& t = modelObject()->transform();
    engine::Vec3 s = t.localScale();
    // The sign is set, not flipped, so repeated calls agree: a scale of -2 becomes 2 when facing
    // right and stays 2.
    float x = std::fabs(s.x);
    t.SetLocalScale({isFacingRight ? x : -x, s.y, s.z});
}
