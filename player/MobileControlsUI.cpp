#include "player/MobileControlsUI.h"

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/ui/rect.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(HoldableButton);
REGISTER_COMPONENT(MobileControlsUI);
REGISTER_COMPONENT(TouchControlsSwitch);

bool HoldableButton::Pressed() const {
    const engine::Input& in = engine::Current().input;
    int count = 0;
    for (int i = 0; i < in.touchCount(); ++i)
        if (engine::UIContainsScreenPoint(gameObject(), in.GetTouch(i).position)) ++count;
    return count > 0;
}

void MobileControlsUI::Reflect(engine::FieldReader& r) {
    r("_moveLeft", _moveLeft);
    r("_moveRight", _moveRight);
    r("_swordLeft", _swordLeft);
    r("_swordRight", _swordRight);
    r("_checkpointButton", _checkpointButton);
}

void MobileControlsUI::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    gameObject().SetActive(true);
    if (engine::UIButton* button = _checkpointButton.get()) button->AddListener([this] { Checkpoint(); });
}

void MobileControlsUI::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void MobileControlsUI::Checkpoint() {
    engine::Current().ads->ShowNativeAd();
    if (PlayerController* pc = PlayerController::Instance) pc->ReturnToCheckPoint();
}

void TouchControlsSwitch::Reflect(engine::FieldReader& r) { r("_panel", _panel); }

void TouchControlsSwitch::OnCreate() {
    bool touchScreen = engine::Application::HasTouchScreen();
    if (engine::GameObject* panel = _panel.get()) panel->SetActive(touchScreen || engine::Current().app.forceTouchControls);
}
