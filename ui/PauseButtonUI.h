#pragma once
// Owns the paused state. Escape, the pad's Start button and the on-screen pause and unpause
// buttons toggle it; the game also pauses by itself when its window loses the focus or the pad
// in use is unplugged, so a run never goes on unwatched.
#include "platform/core/object.h"

class BaseScreenUI;

class PauseButtonUI : public engine::Component {
public:
    static inline PauseButtonUI* Instance = nullptr;
    engine::Ref<engine::GameObject> _pauseButton;    // shown while the run goes on
    engine::Ref<engine::GameObject> _unpauseButton;  // shown while paused
    engine::Ref<BaseScreenUI> _pauseScreen;
    bool _isPaused = false;

    void Reflect(engine::FieldReader& r) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Toggle();
    // Escape or Start: the player controller asks every frame before it reads the controls, so
    // the frame that pauses reads nothing else. With the pause screen open, Escape steps back
    // through its pages instead (PauseScreenUI).
    void ReadPauseKeys();
    void UpdateButtons();

    // The frame of the latest toggle: a press that paused is not also a press in the menu.
    long toggledFrame() const { return _toggledFrame; }
    // Pausing needs a run in play: not on the title, not once the run is won.
    static bool CanPause();

private:
    long _toggledFrame = -1;
};
