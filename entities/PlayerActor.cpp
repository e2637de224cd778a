/*
 * Adds events, a rise-speed cap and a delayed respawn request to the base actor. The stat
 * overrides run the base change first and dispatch afterwards, so listeners that read the actor
 * see the new values.
 */
#include "entities/PlayerActor.h"

#include "core/EventManager.h"
#include "core/Main.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"

REGISTER_ENTITY(PlayerActor);

void PlayerActor::Reflect(engine::FieldReader& r) {
    BaseActor::Reflect(r);
    r("_respawnDelay", _respawnDelay);
    r("_maxRiseSpeed", _maxRiseSpeed);
}

void PlayerActor::ControlledFixedUpdate() {
    // The base step runs first, so the cap below also covers velocity it has set. With a cap of 8,
    // a velocity of (3, 12) becomes (3, 8), while (3, -20) is left alone.
    BaseActor::ControlledFixedUpdate();
    engine::RigidBody* body = _rigidBody.get();
    if (_maxRiseSpeed <= 0 || !body || body->bodyType() != engine::RigidBodyType::Dynamic) return;
    engine::Vec2 v = body->velocity();
    if (v.y > _maxRiseSpeed) body->SetVelocity({v.x, _maxRiseSpeed});
}

void PlayerActor::Heal(int amount) {
    BaseActor::Heal(amount);
    EventManager::onPlayerHpChanged.Dispatch(amount);
}

void PlayerActor::TakeDamage(int amount, BaseEntity* source, bool playDeathSound) {
    // A dead hero is not hurt again, so the death is told once.
    if (_hp <= 0) return;
    BaseActor::TakeDamage(amount, source, playDeathSound);
    EventManager::onPlayerHpChanged.Dispatch(amount);
    // Told after the hit point change, so listeners hear of the damage before the death. The guard
    // above ensures that hit points were still positive when this call began.
    if (_hp <= 0) EventManager::onPlayerDeath.Dispatch();
}

void PlayerActor::Attack() {
    if (_hp > 0) BaseActor::Attack();
}

void PlayerActor::AddMp(float amount) {
    BaseActor::AddMp(amount);
    EventManager::onPlayerMpChanged.Dispatch(amount);
}

void PlayerActor::ConsumeMp(float amount) {
    BaseActor::ConsumeMp(amount);
    // Amounts of 0 or less raise no event here, unlike in AddMp, which dispatches whatever it is
    // given.
    if (amount > 0) EventManager::onPlayerMpChanged.Dispatch(amount);
}

void PlayerActor::AddMaxHp(int amount) {
    BaseActor::AddMaxHp(amount);
    if (amount > 0) EventManager::onPlayerMaxHpChanged.Dispatch(amount);
}

void PlayerActor::AddMaxMp(float amount) {
    BaseActor::AddMaxMp(amount);
    if (amount > 0) EventManager::onPlayerMaxMpChanged.Dispatch(amount);
}

void PlayerActor::AddBaseAtk(int amount) {
    BaseActor::AddBaseAtk(amount);
    EventManager::onPlayerBaseAtkChanged.Dispatch(amount);
}

void PlayerActor::Respawn() {
    // The entry point is read when the delay ends, not when Respawn is called; without a Main the
    // id is 0.
    DelayCall([] { EventManager::RespawnPlayer.Dispatch(Main::Instance ? Main::Instance->_entryPointId : 0); },
              _respawnDelay);
}
