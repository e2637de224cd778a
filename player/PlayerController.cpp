#include "player/PlayerController.h"

#include "entities/PlayerActor.h"
#include "platform/content.h"
#include "platform/engine.h"

REGISTER_COMPONENT(PlayerController);

void PlayerController::Reflect(FieldReader& r) {
    r("_playerActor", _playerActor);
    r("_allowControl", _allowControl);
}

void PlayerController::OnCreate() {
    if (Instance && !Instance->IsDestroyed()) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void PlayerController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
