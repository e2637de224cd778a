/*
 * Keeps one pooled entity alive at a point by polling it each controlled update. While the held
 * entity lives the timer stands still; once it is dead or destroyed the timer runs down and the
 * pool is asked for another.
 */
#include "entities/EntitySpawner.h"

#include "entities/EntityPool.h"
#include "entities/TemplateField.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"

REGISTER_ENTITY(EntitySpawner);

void EntitySpawner::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    ReadTemplate(r, "_spawnTemplate", _spawnTemplate);
    r("_spawnDelay", _spawnDelay);
    r("_spawnPosition", _spawnPosition);
    r("_spawnOffset", _spawnOffset);
}

void EntitySpawner::Init() {
    BaseEntity::Init();
    if (!_spawnPosition) _spawnPosition.Reset(&transform());
}

void EntitySpawner::ControlledUpdate() {
    if (BaseEntity* spawned = _spawnedEntity.get(); spawned && spawned->_isAlive) return;
    // The timer starts at 0, so the first entity comes on the first update.
    _spawnDelayTimer -= engine::DeltaTime();
    if (_spawnDelayTimer > 0) return;
    engine::Transform* at = _spawnPosition.get();
    if (!at) at = &transform();
    _spawnedEntity.Reset(EntityPool::Spawn(_spawnTemplate, at->position() + _spawnOffset, at->rotation(), at));
    // Restarted even when Spawn returned nullptr, so a failing template is tried once per delay,
    // not every update.
    _spawnDelayTimer = _spawnDelay;
}
