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
    const Input& in = engine().input;
    int count = 0;
    for (int i = 0; i < in.touchCount(); ++i)
        if (UIContainsScreenPoint(gameObject(), in.GetTouch(i).position)) ++count;
    return count > 0;
}

void MobileControlsUI::Reflect(FieldReader& r) {
    r("_moveLeft", _moveLeft);
    r("_moveRight", _moveRight);
    r("_swordLeft", _swordLeft);
    r("_swordRight", _swordRight);
    r("_checkpointButton", _checkpointButton);
}

void MobileControlsUI::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    gameObject().SetActive(true);
    if (UIButton* button = _checkpointButton.get()) button->AddListener([this] { Checkpoint(); });
}

void MobileControlsUI::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void MobileControlsUI::Checkpoint() {
    engine().ads->ShowNativeAd();
    if (PlayerController* pc = PlayerController::Instance) pc->ReturnToCheckPoint();
}

void TouchControlsSwitch::Reflect(FieldReader& r) { r("_panel", _panel); }

void TouchControlsSwitch::OnCreate() {
    bool touchScreen = Application::HasTouchScreen();
    if (GameObject* panel = _panel.get()) panel->SetActive(touchScreen || engine().app.forceTouchControls);
}
