#include "ui/PauseButtonUI.h"

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "ui/BaseUI.h"
#include "platform/app/engine.h"

REGISTER_COMPONENT(PauseButtonUI);

void PauseButtonUI::Reflect(engine::FieldReader& r) { r("_pauseScreen", _pauseScreen); }

void PauseButtonUI::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
}

void PauseButtonUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        if (_isPaused) engine::Current().time.timeScale = 1;
    }
}

void PauseButtonUI::Toggle() {
    engine::Current().ads->ShowPauseAd();
    _isPaused = !_isPaused;
    engine::Current().time.timeScale = _isPaused ? 0.0f : 1.0f;
    if (BaseUI* screen = _pauseScreen.get()) {
        if (_isPaused) screen->Show(true);
        else screen->Hide(true);
    }
}
