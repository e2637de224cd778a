#pragma once
// The end of a stage. Touching it takes the controls away and the dragon speaks; then either the
// run is won, or the dragon burns the player, who wakes at the start with a longer sword, the
// next stage open and the blacksmith's word on it.
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "world/AchievementId.h"

class TutorialTrigger;
namespace engine { struct AudioClip; }
namespace engine { struct Sprite; }

class SwordTrigger : public engine::Component {
public:
    AchievementId _achievementId = static_cast<AchievementId>(0);
    engine::Ref<TutorialTrigger> _tutorial;
    float _fadeTime = 0.5f;
    float _eyeScale = 0.25f;
    engine::Sprite* _headSprite = nullptr;
    float _sfxVolume = 0;
    engine::AudioClip* _sfx = nullptr;
    std::string _dialog;
    float _dialogVolume = 0.15f;
    engine::AudioClip* _dialogSfx = nullptr;
    std::string _blackSmithDialog;
    float _blackSmithDialogVolume = 0.15f;
    engine::AudioClip* _blackSmithDialogSfx = nullptr;
    bool _activated = false;

    void Reflect(engine::FieldReader& r) override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine DoEndSequence();
};
