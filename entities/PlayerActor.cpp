#include "entities/PlayerActor.h"

#include "core/EventManager.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"

REGISTER_COMPONENT(PlayerActor);

void PlayerActor::Reflect(engine::FieldReader& r) {
    BaseActor::Reflect(r);
    r("_maxRiseSpeed", _maxRiseSpeed);
}

void PlayerActor::ControlledFixedUpdate() {
    BaseActor::ControlledFixedUpdate();
    engine::RigidBody* body = _rigidBody.get();
    if (_maxRiseSpeed <= 0 || !body || body->bodyType() != engine::RigidBodyType::Dynamic) return;
    engine::Vec2 v = body->velocity();
    if (v.y > _maxRiseSpeed) body->SetVelocity({v.x, _maxRiseSpeed});
}

void PlayerActor::AddBaseAtk(int amount) {
    BaseActor::AddBaseAtk(amount);
    EventManager::onPlayerBaseAtkChanged.Dispatch(amount);
}
