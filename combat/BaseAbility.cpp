#include "combat/BaseAbility.h"

#include "camera/CameraController.h"
#include "platform/content/content.h"

REGISTER_ENTITY(BaseAbility);

void BaseAbility::Reflect(engine::FieldReader& r) {
    BaseWeapon::Reflect(r);
    r("_screenShakeDuration", _screenShakeDuration);
    r("_screenShakeIntensity", _screenShakeIntensity);
}

void BaseAbility::Use() {
    BaseWeapon::Use();
    // Shake only raises the camera's current shake, never weakens one already running.
    if (CameraController* camera = CameraController::Instance)
        if (camera->_canCameraShake) camera->Shake(_screenShakeDuration, _screenShakeIntensity, false);
}
