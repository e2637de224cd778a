#pragma once
// The dragon at the end of every stage: it sleeps with its head down, wakes when the player
// arrives, speaks, and breathes the fire that sends the player back to the start.
#include <vector>

#include "characters/BaseNpcActor.h"

class SpriteAnimator;
namespace engine { class SpriteRenderer; }
class SwordTrigger;
namespace engine { struct Sprite; }

class Dragon : public BaseNpcActor {
public:
    static inline Dragon* Instance = nullptr;
    static const int ANIM_ID_FIRE_START;

    engine::Ref<engine::SpriteRenderer> _headSpriteRenderer;
    engine::Ref<engine::Transform> _head;
    engine::Sprite* _asleepSprite = nullptr;
    engine::Sprite* _awakeSprite = nullptr;
    float _wakeSfxVolume = 0.15f;
    std::vector<engine::AudioClip*> _wakeSfx;
    engine::Ref<SpriteAnimator> _fireAnimator;
    float _fireSfxVolume = 0.5f;
    std::vector<engine::AudioClip*> _fireSfx;
    engine::Ref<engine::Transform> _eyes;
    float _headTransitionTime = 2.0f;
    float _eyesAwakeScale = 0.25f;
    float _eyesSleepScale = 0.1f;
    float _headSleepPosition = -6.5f;
    std::vector<engine::Ref<SwordTrigger>> _swordTriggers;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    void SetEyeScale(float scale);
    void SetHeadSprite(engine::Sprite* sprite);
    void MoveHeadToWakePosition();
    void MoveHeadToSleepPosition();
    void StartFire();
    void StopFire();
    // The ends of the stages before `activeStage` count as reached and the others as not: a stage
    // left behind, by a stage selection or a development step, cannot end again, and one stepped
    // back to can end once more.
    void MatchEndsToStage(int activeStage);

protected:
    void FirstUpdate() override;
};
