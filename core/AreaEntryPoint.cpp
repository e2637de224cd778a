#include "core/AreaEntryPoint.h"

#include "camera/CameraController.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(AreaEntryPoint);

void AreaEntryPoint::Reflect(engine::FieldReader& r) { r("_id", _id); }

void AreaEntryPoint::OnCreate() { EventManager::RespawnPlayer.Register(this, &AreaEntryPoint::RespawnPlayer); }

void AreaEntryPoint::OnDestroy() { EventManager::RespawnPlayer.Unregister(this, &AreaEntryPoint::RespawnPlayer); }

void AreaEntryPoint::OnStart() {
    engine::Scene* active = engine::Current().activeScene();
    if (active && active->buildIndex == 0 && Main::Instance) RespawnPlayer(Main::Instance->_entryPointId);
}

void AreaEntryPoint::RespawnPlayer(int targetId) {
    if (targetId != _id) return;
    PlayerController* pc = PlayerController::Instance;
    PlayerActor* actor = pc ? pc->_playerActor.get() : nullptr;
    if (!actor) return;
    CameraController* cam = Main::Instance ? Main::Instance->_camController.get() : nullptr;
    if (cam) cam->SetEnabled(false);
    actor->transform().SetPosition(transform().position());
    if (cam) {
        cam->SnapToTarget();
        cam->SetEnabled(true);
    }
}
