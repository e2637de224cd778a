#pragma once
// The course's stages: which one is active, and where the dragon room stands.
#include <vector>

#include "platform/core/object.h"

class StageManager : public engine::Component {
public:
    static inline StageManager* Instance = nullptr;
    // Stage a restarted game begins at; anything but 0 is practice. Lives for the process.
    static inline int s_resetStage = 0;
    static bool s_isPractice() { return s_resetStage != 0; }

    engine::Ref<engine::GameObject> _dragonRoom;
    std::vector<engine::Ref<engine::GameObject>> _stages;
    float _stageSpacing = 30;
    int _activeStage = 0;
    bool _stageComplete = false;

    bool isLastStage() const { return static_cast<int>(_stages.size()) == _activeStage + 1; }

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void SetStage(int stageNum);
    void TransitionToNextStage() { SetStage(_activeStage + 1); }
};
