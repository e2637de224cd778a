/*
 * Colours four key caps from the controls the player controller reports as held, and hides their
 * parent outside a run. OnStart loads the switch from the settings; SaveShow changes it and stores
 * it, and the next OnUpdate acts on it.
 */
#include "ui/InputDisplayUI.h"

#include "core/Main.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "platform/content/content.h"
#include "platform/ui/image.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(InputDisplayUI);

void InputDisplayUI::Reflect(engine::FieldReader& r) {
    r("_keys", _keys);
    r("_walkLeft", _walkLeft);
    r("_walkRight", _walkRight);
    r("_swordLeft", _swordLeft);
    r("_swordRight", _swordRight);
    r("_idleColor", _idleColor);
    r("_heldColor", _heldColor);
}

void InputDisplayUI::OnCreate() { ClaimInstance(Instance, this); }

void InputDisplayUI::OnDestroy() { ReleaseInstance(Instance, this); }

void InputDisplayUI::OnStart() { _show = Settings::ReadBool(SettingsKeys::InputDisplay); }

void InputDisplayUI::SaveShow(bool show) {
    _show = show;
    Settings::WriteBool(SettingsKeys::InputDisplay, show, /*save=*/true);
}

void InputDisplayUI::OnUpdate() {
    Main* main = Main::Instance;
    PlayerController* pc = PlayerController::Instance;
    bool visible = _show && main && pc && main->_state == GameState::Game;
    engine::GameObject* keys = _keys.get();
    // The parent is switched only when its state differs, not on each frame. When it has just come
    // on, the code below colours the caps in the same frame, so no stale highlight is seen.
    if (keys && keys->activeSelf() != visible) keys->SetActive(visible);
    if (!visible) return;
    PlayerController::HeldControls held = pc->ReadHeldControls();
    auto light = [this](engine::Ref<engine::UIImage>& cap, bool on) {
        if (engine::UIImage* image = cap.get()) image->color = on ? _heldColor : _idleColor;
    };
    light(_walkLeft, held.walkLeft);
    light(_walkRight, held.walkRight);
    light(_swordLeft, held.swordLeft);
    light(_swordRight, held.swordRight);
}
