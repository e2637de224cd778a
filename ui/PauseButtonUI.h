#pragma once
// Owns the paused state. The pause screen itself arrives with the interface work; until then a
// toggle stops and restarts game time directly.
#include "platform/object.h"

class PauseButtonUI : public Component {
public:
    static inline PauseButtonUI* Instance = nullptr;
    bool _isPaused = false;

    void OnCreate() override;
    void OnDestroy() override;
    void Toggle();
};
