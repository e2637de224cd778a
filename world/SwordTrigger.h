#pragma once
// The end of a stage. Touching it takes the controls away and the dragon speaks; then either the
// run is won, or the dragon burns the player, who wakes at the start with a longer sword, the
// next stage open and the blacksmith's word on it.
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "world/AchievementId.h"

struct AudioClip;
struct Sprite;

class SwordTrigger : public Component {
public:
    AchievementId _achievementId = static_cast<AchievementId>(0);
    float _fadeTime = 0.5f;
    float _eyeScale = 0.25f;
    Sprite* _headSprite = nullptr;
    float _sfxVolume = 0;
    AudioClip* _sfx = nullptr;
    std::string _dialog;
    float _dialogVolume = 0.15f;
    AudioClip* _dialogSfx = nullptr;
    std::string _blackSmithDialog;
    float _blackSmithDialogVolume = 0.15f;
    AudioClip* _blackSmithDialogSfx = nullptr;
    bool _activated = false;

    void Reflect(FieldReader& r) override;
    void OnTriggerEnter(Collider& other) override;
    Routine DoEndSequence();
};
