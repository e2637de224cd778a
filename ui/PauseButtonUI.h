#pragma once
// Owns the paused state. The full pause screen with its settings comes with its own work; until
// then a toggle stops and restarts game time and shows a simple paused panel.
#include "platform/core/object.h"

class BaseUI;

class PauseButtonUI : public engine::Component {
public:
    static inline PauseButtonUI* Instance = nullptr;
    engine::Ref<BaseUI> _pauseScreen;
    bool _isPaused = false;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnDestroy() override;
    void Toggle();
};
