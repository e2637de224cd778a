#include "core/AreaEntryPoint.h"

#include "camera/CameraController.h"
#include "core/EventManager.h"
#include "core/Main.h"
#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(AreaEntryPoint);

void AreaEntryPoint::Reflect(engine::FieldReader& r) {
    r("_id", _id);
    r("_name", _name);
}

void AreaEntryPoint::OnCreate() {
    s_entryPoints.push_back(this);
    EventManager::RespawnPlayer.Register(this, &AreaEntryPoint::RespawnPlayer);
    // Asked for by name: the run arrives here, before any entry point places the player.
    if (!s_startEntryName.empty() && _name == s_startEntryName && Main::Instance) Main::Instance->_entryPointId = _id;
}

void AreaEntryPoint::OnDestroy() {
    EventManager::RespawnPlayer.Unregister(this, &AreaEntryPoint::RespawnPlayer);
    std::erase(s_entryPoints, this);
}

void AreaEntryPoint::OnStart() {
    engine::Scene* active = engine::Current().activeScene();
    if (!active || active->buildIndex != 0 || !Main::Instance) return;
    RespawnPlayer(Main::Instance->_entryPointId);
    // A run started at a named entry treats it as its start: the checkpoint key and a lethal
    // hit bring the hero back here, not to the course's start.
    PlayerController* pc = PlayerController::Instance;
    if (pc && !s_startEntryName.empty() && _name == s_startEntryName) {
        pc->_respawnPos = transform().position();
        pc->_checkPointPos = pc->_respawnPos;
    }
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
