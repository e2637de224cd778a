#include "ui/PauseButtonUI.h"

#include "audio/AudioManager.h"
#include "core/Main.h"
#include "core/Singleton.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/ui/button.h"
#include "ui/BaseScreenUI.h"
#include "ui/MenuInput.h"
#include "ui/PauseScreenUI.h"

REGISTER_COMPONENT(PauseButtonUI);

void PauseButtonUI::Reflect(engine::FieldReader& r) {
    r("_pauseButton", _pauseButton);
    r("_unpauseButton", _unpauseButton);
    r("_pauseScreen", _pauseScreen);
}

void PauseButtonUI::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    if (BaseScreenUI* screen = _pauseScreen.get()) screen->Hide(true);
    for (engine::GameObject* go : {_pauseButton.get(), _unpauseButton.get()})
        if (engine::UIButton* button = go ? go->GetComponent<engine::UIButton>() : nullptr)
            button->AddListener([this] { Toggle(); });
}

void PauseButtonUI::OnStart() { UpdateButtons(); }

void PauseButtonUI::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        if (_isPaused) engine::Current().time.timeScale = 1;
    }
}

bool PauseButtonUI::CanPause() {
    Main* main = Main::Instance;
    return !main || main->_state == GameState::Game;
}

void PauseButtonUI::ReadPauseKeys() {
    engine::Input& in = engine::Current().input;
    if (_toggledFrame == engine::Current().time.frameCount) return;  // one toggle a frame
    if (!in.GetKeyDown(engine::KeyCode::Escape) && !in.GetKeyDown(MenuInput::PAD_START)) return;
    if (!_isPaused) {
        if (CanPause()) Toggle();
    } else if (!dynamic_cast<PauseScreenUI*>(_pauseScreen.get())) {
        Toggle();  // a bare screen has no pages to step back through
    }
}

void PauseButtonUI::OnUpdate() {
    engine::Input& in = engine::Current().input;
    if (!_isPaused) {
        // Nobody is watching a window without the focus, or holding a pad that was pulled out.
        bool unwatched = in.focusLost() || (in.padRemoved() != 0 && in.padRemoved() == in.activePad());
        if (unwatched && CanPause() && Main::Instance) Toggle();
    } else if (in.GetKeyDown(MenuInput::PAD_START) && _toggledFrame != engine::Current().time.frameCount &&
               !(dynamic_cast<PauseScreenUI*>(_pauseScreen.get()) && static_cast<PauseScreenUI*>(_pauseScreen.get())->assigning())) {
        Toggle();  // Start closes the whole screen from any page; Escape and B step back (PauseScreenUI)
    }
    // The on-screen buttons follow the run: none on the title or the win screen.
    UpdateButtons();
}

void PauseButtonUI::Toggle() {
    engine::Current().ads->ShowPauseAd();
    if (AudioManager* audio = AudioManager::Instance) audio->PlayUIClick();
    _isPaused = !_isPaused;
    _toggledFrame = engine::Current().time.frameCount;
    if (BaseScreenUI* screen = _pauseScreen.get()) {
        if (_isPaused) screen->Show(false);
        else screen->Hide(false);
    } else {
        engine::Current().time.timeScale = _isPaused ? 0.0f : 1.0f;
    }
    UpdateButtons();
}

void PauseButtonUI::UpdateButtons() {
    bool inPlay = CanPause();
    if (engine::GameObject* b = _pauseButton.get()) b->SetActive(!_isPaused && inPlay);
    if (engine::GameObject* b = _unpauseButton.get()) b->SetActive(_isPaused);
}
