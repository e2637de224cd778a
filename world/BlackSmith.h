#pragma once
// The blacksmith by the start, who lengthens the sword between stages and says so. He chats when
// the player comes by, but his word on a new length is not talked over: while it is up, and
// while a stage's end is still playing out, the player's comings and goings leave his bubble be.
#include <string>

#include "characters/BaseNpcActor.h"

class BlackSmith : public BaseNpcActor {
public:
    static inline BlackSmith* Instance = nullptr;

    float _growthLineTime = 4;
    float _growthLineTimer = 0;
    bool _playerInRange = false;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;

    // The line after the sword has grown; it stays at least _growthLineTime seconds.
    void ShowGrowthLine(const std::string& text);
    bool holdsGrowthLine() const { return _growthLineTimer > 0; }

    void OnInteractionRangeEntered() override;
    void OnInteractionRangeExited() override;

protected:
    void ControlledUpdate() override;
};
