/*
 * Connects the touch panel to the player controller. The hold buttons are polled through Pressed,
 * while the checkpoint, interact and drink buttons call back into this component, which forwards
 * to PlayerController::Instance. OnUpdate shows or hides the last two, and TouchControlsSwitch
 * decides whether the panel is active at all.
 */
#include "player/MobileControlsUI.h"

#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/ui/rect.h"
#include "entities/PlayerActor.h"
#include "player/PlayerController.h"
#include "ui/PauseButtonUI.h"

REGISTER_COMPONENT(HoldableButton);
REGISTER_COMPONENT(MobileControlsUI);
REGISTER_COMPONENT(TouchControlsSwitch);

// Works from where the fingers are now, not from press events: a finger that slides onto the
// button holds it, and with two fingers on it, lifting one leaves it held.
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
    r("_interactButton", _interactButton);
    r("_drinkButton", _drinkButton);
}

void MobileControlsUI::OnCreate() {
    // An instance that fails to claim the slot adds no listeners, so its buttons do nothing
    // through this component.
    if (!ClaimInstance(Instance, this)) return;
    gameObject().SetActive(true);
    if (engine::UIButton* button = _checkpointButton.get()) button->AddListener([this] { Checkpoint(); });
    if (engine::UIButton* button = _interactButton.get()) button->AddListener([this] { Interact(); });
    if (engine::UIButton* button = _drinkButton.get()) button->AddListener([this] { Drink(); });
}

namespace {
// Compares first, so SetActive is called only on a change although OnUpdate asks again on every
// call.
void ShowWhile(engine::UIButton* button, bool show) {
    if (button && button->gameObject().activeSelf() != show) button->gameObject().SetActive(show);
}
// The panel's extra buttons act only where the keys would: in play, not paused, hero alive.
bool InPlay(PlayerController* pc) {
    if (!pc || (PauseButtonUI::Instance && PauseButtonUI::Instance->_isPaused)) return false;
    PlayerActor* actor = pc->_playerActor.get();
    return actor && actor->_isAlive;
}
}  // namespace

void MobileControlsUI::OnUpdate() {
    PlayerController* pc = PlayerController::Instance;
    // Without a controller both conditions are false and both buttons are hidden.
    ShowWhile(_interactButton.get(), pc && pc->targetInRange());
    ShowWhile(_drinkButton.get(), pc && pc->_potionsCount > 0);
}

void MobileControlsUI::Interact() {
    // InPlay accepts a null controller, so this one test covers both a missing hero and a paused
    // game.
    if (PlayerController* pc = PlayerController::Instance; InPlay(pc)) pc->Interact();
}

void MobileControlsUI::Drink() {
    if (PlayerController* pc = PlayerController::Instance; InPlay(pc)) pc->DrinkPotion();
}

void MobileControlsUI::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void MobileControlsUI::Checkpoint() {
    engine::Current().ads->ShowNativeAd();
    // ReturnToCheckPoint has its own guards against a finished stage and a return already under
    // way.
    if (PlayerController* pc = PlayerController::Instance) pc->ReturnToCheckPoint();
}

void TouchControlsSwitch::Reflect(engine::FieldReader& r) { r("_panel", _panel); }

void TouchControlsSwitch::OnCreate() {
    bool touchScreen = engine::Application::HasTouchScreen();
    if (engine::GameObject* panel = _panel.get()) panel->SetActive(touchScreen || engine::Current().app.forceTouchControls);
}
