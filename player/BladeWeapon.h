#pragma once
// The weapon the hero's blade carries. The hero never presses an attack: the blade's trigger is
// live all the time, and a swing lasts as long as a touch. A victim is hit once per touch, and
// again only after the blade has left it or once the weapon's cooldown has passed since the
// last hit while it still touches.
#include <vector>

#include "combat/BaseWeapon.h"

class BladeWeapon : public BaseWeapon {
public:
    // What the blade's trigger overlaps right now.
    std::vector<engine::Ref<engine::Collider>> _touching;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void DealDamage(BaseActor* target, engine::Collider* collider) override;

protected:
    void ControlledUpdate() override;

private:
    bool StillTouches(const BaseActor* actor) const;
};
