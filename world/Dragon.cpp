/*
 * Poses and animates the dragon. The first update puts out the fire, sets the sleeping pose and
 * matches the sword triggers to the active stage; waking and fire then wait for their methods to
 * be called. Waking moves the head, scales the eyes and shakes the camera over one shared
 * transition time, while the sleeping pose is set at once.
 */
#include "world/Dragon.h"

#include "audio/AudioManager.h"
#include "camera/CameraController.h"
#include "core/Singleton.h"
#include "core/StageManager.h"
#include "entities/SpriteAnimData.h"
#include "entities/SpriteAnimator.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/core/tween.h"
#include "world/SwordTrigger.h"

REGISTER_COMPONENT(Dragon);

const int Dragon::ANIM_ID_FIRE_START = AnimNameHash("FireStart");

void Dragon::Reflect(engine::FieldReader& r) {
    BaseNpcActor::Reflect(r);
    r("_headSpriteRenderer", _headSpriteRenderer);
    r("_head", _head);
    r("_asleepSprite", _asleepSprite);
    r("_awakeSprite", _awakeSprite);
    r("_wakeSfxVolume", _wakeSfxVolume);
    r("_wakeSfx", _wakeSfx);
    r("_fireAnimator", _fireAnimator);
    r("_fireSfxVolume", _fireSfxVolume);
    r("_fireSfx", _fireSfx);
    r("_eyes", _eyes);
    r("_headTransitionTime", _headTransitionTime);
    r("_eyesAwakeScale", _eyesAwakeScale);
    r("_eyesSleepScale", _eyesSleepScale);
    r("_headSleepPosition", _headSleepPosition);
    r("_swordTriggers", _swordTriggers);
}

void Dragon::OnCreate() {
    // When the claim fails the base setup is skipped too, so only the dragon held in Instance is
    // set up.
    if (!ClaimInstance(Instance, this)) return;
    BaseNpcActor::OnCreate();
}

void Dragon::OnDestroy() {
    ReleaseInstance(Instance, this);
    BaseNpcActor::OnDestroy();
}

void Dragon::FirstUpdate() {
    StopFire();
    MoveHeadToSleepPosition();
    // Stages already behind the player (after a stage selection) cannot end again.
    MatchEndsToStage(StageManager::Instance ? StageManager::Instance->_activeStage : 0);
}

void Dragon::MatchEndsToStage(int activeStage) {
    // A trigger's index in the list is its stage number, so the list order matters. With active
    // stage 2, triggers 0 and 1 are marked as used and those from 2 on are armed again.
    for (int i = 0; i < static_cast<int>(_swordTriggers.size()); ++i)
        if (SwordTrigger* trigger = _swordTriggers[i].get()) trigger->_activated = i < activeStage;
}

void Dragon::SetEyeScale(float scale) {
    engine::Transform* eyes = _eyes.get();
    if (!eyes) return;
    engine::Vec3 s = eyes->localScale();
    // Only the height changes; x and z keep their authored scale.
    eyes->SetLocalScale({s.x, scale, s.z});
}

void Dragon::SetHeadSprite(engine::Sprite* sprite) {
    if (engine::SpriteRenderer* head = _headSpriteRenderer.get()) head->sprite = sprite;
}

void Dragon::MoveHeadToWakePosition() {
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_wakeSfx, _wakeSfxVolume);
    engine::TweenService& tweens = engine::Current().tweens();
    if (engine::Transform* head = _head.get()) {
        // Only y moves, to local 0, so the head keeps its sideways place and its depth.
        engine::Vec3 p = head->localPosition();
        // The tween may finish after the dragon is gone, so the callback holds a Ref and tests it
        // before use.
        engine::Ref<Dragon> self(this);
        tweens.MoveLocal(*head, {p.x, 0, p.z}, _headTransitionTime).SetEase(engine::Ease::InOutSine).OnComplete([self] {
            // The awake sprite comes only when the head has arrived; until then it rises with the
            // sprite it had.
            if (Dragon* d = self.get()) d->SetHeadSprite(d->_awakeSprite);
        });
    }
    if (engine::Transform* eyes = _eyes.get()) {
        engine::Vec3 s = eyes->localScale();
        tweens.Scale(*eyes, {s.x, _eyesAwakeScale, s.z}, _headTransitionTime).SetEase(engine::Ease::InOutSine);
    }
    if (CameraController* cam = CameraController::Instance) cam->Shake(_headTransitionTime, 0.25f, false);
}

void Dragon::MoveHeadToSleepPosition() {
    if (engine::Transform* head = _head.get()) {
        engine::Vec3 p = head->localPosition();
        // Set directly without a tween, so the dragon is already asleep when first seen.
        head->SetLocalPosition({p.x, _headSleepPosition, p.z});
    }
    SetHeadSprite(_asleepSprite);
    SetEyeScale(_eyesSleepScale);
}

void Dragon::StartFire() {
    SpriteAnimator* fire = _fireAnimator.get();
    if (fire) {
        // StopFire switches this object off, so it has to come on again before its animation is
        // played.
        fire->gameObject().SetActive(true);
        fire->Play(ANIM_ID_FIRE_START, true);
    }
    if (AudioManager* audio = AudioManager::Instance) audio->PlayOneShot(_fireSfx, _fireSfxVolume);
}

void Dragon::StopFire() {
    if (SpriteAnimator* fire = _fireAnimator.get()) fire->gameObject().SetActive(false);
}
