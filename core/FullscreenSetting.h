#pragma once
// Keeps fullscreen across launches: the stored choice is applied on the first frame, and a switch
// made any way (F11, Alt+Enter, the pause screen, the window manager) is stored when it happens.
#include "platform/core/object.h"

class FullscreenSetting : public engine::Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool _shown = false;  // what the window showed last frame
};
