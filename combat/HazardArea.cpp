/*
 * Damages an entering entity, then moves it back if it is the player.
 */
#include "combat/HazardArea.h"

#include "entities/PlayerActor.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "player/PlayerController.h"

REGISTER_COMPONENT(HazardArea);

void HazardArea::Reflect(engine::FieldReader& r) {
    r("_damage", _damage);
    r("_returnToCheckpoint", _returnToCheckpoint);
}

void HazardArea::OnTriggerEnter(engine::Collider& other) {
    BaseEntity* entity = other.gameObject().GetComponentInParent<BaseEntity>();
    if (!entity) return;
    // The hazard names no attacker, hence the null.
    entity->TakeDamage(_damage, nullptr, true);
    auto* player = dynamic_cast<PlayerActor*>(entity);
    if (!player) return;
    PlayerController* pc = PlayerController::Instance;
    // Without a player controller, a wanted checkpoint return falls back to Respawn.
    if (_returnToCheckpoint && pc) pc->ReturnToCheckPoint();
    else player->Respawn();
}
