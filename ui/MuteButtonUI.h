#pragma once
// A pair of buttons that switch the audio manager's mute; the one shown says what a click does.
#include "platform/core/object.h"

class MuteButtonUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> _muteButton;    // shown while sound is on
    engine::Ref<engine::GameObject> _unmuteButton;  // shown while muted

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void Toggle();
    void UpdateButtons();
};
