/*
 * Tracks the colliders the blade overlaps to decide when a victim may be hit again. Entering
 * records the collider and tries a hit, leaving may release its actor, and ControlledUpdate tries
 * the remaining ones when the cooldown ends.
 */
#include "player/BladeWeapon.h"

#include <algorithm>

#include "entities/BaseActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"

REGISTER_ENTITY(BladeWeapon);

void BladeWeapon::OnTriggerEnter(engine::Collider& other) {
    _touching.emplace_back(&other);
    HandleTouch(other);
}

void BladeWeapon::OnTriggerExit(engine::Collider& other) {
    auto it = std::find_if(_touching.begin(), _touching.end(),
                           [&other](const engine::Ref<engine::Collider>& c) { return c.get() == &other; });
    if (it != _touching.end()) _touching.erase(it);
    // An actor may have several colliders: with two touching, the first exit keeps it marked as
    // hit and the second releases it. The leaving collider must already be off the list.
    if (BaseActor* actor = other.gameObject().GetComponentInParent<BaseActor>())
        if (!StillTouches(actor)) _hitsThisAttack.erase(actor);
}

bool BladeWeapon::StillTouches(const BaseActor* actor) const {
    for (const engine::Ref<engine::Collider>& c : _touching)
        if (c && c->gameObject().GetComponentInParent<BaseActor>() == actor) return true;
    return false;
}

void BladeWeapon::DealDamage(BaseActor* target, engine::Collider* collider) {
    // Growth of the hit list is the sign that the base call landed a hit; otherwise the cooldown
    // stays as it was.
    size_t before = _hitsThisAttack.size();
    BaseWeapon::DealDamage(target, collider);
    if (_hitsThisAttack.size() != before) _cooldownTimer = _cooldownTime;
}

void BladeWeapon::ControlledUpdate() {
    // Sampled before the base call, so that only the update in which the timer passes from above
    // zero to zero or less goes on.
    bool cooling = _cooldownTimer > 0;
    BaseWeapon::ControlledUpdate();
    if (!cooling || _cooldownTimer > 0) return;
    // The cooldown has just run out: whoever the blade still rests on may be hit again.
    _hitsThisAttack.clear();
    std::erase_if(_touching, [](const engine::Ref<engine::Collider>& c) { return !c || !c->isActiveAndEnabled(); });
    // Iterates a copy, so changes to _touching during a hit cannot invalidate the loop.
    std::vector<engine::Ref<engine::Collider>> still = _touching;
    for (const engine::Ref<engine::Collider>& c : still)
        if (engine::Collider* collider = c.get()) {
            BaseActor* actor = collider->gameObject().GetComponentInParent<BaseActor>();
            if (CanDamage(collider->gameObject().GetComponentInParent<BaseWeapon>(), actor))
                DealDamage(actor, collider);
        }
}
