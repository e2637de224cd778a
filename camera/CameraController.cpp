#include "camera/CameraController.h"

#include "entities/BaseActor.h"
#include "platform/content.h"
#include "platform/engine.h"

REGISTER_COMPONENT(CameraController);

void CameraController::Reflect(FieldReader& r) {
    r("_minBounds", _minBounds);
    r("_maxBounds", _maxBounds);
}

void CameraController::OnCreate() {
    if (Instance && !Instance->IsDestroyed()) {
        engine().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CameraController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraController::SnapToTarget() {
    if (BaseActor* t = _followTarget.get()) transform().SetPosition(t->transform().position());
}
