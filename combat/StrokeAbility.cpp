/*
 * Swaps the standing platform for a new one on each use.
 */
#include "combat/StrokeAbility.h"

#include "combat/BaseProjectile.h"
#include "entities/TemplateField.h"
#include "platform/content/content.h"

REGISTER_ENTITY(StrokeAbility);

void StrokeAbility::Reflect(engine::FieldReader& r) {
    BaseAbility::Reflect(r);
    ReadTemplate(r, "_platformTemplate", _platformTemplate);
    r("_platformSpawnPoint", _platformSpawnPoint);
}

void StrokeAbility::Use() {
    BaseAbility::Use();
    // Killed before the launch; if that returns null, no platform stands and the reference is
    // empty.
    if (BaseProjectile* old = _platform.get()) old->TriggerKill();
    engine::Transform* at = _platformSpawnPoint.get();
    // Without a spawn point it rises at the ability's own position.
    engine::Vec3 pos = at ? at->position() : transform().position();
    // The platform keeps its own layer and does not move.
    _platform.Reset(LaunchProjectile(_platformTemplate, {0, 0, 0}, pos, false));
}
