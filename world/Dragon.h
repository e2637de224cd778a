#pragma once
// The dragon at the end of every stage: it sleeps with its head down, wakes when the player
// arrives, speaks, and breathes the fire that sends the player back to the start.
#include <vector>

#include "entities/BaseActor.h"

class SpriteAnimator;
class SpriteRenderer;
class SwordTrigger;
struct Sprite;

class Dragon : public BaseActor {
public:
    static inline Dragon* Instance = nullptr;
    static const int ANIM_ID_FIRE_START;

    Ref<SpriteRenderer> _headSpriteRenderer;
    Ref<Transform> _head;
    Sprite* _asleepSprite = nullptr;
    Sprite* _awakeSprite = nullptr;
    float _wakeSfxVolume = 0.15f;
    std::vector<AudioClip*> _wakeSfx;
    Ref<SpriteAnimator> _fireAnimator;
    float _fireSfxVolume = 0.5f;
    std::vector<AudioClip*> _fireSfx;
    Ref<Transform> _eyes;
    float _headTransitionTime = 2.0f;
    float _eyesAwakeScale = 0.25f;
    float _eyesSleepScale = 0.1f;
    float _headSleepPosition = -6.5f;
    std::vector<Ref<SwordTrigger>> _swordTriggers;

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    void SetEyeScale(float scale);
    void SetHeadSprite(Sprite* sprite);
    void MoveHeadToWakePosition();
    void MoveHeadToSleepPosition();
    void StartFire();
    void StopFire();

protected:
    void FirstUpdate() override;
};
